/*
 * Carries out the program's app services (error boxes, yes/no questions, close requests) by
 * showing message boxes on the main thread. A call from another thread packs its box into an
 * sBoxRequest and sends UM_MESSAGE_BOX with the request's address. The handler that
 * InstallAppServices registers shows that box and answers 1 or 0. InstallAppServices also makes
 * g_Services the process-wide services, and RemoveAppServices clears them again.
 */
#include "app/AppServicesImpl.h"

#include "app/Application.h"
#include "app/MainRequests.h"
#include "core/AppServices.h"
#include "platform/MessageBox.h"

namespace {

struct sBoxRequest {
    bool bQuestion = false;
    std::string text;
    std::string caption;
    bool bDefaultYes = false;
};

bool ShowBox(const sBoxRequest& box) {
    if (box.bQuestion) return ShowMessageBoxYesNo(box.text, box.caption, box.bDefaultYes, box.bDefaultYes);
    ShowMessageBoxOk(box.text, box.caption, true);
    return true;
}

// Boxes belong to the main thread; other threads wait for it there.
bool ShowBoxOnMainThread(const sBoxRequest& box) {
    if (g_App.channel.OnMainThread()) return ShowBox(box);
    // A non-zero answer from the main thread counts as Yes, or as the OK box having been shown.
    return SendMainRequest(UM_MESSAGE_BOX, 0, reinterpret_cast<intptr_t>(&box)) != 0;
}

class cShellServices final : public cAppServices {
public:
    void ShowErrorBox(const std::string& text) override { ShowBoxOnMainThread({false, text, "エラー", false}); }
    bool AskYesNo(const std::string& text, const std::string& caption, bool defaultYes) override {
        return ShowBoxOnMainThread({true, text, caption, defaultYes});
    }
    void PostCloseRequest() override { ::PostCloseRequest(); }
};

cShellServices g_Services;

}  // namespace

void InstallAppServices() {
    SetMainRequestHandler(UM_MESSAGE_BOX, [](uintptr_t, intptr_t lParam) -> intptr_t {
        return ShowBox(*reinterpret_cast<const sBoxRequest*>(lParam)) ? 1 : 0;
    });
    SetAppServices(&g_Services);
}

void RemoveAppServices() { SetAppServices(nullptr); }
