/*
 * Encodes a whole interleaved float buffer into an in-memory Ogg Vorbis file using libvorbisenc's
 * VBR mode. sEncoder holds the libvorbis and libogg state, and its destructor clears only the
 * parts that were set up, so every early return releases them. The three header packets are
 * flushed onto their own pages first. The audio is then fed in chunks of 1024 frames, and after
 * each chunk the finished blocks are drained into packets and pages. This repeats until the
 * end-of-stream page has been written.
 */
#include "sound/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace {

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct sEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool bDsp = false;
    bool bStream = false;
    sEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~sEncoder() {
        if (bStream) ogg_stream_clear(&stream);
        if (bDsp) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

}  // namespace

std::vector<uint8_t> EncodeVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality) {
    std::vector<uint8_t> out;
    // Bad arguments or a failing init give an empty vector with no bytes in it.
    if (channels < 1 || channels > 2 || rate <= 0) return out;
    sEncoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0) return out;
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return out;
    vorbis_block_init(&e.dsp, &e.block);
    // This is set only after both inits succeed, so the destructor clears the block and dsp state
    // only when they exist.
    e.bDsp = true;
    // A fixed serial number: the same input always gives the same file.
    ogg_stream_init(&e.stream, 0x54345444);
    e.bStream = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);

    // Samples past the last whole frame are dropped; for example, 5 samples in stereo give 2
    // frames.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    constexpr size_t kChunk = 1024;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // Once every frame is in, n becomes 0 and this pass ends the stream instead of adding
        // audio.
        const size_t n = std::min(kChunk, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = interleaved[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // If no page carried the end-of-stream flag, whatever is left is flushed and the loop
        // stops anyway.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);
            ended = true;
        }
    }
    return out;
}
