/*
 * Creates and releases surfaces in whichever back end is open. DDCreateSurface makes an empty
 * surface or an alias. DDCreateSurfaceFromFile decodes a BMP through LoadBmpFile and hands it to
 * the texture loader or the plain-surface loader. Those loaders size the texture with TextureSize,
 * fill the pixels, apply mirroring and register the record. When bRestore is set, the release, the
 * field reset and the registration are skipped, so a registered record is rebuilt in place with
 * its names and id. A system-memory texture that still has pixels is kept as it is.
 */
#include "gfx/SurfaceCreate.h"

#include <algorithm>
#include <vector>

#include "core/AppServices.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Palette.h"
#include "gfx/TexturedDraw.h"
#include "gfx/Transmit.h"
#include "platform/FileSystem.h"

namespace {

std::string Shown(std::string_view name) { return SjisForDisplay(name); }

// Non-positive values come back unchanged; otherwise the value is doubled up to the first power at
// or above it (100 gives 128, 128 stays 128), capped at 2^30.
int NextPowerOfTwo(int value) {
    if (value <= 0) return value;
    int power = 1;
    while (power < value && power < (1 << 30)) power <<= 1;
    return power;
}

// Mirror cell sizes come from project data: a negative size is no size.
int CheckedCellSize(int size, std::string_view file, const char* what) {
    if (size >= 0) return size;
    Report("%s %d of %s refused: not mirrored", what, size, Shown(file).c_str());
    return 0;
}

// A texture that cannot be made even in system memory ends the program.
void FatalTextureFailure(const DTCON& con) {
    // The error box appears only when a message is configured; the close request is posted either
    // way.
    if (!con.szFatalTextureMessage.empty()) AppServices().ShowErrorBox(con.szFatalTextureMessage);
    AppServices().PostCloseRequest();
}

// The image loader of texture mode: every pixel of exactly the key colour
// becomes the transparent value 0, the others opaque texels.
void FillTextureFromImage(cSurfacePixels& texture, const cBmpImage& image, const RGBTRIPLE& key) {
    // The key is packed as 0xRRGGBB to compare with each pixel's low 24 bits; red 255, green 0,
    // blue 255 gives 0xFF00FF.
    const uint32_t keyRgb = (uint32_t(key.rgbtRed) << 16) | (uint32_t(key.rgbtGreen) << 8) | key.rgbtBlue;
    for (int y = 0; y < image.nHeight; ++y) {
        const uint32_t* row = &image.pixels[size_t(y) * size_t(image.nWidth)];
        for (int x = 0; x < image.nWidth; ++x) {
            const uint32_t rgb = row[x] & 0xFFFFFFu;
            texture.pixels.Set(x, y, rgb == keyRgb ? 0u : ArgbToPixel(texture.format, 0xFF000000u | rgb));
        }
    }
}

void MirrorCells(cSurfacePixels& dst, const cSurfacePixels& src, int imageWidth, int imageHeight, int cellWidth) {
    // The clear comes first so columns past the last whole cell stay transparent; a 100-wide image
    // with 32-wide cells mirrors columns 0 to 95 and leaves 96 to 99 at 0.
    dst.pixels.Fill(0);
    const sTextureState state;
    for (int cell = 0; cell < imageWidth / cellWidth; ++cell) {
        const int x = cell * cellWidth;
        DrawTexturedRect(dst, x, 0, cellWidth, imageHeight, src, sTexelWalk{x + cellWidth - 1, 0, -1, 1}, state);
    }
}

bool MakeTexture(DTSURFACE& part, const DTCON& con, int texWidth, int texHeight) {
    part.format = con.pfTexture;
    // A texture format whose alpha maximum is 255 is treated as 32-bit; any other format is
    // treated as 16-bit.
    part.nBpp = con.pfTexture.nAMax == 255 ? 32 : 16;
    return part.pixels.Create(texWidth, texHeight, BytesPerPixel(part.nBpp));
}

// The colour index an image pixel takes on an 8-bit surface: its own index
// when it has one, else the screen palette entry nearest to its colour.
class cIndexMapper {
public:
    // Caches the last colour looked up, so a run of equal pixels searches the palette once. The
    // palette is held by reference and must outlive the mapper.
    explicit cIndexMapper(const cPaletteEntries& palette) : m_Palette(palette) {}
    uint8_t Index(const cBmpImage& image, size_t pixel) {
        if (image.HasColorTable()) return image.indices[pixel];
        const uint32_t rgb = image.pixels[pixel] & 0xFFFFFFu;
        if (m_bHave && rgb == m_dwLastRgb) return m_byLast;
        m_bHave = true;
        m_dwLastRgb = rgb;
        m_byLast = NearestPaletteIndex(m_Palette, rgb);
        return m_byLast;
    }

private:
    const cPaletteEntries& m_Palette;
    bool m_bHave = false;
    uint32_t m_dwLastRgb = 0;
    uint8_t m_byLast = 0;
};

void SetCommonFileFields(DDSURFACEDATA& sd, std::string_view file, int bTransmit, int nBpp, int nDDMemoryType,
                         int nD3DMemoryType, int bPalIndex) {
    sd.szSurfaceType = "OffScreenFromFile";
    // The stored name is cut to its first 259 characters.
    sd.szFileName.assign(file.substr(0, 259));
    sd.args = {bTransmit, nBpp, nDDMemoryType, nD3DMemoryType, bPalIndex};
}

int CreateTextureFromFile(DDSURFACEDATA* lpSD, std::string_view file, int bTransmit, int nBpp, int nDDMemoryType,
                          int nD3DMemoryType, DDSURFACEDATA* lpBase, int bPalIndex, int nMirrorWidth,
                          int nMirrorHeight, bool bRestore) {
    DTCON& con = *DTCon();
    // A restore keeps the record's type, name and args, and loads from the file it is given.
    if (!bRestore) {
        DDReleaseSurface(lpSD);
        SetCommonFileFields(*lpSD, file, bTransmit, nBpp, nDDMemoryType, nD3DMemoryType, bPalIndex);
    }
    cBmpImage image;
    // On a fresh create, a load failure leaves the record released with only its names and args
    // set.
    if (!LoadBmpFile(file, image)) return SURFACE_LOADIMAGE_ERR;
    const int cellWidth = CheckedCellSize(nMirrorWidth, file, "mirror cell width");
    const int cellHeight = CheckedCellSize(nMirrorHeight, file, "mirror cell height");

    int type = nD3DMemoryType;
    // An alias gets no texture of its own; its drawable and texture sizes are both the image's
    // size, and it is not registered.
    if (lpBase) {
        lpSD->lpBase = lpBase;
        lpSD->nWidth = lpSD->nTexWidth = image.nWidth;
        lpSD->nHeight = lpSD->nTexHeight = image.nHeight;
    } else {
        int texWidth = 0, texHeight = 0;
        TextureSize(image.nWidth, image.nHeight, file, texWidth, texHeight);
        if (type == DTMEMORYTYPE_VIDEO_NORT) {
            Report("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
            type = DTMEMORYTYPE_VIDEO_RT;
        }
        // System-memory textures survive a loss: a restore keeps them.
        const bool keep = bRestore && type == DTMEMORYTYPE_SYSTEM && lpSD->lpDT && !lpSD->lpDT->pixels.Empty();
        if (!keep) {
            auto part = std::make_unique<DTSURFACE>();
            // The old part's id is carried over so a restored texture keeps its registry identity;
            // only a fresh create takes a new id below.
            if (lpSD->lpDT) part->nId = lpSD->lpDT->nId;
            if (!MakeTexture(*part, con, texWidth, texHeight)) {
                Report("D3DXCreateTextureFromFileEx Err %x %s", 0x8007000Eu, Shown(file).c_str());
                FatalTextureFailure(con);
                return SURFACE_TEXTURE_ERR;
            }
            // The loader always gets a colour key, whatever bTransmit says.
            const RGBTRIPLE key = GfxDevice().params.nBpp == 16 ? con.rgbLoaderKey : con.rgbTransmit;
            // Mirroring fills an unmirrored copy first and then draws it cell by cell, flipped,
            // into the real texture.
            if (cellWidth > 0) {
                cSurfacePixels plain;
                plain.format = part->format;
                plain.nBpp = part->nBpp;
                if (!plain.pixels.Create(texWidth, texHeight, part->pixels.BytesPerPixel())) {
                    Report("CreateMirror Err");
                    return SURFACE_TEXTURE_ERR;
                }
                FillTextureFromImage(plain, image, key);
                MirrorCells(*part, plain, image.nWidth, image.nHeight, cellWidth);
            } else {
                FillTextureFromImage(*part, image, key);
            }
            part->nD3DMemoryType = type;
            part->bTransmit = bTransmit != 0;
            if (!bRestore) part->nId = con.nNextId++;
            lpSD->lpDT = std::move(part);
        }
        lpSD->nWidth = image.nWidth;
        lpSD->nHeight = image.nHeight;
        lpSD->nTexWidth = texWidth;
        lpSD->nTexHeight = texHeight;
        if (!bRestore) RegisterSurface(lpSD);
    }
    lpSD->nMirrorWidth = cellWidth;
    lpSD->nMirrorHeight = cellHeight;
    lpSD->nMemoryType = nDDMemoryType;
    // Only a record with a texture part gets the index map, so an alias never builds one.
    if (bPalIndex && lpSD->lpDT) BuildPalIndexMap(*lpSD);
    return SURFACE_OK;
}

int CreatePlainSurfaceFromFile(DDSURFACEDATA* lpSD, std::string_view file, int bTransmit, int nBpp,
                               int nDDMemoryType, int nD3DMemoryType, int bPalIndex, int nMirrorWidth,
                               int nMirrorHeight, bool bRestore) {
    if (!bRestore) {
        DDReleaseSurface(lpSD);
        SetCommonFileFields(*lpSD, file, bTransmit, nBpp, nDDMemoryType, nD3DMemoryType, bPalIndex);
    }
    cBmpImage image;
    if (!LoadBmpFile(file, image)) return SURFACE_LOADIMAGE_ERR;
    // Saved because DDCreateSurface, when not restoring, resets the type to "OffScreen", the name
    // to "E" and the args.
    const std::string type = lpSD->szSurfaceType, name = lpSD->szFileName;
    const sSurfaceArgs args = lpSD->args;
    if (!DDCreateSurface(lpSD, image.nWidth, image.nHeight, bTransmit, nDDMemoryType, nD3DMemoryType, nullptr, bRestore))
        return SURFACE_CREATESURFACE_ERR;
    lpSD->szSurfaceType = type;
    lpSD->szFileName = name;
    lpSD->args = args;
    const int cellWidth = CheckedCellSize(nMirrorWidth, file, "mirror cell width");
    const int cellHeight = CheckedCellSize(nMirrorHeight, file, "mirror cell height");
    // A failed copy is reported to the caller as a load error.
    if (!CopyBitmap(lpSD, image, cellWidth, cellHeight)) return SURFACE_LOADIMAGE_ERR;
    lpSD->nMirrorWidth = cellWidth;
    lpSD->nMirrorHeight = cellHeight;
    // An 8-bit surface gets no palette-index map.
    if (bPalIndex && lpSD->lpDDS->nBpp != 8) BuildPalIndexMap(*lpSD);
    return SURFACE_OK;
}

}  // namespace

// A missing file is reported only when a name was given; a decode failure reports the name and
// then the decoder's reason.
bool LoadBmpFile(std::string_view szFileName, cBmpImage& image) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(szFileName, bytes)) {
        if (!szFileName.empty()) Report("LoadImage Err %s", Shown(szFileName).c_str());
        return false;
    }
    std::string reason;
    if (!DecodeBmp(bytes, image, reason)) {
        Report("LoadImage Err %s", Shown(szFileName).c_str());
        Report("  (%s)", reason.c_str());
        return false;
    }
    return true;
}

