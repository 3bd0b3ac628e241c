#include "stage/StageDraw.h"

#include <cmath>

#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/Damage.h"
#include "stage/RunningEffects.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kNoticeY = 456;
constexpr int kNoticeTestPlay = 26;
constexpr int kNoticeFromEditor = 25;
constexpr int kEntryBlocks = 2;
constexpr int kEntryFirstCharaSheet = 4;
constexpr int kEntryShots = 20;
constexpr int kEntryItems = 40;

int ViewLeft(const cStageWorld& world) { return int(std::floor(world.m_Scroll[0].m_dPos)); }
int ViewTop(const cStageWorld& world) { return int(std::floor(world.m_Scroll[1].m_dPos)); }

// A 32 x 32 picture of sheet kind k, picture number n, cell c. The
// dedicated images and the character animations have their own drawing.
void DrawPicture(DDSURFACEDATA* dst, int x, int y, int kind, int n, int c, bool bMirror) {
    if (n <= 0) return;
    switch (kind) {
    case 0:
        DDBlt(dst, x, y, 32, 32, &SystemSurface(kEntryBlocks), 64 * (n / 15) + 32 * c, 32 * (n % 15),
              BLT_TRANSPARENT);
        break;
    case 1: {
        const int sheet = n / 15;
        if (sheet > 7) return;
        const int entry = kEntryFirstCharaSheet + 2 * sheet + (bMirror ? 1 : 0);
        DDBlt(dst, x, y, 32, 32, &SystemSurface(entry), 32 * c, 32 * (n % 15), BLT_TRANSPARENT);
        break;
    }
    case 2:
        DDBlt(dst, x, y, 32, 32, &SystemSurface(kEntryItems), 64 * (n / 15) + 32 * c, 32 * (n % 15),
              BLT_TRANSPARENT);
        break;
    case 3:
        DDBlt(dst, x + 8, y + 8, 16, 16, &SystemSurface(kEntryShots + (bMirror ? 1 : 0)), 16 * c, 16 * n,
              BLT_TRANSPARENT);
        break;
    default:
        break;
    }
}

void DrawMapLayer(DDSURFACEDATA* dst, const cStageWorld& world, int layer) {
    const int left = ViewLeft(world), top = ViewTop(world);
    const cStageMap& map = world.m_Map;
    const int firstCol = std::max(0, left >> 5), firstRow = std::max(0, top >> 5);
    for (int row = firstRow; row <= firstRow + 15 && row < map.Rows(); ++row)
        for (int col = firstCol; col <= firstCol + 20 && col < map.Stride(); ++col) {
            const cMapCell& cell = map.Cell(size_t((row << map.Shift()) + col));
            if (!cell.m_pBlock || cell.m_nShow != 1 || cell.m_nLayer != layer) continue;
            DrawPicture(dst, col * 32 - left, row * 32 - top, cell.m_nGraphicKind, cell.m_nGraphicNo,
                        cell.m_nGraphicCell, false);
        }
}

void DrawChara(DDSURFACEDATA* dst, const cStageWorld& world, const cChara& chara) {
    const cCharaRecord& r = chara.m_Record;
    const int x = int(std::floor(chara.m_dX)) - chara.m_nDrawOffsetX - ViewLeft(world);
    const int y = int(std::floor(chara.m_dY)) - chara.m_nDrawOffsetY - ViewTop(world);
    DrawPicture(dst, x, y, r.m_nGraphicKind, r.m_nGraphicNo, r.m_nGraphicCell, chara.m_nDir == 1);
}

void DrawDepthPass(DDSURFACEDATA* dst, const cStageWorld& world, int z, bool bAllDepths) {
    auto atDepth = [&](int depth) { return bAllDepths || depth == z; };
    if (world.m_pHero && atDepth(world.m_pHero->m_nZ)) DrawChara(dst, world, *world.m_pHero);
    world.m_lstItem.ForEach([&](const cItem& item) {
        if (!atDepth(item.m_nZ) || !item.m_bActive || item.m_Record.m_bHidden || item.m_bTaken) return;
        DrawPicture(dst, int(std::floor(item.m_dX)) - ViewLeft(world), int(std::floor(item.m_dY)) - ViewTop(world),
                    item.m_Record.m_nGraphicKind, item.m_Record.m_nGraphicNo, item.m_Record.m_nGraphicCell, false);
    });
    world.m_lstChara.ForEach([&](const cChara& chara) {
        if (atDepth(chara.m_nZ) && chara.m_bActive) DrawChara(dst, world, chara);
    });
    world.m_lstShot.ForEach([&](const cShot& shot) {
        if (!atDepth(shot.m_nZ)) return;
        DDBlt(dst, int(std::floor(shot.m_dX)) - ViewLeft(world), int(std::floor(shot.m_dY)) - ViewTop(world),
              shot.m_nWidth, shot.m_nHeight, &SystemSurface(kEntryShots), 0, 0, BLT_TRANSPARENT);
    });
}

void DrawNotice(DDSURFACEDATA* dst, const sStageDrawOptions& options) {
    const int message = options.bTestPlay ? kNoticeTestPlay : options.bFromEditor ? kNoticeFromEditor : -1;
    const auto& messages = SystemData().m_aszMessage;
    if (message < 0 || !messages.InRange(message)) return;
    const std::string& text = messages.Items()[size_t(message)];
    cFont& font = SystemFont(1);
    int width = 0, height = 0;
    font.MeasureText(text, width, height);
    font.DrawText(dst, 320 - width / 2, kNoticeY, text);
}

}  // namespace

double ViewOriginX(const cStageWorld& world) { return world.m_Scroll[0].m_dPos - kMapMarginDots; }
double ViewOriginY(const cStageWorld& world) { return world.m_Scroll[1].m_dPos - kMapMarginDots; }

void UpdateStageDrawing(cStageWorld& world, const cStageBackgrounds& backgrounds, bool bStill) {
    backgrounds.Step(world.m_Stage.m_Backgrounds);
    RemovePlayedOutDeaths(world);
    StepEffects(world, bStill);
}

void RenderStage(DDSURFACEDATA* dst, const cStageWorld& world, const cStageBackgrounds& backgrounds,
                 const sStageDrawOptions& options) {
    const double vx = ViewOriginX(world), vy = ViewOriginY(world);
    backgrounds.DrawBack(dst, world.m_Stage.m_Backgrounds, vx, vy);
    if (options.bPauseBackgroundOnly) return;
    DrawMapLayer(dst, world, 0);
    if (world.m_Stage.m_bDepthLayers) {
        for (int z = 0; z < 8; ++z) DrawDepthPass(dst, world, z, false);
    } else {
        DrawDepthPass(dst, world, 0, true);
    }
    DrawMapLayer(dst, world, 1);
    backgrounds.DrawFront(dst, world.m_Stage.m_Backgrounds, vx, vy);
    if (options.pImages) DrawEffects(dst, world, *options.pImages);
    DrawNotice(dst, options);
}
