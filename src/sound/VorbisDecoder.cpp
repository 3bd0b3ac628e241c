/*
 * Decodes an Ogg Vorbis file held in memory into interleaved stereo float through vorbisfile's
 * callback interface. Open moves the bytes into a heap-allocated sImpl, whose sMemoryFile serves
 * the read, seek and tell callbacks. The decoder is kept only when the first stream's rate and
 * channel count are acceptable. Read pulls decoded blocks until the request is filled, and Rewind
 * seeks back to sample 0. Before a successful Open, Read gives 0 and Rewind gives false.
 */
#include "sound/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

struct sMemoryFile {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* file = static_cast<sMemoryFile*>(source);
    if (size == 0) return 0;
    // Only whole items are copied, and no more than remain after pos. For example, 10 bytes left
    // with a size of 4 gives at most 2 items.
    const size_t items = std::min(count, (file->bytes.size() - file->pos) / size);
    std::memcpy(out, file->bytes.data() + file->pos, items * size);
    file->pos += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<sMemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file->pos);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file->bytes.size());
    const ogg_int64_t target = base + offset;
    // A target before the start or past the end fails with -1 and leaves the position as it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes.size())) return -1;
    file->pos = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<sMemoryFile*>(source)->pos); }

}  // namespace

struct cVorbisDecoder::sImpl {
    sMemoryFile file;
    OggVorbis_File vf{};
    bool bOpen = false;
    int nLink = 0;
    ~sImpl() {
        if (bOpen) ov_clear(&vf);
    }
};

cVorbisDecoder::cVorbisDecoder() = default;
cVorbisDecoder::~cVorbisDecoder() = default;

bool cVorbisDecoder::Open(std::vector<uint8_t> file, std::string& error) {
    // The impl lives on the heap, so the sMemoryFile address handed to vorbisfile stays put when
    // the pointer is moved into m_pImpl. On failure the decoder's earlier state is left untouched.
    auto impl = std::make_unique<sImpl>();
    impl->file.bytes = std::move(file);
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&impl->file, &impl->vf, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    // This is set before the info check so that the destructor clears vf when impl is dropped on
    // failure.
    impl->bOpen = true;
    const vorbis_info* info = ov_info(&impl->vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 200000) {
        error = "an Ogg Vorbis stream the player cannot take";
        return false;
    }
    m_nRate = static_cast<int>(info->rate);
    m_nChannels = info->channels;
    m_pImpl = std::move(impl);
    return true;
}

int cVorbisDecoder::Read(float* interleavedStereo, int frames) {
    if (!m_pImpl) return 0;
    int done = 0;
    int holes = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&m_pImpl->vf, &pcm, frames - done, &link);
        // Up to 15 holes per call are skipped; the 16th ends the read like an error does.
        if (got == OV_HOLE && ++holes < 16) continue;  // a gap in the data: decoding goes on after it
        if (got <= 0) break;
        // A chained file's later links may differ; only the first one plays.
        const vorbis_info* info = ov_info(&m_pImpl->vf, link);
        if (!info || info->rate != m_nRate || info->channels != m_nChannels) break;
        float* out = interleavedStereo + static_cast<size_t>(done) * 2;
        const float* left = pcm[0];
        const float* right = m_nChannels > 1 ? pcm[1] : pcm[0];
        for (long i = 0; i < got; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        done += static_cast<int>(got);
    }
    return done;
}

bool cVorbisDecoder::Rewind() { return m_pImpl && ov_pcm_seek(&m_pImpl->vf, 0) == 0; }
