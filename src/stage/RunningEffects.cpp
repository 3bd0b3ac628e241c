/*
 * Runs the stage's effect animations kept in world.m_lstEffect. StartEffect and StartHitEffect
 * append effects that have both a database entry and an animation table. StepEffects advances
 * every effect once per drawn frame and drops those that have ended. DrawEffects blits each
 * effect's current frame relative to the scroll position.
 */
#include "stage/RunningEffects.h"

#include <algorithm>
#include <cmath>

#include "data/AnimeTables.h"
#include "data/Database.h"
#include "gfx/Blit.h"
#include "stage/StageImages.h"
#include "stage/StageWorld.h"

namespace {

const cDbEffect* EffectEntry(int nEntry) {
    const auto& effects = Database().m_aEffect;
    // Entry 0 and negative numbers are rejected along with indices past the table.
    if (nEntry <= 0 || !effects.InRange(nEntry)) return nullptr;
    return &effects.Items()[size_t(nEntry)];
}

}  // namespace

void StartEffect(cStageWorld& world, int nEntry, double x, double y, int w, int h, bool bStop) {
    const cDbEffect* entry = EffectEntry(nEntry);
    const auto& tables = AnimeTables().m_aEffect;
    // The animation table is checked separately, so an entry present in the database but missing
    // from the tables also starts nothing.
    if (!entry || entry->m_aPart.empty() || size_t(nEntry) >= tables.size()) return;
    cRunningEffect& effect = world.m_lstEffect.emplace_back();
    effect.nEntry = nEntry;
    effect.dX = x;
    effect.dY = y;
    effect.nWidth = w;
    effect.nHeight = h;
    effect.bStop = bStop;
    effect.player = cAnimePlayer({tables[size_t(nEntry)]});
    // The first frame is read without stepping the player, so a new effect shows its starting
    // frame.
    effect.nCell = effect.player.Current();
}

void StartHitEffect(cStageWorld& world, int nEntry, const sBox& a, const sBox& b) {
    const cDbEffect* entry = EffectEntry(nEntry);
    if (!entry) return;
    // The middle of the overlap (edges included), or between the two boxes
    // when they only came close.
    const double left = std::max(a.x1, b.x1), right = std::min(a.x2, b.x2);
    const double top = std::max(a.y1, b.y1), bottom = std::min(a.y2, b.y2);
    // The +1 treats right and bottom as inclusive edges; e.g. an overlap from 10 to 19 gives a
    // centre of 15. When the boxes do not overlap, left exceeds right and the point falls between
    // them.
    const double cx = (left + right + 1) / 2, cy = (top + bottom + 1) / 2;
    const int w = entry->m_nFrameW, h = entry->m_nFrameH;
    StartEffect(world, nEntry, cx - w / 2.0, cy - h / 2.0, w, h, false);
}

void StepEffects(cStageWorld& world, bool bStill) {
    for (cRunningEffect& effect : world.m_lstEffect)
        effect.nCell = bStill && !effect.bStop ? effect.player.Current() : effect.player.Step();
    // Ended effects are dropped right after stepping, so their end code is never drawn.
    std::erase_if(world.m_lstEffect, [](const cRunningEffect& effect) { return effect.nCell == ANIMECODE_END; });
}

void DrawEffects(DDSURFACEDATA* dst, const cStageWorld& world, const cStageImageSets& images) {
    // The scroll and effect positions are floored separately before subtracting.
    const int left = int(std::floor(world.m_Scroll[0].m_dPos)), top = int(std::floor(world.m_Scroll[1].m_dPos));
    for (const cRunningEffect& effect : world.m_lstEffect) {
        DDSURFACEDATA* picture = images.Effect(effect.nEntry);
        const cDbEffect* entry = EffectEntry(effect.nEntry);
        // A negative cell is skipped, as is an effect with no picture or entry.
        if (!picture || !entry || effect.nCell < 0) continue;
        const int x = int(std::floor(effect.dX)) - left, y = int(std::floor(effect.dY)) - top;
        const int fw = entry->m_nFrameW, fh = entry->m_nFrameH;
        // Stretching is used only when the width differs from the frame width; with an equal
        // width, the effect draws at frame size whatever its height.
        if (effect.nWidth != fw)
            DDBltStretch(dst, x, y, effect.nWidth, effect.nHeight, picture, effect.nCell * fw, 0, fw, fh,
                         BLT_TRANSPARENT);
        else
            DDBlt(dst, x, y, fw, fh, picture, effect.nCell * fw, 0, BLT_TRANSPARENT);
    }
}
