/*
 * Draws a textured quad on the CPU by choosing one per-pixel kernel for the whole draw and running
 * it row by row. ChooseKernel compares the source and destination formats with the texture state.
 * When colour is left unchanged it picks a plain copy, a one-bit alpha mask, a 32-bit alpha-keyed
 * copy or a 16-bit table conversion. Anything else falls back to cShader, which applies the colour
 * and alpha operations and blends. DrawRows reads rows directly when the walk stays inside the
 * texture; otherwise DrawRow splits each row where the walk wraps. The shader is built lazily, and
 * 16-bit conversion tables are cached per thread.
 */
#include "gfx/TexturedDraw.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "gfx/BlitRows.h"

namespace {

// Keeps negative values in range too: Wrap(-1, 8) is 7.
int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// x * y / 255, rounded to nearest: exact for 0 and 255.
uint32_t Mul255(uint32_t x, uint32_t y) { return (x * y + 127u) / 255u; }
// Mix255(200, 100, 255) is 200, and weight 0 gives y. Weight 128 gives (25600 + 12700 + 127) / 255
// = 150.
uint32_t Mix255(uint32_t x, uint32_t y, uint32_t weightOfX) {
    return (x * weightOfX + y * (255u - weightOfX) + 127u) / 255u;
}

// The fixed-function texture stage and the alpha blend, per pixel.
class cShader {
public:
    // Precomputes the vertex colour per channel, both as a byte and scaled to the destination's
    // channel maximum, so Shade does no per-pixel setup.
    cShader(const DTPIXELFORMAT& from, const DTPIXELFORMAT& to, const sTextureState& state)
        : m_From(from), m_To(to), m_nColorOp(state.nColorOp), m_nAlphaOp(state.nAlphaOp) {
        const uint32_t vertex = state.dwVertexColor;
        const uint32_t bytes[3] = {(vertex >> 16) & 0xFF, (vertex >> 8) & 0xFF, vertex & 0xFF};
        const int maxima[3] = {to.nRMax, to.nGMax, to.nBMax};
        for (int k = 0; k < 3; ++k) {
            m_adwVertexByte[k] = bytes[k];
            m_adwVertexValue[k] = ScaleFromByte(bytes[k], maxima[k]);
            m_adwMax[k] = uint32_t(maxima[k]);
        }
        // The top bytes of the vertex colour and of the texture factor are the alphas the
        // operations use.
        m_dwVertexAlpha = vertex >> 24;
        m_dwFactorAlpha = state.dwTextureFactor >> 24;
    }

