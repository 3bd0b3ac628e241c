#pragma once
// `cMidi`: one Standard MIDI File played through a MIDI stream. The file is
// read whole, checked, its tracks merged and rebuilt as one track, and the
// song is streamed in two alternating buffers, each refilled by the
// notification thread once the device has played it. Looping restarts the
// whole song. Every operation is safe from any thread; closing waits for
// the notification thread, so no notice reaches a closed player.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/MidiStreamFormat.h"

class cMidiNoticeQueue;
class cMidiOut;
class cMidiStream;
struct sMidiNotice;

class cMidi {
public:
    static constexpr uint32_t kBufferBytes = 24000;
    enum ePlayState { STOPPED = 0, PLAYING = 1, PAUSED = 2 };

    // Loads file (a stored path); on success the first buffer is queued and
    // the player is stopped. Failures are reported and leave no song.
    cMidi(cMidiOut& out, const std::string& file);
    ~cMidi();
    cMidi(const cMidi&) = delete;
    cMidi& operator=(const cMidi&) = delete;

    bool Loaded() const;
    void Play(bool bLoop);
    // bPause 0: stop and rewind, ready to play from the start; 1: pause.
    void Stop(bool bPause);

    int PlayState() const;
    double Seconds() const { return m_dSeconds; }
    const std::vector<uint8_t>& Song() const { return m_lpSong; }

private:
    bool Load(const std::string& file);
    bool Open();
    void Close();
    void PlayLocked(bool bLoop);
    void StopLocked(bool bPause);
    void QueueBuffer();
    void RunNotifications();
    void OnNotice(const sMidiNotice& notice);
    // Logs "Midi <file> <what> <error>" when result is an error.
    void Check(int result, const char* what);

    cMidiOut& m_Out;
    mutable std::mutex m_Mutex;
    bool m_bClosing = false;
    std::string m_szFileName;
    std::vector<uint8_t> m_lpSong;  // empty when loading failed
    std::unique_ptr<cMidiStream> m_hStream;
    sMidiHeader m_aHdr[2];
    int m_nCur = 0;
    size_t m_nPos = 0;
    uint32_t m_dwCarry = 0;  // ticks of dropped events, added to the next event sent
    int m_nPlayState = STOPPED;
    bool m_bLoop = false;
    std::shared_ptr<cMidiNoticeQueue> m_pNotices;
    std::thread m_hThread;
    double m_dSeconds = 0.0;
};