// Sizes are only warned about, never clamped. With power-of-two and square rules, 300 x 100
// becomes 512 x 128 and then 512 x 512.
void TextureSize(int nWidth, int nHeight, std::string_view szFileName, int& nTexWidth, int& nTexHeight) {
    const DTCON& con = *DTCon();
    nTexWidth = nWidth;
    nTexHeight = nHeight;
    if (con.bPow2) {
        nTexWidth = NextPowerOfTwo(nTexWidth);
        nTexHeight = NextPowerOfTwo(nTexHeight);
    }
    if (con.bSquareOnly) nTexWidth = nTexHeight = std::max(nTexWidth, nTexHeight);
    const bool tooWide = nTexWidth > con.nMaxTextureWidth, tooHigh = nTexHeight > con.nMaxTextureHeight;
    if (tooWide) Report("このビデオカードでは横幅%dを超える画像はサポートされていません！", con.nMaxTextureWidth);
    if (tooHigh) Report("このビデオカードでは縦幅%dを超える画像はサポートされていません！", con.nMaxTextureHeight);
    if (tooWide || tooHigh)
        Report("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)",
               szFileName.empty() ? "(空)" : Shown(szFileName).c_str());
}

// The size check runs before the release, so a refused size leaves the old surface intact.
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int nDDMemoryType,
                     int nD3DMemoryType, DDSURFACEDATA* lpBase, bool bRestore) {
    if (!lpSD || !DDIsRunning()) return false;
    if (!IsSurfaceSizeAllowed(nWidth, nHeight)) {
        Report("DDCreateSurface Err size (%d,%d) refused", nWidth, nHeight);
        return false;
    }
    DTCON* con = DTCon();
    if (!bRestore) {
        DDReleaseSurface(lpSD);
        lpSD->szSurfaceType = "OffScreen";
        lpSD->szFileName = std::string(kNoSurfaceFile);
        lpSD->nMemoryType = nDDMemoryType;
        // The recorded depth is the device's current one, and an empty surface never asks for a
        // palette-index map.
        lpSD->args = {bTransmit, GfxDevice().params.nBpp, nDDMemoryType, nD3DMemoryType, 0};
    }
    // Only texture mode makes an alias; in plain-surface mode lpBase is ignored and a real surface
    // is made.
    if (con && lpBase) {
        lpSD->lpBase = lpBase;
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        return true;
    }
    if (con) {
        int texWidth = 0, texHeight = 0;
        TextureSize(nWidth, nHeight, {}, texWidth, texHeight);
        // Video memory without a render target is quietly turned into a render target here,
        // without the report the file loader gives.
        const int type = nD3DMemoryType == DTMEMORYTYPE_VIDEO_NORT ? DTMEMORYTYPE_VIDEO_RT : nD3DMemoryType;
        const bool keep = bRestore && type == DTMEMORYTYPE_SYSTEM && lpSD->lpDT && !lpSD->lpDT->pixels.Empty();
        if (!keep) {
            auto part = std::make_unique<DTSURFACE>();
            if (lpSD->lpDT) part->nId = lpSD->lpDT->nId;
            if (!MakeTexture(*part, *con, texWidth, texHeight)) {
                Report("D3DXCreateTexture Err hr = %x", 0x8007000Eu);
                FatalTextureFailure(*con);
                return false;
            }
            part->nD3DMemoryType = type;
            part->bTransmit = bTransmit != 0;
            part->bRenderTarget = type == DTMEMORYTYPE_VIDEO_RT;
            // A new render target shows the transparent colour, opaque;
            // other textures start transparent.
            if (part->bRenderTarget) part->pixels.Fill(ArgbToPixel(part->format, con->dwTransmitArgb));
            if (!bRestore) part->nId = con->nNextId++;
            lpSD->lpDT = std::move(part);
        }
        lpSD->nWidth = nWidth;
        lpSD->nHeight = nHeight;
        lpSD->nTexWidth = texWidth;
        lpSD->nTexHeight = texHeight;
    } else {
        // Plain surfaces are always made anew, even on a restore, and start filled with palette
        // entry 0's pixel.
        auto part = std::make_unique<DDRAWSURFACE>();
        part->nBpp = GfxDevice().params.nBpp;
        part->format = DDScreenFormat();
        if (!part->pixels.Create(nWidth, nHeight, BytesPerPixel(part->nBpp))) {
            // The message is chosen by the requested memory type, though the buffer is always
            // allocated the same way.
            Report(nDDMemoryType == DDMEMORYTYPE_VIDEO ? "CreateSurface Video -> System Err" : "CreateSurface System Err");
            return false;
        }
        if (bTransmit) {
            part->bColorKey = true;
            part->dwColorKey = DDTransmitPixel();
        }
        part->pixels.Fill(PalNumToRGB(0));
        lpSD->lpDDS = std::move(part);
        lpSD->nWidth = lpSD->nTexWidth = nWidth;
        lpSD->nHeight = lpSD->nTexHeight = nHeight;
        lpSD->nMemoryType = nDDMemoryType;
    }
    if (!bRestore) RegisterSurface(lpSD);
    return true;
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, std::string_view szFileName, int bTransmit, int nBpp,
                            int nDDMemoryType, int nD3DMemoryType, DDSURFACEDATA* lpBase, int bPalIndex,
                            int nMirrorWidth, int nMirrorHeight, bool bRestore) {
    // Without a record or a running device, the result is a create error.
    if (!lpSD || !DDIsRunning()) return SURFACE_CREATESURFACE_ERR;
    if (DTCon())
        return CreateTextureFromFile(lpSD, szFileName, bTransmit, nBpp, nDDMemoryType, nD3DMemoryType, lpBase,
                                     bPalIndex, nMirrorWidth, nMirrorHeight, bRestore);
    return CreatePlainSurfaceFromFile(lpSD, szFileName, bTransmit, nBpp, nDDMemoryType, nD3DMemoryType, bPalIndex,
                                      nMirrorWidth, nMirrorHeight, bRestore);
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) {
    if (!lpSD) return;
    // The base is forgotten before the parts check, so an alias is released by this line alone.
    lpSD->lpBase = nullptr;
    // A record without parts never touches the device (records may outlive it).
    if (!lpSD->HasParts()) return;
    UnregisterSurface(lpSD);
    // A render target that is being released is replaced by the device's own target.
    if (DTCON* con = DTCon(); con && con->lpRenderTarget == lpSD) con->lpRenderTarget = con->lpTarget;
    lpSD->lpDT.reset();
    lpSD->lpDDS.reset();
}

