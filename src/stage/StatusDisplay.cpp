/*
 * Draws the stage's status overlays and advances the character gauges' countdown. LayOutStatusBar
 * measures each shown item (an icon or label, then a gauge or a digit field) and spaces the items
 * evenly across 638 dots. DrawStatusBar recomputes that layout on every call, then draws each
 * shown entry over the status window picture. Gauge pictures come from the accessory sheet: HP
 * from column 0, SP from column 64, with GaugeLow choosing between the normal and low fill rows.
 * StepGauge counts each character gauge's frames down once per drawn frame, and DrawCharaGauge
 * draws nothing once those frames reach 0.
 */
#include "stage/StatusDisplay.h"

#include <string>

#include "core/ShiftJis.h"
#include "data/Progress.h"
#include "data/SystemData.h"
#include "gfx/Blit.h"
#include "gfx/CellText.h"
#include "gfx/Font.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/Damage.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

// Each entry is an index into the system data's status item list, and also picks the entry's icon
// column in the accessory sheet (kCell * entry).
enum eStatusEntry : int { ENTRY_TOTAL = 0, ENTRY_SCORE = 1, ENTRY_HP = 2, ENTRY_SP = 3, ENTRY_LIVES = 4 };

constexpr int kEntryStatusWindow = 46;
constexpr int kEntryWord = 51;
constexpr int kCell = 16;        // icons and label characters
constexpr int kBarY = 3;
constexpr int kIconRow = 32;
constexpr int kGaugeRow = 128;   // the bar's gauges: background, fill, low fill
constexpr int kTallRows = 208;   // a sheet taller than this has small gauge rows from here
constexpr int kFewestTimeDigits = 3;
constexpr int kGaugeBelowPicture = 3;
constexpr int kSpAboveHp = 4;

bool IsGauge(int entry) { return entry == ENTRY_HP || entry == ENTRY_SP; }

// A label's characters: a double-byte character once, line feeds not at all.
int LabelChars(const std::string& label) {
    int chars = 0;
    for (size_t i = 0; i < label.size(); i += SjisCharLength(label, i))
        if (label[i] != '\n') ++chars;
    return chars;
}

// With m_nOption1 set, a one-cell icon leads the entry; otherwise the label does, 16 dots per
// character, so the label "HP" takes 32.
int LeadWidth(const cStatusItem& item) { return item.m_nOption1 ? kCell : kCell * LabelChars(item.m_szLabel); }

DDSURFACEDATA* Accessory() { return &SystemSurface(kSurfaceAccessory); }

// The bar's gauge of entry 2 (HP) or 3 (SP) at (x, y).
void DrawBarGauge(DDSURFACEDATA* dst, const cStatusItem& item, int entry, int x, int value, int maximum) {
    const int sx = entry == ENTRY_HP ? 0 : 64;
    DDBlt(dst, x, kBarY, kGaugeDots, kCell, Accessory(), sx, kGaugeRow, BLT_TRANSPARENT);
    // The product is taken in 64 bits so value * kGaugeDots cannot overflow; 30 of 60 fills half
    // the gauge, and a maximum of 0 leaves it empty.
    const int fill = maximum > 0 ? int(int64_t(value) * kGaugeDots / maximum) : 0;
    const int row = GaugeLow(item, value, maximum) ? kGaugeRow + 2 * kCell : kGaugeRow + kCell;
    if (fill > 0) DDBlt(dst, x, kBarY, fill, kCell, Accessory(), sx, row, BLT_TRANSPARENT);
    if (item.m_nOption3) SystemFont(0).DrawTextF(dst, x, 6, "%d", value);
}

