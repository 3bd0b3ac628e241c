#pragma once
// Application services for tests: error boxes and close requests are
// recorded, questions take their default answer.
#include <string>
#include <vector>

#include "core/AppServices.h"

class cRecordingServices final : public cAppServices {
public:
    void ShowErrorBox(const std::string& text) override { boxes.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&, bool defaultYes) override { return defaultYes; }
    void PostCloseRequest() override { ++closeRequests; }
    std::vector<std::string> boxes;
    int closeRequests = 0;
};
