/*
 * Holds the process-wide application services behind an atomic pointer that starts at a console
 * implementation writing to stderr, so AppServices never returns null.
 */
#include "core/AppServices.h"

#include <atomic>
#include <cstdio>

namespace {

class cConsoleServices final : public cAppServices {
public:
    void ShowErrorBox(const std::string& text) override {
        std::fprintf(stderr, "エラー: %s\n", text.c_str());
    }
    bool AskYesNo(const std::string& text, const std::string& caption, bool defaultYes) override {
        std::fprintf(stderr, "%s: %s\n-> %s\n", caption.c_str(), text.c_str(), defaultYes ? "Yes" : "No");
        // Nobody is asked: the question and the default answer are printed and the default is
        // returned.
        return defaultYes;
    }
    // On the console there is no window to close.
    void PostCloseRequest() override {}
};

cConsoleServices g_ConsoleServices;
std::atomic<cAppServices*> g_pServices{&g_ConsoleServices};

}  // namespace

cAppServices& AppServices() { return *g_pServices.load(); }

void SetAppServices(cAppServices* services) {
    g_pServices.store(services ? services : &g_ConsoleServices);
}
