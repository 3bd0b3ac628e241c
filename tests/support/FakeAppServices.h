#pragma once
// An app-services stand-in for tests: counts close requests and error boxes,
// answers every question with its default. Installed for its lifetime.
#include <string>
#include <vector>

#include "core/AppServices.h"

class cFakeAppServices final : public cAppServices {
public:
    cFakeAppServices() { SetAppServices(this); }
    ~cFakeAppServices() override { SetAppServices(nullptr); }
    cFakeAppServices(const cFakeAppServices&) = delete;
    cFakeAppServices& operator=(const cFakeAppServices&) = delete;

    void ShowErrorBox(const std::string& text) override { errorBoxes.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&, bool defaultYes) override { return defaultYes; }
    void PostCloseRequest() override { ++closeRequests; }

    int closeRequests = 0;
    std::vector<std::string> errorBoxes;
};
