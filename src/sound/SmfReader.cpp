/*
 * Parses a Standard MIDI File of format 0 or 1 into one list of events sorted by tick. Event data
 * stays in the file, and each event refers to it by byte offset. ReadSmf walks the chunks and
 * hands each MTrk chunk to cTrackReader. It merges the tracks with a stable sort and closes the
 * list with a single End of Track at the latest track end. SmfPlayingSeconds and RebuildSmf need
 * the same file bytes the song was read from; RebuildSmf writes the merged list back as a
 * one-track format 0 file.
 */
#include "sound/SmfReader.h"

#include <algorithm>
#include <cstring>

#include "core/Report.h"

namespace {

// Reads count bytes at pos, most significant first; the caller checks the bounds.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t pos, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[pos + i];
    return value;
}

// False when fewer than four bytes remain at pos.
bool HasTag(std::span<const uint8_t> bytes, size_t pos, const char* tag) {
    return pos + 4 <= bytes.size() && std::memcmp(bytes.data() + pos, tag, 4) == 0;
}

// Data bytes of a channel message (and of the other system statuses, which
// a file has no business holding but which are read the same way).
uint32_t ChannelDataLength(uint8_t status) { return (status >= 0xC0 && status <= 0xDF) ? 1 : 2; }

// Reads one track chunk between begin and end, keeping running status and reporting the offset
// where a track is cut short.
class cTrackReader {
public:
    cTrackReader(std::span<const uint8_t> file, size_t begin, size_t end, uint16_t track)
        : m_File(file), m_nPos(begin), m_nEnd(end), m_wTrack(track) {}

    // Appends the track's events (without its End of Track) to events and
    // gives the tick of its End of Track.
    bool Read(std::vector<sSmfEvent>& events, uint64_t& endTick, std::string& detail) {
        uint64_t tick = 0;
        uint8_t status = 0;
        for (;;) {
            uint32_t delta = 0;
            if (!ReadSmfNumber(m_File, m_nPos, m_nEnd, delta)) return Fail(detail, "a delta time");
            tick += delta;
            if (m_nPos >= m_nEnd) return Fail(detail, "an event");
            // A byte without bit 7 is data under running status, so the previous status is reused.
            if (m_File[m_nPos] & 0x80) status = m_File[m_nPos++];
            // Status stays 0 only when the track's first event has no status byte.
            if (status == 0) return Fail(detail, "a status (data without running status)");

            sSmfEvent event;
            event.qwTick = tick;
            event.byStatus = status;
            if (status == 0xFF) {
                if (m_nPos >= m_nEnd) return Fail(detail, "a meta event type");
                event.byMetaType = m_File[m_nPos++];
                if (!ReadData(event, detail)) return false;
                // The track's own End of Track is not stored; ReadSmf adds a single one for the
                // whole song.
                if (event.byMetaType == kMetaEndOfTrack) {
                    endTick = tick;
                    return true;
                }
            } else if (status == 0xF0 || status == 0xF7) {
                if (!ReadData(event, detail)) return false;
            } else {
                // Channel messages carry no length: 0xC0 to 0xDF take one data byte, all others
                // take two.
                event.nLength = ChannelDataLength(status);
                if (m_nEnd - m_nPos < event.nLength) return Fail(detail, "channel message data");
                // nData is an offset into the whole file, not into the track.
                event.nData = static_cast<uint32_t>(m_nPos);
                m_nPos += event.nLength;
            }
            events.push_back(event);
        }
    }

private:
    // Meta and system exclusive data: a variable-length count followed by that many bytes, all of
    // which must lie inside the track.
    bool ReadData(sSmfEvent& event, std::string& detail) {
        uint32_t length = 0;
        if (!ReadSmfNumber(m_File, m_nPos, m_nEnd, length)) return Fail(detail, "a data length");
        if (m_nEnd - m_nPos < length) return Fail(detail, "data longer than the track");
        event.nData = static_cast<uint32_t>(m_nPos);
        event.nLength = length;
        m_nPos += length;
        return true;
    }

    bool Fail(std::string& detail, const char* what) {
        detail = FormatText("track %u ends before %s (offset %zu)", static_cast<unsigned>(m_wTrack), what, m_nPos);
        return false;
    }

    std::span<const uint8_t> m_File;
    size_t m_nPos;
    size_t m_nEnd;
    uint16_t m_wTrack;
};

}  // namespace

