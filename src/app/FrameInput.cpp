#include "app/FrameInput.h"

#include <cstdio>
#include <memory>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/KeyEvents.h"
#include "app/SceneManager.h"
#include "data/UserFiles.h"
#include "input/FrameDevices.h"
#include "input/InputScript.h"
#include "input/InputState.h"
#include "input/PlatformInputDevices.h"
#include "platform/KeyState.h"
#include "platform/SdlJoysticks.h"

namespace {

cInputScript g_Script;
FILE* g_pInputLog = nullptr;
std::unique_ptr<cPlatformInputDevices> g_pDevices;

// Game thread, at the start of frame nFrame: the script's changes for this
// frame land in the key state before the devices are read, exactly as if
// their key events had arrived just before.
void PollFrameInput(long long nFrame) {
    for (const sKeyChange& change : g_Script.TakeUntil(nFrame)) OnScriptedKey(change.nVirtualKey, change.bDown);
    PollInput(FrameDevices(), UserKeyConfig());
    if (g_pInputLog) {
        const INPUTWORD& word = GameInput().Player(0).m_Word;
        std::fprintf(g_pInputLog, "%lld %u %u\n", nFrame, unsigned(word.dirBits), unsigned(word.buttons));
        std::fflush(g_pInputLog);  // a test may read it while the game still runs
    }
}

}  // namespace

bool PrepareFrameInput(const sCommandLine& options, std::string& error) {
    if (!options.inputScript.empty() && !g_Script.Load(options.inputScript, error)) return false;
    if (!options.inputLog.empty()) {
        g_pInputLog = std::fopen(options.inputLog.c_str(), "w");
        if (!g_pInputLog) {
            error = "cannot write the input log " + options.inputLog;
            return false;
        }
    }
    return true;
}

void StartFrameInput(cSceneManager& manager) {
    GameInput().SetRepeatTiming(kDefaultRepeatDelay, kDefaultRepeatInterval);
    // A headless run opens no device: its keys come from the script alone.
    const bool bJoysticks = !g_App.Headless() && Joysticks().Open();
    g_pDevices = std::make_unique<cPlatformInputDevices>(KeyState(), bJoysticks ? &Joysticks().Slots() : nullptr);
    SetFrameDevices(g_pDevices.get());
    manager.m_PollInput = PollFrameInput;
}

void StopFrameInput() {
    SetFrameDevices(nullptr);
    g_pDevices.reset();
    Joysticks().Close();
    if (g_pInputLog) std::fclose(g_pInputLog);
    g_pInputLog = nullptr;
}
