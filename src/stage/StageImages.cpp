/*
 * Loads the pictures a stage draws with and hands them out by entry number. LoadStageSystemImages
 * fills the fixed system table either wholesale or for the background sheets only.
 * cStageImageSets::Load builds, for each database entry from 1 on, a set of four character
 * surfaces plus one sword and one effect surface. The accessors return a surface only when it
 * holds a picture. Load calls Release first, so it can be repeated; a failed file leaves its slots
 * present but empty, and the accessors report those as null.
 */
#include "stage/StageImages.h"

#include <array>
#include <numeric>

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/Database.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"

namespace {

// Entries 1 to 68: every sheet and work surface a stage draws with (the
// screen and character effects work on 67 and 68).
constexpr int kFirstStageEntry = 1;
constexpr int kStageEntryCount = 68;
// A stage change only swaps the eight numbered background sheets.
constexpr std::array<int, 8> kStageChangeEntries = {55, 56, 57, 58, 59, 60, 61, 62};

// Loads one file into sd as a transparent surface; false when it does not load.
bool LoadPicture(DDSURFACEDATA& sd, const std::string& file, int nMemory, DDSURFACEDATA* base, int mirrorWidth) {
    // An empty name is refused here, before any surface call, so an entry without a file never
    // reaches the loader.
    if (file.empty()) return false;
    return DDCreateSurfaceFromFile(&sd, file, 1, 0, nMemory, nMemory, base, 0, mirrorWidth, 0) == SURFACE_OK;
}

template <class Record, class Surface>
void LoadSingles(const cVector<Record>& list, std::vector<std::unique_ptr<Surface>>& out, const char* failure) {
    out.clear();
    out.resize(list.size());
    // Index 0 is skipped and stays null, matching database lists whose entries start at 1; a named
    // file that fails is traced, an empty name is left empty without a trace.
    for (size_t i = 1; i < list.size(); ++i) {
        out[i] = std::make_unique<Surface>();
        const std::string& file = list.Items()[i].m_szFile;
        if (!file.empty() && !LoadPicture(*out[i], file, DDMEMORYTYPE_VIDEO, nullptr, 0))
            Trace(failure, SjisForDisplay(file).c_str());
    }
}

}  // namespace

bool LoadStageSystemImages(bool bStageChange) {
    if (bStageChange)
        return DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, kStageChangeEntries);
    std::array<int, kStageEntryCount> entries{};
    // Fills the entries with 1, 2, ..., 68.
    std::iota(entries.begin(), entries.end(), kFirstStageEntry);
    return DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, entries);
}

void cStageImageSets::Load(const cDatabase& database) {
    Release();
    const auto& images = database.m_aCharaImage.Items();
    m_aCharaImage.resize(images.size());
    for (size_t i = 1; i < images.size(); ++i) {
        m_aCharaImage[i] = std::make_unique<DDSURFACEDATA[]>(4);
        const std::string& file = images[i].m_szFile;
        // The mirror width is one cell of 32 dots times the entry's size, a size of 0 or below
        // counting as 1: size 2 gives 64.
        const int cell = 32 * (images[i].m_nSize > 0 ? images[i].m_nSize : 1);
        DDSURFACEDATA* set = m_aCharaImage[i].get();
        // The mirrored surfaces are aliases of their base in texture mode
        // and flipped copies otherwise, as the fixed table's sheets are.
        const bool ok = LoadPicture(set[0], file, DDMEMORYTYPE_VIDEO, nullptr, 0) &&
                        LoadPicture(set[1], file, DDMEMORYTYPE_VIDEO, &set[0], cell) &&
                        LoadPicture(set[2], file, DDMEMORYTYPE_SYSTEM, &set[0], 0) &&
                        LoadPicture(set[3], file, DDMEMORYTYPE_SYSTEM, &set[0], cell);
        // The && chain stops at the first surface that fails; all four are then released, so a
        // half-built set reads as empty through CharaImage.
        if (!ok) {
            Trace("専用bmp %s 読み込み失敗！", SjisForDisplay(file).c_str());
            for (int k = 0; k < 4; ++k) DDReleaseSurface(&set[k]);
        }
    }
    LoadSingles(database.m_aSwordType, m_aSword, "ソード %s 読み込み失敗！");
    LoadSingles(database.m_aEffect, m_aEffect, "エフェクト %s 読み込み失敗！");
}

void cStageImageSets::Release() {
    // The surfaces go from 3 down to 0, so the ones made with set[0] as their base are released
    // before it.
    for (auto& set : m_aCharaImage)
        if (set)
            for (int k = 3; k >= 0; --k) DDReleaseSurface(&set[k]);
    for (auto* list : {&m_aSword, &m_aEffect})
        for (auto& sd : *list)
            if (sd) DDReleaseSurface(sd.get());
    m_aCharaImage.clear();
    m_aSword.clear();
    m_aEffect.clear();
}

DDSURFACEDATA* cStageImageSets::CharaImage(int n, int k) const {
    if (n <= 0 || size_t(n) >= m_aCharaImage.size() || k < 0 || k > 3 || !m_aCharaImage[size_t(n)]) return nullptr;
    DDSURFACEDATA* sd = &m_aCharaImage[size_t(n)][k];
    // A mirrored alias has a base instead of its own parts, so either one counts as loaded.
    return sd->HasParts() || sd->lpBase ? sd : nullptr;
}

DDSURFACEDATA* cStageImageSets::Sword(int n) const {
    if (n <= 0 || size_t(n) >= m_aSword.size() || !m_aSword[size_t(n)]) return nullptr;
    return m_aSword[size_t(n)]->HasParts() ? m_aSword[size_t(n)].get() : nullptr;
}

DDSURFACEDATA* cStageImageSets::Effect(int n) const {
    if (n <= 0 || size_t(n) >= m_aEffect.size() || !m_aEffect[size_t(n)]) return nullptr;
    return m_aEffect[size_t(n)]->HasParts() ? m_aEffect[size_t(n)].get() : nullptr;
}