// Reads a variable-length number of at most four bytes, seven bits each, where a set high bit
// means more bytes follow; 0x81 0x00 gives 128. Fails at the end or when a fourth byte still has
// its high bit set; pos has moved on in either case.
bool ReadSmfNumber(std::span<const uint8_t> bytes, size_t& pos, size_t end, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= end) return false;
        const uint8_t byte = bytes[pos++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

void WriteSmfNumber(std::vector<uint8_t>& out, uint32_t value) {
    // Only 28 bits fit into four bytes.
    value &= 0x0FFFFFFF;
    uint8_t groups[4];
    int count = 0;
    do {
        // Groups are collected least significant first and written most significant first, each
        // but the last with its high bit set, so 200 becomes 0x81 0x48.
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

eSmfError ReadSmf(std::span<const uint8_t> file, sSmfSong& song, std::string& detail) {
    // The song is cleared first, so a failure leaves no partial result in it.
    song = {};
    if (!HasTag(file, 0, "MThd")) return eSmfError::NotSmf4;
    // The header chunk must be exactly 6 bytes long.
    if (file.size() < 8 || BigEndian(file, 4, 4) != 6) return eSmfError::NotSmf6;
    if (file.size() < 14) {
        detail = "the header is cut short";
        return eSmfError::Broken;
    }
    song.wFormat = static_cast<uint16_t>(BigEndian(file, 8, 2));
    if (song.wFormat == 2) return eSmfError::Format2;
    if (song.wFormat > 2) return eSmfError::FormatOther;
    // The first chunk after the header must be a track.
    if (!HasTag(file, 14, "MTrk")) return eSmfError::NotSmf4;
    song.wTracks = static_cast<uint16_t>(BigEndian(file, 10, 2));
    song.wDivision = static_cast<uint16_t>(BigEndian(file, 12, 2));
    if (song.wTracks == 0 || song.wDivision == 0) {
        detail = song.wTracks == 0 ? "no tracks" : "a time division of 0";
        return eSmfError::Broken;
    }

    std::vector<sSmfEvent> events;
    uint64_t lastEnd = 0;
    size_t pos = 14;
    for (uint16_t track = 0; track < song.wTracks; ++track) {
        // Chunks of other kinds between the tracks are skipped.
        for (;;) {
            // pos never passes the end of the file, so these subtractions cannot wrap.
            if (file.size() - pos < 8) {
                detail = FormatText("track %u is missing", static_cast<unsigned>(track));
                return eSmfError::Broken;
            }
            const uint32_t length = BigEndian(file, pos + 4, 4);
            if (file.size() - pos - 8 < length) {
                detail = FormatText("track %u is longer than the file", static_cast<unsigned>(track));
                return eSmfError::Broken;
            }
            const bool isTrack = HasTag(file, pos, "MTrk");
            const size_t begin = pos + 8;
            pos = begin + length;
            // Other chunks do not count as tracks; the loop moves on to the next chunk for the
            // same track number.
            if (!isTrack) continue;
            uint64_t endTick = 0;
            if (!cTrackReader(file, begin, pos, track).Read(events, endTick, detail)) return eSmfError::Broken;
            // The song lasts until its last track ends.
            lastEnd = std::max(lastEnd, endTick);
            break;
        }
    }

    // Within a track ticks never decrease, so a stable sort of the tracks laid
    // end to end is the merge: equal ticks keep track order, then file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const sSmfEvent& a, const sSmfEvent& b) { return a.qwTick < b.qwTick; });
    // A single End of Track closes the merged song, after every other event.
    sSmfEvent end;
    end.qwTick = lastEnd;
    end.byStatus = 0xFF;
    end.byMetaType = kMetaEndOfTrack;
    events.push_back(end);
    song.events = std::move(events);
    return eSmfError::None;
}

// Adds up the time between tempo changes; each span lasts tempo microseconds per division ticks.
// With division 96, tempo 500000 and the End of Track at tick 192, the result is 1.0 seconds.
// Tempo events whose data is not 3 bytes long are skipped.
double SmfPlayingSeconds(const sSmfSong& song, std::span<const uint8_t> file) {
    double seconds = 0.0;
    double tempo = kDefaultTempo;
    uint64_t lastTick = 0;
    for (const sSmfEvent& event : song.events) {
        if (event.byStatus != 0xFF) continue;
        const bool isTempo = event.byMetaType == kMetaTempo && event.nLength == 3;
        if (!isTempo && event.byMetaType != kMetaEndOfTrack) continue;
        seconds += tempo * 1e-6 * static_cast<double>(event.qwTick - lastTick) / song.wDivision;
        lastTick = event.qwTick;
        if (isTempo) tempo = BigEndian(file, event.nData, 3);
    }
    return seconds;
}

std::vector<uint8_t> RebuildSmf(const sSmfSong& song, std::span<const uint8_t> file) {
    // Header chunk: length 6, format 0, one track, followed by the song's division.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
    out.push_back(static_cast<uint8_t>(song.wDivision >> 8));
    out.push_back(static_cast<uint8_t>(song.wDivision & 0xFF));
    // The track length is left as 0 and filled in once every event has been written.
    out.insert(out.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    uint64_t previous = 0;
    for (const sSmfEvent& event : song.events) {
        // Merged neighbours are never further apart than one delta of their
        // own track, so the difference fits the four-byte number.
        WriteSmfNumber(out, static_cast<uint32_t>(event.qwTick - previous));
        previous = event.qwTick;
        // Every event writes its own status byte, so the output uses no running status.
        out.push_back(event.byStatus);
        if (event.byStatus == 0xFF) out.push_back(event.byMetaType);
        if (event.byStatus == 0xFF || event.byStatus == 0xF0 || event.byStatus == 0xF7)
            WriteSmfNumber(out, event.nLength);
        // The data bytes are copied from the source file at the event's offset.
        out.insert(out.end(), file.begin() + event.nData, file.begin() + event.nData + event.nLength);
    }
    const uint32_t trackLength = static_cast<uint32_t>(out.size() - kSmfFirstEvent);
    // The length goes big-endian into bytes 18 to 21, right after the MTrk tag.
    for (int i = 0; i < 4; ++i) out[18 + i] = static_cast<uint8_t>(trackLength >> (24 - 8 * i));
    return out;
}
