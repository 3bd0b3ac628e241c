#pragma once
// Platform message boxes. Headless runs have nobody to ask: the text goes to
// stderr and the default answer is taken. Call on the main thread.
#include <string>

class cGameWindow;

void SetMessageBoxHeadless(bool headless);
// The window that owns the boxes (null: none).
void SetMessageBoxOwner(cGameWindow* owner);

void ShowMessageBoxOk(const std::string& textUtf8, const std::string& captionUtf8, bool error);
// Return selects the default answer, Escape selects No.
bool ShowMessageBoxYesNo(const std::string& textUtf8, const std::string& captionUtf8, bool defaultYes);
