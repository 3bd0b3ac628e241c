// One frame of a crowded stage: 200 x 40 blocks with a floor and platforms,
// the hero in the middle, 500 computer characters in two groups of 250
// spread over the stage, 2,000 shots of both groups flying about, and
// hit-check level 10 (ten sub-steps a frame). Keep areas are off and the
// shots live for ever, so every frame moves the same crowd:
// - BM_StageFrame: the frame's sub-steps (RunFrameSteps), headless;
// - BM_WalkingCrowdFrame: the same for 500 walking characters and 20 block
//   characters on a 200 x 30 map without shots (terrain and physics);
// - BM_StageUpdateDrawing: the drawing half every run does, headless too;
// - BM_StageRender: composing the back buffer with two background layers,
//   in texture mode at 32 bits and the plain-surface mode at 8 bits.
// One iteration is one frame: items_per_second reads as frames per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchGfxDevice.h"
#include "data/Progress.h"
#include "data/StageData.h"
#include "gfx/BmpImage.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/ScrollAxis.h"
#include "stage/StageDraw.h"
#include "stage/StageFrame.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kStageWidth = 200, kStageHeight = 40;  // blocks
constexpr int kCharas = 500;                         // half in group 1, half in group 2
constexpr int kShots = 2000;
constexpr int kHitLevel = 10;
constexpr int kGraphicKindChara = 1;

// Shots turn back when they have left this band (in map dots, inside the
// stage by 8 blocks across and 4 blocks down), checked every kBounceFrames
// frames. At most 1 dot across and 0.5 down per sub-step, they overshoot
// the band by 160 and 80 dots at most: they never reach the map's outer
// edge, where a shot would be removed whatever the keep areas say.
constexpr int kBounceFrames = 16;
constexpr double kBandLeft = kMapMarginDots + 8 * kBlockDots;
constexpr double kBandRight = kMapMarginDots + (kStageWidth - 8) * kBlockDots;
constexpr double kBandTop = kMapMarginDots + 4 * kBlockDots;
constexpr double kBandBottom = kMapMarginDots + (kStageHeight - 4) * kBlockDots;

cBlockRecord Block(int x, int y) {
    cBlockRecord block;
    block.m_nX = int16_t(x);
    block.m_nY = int16_t(y);
    block.m_nGraphicNo = 1;
    block.m_nHit = 1;
    return block;
}

cCharaRecord Chara(int x, int y, bool bComputer, int group, int graphic) {
    cCharaRecord chara;
    chara.m_nX = int16_t(x);
    chara.m_nY = int16_t(y);
    chara.m_bComputer = int8_t(bComputer ? 1 : 0);
    chara.m_nGroup = int8_t(group);
    chara.m_nGraphicNo = int16_t(graphic);
    chara.m_nGraphicKind = kGraphicKindChara;
    chara.m_nFacing = int8_t(x % 2);
    chara.m_nMaxHP = 10;
    return chara;
}

// The stage without its shots: floor, a platform every 12 blocks at one of
// three heights, the hero on the floor in the middle, the crowd at random
// blocks, one back layer (half the view's speed) and one front layer that
// scrolls by itself. The layers get their pictures only where they are drawn.
// A width x height stage at the benchmark's hit level, keep areas off, a
// floor along the bottom row and a 4-block platform every 12 blocks, at the
// row platformRow(x) gives.
template <class PlatformRow>
cStageData OpenStage(int width, int height, PlatformRow platformRow) {
    cStageData stage;
    stage.m_nWidth = width;
    stage.m_nHeight = height;
    stage.SetHitLevel(kHitLevel);
    for (cKeepArea& area : stage.m_KeepArea)
        for (int32_t& side : area.m_abSide) side = 0;
    for (int x = 0; x < width; ++x) {
        stage.m_MapBlocks.push_back(Block(x, height - 1));
        if (x % 12 < 4) stage.m_MapBlocks.push_back(Block(x, platformRow(x)));
    }
    return stage;
}

cStageData CrowdedStage() {
    cStageData stage = OpenStage(kStageWidth, kStageHeight, [](int x) { return kStageHeight - 9 - 6 * (x / 12 % 3); });
    stage.m_StageCharas.push_back(Chara(kStageWidth / 2, kStageHeight - 2, false, 0, 1));
    std::mt19937 random(7);
    for (int n = 0; n < kCharas; ++n)
        stage.m_StageCharas.push_back(Chara(int(random() % kStageWidth), int(random() % (kStageHeight - 1)), true,
                                            n < kCharas / 2 ? 1 : 2, 1 + n % 14));
    cBackgroundLayer& back = stage.m_Backgrounds.emplace_back();
    back.m_dRateX = back.m_dRateY = 0.5;
    cBackgroundLayer& front = stage.m_Backgrounds.emplace_back();
    front.m_nLayer = 1;
    front.m_bAutoX = 1;
    front.m_dRateX = 1;
    return stage;
}

