/*
 * Finds a font file through fontconfig, opens it with FreeType and renders single code points into
 * one-byte-per-pixel ink masks with their placement and pen advance. The library and face live
 * together in sImpl, so each Open replaces both, and a failed Open leaves the object closed, where
 * Render and Advance give empty results.
 */
#include "gfx/GlyphFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// A face name with a full-width or half-width "P" (ＭＳ Ｐゴシック) asks for
// proportional glyphs.
bool WantsProportional(const std::string& face) {
    return face.find("\xEF\xBC\xB0") != std::string::npos || face.find(" P") != std::string::npos ||
           face.find("P\xE3\x82\xB4") != std::string::npos;
}

// fontconfig's tables live for the whole run and are handed back at exit.
bool InitFontConfig() {
    struct sFontConfig {
        bool bReady = FcInit() != 0;
        ~sFontConfig() {
            if (bReady) FcFini();
        }
    };
    // A function-local static runs FcInit once, on the first match, and its destructor calls
    // FcFini at exit only when the init succeeded.
    static sFontConfig config;
    return config.bReady;
}

// The file fontconfig matches for the face, with the gothic fallbacks after
// it in the family list; empty when nothing matches.
std::string MatchFontFile(const std::string& face, int& index) {
    if (!InitFontConfig()) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    // Families are tried in the order added: the requested face, the fallback chosen by
    // WantsProportional, then the non-proportional fallback, so an unknown name still resolves to
    // a Japanese face.
    const char* fallback = WantsProportional(face) ? "IPAPGothic" : "IPAGothic";
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("IPAGothic"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        int i = 0;
        // FC_INDEX picks the face inside a collection file; face 0 when the match has none.
        index = FcPatternGetInteger(match, FC_INDEX, 0, &i) == FcResultMatch ? i : 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

struct cGlyphFace::sImpl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~sImpl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

cGlyphFace::cGlyphFace() = default;
cGlyphFace::~cGlyphFace() = default;

bool cGlyphFace::IsOpen() const { return m_pImpl && m_pImpl->face; }

bool cGlyphFace::Open(const std::string& szFaceUtf8, int nHeight, int nWidth) {
    m_pImpl = std::make_unique<sImpl>();
    if (FT_Init_FreeType(&m_pImpl->library) != 0) return false;
    int index = 0;
    m_szPath = MatchFontFile(szFaceUtf8, index);
    if (m_szPath.empty() || FT_New_Face(m_pImpl->library, m_szPath.c_str(), index, &m_pImpl->face) != 0) {
        m_pImpl.reset();
        return false;
    }
    // The height is the character cell; a width of 0 keeps the face's aspect.
    const int height = std::max(1, nHeight);
    // FreeType takes a pixel width of 0 as equal to the height; otherwise the width is doubled, so
    // nWidth 8 with nHeight 16 asks for 16 x 16.
    FT_Set_Pixel_Sizes(m_pImpl->face, FT_UInt(std::max(0, nWidth * 2)), FT_UInt(height));
    const FT_Face f = m_pImpl->face;
    const double unitsAscent = f->ascender, unitsSpan = f->ascender - f->descender;
    // The cell height is split in the face's ascender-to-span ratio: ascender 880, descender -120
    // and height 16 give lround(16 * 880 / 1000) = 14.
    m_nAscent = unitsSpan > 0 ? int(std::lround(height * unitsAscent / unitsSpan)) : height;
    return true;
}

bool cGlyphFace::Render(char32_t codePoint, sGlyphImage& out) const {
    out = sGlyphImage{};
    if (!IsOpen()) return false;
    const FT_Face f = m_pImpl->face;
    const FT_UInt glyph = FT_Get_Char_Index(f, FT_ULong(codePoint));
    // Glyph index 0 means the face has no glyph for the code point, so nothing is drawn for it.
    if (glyph == 0) return false;
    if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return false;
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.nWidth = int(bitmap.width);
    out.nHeight = int(bitmap.rows);
    out.nLeft = slot->bitmap_left;
    out.nTop = slot->bitmap_top;
    // The advance is 26.6 fixed point; shifting by 6 drops the fraction, turning 1024 into 16
    // pixels.
    out.nAdvance = int(slot->advance.x >> 6);
    out.mask.assign(size_t(out.nWidth) * size_t(out.nHeight), 0);
    for (int y = 0; y < out.nHeight; ++y) {
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < out.nWidth; ++x) {
            // Mono bitmaps pack eight pixels per byte, high bit first; any other mode is
            // thresholded at half intensity. Rows are stepped by pitch, which can exceed the width
            // in bytes.
            const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                                                      : row[x] >= 128;
            out.mask[size_t(y) * size_t(out.nWidth) + size_t(x)] = ink ? 1 : 0;
        }
    }
    return true;
}

int cGlyphFace::Advance(char32_t codePoint) const {
    if (!IsOpen()) return 0;
    const FT_Face f = m_pImpl->face;
    const FT_UInt glyph = FT_Get_Char_Index(f, FT_ULong(codePoint));
    if (FT_Load_Glyph(f, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return 0;
    return int(f->glyph->advance.x >> 6);
}
