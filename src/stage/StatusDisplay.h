#pragma once
// What is drawn over a running stage about its state: the status bar along
// the top (total score, stage score, the hero's HP and SP gauges, lives, as
// the project's five status items say), the time left in large digits, and
// the small HP and SP gauges over a character whose values just changed.
// The update half of the stage drawing counts the gauges down and sounds
// the time warning; the render half only draws.
#include <array>

#include "core/RangeFault.h"

class cStageWorld;
class cChara;
class cStatusItem;
struct sGauge;
struct DDSURFACEDATA;

inline constexpr int kStatusItems = 5;

// Where the shown items of the bar stand: each one's width (0 hidden) and x.
struct sStatusLayout {
    int nShown = 0;
    int nGap = 0;
    std::array<int, kStatusItems> anWidth{};
    std::array<int, kStatusItems> anX{};
};
sStatusLayout LayOutStatusBar(const cVector<cStatusItem>& items);

// Whether a value is low by a gauge item's threshold (an absolute value, or
// a percentage of the maximum); a maximum of 0 is never low.
bool GaugeLow(const cStatusItem& item, int nValue, int nMaximum);

// One drawn frame of a gauge: a gauge just started shows as it is first.
void StepGauge(sGauge& gauge);
// Both gauges of a drawn character.
void StepGauges(cChara& chara);
// In play (not bStill), once a second at or below the stage's threshold.
void SoundTimeWarning(cStageWorld& world, bool bStill);

void DrawStatusBar(DDSURFACEDATA* dst, const cStageWorld& world);
void DrawTime(DDSURFACEDATA* dst, const cStageWorld& world);
// The character's picture at (x, y) on screen, nCellWidth wide: its HP
// gauge, then its SP gauge above it.
void DrawGauges(DDSURFACEDATA* dst, const cChara& chara, int x, int y, int nCellWidth);