    // The texel is first rescaled to the destination's channel ranges, so the operations and the
    // blend work in destination units.
    uint32_t Shade(uint32_t texel, uint32_t dst) const {
        const sChannels t = SplitPixel(m_From, texel);
        uint32_t c[3] = {RescaleChannel(t.r, m_From.nRMax, m_To.nRMax), RescaleChannel(t.g, m_From.nGMax, m_To.nGMax),
                         RescaleChannel(t.b, m_From.nBMax, m_To.nBMax)};
        // A source without an alpha channel counts as fully opaque.
        const uint32_t texAlpha = m_From.nAMax > 0 ? ScaleToByte(t.a, m_From.nAMax) : 255u;
        for (int k = 0; k < 3; ++k) c[k] = ColorOp(k, c[k]);
        const uint32_t a = AlphaOp(texAlpha);
        // Alpha 0 keeps the destination pixel. Alpha 255 replaces it with full destination alpha.
        // Only values in between read and split dst.
        if (a == 0) return dst;
        if (a == 255) return PackPixel(m_To, c[0], c[1], c[2], uint32_t(m_To.nAMax));
        const sChannels d = SplitPixel(m_To, dst);
        const uint32_t dstAlpha = m_To.nAMax > 0 ? ScaleToByte(d.a, m_To.nAMax) : 255u;
        // The written alpha is a weighted by itself against dstAlpha. For a 128 over dstAlpha 0
        // this is (16384 + 127) / 255 = 64.
        return PackPixel(m_To, Mix255(c[0], d.r, a), Mix255(c[1], d.g, a), Mix255(c[2], d.b, a),
                         ScaleFromByte(Mix255(a, dstAlpha, a), m_To.nAMax));
    }

private:
    // MODULATE uses the vertex byte, so white keeps c. ADD and SUBTRACT use the vertex value in
    // destination units: ADD is clamped to the channel maximum, SUBTRACT to 0.
    uint32_t ColorOp(int k, uint32_t c) const {
        const uint32_t vertex = m_adwVertexValue[k];
        switch (m_nColorOp) {
        case TOP_MODULATE: return Mul255(c, m_adwVertexByte[k]);
        case TOP_ADD: return std::min(m_adwMax[k], c + vertex);
        case TOP_SUBTRACT: return c > vertex ? c - vertex : 0u;
        case TOP_SELECTARG2:
        case TOP_DISABLE: return vertex;
        case TOP_BLENDFACTORALPHA: return Mix255(c, vertex, m_dwFactorAlpha);
        // Any other operation, SELECTARG1 included, keeps the texel.
        default: return c;
        }
    }
    // Works in byte units 0..255, with ADD clamped to 255 and SUBTRACT to 0.
    uint32_t AlphaOp(uint32_t texAlpha) const {
        const uint32_t vertex = m_dwVertexAlpha;
        switch (m_nAlphaOp) {
        case TOP_DISABLE:
        case TOP_SELECTARG2: return vertex;
        case TOP_MODULATE: return Mul255(texAlpha, vertex);
        case TOP_ADD: return std::min(255u, texAlpha + vertex);
        case TOP_SUBTRACT: return texAlpha > vertex ? texAlpha - vertex : 0u;
        case TOP_BLENDFACTORALPHA: return Mix255(texAlpha, vertex, m_dwFactorAlpha);
        default: return texAlpha;
        }
    }

