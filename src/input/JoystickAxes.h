#pragma once
// How a joystick's position becomes directions. Axes run 0..65535 with the
// centre near 32767; a direction counts once the stick is well past the
// middle, so a worn or badly centred stick does not drift.
#include <cstdint>

#include "input/InputDevices.h"

inline constexpr uint32_t kAxisLowThreshold = 10000;   // at or below: left / up
inline constexpr uint32_t kAxisHighThreshold = 55535;  // at or above: right / down

// The four binding codes that name an axis direction instead of a button mask.
inline constexpr uint16_t kAxisCodeLeft = 256;
inline constexpr uint16_t kAxisCodeRight = 512;
inline constexpr uint16_t kAxisCodeUp = 1024;
inline constexpr uint16_t kAxisCodeDown = 2048;

// Direction bits (input word values) the stick position gives.
uint16_t DirBitsFromAxes(const JOYSTICKREADING& reading);

// The direction bit an axis code stands for, 0 when the code is a button mask.
uint16_t AxisCodeDirection(uint16_t code);