void AddShots(cStageWorld& world) {
    std::mt19937 random(11);
    auto between = [&random](double from, double to) {
        return from + (to - from) * double(random() % 10001) / 10000.0;
    };
    for (int n = 0; n < kShots; ++n) {
        auto shot = std::make_unique<cShot>();
        shot->m_nGroup = 1 + n % 2;
        shot->m_nKeepArea = n % 3 == 0 ? KEEP_SHOTS_2 : KEEP_SHOTS;
        shot->m_nLifetime = kUnlimitedLifetime;
        shot->m_dX = between(kBandLeft, kBandRight);
        shot->m_dY = between(kBandTop, kBandBottom);
        shot->m_dVX = between(-1, 1);
        shot->m_dVY = between(-0.5, 0.5);
        shot->UpdateBoxes();
        world.AddShot(std::move(shot));
    }
}

// Shots outside the band head back into it.
void BounceShots(cStageWorld& world) {
    world.m_lstShot.ForEach([](cShot& shot) {
        if ((shot.m_dX < kBandLeft && shot.m_dVX < 0) || (shot.m_dX > kBandRight && shot.m_dVX > 0))
            shot.m_dVX = -shot.m_dVX;
        if ((shot.m_dY < kBandTop && shot.m_dVY < 0) || (shot.m_dY > kBandBottom && shot.m_dVY > 0))
            shot.m_dVY = -shot.m_dVY;
    });
}

// A stage set up for play (fixed seed, not recorded); the crowded stage by
// default, with its shots added.
struct sStageRun {
    explicit sStageRun(cStageData data = CrowdedStage(), bool bShots = true) : stage(std::move(data)) {
        sStageStart start;
        start.pPristine = &stage;
        start.fixedSeed = 1;
        ok = SetStage(world, DefaultStageRules(), start, false, true);
        if (ok && bShots) AddShots(world);
    }
    cStageData stage;
    cProgress progress;
    cStageWorld world{stage, progress};
    bool ok = false;
};

template <class T>
int CountInView(const cObjectList<T>& list, const sBox& view, sBox T::*box) {
    int count = 0;
    list.ForEach([&](const T& object) { count += (object.*box).Overlaps(view) ? 1 : 0; });
    return count;
}