    DTPIXELFORMAT m_From, m_To;
    int m_nColorOp, m_nAlphaOp;
    // The vertex colour per channel as a byte and as a destination value, plus the destination
    // maxima that clamp ADD.
    uint32_t m_adwVertexByte[3] = {}, m_adwVertexValue[3] = {}, m_adwMax[3] = {};
    uint32_t m_dwVertexAlpha = 255, m_dwFactorAlpha = 255;
};

// The shader made the first time a pixel needs it: most copies take a kernel
// that never shades, and for a copy a few dots wide making the shader costs
// more than the pixels.
class cShaderOnDemand {
public:
    cShaderOnDemand(const DTPIXELFORMAT& from, const DTPIXELFORMAT& to, const sTextureState& state)
        : m_From(from), m_To(to), m_State(state) {}
    const cShader& Get() {
        if (!m_Shader) m_Shader.emplace(m_From, m_To, m_State);
        return *m_Shader;
    }

private:
    // Held by reference, so the formats and state must outlive the first Get; DrawTexturedRect
    // keeps all three alive for the whole draw.
    const DTPIXELFORMAT& m_From;
    const DTPIXELFORMAT& m_To;
    const sTextureState& m_State;
    std::optional<cShader> m_Shader;
};

// General shades every pixel. ChooseKernel picks the others only when the colour operation leaves
// the texel colour unchanged.
enum class eKernel { General, Opaque, Masked, AlphaKeyed32, OpaqueConvert16, MaskedConvert16 };

struct sDraw {
    eKernel kernel = eKernel::General;
    uint32_t dwBits = 0;  // Opaque: alpha bits to set; Masked: the alpha bit
    const uint16_t* lpConvert = nullptr;  // 16-bit texel -> 16-bit pixel of another format
    cShaderOnDemand* shader = nullptr;
};

// Every 16-bit value of one format as the other (the alpha channel carried
// as the formats allow), made once per pair of formats and thread.
const uint16_t* ConversionTable16(const DTPIXELFORMAT& from, const DTPIXELFORMAT& to) {
    // Cached on the last pair of formats only, so alternating between two pairs rebuilds the
    // 65536-entry table on each switch.
    thread_local DTPIXELFORMAT cachedFrom, cachedTo;
    thread_local std::vector<uint16_t> table;
    // table.empty() covers the first call, when the cached formats are still default values.
    if (table.empty() || cachedFrom != from || cachedTo != to) {
        table.resize(65536);
        for (uint32_t v = 0; v < 65536; ++v) table[v] = static_cast<uint16_t>(ConvertPixel(from, to, v));
        cachedFrom = from;
        cachedTo = to;
    }
    return table.data();
}

// Starts from General and returns early if the byte sizes differ, if formats differ at other than
// 2 bytes, or if the colour operation changes the texel.
void ChooseKernel(const cSurfacePixels& src, const cSurfacePixels& dst, const sTextureState& state, sDraw& draw) {
    draw.kernel = eKernel::General;
    const int bytes = src.pixels.BytesPerPixel();
    if (bytes != dst.pixels.BytesPerPixel()) return;
    const bool sameFormat = src.format == dst.format;
    const bool convert16 = !sameFormat && bytes == 2;
    if (!sameFormat && !convert16) return;
    const uint32_t vertexAlpha = state.dwVertexColor >> 24;
    // Vertex colour 0x80FFFFFF passes this test (only its alpha differs from white), but
    // 0xFFFF8080 does not.
    const bool colorUnchanged = state.nColorOp == TOP_SELECTARG1 ||
                                (state.nColorOp == TOP_MODULATE && (state.dwVertexColor & 0xFFFFFFu) == 0xFFFFFFu);
    if (!colorUnchanged) return;
    const DTPIXELFORMAT& f = src.format;
    const uint32_t srcAlphaBits = uint32_t(f.nAMax) << f.nAShift;
    const uint32_t dstAlphaBits = uint32_t(dst.format.nAMax) << dst.format.nAShift;
    // alphaIgnored means every pixel gets vertex alpha 255, so it is opaque. alphaFromTexture
    // means the texel's alpha passes unchanged, since Mul255 by 255 is exact.
    const bool alphaIgnored = (state.nAlphaOp == TOP_DISABLE || state.nAlphaOp == TOP_SELECTARG2) && vertexAlpha == 255;
    const bool alphaFromTexture =
        state.nAlphaOp == TOP_SELECTARG1 || (state.nAlphaOp == TOP_MODULATE && vertexAlpha == 255);
    // Also Opaque when the texel alpha is taken but the source has none. dwBits then sets the
    // destination's alpha bits in full.
    if (alphaIgnored || (alphaFromTexture && f.nAMax == 0)) {
        draw.kernel = convert16 ? eKernel::OpaqueConvert16 : eKernel::Opaque;
        draw.dwBits = dstAlphaBits;
    } else if (alphaFromTexture && f.nAMax == 1) {
        // A texel is either opaque or left out.
        draw.kernel = convert16 ? eKernel::MaskedConvert16 : eKernel::Masked;
        // The source's single alpha bit, tested on each texel.
        draw.dwBits = srcAlphaBits;
    } else if (!convert16 && alphaFromTexture && bytes == 4 && f.nAMax == 255 && f.nAShift == 24) {
        // Only for a same-format 32-bit source with 8-bit alpha in the top byte, which the >> 24
        // in KernelRun relies on.
        draw.kernel = eKernel::AlphaKeyed32;
    }
    // The table is fetched only when a conversion kernel was chosen; a General 16-bit draw
    // converts through the shader.
    if (convert16 && draw.kernel != eKernel::General) draw.lpConvert = ConversionTable16(src.format, dst.format);
}

// With Step -1 the source is read backwards from s while d is written forwards, which mirrors the
// row.
template <class TS, class TD, int Step>
void ShadeRun(TD* d, const TS* s, int n, const cShader& shader) {
    for (int i = 0; i < n; ++i) d[i] = static_cast<TD>(shader.Shade(s[i * Step], d[i]));
}

template <class T, int Step>
void KernelRun(T* d, const T* s, int n, const sDraw& draw) {
    switch (draw.kernel) {
    case eKernel::Opaque:
        // CopyOr folds the destination's alpha bits into each texel; with none to add and a
        // forward walk, a plain copy is enough.
        if (Step == 1 && draw.dwBits == 0)
            blitrows::Copy(d, s, n);
        else
            blitrows::CopyOr<T, Step>(d, s, n, static_cast<T>(draw.dwBits));
        return;
    case eKernel::Masked: blitrows::CopyMasked<T, Step>(d, s, n, static_cast<T>(draw.dwBits)); return;
    case eKernel::AlphaKeyed32:
        if constexpr (sizeof(T) == 4) {
            // When CopyOpaqueTexels returns true, texels with alpha strictly between 0 and 255 are
            // blended, and the shader is built at the first one.
            if (blitrows::CopyOpaqueTexels<Step>(d, s, n)) {
                // Blend the texels that are neither opaque nor transparent.
                for (int i = 0; i < n; ++i) {
                    const uint32_t alpha = s[i * Step] >> 24;
                    if (alpha != 0 && alpha != 0xFFu) d[i] = draw.shader->Get().Shade(s[i * Step], d[i]);
                }
            }
            return;
        }
        // The if constexpr keeps 32-bit code out of 16-bit instantiations; the break then falls
        // back to shading.
        break;
    case eKernel::OpaqueConvert16:
        if constexpr (sizeof(T) == 2) {
            // The whole 16-bit texel indexes the table, then the destination's alpha bits are ORed
            // in.
            for (int i = 0; i < n; ++i) d[i] = static_cast<T>(draw.lpConvert[s[i * Step]] | draw.dwBits);
            return;
        }
        break;
    case eKernel::MaskedConvert16:
        if constexpr (sizeof(T) == 2) {
            for (int i = 0; i < n; ++i) {
                const T v = s[i * Step];
                const T old = d[i];
                // A texel whose alpha bit is clear leaves the destination pixel as it was.
                d[i] = (v & draw.dwBits) ? draw.lpConvert[v] : old;
            }
            return;
        }
        break;
    case eKernel::General: break;
    }
    ShadeRun<T, T, Step>(d, s, n, draw.shader->Get());
}

template <class TS, class TD, int Step>
void Run(TD* d, const TS* s, int n, const sDraw& draw) {
    // Equal sizes go to the kernels; mixed sizes (16 to 32 bits or back) always go through the
    // shader.
    if constexpr (sizeof(TS) == sizeof(TD))
        KernelRun<TD, Step>(d, reinterpret_cast<const TD*>(s), n, draw);
    else
        ShadeRun<TS, TD, Step>(d, s, n, draw.shader->Get());
}

// One row of the quad, split where the texel walk wraps around the texture.
template <class TS, class TD>
void DrawRow(TD* d, const TS* srcRow, int texWidth, int u, int step, int n, const sDraw& draw) {
    while (n > 0) {
        u = Wrap(u, texWidth);
        // A run ends at the texture's right edge going forwards, or at texel 0 going backwards.
        // For width 8, u 6, step 1, n 5 the runs are 6..7 and then 0..2. With step -1 from u 1
        // they are 1..0 and then 7..5.
        const int run = std::min(n, step > 0 ? texWidth - u : u + 1);
        if (step > 0)
            Run<TS, TD, 1>(d, srcRow + u, run, draw);
        else
            Run<TS, TD, -1>(d, srcRow + u, run, draw);
        d += run;
        u += step * run;
        n -= run;
    }
}

template <class TS, class TD>
void DrawRows(cSurfacePixels& dst, int x, int y, int width, int height, const cSurfacePixels& src,
              const sTexelWalk& walk, const sDraw& draw) {
    const int texWidth = src.pixels.Width(), texHeight = src.pixels.Height();
    // Texel coordinates of the last pixel in each direction. Because the walk is linear, if both
    // ends lie inside the texture, every texel between them does too.
    const int uLast = walk.u0 + (width - 1) * walk.nStepX, vLast = walk.v0 + (height - 1) * walk.nStepY;
    if (std::min(walk.u0, uLast) >= 0 && std::max(walk.u0, uLast) < texWidth && std::min(walk.v0, vLast) >= 0 &&
        std::max(walk.v0, vLast) < texHeight) {
        // The usual case, no wrapping: each row is one run (narrow quads such
        // as the columns of a wave are mostly rows).
        for (int j = 0; j < height; ++j) {
            TD* d = dst.pixels.Row<TD>(y + j) + x;
            const TS* s = src.pixels.Row<TS>(walk.v0 + j * walk.nStepY) + walk.u0;
            if (walk.nStepX > 0)
                Run<TS, TD, 1>(d, s, width, draw);
            else
                Run<TS, TD, -1>(d, s, width, draw);
        }
        return;
    }
    // Wrapping path: v is wrapped per row, and DrawRow splits u into runs.
    for (int j = 0; j < height; ++j) {
        const int v = Wrap(walk.v0 + j * walk.nStepY, texHeight);
        DrawRow<TS, TD>(dst.pixels.Row<TD>(y + j) + x, src.pixels.Row<TS>(v), texWidth, walk.u0, walk.nStepX, width,
                        draw);
    }
}

}  // namespace

