/*
 * Steps the drawing state and composes one stage frame. UpdateStageDrawing moves the backgrounds,
 * removes played-out deaths, and advances animation cells, gauges, effects, pictures, messages and
 * screen effects. RenderStage then paints from back to front: back background, pictures behind,
 * map layer 0, objects by depth, map layer 1, front background, sight mask, front pictures,
 * effects, messages, screen effect, status, time, notice and finally the screen colour. Object
 * positions become screen dots as floor(position) minus ScreenLeft or ScreenTop.
 */
#include "stage/StageDraw.h"

#include <cmath>

#include "data/Database.h"
#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/CharaAnime.h"
#include "stage/CharaEffects.h"
#include "stage/CharaTint.h"
#include "stage/Damage.h"
#include "stage/Items.h"
#include "stage/PictureFrame.h"
#include "stage/RunningEffects.h"
#include "stage/ScreenColor.h"
#include "stage/ScreenEffects.h"
#include "stage/StageImages.h"
#include "stage/ShownPictures.h"
#include "stage/SightMask.h"
#include "stage/StageMessage.h"
#include "stage/StageWorld.h"
#include "stage/StatusDisplay.h"

namespace {

// The y of the notice line, and the system message numbers of the test-play and editor-start
// notices.
constexpr int kNoticeY = 456;
constexpr int kNoticeTestPlay = 26;
constexpr int kNoticeFromEditor = 25;

// A 32 x 32 picture of sheet kind k, picture number n, cell c. The
// dedicated images and the character animations have their own drawing.
void DrawPicture(DDSURFACEDATA* dst, int x, int y, int kind, int n, int c, bool bMirror) {
    sPictureFrame frame;
    // FindPictureFrame supplies the sheet, source position, size and offset. A picture it cannot
    // find draws nothing.
    if (!FindPictureFrame(kind, n, c, bMirror, frame)) return;
    DDBlt(dst, x + frame.nOffsetX, y + frame.nOffsetY, frame.nWidth, frame.nHeight, frame.lpSheet, frame.sx, frame.sy,
          BLT_TRANSPARENT);
}

void DrawMapLayer(DDSURFACEDATA* dst, const cStageWorld& world, int layer) {
    const int left = ScreenLeft(world), top = ScreenTop(world);
    const cStageMap& map = world.m_Map;
    // Blocks are 32 dots, so the shift gives the block at the screen's left or top edge; a left of
    // 100 gives column 3 (100 >> 5).
    const int firstCol = std::max(0, left >> 5), firstRow = std::max(0, top >> 5);
    // 16 rows and 21 columns cover 480 x 640 dots plus the extra block cut by a scroll that is not
    // a multiple of 32. Both loops also stop at the map's edge.
    for (int row = firstRow; row <= firstRow + 15 && row < map.Rows(); ++row)
        for (int col = firstCol; col <= firstCol + 20 && col < map.Stride(); ++col) {
            // Rows lie 1 << Shift cells apart in the cell store, so a cell's index is the row
            // shifted plus the column.
            const cMapCell& cell = map.Cell(size_t((row << map.Shift()) + col));
            // Only cells that hold a block, have m_nShow equal to 1 and sit on the requested layer
            // are drawn.
            if (!cell.m_pBlock || cell.m_nShow != 1 || cell.m_nLayer != layer) continue;
            DrawPicture(dst, col * 32 - left, row * 32 - top, cell.m_nGraphicKind, cell.m_nGraphicNo,
                        cell.m_nGraphicCell, false);
        }
}

void DrawChara(DDSURFACEDATA* dst, const cStageWorld& world, const cChara& chara) {
    const cCharaRecord& r = chara.m_Record;
    const int x = int(std::floor(chara.m_dX)) - chara.m_nDrawOffsetX - ScreenLeft(world);
    const int y = int(std::floor(chara.m_dY)) - chara.m_nDrawOffsetY - ScreenTop(world);
    {
        // The tint scope covers the picture only; it ends before DrawGauges runs.
        const cCharaTintScope tint(chara);
        sPictureFrame frame;
        const bool mirror = chara.m_nDir == 1;
        // The plain picture is drawn only when the frame is found and DrawCharaEffect returns
        // false, so a picture the effect drew itself is not drawn twice.
        if (FindPictureFrame(r.m_nGraphicKind, r.m_nGraphicNo, chara.m_nDrawnCell, mirror, frame) &&
            !DrawCharaEffect(dst, chara, frame, x + frame.nOffsetX, y + frame.nOffsetY))
            DrawPicture(dst, x, y, r.m_nGraphicKind, r.m_nGraphicNo, chara.m_nDrawnCell, mirror);
    }
    DrawGauges(dst, chara, x, y, kBlockDots);
}

// A shot: its picture (two 16 x 16 frames a picture; the first shown)
// scaled to its cell, mirrored when it faces right.
void DrawMovingShot(DDSURFACEDATA* dst, const cStageWorld& world, const cShot& shot) {
    const int n = shot.m_nImage;
    if (n < 0 || n > kLastShotPicture) return;
    const int cell = kShotCell * shot.m_nSize;
    const int x = int(std::floor(shot.m_dX)) - shot.m_nDrawOffsetX - ScreenLeft(world);
    const int y = int(std::floor(shot.m_dY)) - shot.m_nDrawOffsetY - ScreenTop(world);
    // Each sheet column is two cells wide, with the first frame on the left: picture n sits in
    // column n / kShotRows and row n % kShotRows.
    const int sx = 2 * kShotCell * (n / kShotRows), sy = kShotCell * (n % kShotRows);
    const bool mirror = shot.m_nDir == 1;
    // Mirroring starts the source at the frame's right edge and gives a negative width.
    DDBltStretch(dst, x, y, cell, cell, &SystemSurface(kEntryShots), mirror ? sx + kShotCell : sx, sy,
                 mirror ? -kShotCell : kShotCell, kShotCell, BLT_TRANSPARENT);
}

// A sword strike: its sword type's image holds the frames side by side in
// cells of equal width; the frame shown is stretched over the strike's
// box, mirrored when it faces right.
void DrawStrike(DDSURFACEDATA* dst, const cStageWorld& world, const cShot& strike, const cStageImageSets* images) {
    const int type = strike.m_Strike.nSwordType;
    DDSURFACEDATA* image = images ? images->Sword(type) : nullptr;
    const auto& types = Database().m_aSwordType;
    if (!image || !types.InRange(type)) return;
    // The frame count comes from the sword type's frame list, and the image width is split equally
    // among the frames. A 96-dot image with 3 frames gives 32-dot frames, so frame 2 starts at x
    // 64.
    const int frames = int(types.Items()[size_t(type)].m_aFrame.size());
    const int frame = strike.m_Strike.nFrame;
    if (frame < 0 || frame >= frames) return;
    const int width = image->nWidth / frames;
    const int sx = width * frame;
    const bool mirror = strike.m_nDir == 1;
    DDBltStretch(dst, int(std::floor(strike.m_dX)) - ScreenLeft(world), int(std::floor(strike.m_dY)) - ScreenTop(world),
                 strike.m_nWidth, strike.m_nHeight, image, mirror ? sx + width : sx, 0, mirror ? -width : width,
                 image->nHeight, BLT_TRANSPARENT);
}

void DrawShot(DDSURFACEDATA* dst, const cStageWorld& world, const cShot& shot, const cStageImageSets* images) {
    if (shot.m_bHidden) return;
    if (shot.m_bMoving)
        DrawMovingShot(dst, world, shot);
    else
        DrawStrike(dst, world, shot, images);
}

void DrawDepthPass(DDSURFACEDATA* dst, const cStageWorld& world, int z, bool bAllDepths,
                   const cStageImageSets* images) {
    // Without depth layers a single pass draws every object. With them, each pass draws only the
    // objects whose z equals the pass's z.
    auto atDepth = [&](int depth) { return bAllDepths || depth == z; };
    // Within a pass the order is hero, items, characters, shots, so later kinds cover earlier
    // ones.
    if (world.m_pHero && atDepth(world.m_pHero->m_nZ)) DrawChara(dst, world, *world.m_pHero);
    world.m_lstItem.ForEach([&](const cItem& item) {
        // Items that are inactive, hidden by their record or already taken are skipped.
        if (!atDepth(item.m_nZ) || !item.m_bActive || item.m_Record.m_bHidden || item.m_bTaken) return;
        DrawPicture(dst, int(std::floor(item.m_dX)) - ScreenLeft(world), int(std::floor(item.m_dY)) - ScreenTop(world),
                    item.m_Record.m_nGraphicKind, item.m_Record.m_nGraphicNo, item.m_Record.m_nGraphicCell, false);
    });
    world.m_lstChara.ForEach([&](const cChara& chara) {
        if (atDepth(chara.m_nZ) && chara.m_bActive) DrawChara(dst, world, chara);
    });
    world.m_lstShot.ForEach([&](const cShot& shot) {
        if (atDepth(shot.m_nZ)) DrawShot(dst, world, shot, images);
    });
}

void DrawNotice(DDSURFACEDATA* dst, const sStageDrawOptions& options) {
    // The test-play notice takes priority over the editor-start notice. With neither, or with no
    // message of that number, nothing is drawn.
    const int message = options.bTestPlay ? kNoticeTestPlay : options.bFromEditor ? kNoticeFromEditor : -1;
    const auto& messages = SystemData().m_aszMessage;
    if (message < 0 || !messages.InRange(message)) return;
    const std::string& text = messages.Items()[size_t(message)];
    cFont& font = SystemFont(1);
    int width = 0, height = 0;
    font.MeasureText(text, width, height);
    // The text is centred on x 320 using its measured width.
    font.DrawText(dst, 320 - width / 2, kNoticeY, text);
}

}  // namespace