// SURFACE_TEXTURE_ERR and any unknown value fall through to false without a report line.
bool CheckSurfaceResult(int nResult) {
    switch (nResult) {
    case SURFACE_OK: return true;
    case SURFACE_CREATESURFACE_ERR: Report("CREATESURFACE_ERR"); break;
    case SURFACE_LOADIMAGE_ERR: Report("LOADIMAGE_ERR"); break;
    case SURFACE_SETCOLORKEY_ERR: Report("SETCOLORKEY_ERR"); break;
    default: break;
    }
    return false;
}

// Cells map through MirroredIndex; with w = 4, x = 0 lands on 3 and x = 5 lands on 6. Pixels
// landing outside the surface are skipped, so only 8-bit surfaces need a matching size.
bool CopyBitmap(DDSURFACEDATA* lpSD, const cBmpImage& image, int nMirrorWidth, int nMirrorHeight) {
    if (!lpSD || !lpSD->lpDDS) return false;
    DDRAWSURFACE& part = *lpSD->lpDDS;
    const int width = part.pixels.Width(), height = part.pixels.Height();
    if (part.nBpp == 8 && (width != image.nWidth || height != image.nHeight)) {
        Report("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", Shown(lpSD->szFileName).c_str(), width, height,
               image.nWidth, image.nHeight);
        return false;
    }
    // Colour indices for 8-bit surfaces come from the device's screen palette.
    cIndexMapper mapper(GfxDevice().aScreenPalette);
    for (int y = 0; y < image.nHeight; ++y) {
        const int ty = nMirrorHeight > 0 ? MirroredIndex(y, nMirrorHeight) : y;
        if (ty >= height) continue;
        for (int x = 0; x < image.nWidth; ++x) {
            const int tx = nMirrorWidth > 0 ? MirroredIndex(x, nMirrorWidth) : x;
            if (tx >= width) continue;
            const size_t pixel = size_t(y) * size_t(image.nWidth) + size_t(x);
            part.pixels.Set(tx, ty, part.nBpp == 8 ? mapper.Index(image, pixel)
                                                   : ArgbToPixel(part.format, image.pixels[pixel]));
        }
    }
    return true;
}

// Both records need texture parts, and the cells span the source's drawable size rather than its
// texture size.
bool CreateMirror(DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc, int nCellWidth) {
    if (!lpDst || !lpSrc || !lpDst->lpDT || !lpSrc->lpDT) return false;
    if (nCellWidth <= 0) {
        Report("CreateMirror Err cell width %d", nCellWidth);
        return false;
    }
    MirrorCells(*lpDst->lpDT, *lpSrc->lpDT, lpSrc->nWidth, lpSrc->nHeight, nCellWidth);
    return true;
}