void DrawEntry(DDSURFACEDATA* dst, const cStageWorld& world, const cStatusItem& item, int entry, int x) {
    const cProgress& progress = world.m_Progress;
    const cChara* hero = world.m_pHero.get();
    cFont& font = SystemFont(1);
    if (item.m_nOption1) DDBlt(dst, x, kBarY, kCell, kCell, Accessory(), kCell * entry, kIconRow, BLT_TRANSPARENT);
    if (IsGauge(entry)) {
        if (!item.m_nOption1 && !item.m_szLabel.empty()) font.DrawText(dst, x, kBarY, item.m_szLabel);
        // Without a hero, value and maximum are both 0, so the gauge is drawn with no fill.
        const int value = !hero ? 0 : entry == ENTRY_HP ? hero->m_nHP : hero->m_nSP;
        const int maximum = !hero ? 0 : entry == ENTRY_HP ? hero->m_nMaxHP : hero->m_nMaxSP;
        DrawBarGauge(dst, item, entry, x + LeadWidth(item), value, maximum);
        return;
    }
    const int value = entry == ENTRY_TOTAL ? progress.m_nTotal
                      : entry == ENTRY_SCORE ? progress.m_nScore
                                             : progress.m_nLivesLeft;
    // kInfiniteLives is shown as "-" in place of a count.
    const bool unlimited = entry == ENTRY_LIVES && value == kInfiniteLives;
    if (item.m_nOption1) {
        if (unlimited)
            font.DrawText(dst, x + kCell, kBarY, "-");
        else
            font.DrawTextF(dst, x + kCell, kBarY, "%d", value);
    } else if (unlimited) {
        font.DrawTextF(dst, x, kBarY, "%s-", item.m_szLabel.c_str());
    } else {
        font.DrawTextF(dst, x, kBarY, "%s%d", item.m_szLabel.c_str(), value);
    }
}

// A gauge's rows of the accessory sheet: small rows on a tall sheet.
struct sGaugeRows {
    int nBase, nStep;
};
sGaugeRows GaugeRows() {
    // On a tall sheet the rows are 2 dots apart from 208, otherwise 16 apart from 128; row base +
    // k * step holds background (k 0), fill (1), low fill (2) and the two change markers (3, 4).
    return Accessory()->nHeight > kTallRows ? sGaugeRows{kTallRows, 2} : sGaugeRows{kGaugeRow, kCell};
}

void DrawCharaGauge(DDSURFACEDATA* dst, const sGauge& gauge, const cStatusItem& item, int value, int maximum,
                    int sx, int x, int y) {
    if (gauge.nFrames <= 0) return;
    const sGaugeRows rows = GaugeRows();
    DDBlt(dst, x, y, kGaugeDots, 2, Accessory(), sx, rows.nBase, BLT_TRANSPARENT);
    const int fillRow = rows.nBase + (GaugeLow(item, value, maximum) ? 2 : 1) * rows.nStep;
    if (gauge.nBar > 0) DDBlt(dst, x, y, gauge.nBar, 2, Accessory(), sx, fillRow, BLT_TRANSPARENT);
    // The change is truncated toward zero. For example, with nBar 20, a change of 5 recolours dots
    // 15 to 19 inside the bar, and a change of -5 marks dots 20 to 24 just past its end.
    const int change = int(gauge.dChange);
    if (change > 0)
        DDBlt(dst, x + gauge.nBar - change, y, change, 2, Accessory(), sx, rows.nBase + 4 * rows.nStep,
              BLT_TRANSPARENT);
    else if (change < 0)
        DDBlt(dst, x + gauge.nBar, y, -change, 2, Accessory(), sx, rows.nBase + 3 * rows.nStep, BLT_TRANSPARENT);
}

}  // namespace

sStatusLayout LayOutStatusBar(const cVector<cStatusItem>& items) {
    sStatusLayout layout;
    auto shown = [&items](int e) { return items.InRange(e) && items[e].m_bShow; };
    int sum = 0;
    for (int e = 0; e < kStatusItems; ++e) {
        if (!shown(e)) continue;
        ++layout.nShown;
        const cStatusItem& item = items[e];
        // A gauge is as wide as its lead plus kGaugeDots; any other entry gets m_nOption2 cells
        // for its digits. For example, label "SC" with 6 digits gives 32 + 96 = 128.
        layout.anWidth[size_t(e)] = LeadWidth(item) + (IsGauge(e) ? kGaugeDots : kCell * item.m_nOption2);
        sum += layout.anWidth[size_t(e)];
    }
    if (layout.nShown == 0) return layout;
    // With sum 438 and three items shown, the gap is (638 - 438) / 4 = 50, so there is one gap
    // before each item and one after the last. The gap goes negative when the items are wider than
    // 638.
    layout.nGap = (638 - sum) / (layout.nShown + 1);
    int x = layout.nGap;
    for (int e = 0; e < kStatusItems; ++e) {
        if (!shown(e)) continue;
        layout.anX[size_t(e)] = x;
        x += layout.anWidth[size_t(e)] + layout.nGap;
    }
    return layout;
}

