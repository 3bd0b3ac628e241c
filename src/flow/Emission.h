#pragma once
// One object a volley or a summon places: where (its top-left corner, stage
// dots), how it moves, its size, and what its volley step gives it.
struct sEmission {
    int nX = 0, nY = 0;
    double dVX = 0, dVY = 0;  // dots per frame
    double dSpeed = 0;        // the step's speed, dots per frame
    int nWidth = 32, nHeight = 32;
    int nLevel = 0;  // the volley step: speedStep, accelStep and the A/B steps count with it
    int nValueA = 0;  // range, half blocks (used with rangeOn)
    int nValueB = 0;  // lifetime, tenths of a second (used with lifetimeOn)
    int nDirection = 0;  // the resolved direction code (2..11)
};