void BM_StageFrame(benchmark::State& state) {
    sStageRun run;
    if (!run.ok) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    cStageWorld& world = run.world;
    int64_t frames = 0;
    for (auto _ : state) {
        ++world.m_nStageFrame;
        const sFrameOutcome outcome = RunFrameSteps(world, DefaultStageRules());
        if (outcome.end != eFrameEnd::Draw) {
            state.SkipWithError("the stage ended");
            break;
        }
        if (++frames % kBounceFrames == 0) {
            state.PauseTiming();
            BounceShots(world);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["charas"] = double(world.m_lstChara.Count());
    state.counters["shots"] = double(world.m_lstShot.Count());
    state.counters["substeps"] = world.SubSteps();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// The game's rules without the hit passes, which have a benchmark of their
// own: what is left of a frame is terrain and physics.
class cTerrainAndPhysicsRules : public cStageRules {
public:
    int HitPasses(cStageWorld&) override { return 0; }
};

// The terrain and physics phases alone: a 200 x 30 map with a floor and
// platforms, 500 walking characters standing on it and 20 block characters
// (flying planks) above, hit-check level 10, no flows, no shots, no hits.
void BM_WalkingCrowdFrame(benchmark::State& state) {
    constexpr int kWidth = 200, kHeight = 30;
    cStageData stage = OpenStage(kWidth, kHeight, [](int) { return kHeight - 9; });
    stage.m_StageCharas.push_back(Chara(kWidth / 2, kHeight - 2, false, 0, 1));
    std::mt19937 random(3);
    for (int n = 0; n < kCharas; ++n)
        stage.m_StageCharas.push_back(Chara(int(random() % kWidth), kHeight - 2, true, 1 + n % 2, 1 + n % 14));
    for (int n = 0; n < 20; ++n) {
        cCharaRecord plank = Chara(5 + 10 * n, kHeight - 14, true, 3, 1);
        plank.m_bBlockChara = 1;
        plank.m_nFlying = 2;
        stage.m_StageCharas.push_back(plank);
    }
    sStageRun run(std::move(stage), false);
    if (!run.ok) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    cStageWorld& world = run.world;
    cTerrainAndPhysicsRules rules;
    for (auto _ : state) {
        ++world.m_nStageFrame;
        if (RunFrameSteps(world, rules).end != eFrameEnd::Draw) {
            state.SkipWithError("the stage ended");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["charas"] = double(world.m_lstChara.Count());
}
BENCHMARK(BM_WalkingCrowdFrame)->Unit(benchmark::kMicrosecond);

void BM_StageUpdateDrawing(benchmark::State& state) {
    sStageRun run;
    if (!run.ok) {
        state.SkipWithError("the stage could not be set up");
        return;
    }
    // Headless, the layers have no pictures; their sizes are what the step wraps by.
    cStageBackgrounds backgrounds;
    backgrounds.SetPictureSize(0, 640, 480);
    backgrounds.SetPictureSize(1, 320, 240);
    for (auto _ : state) {
        UpdateStageDrawing(run.world, backgrounds);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StageUpdateDrawing);

// The sheets the stage draws from (blocks, the first character sheet and
// its mirror, shots): one colour each, with a third of every sheet
// transparent in an 8-dot checker of holes.
class cStageSheets {
public:
    cStageSheets() {
        for (const sSheet& sheet : kSheets) {
            DDSURFACEDATA& sd = SystemSurface(sheet.entry);
            if (!DDCreateSurface(&sd, sheet.width, sheet.height, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM))
                return;
            DDFillPal(&sd, 0, 0, sheet.width, sheet.height, sheet.colour);
            for (int y = 0; y < sheet.height; y += 8)
                for (int x = 0; x < sheet.width; x += 8)
                    if ((x / 8 + y / 8) % 3 == 0) DDFillPal(&sd, x, y, 8, 8, 0);
        }
        ok = true;
    }
    ~cStageSheets() {
        for (const sSheet& sheet : kSheets) DDReleaseSurface(&SystemSurface(sheet.entry));
    }
    cStageSheets(const cStageSheets&) = delete;
    cStageSheets& operator=(const cStageSheets&) = delete;
    bool ok = false;

private:
    struct sSheet {
        int entry, width, height;
        uint32_t colour;
    };
    static constexpr sSheet kSheets[] = {{2, 128, 480, 40}, {4, 256, 480, 90}, {5, 256, 480, 140}, {20, 256, 256, 200}};
};

// A 24-bit picture file: a colour gradient, or magenta (transparent) where
// bHoles marks the lower half of every 32-dot band.
std::filesystem::path WritePicture(const std::filesystem::path& folder, const char* name, int width, int height,
                                   bool bHoles) {
    cBmpImage image;
    image.nWidth = width;
    image.nHeight = height;
    image.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool hole = bHoles && y % 32 >= 16;
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                hole ? 0xFFFF00FFu : 0xFF000000u | uint32_t((x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x40);
        }
    const std::vector<uint8_t> bytes = EncodeBmp(image, 24);
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

void BM_StageRender(benchmark::State& state, bool d3d, int bpp) {
    sDevice device(d3d, bpp);
    cStageSheets sheets;
    sStageRun run;
    if (!device.ok || !sheets.ok || !run.ok) {
        state.SkipWithError("the device, the sheets or the stage could not be made");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "t4bench_stageframe";
    std::filesystem::create_directories(folder);
    auto& layers = run.stage.m_Backgrounds.Items();
    layers[0].m_szFile = WritePicture(folder, "back.bmp", 640, 480, false).string();
    layers[1].m_szFile = WritePicture(folder, "front.bmp", 320, 240, true).string();
    cStageBackgrounds backgrounds;
    backgrounds.Load(run.stage.m_Backgrounds);
    std::filesystem::remove_all(folder);
    if (!backgrounds.Picture(0) || !backgrounds.Picture(1)) {
        state.SkipWithError("the background pictures did not load");
        return;
    }
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (auto _ : state) {
        RenderStage(back, run.world, backgrounds, {});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    const sBox view = run.world.ViewBox();
    state.counters["charas_in_view"] = CountInView(run.world.m_lstChara, view, &cChara::m_boxBody);
    state.counters["shots_in_view"] = CountInView(run.world.m_lstShot, view, &cShot::m_Box);
}
BENCHMARK_CAPTURE(BM_StageRender, Texture32, true, 32)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StageRender, Plain8, false, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
