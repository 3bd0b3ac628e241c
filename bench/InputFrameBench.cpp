// The input work of one stage frame: the poll in configured mode (12
// bindings over the keyboard and two joysticks), the history and raw-ring
// updates, and recording the word into the replay.
#include <benchmark/benchmark.h>

#include "data/KeyConfig.h"
#include "input/InputDevices.h"
#include "input/InputState.h"
#include "input/Replay.h"

namespace {

// Keys and sticks that change every few frames, like a player's hands.
class cChangingDevices final : public cInputDevices {
public:
    bool IsKeyDown(int nVirtualKey) const override { return ((m_nFrame / 7) + nVirtualKey) % 5 == 0; }
    bool ReadJoystick(int nJoystick, JOYSTICKREADING& reading) override {
        reading.dwXpos = (m_nFrame / 11) % 2 ? 0 : 65535;
        reading.dwButtons = (m_nFrame / 13 + nJoystick) % 4;
        return true;
    }
    int JoystickCount() const override { return 2; }
    void NextFrame() { ++m_nFrame; }

private:
    long long m_nFrame = 0;
};

void BM_StageFrameInput(benchmark::State& state) {
    cChangingDevices devices;
    cKeyConfig config;
    config.m_nMode = 1;
    config.m_nJoystickCount = 2;
    config.m_aBinding[4] = {0, 1, 0};  // button 1 on joystick 0's first button
    config.m_aBinding[0] = {1, 256, 0};  // left on joystick 1's X axis
    cReplay recording;
    cPlayerInput& player = GameInput().Player(0);
    for (auto _ : state) {
        devices.NextFrame();
        PollInput(devices, config);
        player.UpdateHistory();
        player.UpdateRawRing();
        recording.ReplayAppend(player.m_Word.dirBits, player.m_Word.buttons);
    }
    state.counters["replay_runs"] = static_cast<double>(recording.m_Data.m_anDir.size() + recording.m_Data.m_anBtn.size());
}
BENCHMARK(BM_StageFrameInput);

}  // namespace
