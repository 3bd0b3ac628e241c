#pragma once
// The data steps of the game's start-up, in the order start-up runs them.
// Each failure writes its message to the report and shows it; a step that
// returns false stops the start.
#include <string_view>

#include "data/UserRecords.h"

// The databases, then the run-time animation tables made from them.
// Fails with "データベースの読み込みに失敗…".
bool LoadStartupDatabases();
// "data\System.dat". Fails with "%s の読み込みに失敗…" (the path).
bool LoadStartupSystemData();
// System.ini, defaulted from the System data's key table. A failed reading
// shows "System.ini の読み込みに失敗しました！" and keeps the defaults; the
// start goes on.
void LoadStartupSystemIni(std::string_view path = "System.ini");
// "Direct3D" = 2 or more (ask): the choice saved in "user_data\Boot.dat",
// Direct3D when there is none. (The start-up dialog will ask here unless
// the do-not-ask flag is set.)
void ChooseDrawingBackEnd();
// "user_data\KeyConfig.dat" (defaults when missing or invalid) and
// "user_data\Option.dat" (defaults when missing or damaged).
void LoadStartupUserFiles();

// "user_data\Window.dat" kept inside the desktop (sizes in pixels); false
// when there is no usable file.
bool LoadWindowPlace(cWindowPlace& place, int nDesktopW, int nDesktopH, int nWindowW, int nWindowH);
bool SaveWindowPlace(cWindowPlace& place);