bool GaugeLow(const cStatusItem& item, int nValue, int nMaximum) {
    // With m_nOption5 at 0, m_nOption4 is an absolute threshold (low while value <= it). Otherwise
    // it is a percentage: m_nOption4 30 with 25 of 100 gives 25% <= 30, which is low.
    if (item.m_nOption5 == 0) return item.m_nOption4 >= nValue;
    return nMaximum > 0 && double(item.m_nOption4) >= double(nValue) * 100.0 / nMaximum;
}

void StepGauge(sGauge& gauge) {
    if (gauge.nFrames <= 0) return;
    // On its first frame the gauge is only marked as seen, so it shows once before any countdown
    // or shrinking.
    if (gauge.bFresh) {
        gauge.bFresh = false;
        return;
    }
    --gauge.nFrames;
    // The change marker shrinks by dShrink each frame during the first half of kGaugeFrames and is
    // cleared for the second half.
    if (gauge.nFrames < kGaugeFrames / 2)
        gauge.dChange = 0;
    else
        gauge.dChange -= gauge.dShrink;
}

void StepGauges(cChara& chara) {
    StepGauge(chara.m_HpGauge);
    StepGauge(chara.m_SpGauge);
}

void SoundTimeWarning(cStageWorld& world, bool bStill) {
    // In the frame in which a second has just been counted.
    if (!bStill && !world.m_bNoTimeLimit && world.m_nTime > 0 && world.m_nTime <= world.m_Stage.m_nTimeWarning &&
        world.m_nTimeFrames == 0)
        StageServices().PlaySystemSound(SE_TIME_WARNING);
}

void DrawStatusBar(DDSURFACEDATA* dst, const cStageWorld& world) {
    if (!world.m_bStatusBar) return;
    const cVector<cStatusItem>& items = SystemData().m_aStatusItem;
    const sStatusLayout layout = LayOutStatusBar(items);
    if (layout.nShown == 0) return;
    DDBlt(dst, 0, 0, 640, 20, &SystemSurface(kEntryStatusWindow), 0, 0, BLT_TRANSPARENT);
    // The loop stops at the end of the item list, so a shorter list draws only its leading
    // entries.
    for (int e = 0; e < kStatusItems && items.InRange(e); ++e)
        if (items[e].m_bShow) DrawEntry(dst, world, items[e], e, layout.anX[size_t(e)]);
}

void DrawTime(DDSURFACEDATA* dst, const cStageWorld& world) {
    if (world.m_bNoTimeLimit) return;
    // A negative time is drawn as 0.
    const uint32_t time = world.m_nTime < 0 ? 0 : uint32_t(world.m_nTime);
    DDDrawNumber(dst, 272, 24, 32, 32, &SystemSurface(kEntryWord), 0, 160, BLT_TRANSPARENT, time, kFewestTimeDigits,
                 true);
}

void DrawGauges(DDSURFACEDATA* dst, const cChara& chara, int x, int y, int nCellWidth) {
    if (chara.m_bDead) return;
    const cVector<cStatusItem>& items = SystemData().m_aStatusItem;
    // Both the HP and SP items (indices 2 and 3) must exist.
    if (!items.InRange(ENTRY_SP)) return;
    // The gauge is centred over the picture: half the cell width minus half the gauge width.
    const int gx = x + nCellWidth / 2 - kGaugeDots / 2;
    // The HP gauge sits 3 dots above the picture's top, and the SP gauge 4 dots above the HP
    // gauge.
    DrawCharaGauge(dst, chara.m_HpGauge, items[ENTRY_HP], chara.m_nHP, chara.m_nMaxHP, 0, gx, y - kGaugeBelowPicture);
    DrawCharaGauge(dst, chara.m_SpGauge, items[ENTRY_SP], chara.m_nSP, chara.m_nMaxSP, 64, gx,
                   y - kGaugeBelowPicture - kSpAboveHp);
}