int ScreenLeft(const cStageWorld& world) { return int(std::floor(world.m_Scroll[0].m_dPos)); }
int ScreenTop(const cStageWorld& world) { return int(std::floor(world.m_Scroll[1].m_dPos)); }

// Unlike ScreenLeft, which floors the camera position, the view origin keeps the fraction and
// subtracts kMapMarginDots.
double ViewOriginX(const cStageWorld& world) { return world.m_Scroll[0].m_dPos - kMapMarginDots; }
double ViewOriginY(const cStageWorld& world) { return world.m_Scroll[1].m_dPos - kMapMarginDots; }

void UpdateStageDrawing(cStageWorld& world, const cStageBackgrounds& backgrounds, bool bStill) {
    backgrounds.Step(world.m_Stage.m_Backgrounds);
    // A death that played out in the last drawn frame, which still showed it.
    RemovePlayedOutDeaths(world);
    // The cells, gauges and effects of this frame, for the characters that
    // are drawn.
    auto update = [bStill](cChara& chara) {
        // The animation cell is passed through DrawnCell. DrawChara draws m_nDrawnCell, so it has
        // to be set here before rendering.
        chara.m_nDrawnCell = DrawnCell(chara, AnimeCell(chara, bStill));
        StepGauges(chara);
        StepCharaEffect(chara, bStill);
    };
    // The hero is updated whenever present and other characters only when active, matching the
    // characters that DrawDepthPass draws.
    if (world.m_pHero) update(*world.m_pHero);
    world.m_lstChara.ForEach([&](cChara& chara) {
        if (chara.m_bActive) update(chara);
    });
    StepEffects(world, bStill);
    StepPictures(world, bStill);
    StepMessages(world, bStill);
    StepScreenEffect(world, bStill);
    SoundTimeWarning(world, bStill);
    StepScreenColor(world, bStill);
}

