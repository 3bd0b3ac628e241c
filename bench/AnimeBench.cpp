// The characters' part of the update half of drawing, for 500 characters:
// each one's animation step and cell choice (its base animation and four
// running ones, two lead-ins and two played, each moving to its next frame
// every 6 frames) and the step of its HP and SP gauges, which are always
// showing: every character's HP and SP change once every 120 frames, at a
// different frame for each. The drawn variants also draw the gauges over
// the characters onto the 640 x 480 back buffer, in texture mode at 32 bits
// and the plain-surface mode at 8 bits (goal: under 0.2 ms a frame). One
// iteration is one frame; a run is a fixed 3,000 frames, fewer than the
// running animations last.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGfxDevice.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/CharaAnime.h"
#include "stage/Damage.h"
#include "stage/StageObjects.h"
#include "stage/StatusDisplay.h"

namespace {

constexpr int kCharas = 500;
constexpr int kFrames = 3000;
constexpr int kAnimeFrames = 600;  // of a tenth of a second each: 3,600 drawn frames
constexpr int kEntryAccessory = 49;

cDbAnimeFrame Frame(int cell) {
    cDbAnimeFrame frame;
    frame.m_nCell = cell;
    frame.m_nTime = 1;
    return frame;
}

// Anime entries 1 to 4 and base set 0 with two-frame animations.
void PrepareAnimations() {
    cDatabase database;
    database.m_aAnime.resize(5);
    for (int n = 1; n <= 4; ++n)
        for (int f = 0; f < kAnimeFrames; ++f) database.m_aAnime[n].m_aFrame.push_back(Frame(f % 8));
    database.m_aAnimeSet.resize(1);
    database.m_aAnimeSet[0].m_aAnime.resize(4);
    for (cDbAnime& anime : database.m_aAnimeSet[0].m_aAnime) anime.m_aFrame = {Frame(0), Frame(1)};
    SetDatabase(database);
    SetAnimeTables(BuildAnimeTables(Database()));
}

std::vector<std::unique_ptr<cChara>> Characters() {
    std::vector<std::unique_ptr<cChara>> charas;
    for (int k = 0; k < kCharas; ++k) {
        auto chara = std::make_unique<cChara>();
        chara->m_nMaxHP = chara->m_nHP = 100;
        chara->m_nMaxSP = chara->m_nSP = 100;
        SetAnimeSet(*chara, 0, true);
        ChangeBaseAnime(*chara, k % 2 ? ANIME_WALK : ANIME_STAND);
        AddLeadIn(*chara, 1 + k % 4, k % 6, 200 + k, 30, true, 1);
        AddLeadIn(*chara, 1 + (k + 1) % 4, 0, 400 + k, 0, false, 2);
        PlayAnime(*chara, 1 + (k + 2) % 4, 3);
        PlayAnime(*chara, 1 + (k + 3) % 4, 4);
        ChangeHP(*chara, -30, true, true);
        ChangeSP(*chara, -30, true);
        charas.push_back(std::move(chara));
    }
    return charas;
}

// One frame of character k: its HP and SP change every 120 frames (down,
// then up), the animations and gauges step.
void StepCharacter(cChara& chara, int k, int frame) {
    if ((frame + k) % 120 == 0) {
        const int change = chara.m_nHP > 50 ? -30 : 30;
        ChangeHP(chara, change, true, true);
        ChangeSP(chara, change, true);
    }
    chara.m_nDrawnCell = DrawnCell(chara, AnimeCell(chara, false));
    StepGauges(chara);
}

void BM_AnimeAndGaugeStep(benchmark::State& state) {
    PrepareAnimations();
    auto charas = Characters();
    int frame = 0;
    for (auto _ : state) {
        for (int k = 0; k < kCharas; ++k) StepCharacter(*charas[size_t(k)], k, frame);
        benchmark::DoNotOptimize(charas[0]->m_nDrawnCell);
        ++frame;
    }
    SetDatabase(cDatabase());
    SetAnimeTables(cAnimeTables());
}

// The accessory sheet of the gauges: 128 x 224, the small gauge rows from
// row 208.
bool MakeAccessorySheet() {
    DDSURFACEDATA& sheet = SystemSurface(kEntryAccessory);
    if (!DDCreateSurface(&sheet, 128, 224, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM)) return false;
    for (int row = 0; row < 5; ++row) DDFillPal(&sheet, 0, 208 + 2 * row, 114, 2, uint32_t(10 + row));
    return true;
}

void AnimeGaugesDrawn(benchmark::State& state, bool d3d, int bpp) {
    sDevice device(d3d, bpp);
    if (!device.ok || !MakeAccessorySheet()) {
        state.SkipWithError("the device or the accessory sheet could not be made");
        return;
    }
    PrepareAnimations();
    auto charas = Characters();
    DDSURFACEDATA* back = DDBackBufferSurface();
    int frame = 0;
    for (auto _ : state) {
        for (int k = 0; k < kCharas; ++k) {
            cChara& chara = *charas[size_t(k)];
            StepCharacter(chara, k, frame);
            DrawGauges(back, chara, (k * 37) % 600, 20 + (k * 53) % 440, 32);
        }
        benchmark::ClobberMemory();
        ++frame;
    }
    DDReleaseSurface(&SystemSurface(kEntryAccessory));
    SetDatabase(cDatabase());
    SetAnimeTables(cAnimeTables());
}

void BM_AnimeGaugesDrawnTexture32(benchmark::State& state) { AnimeGaugesDrawn(state, true, 32); }
void BM_AnimeGaugesDrawnPlain8(benchmark::State& state) { AnimeGaugesDrawn(state, false, 8); }
BENCHMARK(BM_AnimeAndGaugeStep)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimeGaugesDrawnTexture32)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimeGaugesDrawnPlain8)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
