/*
 * Plays one standard MIDI file through a cMidiOut stream. Load reads and rebuilds the song into a
 * byte vector, and Open starts a notification thread and a stream, then queues the first buffer.
 * QueueBuffer packs events from the song position into the two headers in turn and flags each
 * buffer's last event for a callback. The thread answers that callback by queueing the next
 * buffer, or at the end of the track by rewinding and, when looping, playing again. Play, Stop and
 * the thread share m_Mutex; Close marks the player closing, ends the thread with a Quit notice,
 * then releases the stream.
 */
#include "sound/MidiPlayer.h"

#include <algorithm>
#include <span>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "platform/FileSystem.h"
#include "sound/MidiNotices.h"
#include "sound/MidiOut.h"
#include "sound/MidiStream.h"
#include "sound/SmfReader.h"

namespace {

// One event of the rebuilt song.
struct sSongEvent {
    uint32_t dwDelta = 0;
    uint8_t byStatus = 0;
    uint8_t byMetaType = 0;
    size_t nData = 0;
    uint32_t nLength = 0;
    size_t nNext = 0;  // position after the event
};

// A status byte is read for every event, so the song passed here must not use running status.
bool ReadSongEvent(const std::vector<uint8_t>& song, size_t pos, sSongEvent& event) {
    const std::span<const uint8_t> bytes(song);
    const size_t end = song.size();
    if (!ReadSmfNumber(bytes, pos, end, event.dwDelta) || pos >= end) return false;
    event.byStatus = song[pos++];
    if (event.byStatus == 0xFF) {
        if (pos >= end) return false;
        event.byMetaType = song[pos++];
    }
    // F1 to FE, other than F7, take a fixed two bytes; F0, F7 and FF meta events carry a
    // variable-length count. Channel messages take one data byte for C0 to DF (program change,
    // channel pressure) and two otherwise.
    if (event.byStatus >= 0xF0 && event.byStatus != 0xF0 && event.byStatus != 0xF7 && event.byStatus != 0xFF) {
        event.nLength = 2;
    } else if (event.byStatus >= 0xF0) {
        if (!ReadSmfNumber(bytes, pos, end, event.nLength)) return false;
    } else {
        event.nLength = (event.byStatus >= 0xC0 && event.byStatus <= 0xDF) ? 1 : 2;
    }
    // A length that runs past the end fails the read rather than giving a short event.
    if (end - pos < event.nLength) return false;
    event.nData = pos;
    event.nNext = pos + event.nLength;
    return true;
}

}  // namespace

cMidi::cMidi(cMidiOut& out, const std::string& file) : m_Out(out), m_szFileName(file) {
    // A file that loads but cannot be opened is cleared, so Loaded reports false.
    if (Load(file) && !Open()) m_lpSong.clear();
}

cMidi::~cMidi() { Close(); }

void cMidi::Check(int result, const char* what) {
    if (result != cMidiStream::MMSYSERR_NOERROR)
        Report("Midi %s %s %s", SjisForDisplay(m_szFileName).c_str(), what, cMidiStream::ErrorText(result));
}

bool cMidi::Load(const std::string& file) {
    const std::string shown = SjisForDisplay(file);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) {
        Report("Midi %s Create ファイルが開けません", shown.c_str());
        return false;
    }
    sSmfSong song;
    std::string detail;
    switch (ReadSmf(bytes, song, detail)) {
    case eSmfError::None: break;
    case eSmfError::NotSmf4: Report("Midi %s Init 標準MIDIでない(4)", shown.c_str()); return false;
    case eSmfError::NotSmf6: Report("Midi %s Init 標準MIDIでない(6)", shown.c_str()); return false;
    case eSmfError::Format2: Report("Midi %s Init 対応フォーマットが2でない", shown.c_str()); return false;
    case eSmfError::FormatOther: Report("Midi %s Init 対応フォーマットが0または1でない", shown.c_str()); return false;
    case eSmfError::Broken: Report("Midi %s Init broken file: %s", shown.c_str(), detail.c_str()); return false;
    }
    m_dSeconds = SmfPlayingSeconds(song, bytes);
    m_lpSong = RebuildSmf(song, bytes);
    return true;
}

