#pragma once
// The platform font: a face found by name (fontconfig, falling back to a
// Japanese gothic face, a proportional one for "P" faces) and rendered by
// FreeType without anti-aliasing, so that glyphs keep clean colour keys and
// work at 8 bits. The only file that sees FreeType and fontconfig.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One rendered glyph: a mask of w x h bytes (1 = ink) placed at (left, top)
// from the pen position on the baseline (top up), and the pen advance.
struct sGlyphImage {
    int nWidth = 0, nHeight = 0;
    int nLeft = 0, nTop = 0;
    int nAdvance = 0;
    std::vector<uint8_t> mask;
};

class cGlyphFace {
public:
    cGlyphFace();
    ~cGlyphFace();
    cGlyphFace(const cGlyphFace&) = delete;
    cGlyphFace& operator=(const cGlyphFace&) = delete;

    // szFaceUtf8: the face name; nHeight: the cell height in pixels; nWidth:
    // the character width (0: chosen from the height). False when no face
    // at all can be opened.
    bool Open(const std::string& szFaceUtf8, int nHeight, int nWidth);
    bool IsOpen() const;
    // The file of the face really used (for the report).
    const std::string& FilePath() const { return m_szPath; }
    // Pixels from the cell top to the baseline.
    int Ascent() const { return m_nAscent; }

    // False (an empty glyph) when the face has no glyph for the code point.
    bool Render(char32_t codePoint, sGlyphImage& out) const;
    int Advance(char32_t codePoint) const;

private:
    struct sImpl;
    std::unique_ptr<sImpl> m_pImpl;
    std::string m_szPath;
    int m_nAscent = 0;
};
