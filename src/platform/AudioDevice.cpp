/*
 * Opens one SDL audio output that pulls stereo float blocks through a static callback, which
 * forwards them to the stored render function. Open closes anything already open first, and Close
 * shuts the device and then the subsystem; the destructor calls Close.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>

cAudioDevice::~cAudioDevice() { Close(); }

cAudioDevice::eOpenError cAudioDevice::Open(int rate, int blockFrames, RenderFn render, std::string& error) {
    // Reopening first releases the previous device and subsystem, so each Open holds a single
    // subsystem reference.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return eOpenError::Subsystem;
    }
    m_bSubsystem = true;
    // render is stored before the device starts, because the callback can run as soon as
    // SDL_PauseAudioDevice unpauses it.
    m_Render = std::move(render);

    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(blockFrames);
    want.callback = &cAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware runs at, so
    // the mixer always sees the format it asked for.
    m_nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_nDevice == 0) {
        error = SDL_GetError();
        // Close also quits the subsystem started above and drops render.
        Close();
        return eOpenError::Stream;
    }
    SDL_PauseAudioDevice(m_nDevice, 0);
    return eOpenError::None;
}

void cAudioDevice::Close() {
    if (m_nDevice != 0) {
        SDL_CloseAudioDevice(m_nDevice);  // waits for a running callback
        m_nDevice = 0;
    }
    if (m_bSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_bSubsystem = false;
    }
    // render is dropped only after the device is closed, so the audio thread never calls an empty
    // function.
    m_Render = nullptr;
}

void cAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<cAudioDevice*>(self);
    // Each frame is two floats, 8 bytes, so for example 4096 bytes give 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->m_Render(reinterpret_cast<float*>(stream), frames);
}
