#pragma once
// The few things the whole program may ask of the application shell without
// depending on it: error boxes, yes/no questions and the close request.
// The shell installs its implementation at start; until then (and in tools
// and tests) a plain one answers on stderr.
#include <string>

class cAppServices {
public:
    virtual ~cAppServices() = default;
    // Shows an error box (caption "エラー") and returns when it is dismissed.
    virtual void ShowErrorBox(const std::string& text) = 0;
    // Asks a yes/no question; returns true for Yes. defaultYes is the answer
    // taken where nobody can be asked (headless runs).
    virtual bool AskYesNo(const std::string& text, const std::string& caption, bool defaultYes) = 0;
    // Asks the main window to close (the program then shuts down in order).
    virtual void PostCloseRequest() = 0;
};

// Never null. Passing nullptr restores the stderr implementation.
cAppServices& AppServices();
void SetAppServices(cAppServices* services);
