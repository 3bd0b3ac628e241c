#pragma once
// The pictures a stage needs besides the map data: the stage's entries of
// the fixed surface table, and per database entry the dedicated character
// images (four surfaces each: normal, mirrored, and their system-memory
// twins), the sword images and the effect images.
#include <memory>
#include <string>
#include <vector>

#include "gfx/Surface.h"

class cDatabase;

// Loads the fixed-table entries a stage draws from: all of them on the way
// in from another scene, only those a stage change replaces otherwise.
// False when a required image is missing (its error box has been shown).
bool LoadStageSystemImages(bool bStageChange);

class cStageImageSets {
public:
    cStageImageSets() = default;
    ~cStageImageSets() { Release(); }
    cStageImageSets(const cStageImageSets&) = delete;
    cStageImageSets& operator=(const cStageImageSets&) = delete;

    // A file that does not load is traced and its surfaces stay empty.
    void Load(const cDatabase& database);
    void Release();

    // Entry n's surface k (0 normal, 1 mirrored, 2 and 3 their twins); null when none.
    DDSURFACEDATA* CharaImage(int n, int k) const;
    DDSURFACEDATA* Sword(int n) const;
    DDSURFACEDATA* Effect(int n) const;

private:
    std::vector<std::unique_ptr<DDSURFACEDATA[]>> m_aCharaImage;  // index 0 unused
    std::vector<std::unique_ptr<DDSURFACEDATA>> m_aSword;
    std::vector<std::unique_ptr<DDSURFACEDATA>> m_aEffect;
};
