#pragma once
// The hero's limited view: everything outside a hole around it is covered
// with palette number 16. The hole is a disc (sight modes 1 and 2) or a
// square (3, 4 and any other value) of radius r = range x 16 dots; modes 2
// and 4 push it forward, so that it starts at the hero's back edge.
//
// The cover is one mask surface of (2r + 1280) x (2r + 960) with the hole
// punched at its centre, built when the stage is set up and again when the
// hero's sight range changes; each frame the 640 x 480 part of it that puts
// the hole round the hero is copied over the stage.
#include <memory>

class cStageWorld;
class cChara;
struct DDSURFACEDATA;

// Sight modes.
enum eSightMode : int {
    SIGHT_NONE = 0,
    SIGHT_CIRCLE = 1,
    SIGHT_CIRCLE_FORWARD = 2,
    SIGHT_SQUARE = 3,
    SIGHT_SQUARE_FORWARD = 4,
};

// The largest sight range in half blocks: a byte of the record can hold up
// to 255, which would ask for a mask of 9440 x 9120.
inline constexpr int kMaxSightRange = 40;

class cSightMask {
public:
    cSightMask();
    ~cSightMask();
    cSightMask(const cSightMask&) = delete;
    cSightMask& operator=(const cSightMask&) = delete;

    // The mask (null: none built, or none could be made).
    DDSURFACEDATA* Surface() const;
    int Radius() const { return m_nRadius; }
    int Mode() const { return m_nMode; }

    // Builds the mask for radius r (dots) and the mode's hole; false when
    // the surface cannot be made (the caller reports it).
    bool Build(int nRadius, int nMode);
    void Release();

private:
    std::unique_ptr<DDSURFACEDATA> m_pSurface;
    int m_nRadius = -1;
    int m_nMode = SIGHT_NONE;
};

// A character's sight radius in dots: its range (0..40 half blocks) x 16.
int SightRadius(const cChara& chara);
// A character's sight mode as stored (0 none).
int SightMode(const cChara& chara);

// The hero's mask, made anew for its mode and range. A hero without a
// limited view has none. Without a running display nothing is made. A mask
// that cannot be made shows the out-of-memory box and asks the program to
// close.
void BuildSightMask(cStageWorld& world);
// Copies the view's part of the mask over the screen, with the hole round
// the character (nothing when its sight mode is 0 or no mask is built).
void DrawSightMask(DDSURFACEDATA* lpDst, const cStageWorld& world, const cChara& chara);