// Only the top-left can move. For x -5, width 20 and limit 10, dx is 5, x 0 and width 10. A
// rectangle starting at or past the limit leaves a width of 0 or less and returns false.
bool ClipRect(int& x, int& y, int& width, int& height, int limitW, int limitH, int& dx, int& dy) {
    dx = x < 0 ? -x : 0;
    dy = y < 0 ? -y : 0;
    x += dx;
    y += dy;
    width -= dx;
    height -= dy;
    width = std::min(width, limitW - x);
    height = std::min(height, limitH - y);
    return width > 0 && height > 0;
}

void DrawTexturedRect(cSurfacePixels& dst, int x, int y, int width, int height, const cSurfacePixels& src,
                      sTexelWalk walk, sTextureState state) {
    if (dst.pixels.Empty() || src.pixels.Empty()) return;
    int dx = 0, dy = 0;
    if (!ClipRect(x, y, width, height, dst.pixels.Width(), dst.pixels.Height(), dx, dy)) return;
    // Advances the walk by the clipped pixels so the visible part reads the same texels as
    // unclipped; a mirrored walk moves backwards.
    walk.u0 += dx * walk.nStepX;
    walk.v0 += dy * walk.nStepY;

    // The shader stays unbuilt unless a kernel asks for it.
    cShaderOnDemand shader(src.format, dst.format, state);
    sDraw draw;
    draw.shader = &shader;
    ChooseKernel(src, dst, state, draw);
    const int sb = src.pixels.BytesPerPixel(), db = dst.pixels.BytesPerPixel();
    // Any other pair of byte sizes, such as 1-byte surfaces, draws nothing.
    if (sb == 4 && db == 4)
        DrawRows<uint32_t, uint32_t>(dst, x, y, width, height, src, walk, draw);
    else if (sb == 2 && db == 2)
        DrawRows<uint16_t, uint16_t>(dst, x, y, width, height, src, walk, draw);
    else if (sb == 2 && db == 4)
        DrawRows<uint16_t, uint32_t>(dst, x, y, width, height, src, walk, draw);
    else if (sb == 4 && db == 2)
        DrawRows<uint32_t, uint16_t>(dst, x, y, width, height, src, walk, draw);
}

void ClearPixels(cSurfacePixels& dst, int x, int y, int width, int height, uint32_t pixel) {
    if (dst.pixels.Empty()) return;
    int dx = 0, dy = 0;
    if (!ClipRect(x, y, width, height, dst.pixels.Width(), dst.pixels.Height(), dx, dy)) return;
    for (int j = y; j < y + height; ++j) {
        // The byte size picks the fill width; any size other than 1 or 2 is filled as 32-bit.
        switch (dst.pixels.BytesPerPixel()) {
        case 1: std::fill_n(dst.pixels.Row<uint8_t>(j) + x, width, static_cast<uint8_t>(pixel)); break;
        case 2: std::fill_n(dst.pixels.Row<uint16_t>(j) + x, width, static_cast<uint16_t>(pixel)); break;
        default: std::fill_n(dst.pixels.Row<uint32_t>(j) + x, width, pixel); break;
        }
    }
}