bool cMidi::Open() {
    // Each of the two headers gets a zeroed buffer of kBufferBytes, which is the capacity
    // QueueBuffer packs against.
    for (sMidiHeader& header : m_aHdr) header.data.assign(kBufferBytes, 0);
    m_pNotices = std::make_shared<cMidiNoticeQueue>();
    m_hThread = std::thread([this] { RunNotifications(); });
    m_hStream = m_Out.OpenStream(m_pNotices);
    // Bytes 12 and 13 are read big-endian as the time division, where a standard MIDI header chunk
    // keeps it; 0x01 0xE0 gives 480.
    const uint32_t division = (static_cast<uint32_t>(m_lpSong[12]) << 8) | m_lpSong[13];
    const int result = m_hStream->SetTimeDivision(division);
    Check(result, "Property");
    // On failure the constructor clears the song; the thread and stream remain for Close to
    // release.
    if (result != cMidiStream::MMSYSERR_NOERROR) return false;
    std::lock_guard lock(m_Mutex);
    m_nPos = kSmfFirstEvent;
    m_nPlayState = STOPPED;
    // The first buffer is queued while stopped, so Play only has to restart the stream.
    QueueBuffer();
    return true;
}

void cMidi::Close() {
    {
        std::lock_guard lock(m_Mutex);
        m_bClosing = true;  // a notice still in flight finds the player closing
    }
    // The Quit notice is what ends RunNotifications. The join comes before the stream is released,
    // so the thread is done with the player before its stream goes.
    if (m_hThread.joinable()) {
        sMidiNotice quit;
        quit.kind = sMidiNotice::Quit;
        m_pNotices->Post(quit);
        m_hThread.join();
    }
    if (!m_hStream) return;
    Check(m_hStream->Reset(), "Reset");
    for (sMidiHeader& header : m_aHdr)
        if (header.dwFlags & MHDR_PREPARED) Check(m_hStream->Unprepare(header), "Unprepare");
    Check(m_hStream->Close(), "Close");
    m_hStream.reset();
    for (sMidiHeader& header : m_aHdr) header.data.clear();
}

bool cMidi::Loaded() const {
    std::lock_guard lock(m_Mutex);
    return !m_lpSong.empty();
}

int cMidi::PlayState() const {
    std::lock_guard lock(m_Mutex);
    return m_nPlayState;
}

void cMidi::Play(bool bLoop) {
    std::lock_guard lock(m_Mutex);
    PlayLocked(bLoop);
}

void cMidi::Stop(bool bPause) {
    std::lock_guard lock(m_Mutex);
    StopLocked(bPause);
}

// The loop flag is updated even when the song is already playing, so a second Play changes whether
// the song repeats without restarting it.
void cMidi::PlayLocked(bool bLoop) {
    if (m_lpSong.empty() || m_bClosing) return;
    m_bLoop = bLoop;
    if (m_nPlayState == PLAYING) return;
    Check(m_hStream->Restart(), "Restart");
    const bool wasPaused = m_nPlayState == PAUSED;
    m_nPlayState = PLAYING;
    // A resumed stream still holds its buffers.
    if (!wasPaused && m_nPos < m_lpSong.size()) QueueBuffer();
}

// A stop rewinds to the first event, drops carried time and refills a buffer. A pause acts only on
// a playing stream and keeps the position and the queued buffers.
void cMidi::StopLocked(bool bPause) {
    if (m_lpSong.empty() || m_bClosing) return;
    if (!bPause) {
        Check(m_hStream->Stop(), "Stop");
        m_nPlayState = STOPPED;
        m_nPos = kSmfFirstEvent;
        m_dwCarry = 0;
        QueueBuffer();  // so that the next Play starts at once
    } else if (m_nPlayState == PLAYING) {
        Check(m_hStream->Pause(), "Pause");
        m_nPlayState = PAUSED;
    }
}