void RenderStage(DDSURFACEDATA* dst, const cStageWorld& world, const cStageBackgrounds& backgrounds,
                 const sStageDrawOptions& options) {
    const double vx = ViewOriginX(world), vy = ViewOriginY(world);
    PrepareScreenEffectTarget(world);
    backgrounds.DrawBack(dst, world.m_Stage.m_Backgrounds, vx, vy);
    // The pause view stops after the back background.
    if (options.bPauseBackgroundOnly) return;
    DrawPictures(dst, world, PICTURE_BEHIND);
    DrawMapLayer(dst, world, 0);
    if (world.m_Stage.m_bDepthLayers) {
        // Eight passes cover z 0 to 7. In this mode, objects with a z outside that range are not
        // drawn.
        for (int z = 0; z < 8; ++z) DrawDepthPass(dst, world, z, false, options.pImages);
    } else {
        DrawDepthPass(dst, world, 0, true, options.pImages);
    }
    DrawMapLayer(dst, world, 1);
    backgrounds.DrawFront(dst, world.m_Stage.m_Backgrounds, vx, vy);
    // The mask covers the map, objects and front background. The front pictures, effects, messages
    // and status drawn after it stay visible outside the hole.
    if (world.m_pHero) DrawSightMask(dst, world, *world.m_pHero);
    DrawPictures(dst, world, PICTURE_IN_FRONT);
    if (options.pImages) DrawEffects(dst, world, *options.pImages);
    DrawMessages(dst, world, options.pImages);
    DrawScreenEffect(dst, world, backgrounds);
    DrawStatusBar(dst, world);
    DrawTime(dst, world);
    DrawNotice(dst, options);
    DrawScreenColor(dst, world.m_ScreenColor);  // over everything
}
