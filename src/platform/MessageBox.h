#pragma once
// Platform message boxes. Headless runs have nobody to ask: the text goes to
// stderr and the unattended answer is taken. Call on the main thread.
// (SDL draws its X11 boxes with the X core fonts; without them the box cannot
// be shown and the text goes to stderr as well.)
#include <string>

class cGameWindow;

void SetMessageBoxHeadless(bool headless);
// The window that owns the boxes (null: none).
void SetMessageBoxOwner(cGameWindow* owner);

void ShowMessageBoxOk(const std::string& textUtf8, const std::string& captionUtf8, bool error);
// Return selects Yes when returnMeansYes (else No), Escape selects No. Where
// nobody can be asked (headless, or no box can be shown on this desktop) the
// answer is unattendedAnswer.
bool ShowMessageBoxYesNo(const std::string& textUtf8, const std::string& captionUtf8, bool returnMeansYes,
                         bool unattendedAnswer);