void cMidi::QueueBuffer() {
    // Nothing is queued at the song's end or while the current header is still queued, so at most
    // two buffers are out at once.
    if (m_nPos >= m_lpSong.size()) return;
    sMidiHeader& header = m_aHdr[m_nCur];
    if (m_hStream->IsQueued(header)) return;

    const uint32_t capacity = static_cast<uint32_t>(header.data.size());
    uint32_t used = 0;
    uint32_t lastEvent = 0;
    bool endOfTrack = false;
    sSongEvent event;
    while (!endOfTrack && ReadSongEvent(m_lpSong, m_nPos, event)) {
        // Time from skipped events is carried into the next event that is sent. An unsent meta
        // event at delta 10 followed by a note at delta 5 sends the note at delta 15.
        const uint32_t delta = m_dwCarry + event.dwDelta;
        uint32_t word = 0;
        uint32_t size = kMidiShortEventSize;
        const uint8_t status = event.byStatus;
        // A channel message packs as status, then the first data byte, then the second, in
        // increasing byte order.
        if (status < 0xF0) {
            word = status;
            word |= static_cast<uint32_t>(m_lpSong[event.nData]) << 8;
            if (event.nLength > 1) word |= static_cast<uint32_t>(m_lpSong[event.nData + 1]) << 16;
        } else if (status == 0xFF && event.byMetaType == kMetaTempo && event.nLength == 3) {
            word = (static_cast<uint32_t>(MEVT_TEMPO) << 24) | (m_lpSong[event.nData] << 16) |
                   (m_lpSong[event.nData + 1] << 8) | m_lpSong[event.nData + 2];
        } else if (status == 0xFF && event.byMetaType == kMetaEndOfTrack) {
            word = kMidiEndOfTrackMessage | MEVT_F_CALLBACK;
            endOfTrack = true;
        } else if ((status == 0xF0 || status == 0xF7) && event.nLength + 1 <= 0xFFFFFF) {
            size = MidiLongEventSize(event.nLength + 1);
            if (size > capacity) {
                // Longer than any buffer: it could never be sent, so it is
                // dropped like a meta event instead of stalling the song.
                m_dwCarry = delta;
                m_nPos = event.nNext;
                continue;
            }
            word = MEVT_F_LONG | (event.nLength + 1);
        } else {
            // Other meta events are not sent; their time goes to the next event.
            m_dwCarry = delta;
            m_nPos = event.nNext;
            continue;
        }
        // An event that does not fit leaves m_nPos and m_dwCarry on it, so the next buffer starts
        // with it.
        if (size > capacity - used) break;  // the buffer is full
        PutMidiEvent(header.data, used, delta, word);
        if (word & MEVT_F_LONG) {
            // Long data follows the words PutMidiEvent writes, with the delta at offset 0 and the
            // event word at offset 8. The status byte comes first.
            header.data[used + 12] = status;
            std::copy_n(m_lpSong.begin() + static_cast<std::ptrdiff_t>(event.nData), event.nLength,
                        header.data.begin() + used + 13);
        }
        lastEvent = used;
        used += size;
        m_dwCarry = 0;
        m_nPos = event.nNext;
    }
    if (used == 0) {
        m_nPos = m_lpSong.size();  // the rest cannot be read
        return;
    }
    if (!endOfTrack) {
        // The device reports the end of the buffer through its last event.
        const uint32_t word = GetMidiDword(header.data, lastEvent + 8);
        // Only the last packed event is rewritten with its own delta and the callback flag, so
        // each finished buffer wakes the thread once.
        PutMidiEvent(header.data, lastEvent, GetMidiDword(header.data, lastEvent), word | MEVT_F_CALLBACK);
    }
    header.dwBytesRecorded = used;
    Check(m_hStream->Prepare(header), "Prepare");
    Check(m_hStream->Out(header), "Out");
    // The headers alternate 0, 1, 0 and so on, so one can be refilled while the other plays.
    m_nCur = (m_nCur + 1) % 2;
}

// Handled is counted only after OnNotice returns, so cMidiOut::Settled turns true once the player
// has reacted. Quit returns without counting, which matches the queue, where Quit is never counted
// as posted.
void cMidi::RunNotifications() {
    for (;;) {
        const sMidiNotice notice = m_pNotices->Take();
        if (notice.kind == sMidiNotice::Quit) return;
        OnNotice(notice);
        m_pNotices->Handled();
    }
}

void cMidi::OnNotice(const sMidiNotice& notice) {
    if (notice.kind != sMidiNotice::PositionCallback) return;
    std::lock_guard lock(m_Mutex);
    // A notice from before the last stop belongs to a song that was
    // stopped on purpose; acting on it would restart or refill it.
    if (m_bClosing || !m_hStream || notice.nGeneration != m_hStream->Generation()) return;
    // End of track rewinds and, when looping, plays again from the first event. Any other callback
    // queues the next buffer while song remains.
    if (MevtEventParm(notice.dwEvent) == kMidiEndOfTrackMessage) {
        StopLocked(false);
        if (m_bLoop) PlayLocked(m_bLoop);
    } else if (m_nPos < m_lpSong.size()) {
        QueueBuffer();
    }
}
