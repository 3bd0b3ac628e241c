#pragma once
// The stage's message list: text windows of the message command, the
// rising pop-ups of a taken item and an extra life, and the invisible
// entry that stands for a running game wait. Each drawn frame the update
// half steps every entry (timing, refreshed text, placement, opening) and
// the render half draws them in list order after the running effects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Surface.h"

class cStageWorld;
class cStageImageSets;

enum eMessageKind : int { MESSAGE_WAIT = 0, MESSAGE_TEXT = 1, MESSAGE_PICTURE = 2, MESSAGE_LIFE = 3 };
enum eMessageDuration : int { SHOW_UNTIL_KEY = 0, SHOW_UNTIL_STAGE_END = 1, SHOW_FOR_TIME = 2 };
// Where a window stands; 1 to 3 follow the character itself, 4 to 6 the hero.
enum eMessagePlace : int {
    PLACE_SCREEN_CENTRE = 0,
    PLACE_ABOVE_SELF = 1,
    PLACE_BELOW_SELF = 2,
    PLACE_ON_SELF = 3,
    PLACE_ABOVE_HERO = 4,
    PLACE_BELOW_HERO = 5,
    PLACE_ON_HERO = 6,
    PLACE_SCREEN_CELL = 7,
    PLACE_STAGE_CELL = 8,
};

inline constexpr int kPopupFrames = 30;
inline constexpr int kPopupSize = 16;

// What a message shows and how, as its command (or the stage) gives it.
struct sMessageValues {
    int nKind = MESSAGE_TEXT;
    std::string szText;  // may hold variable references
    int nPos = PLACE_SCREEN_CENTRE;
    int nX = 0, nY = 0;        // cells, for the placements 7 and 8
    int nOffX = 0, nOffY = 0;  // dots, added in every placement
    bool bClamp = false;
    int nDuration = SHOW_UNTIL_KEY;
    int32_t nFrames = 0;  // SHOW_FOR_TIME: frames left
    bool bVariable = false;
    bool bRefresh = false;
    int nRefresh = 0;      // refresh period in frames
    bool bFixed = false;   // the placement lock
    bool bWindow = true;   // a panel behind the text
    bool bOpening = false; // the panel grows open over the first frames
    bool bId = false;
    int nId = 0;
    // Its command stopped the game: it keeps counting in still frames.
    bool bStopper = false;
    int nTargetId = 0;     // the character a placement of 1 to 3 follows
    int nPictureKind = 0, nPictureNo = 0, nPictureCell = 0;  // MESSAGE_PICTURE
};

// A text window's size: its text measured with system font 1, and a dot
// more on every side.
void MeasureMessage(const std::string& text, int& nWidth, int& nHeight);

class cStageMessage {
public:
    cStageMessage() = default;
    ~cStageMessage();
    cStageMessage(const cStageMessage&) = delete;
    cStageMessage& operator=(const cStageMessage&) = delete;

    // Takes the values (a text with variables is replaced at once) and the
    // size: the measured text, or 16 x 16 for the pop-ups. A window set up
    // again keeps its surface, which is drawn anew.
    void Setup(const cStageWorld& world, sMessageValues values);
    // The window's own surface (text windows only). False when it cannot
    // be made.
    bool CreateSurface();
    // The update half of one drawn frame; true when the message is finished.
    bool Step(const cStageWorld& world, bool bStill);
    void Draw(DDSURFACEDATA* dst, const cStageImageSets* images) const;

    const sMessageValues& Values() const { return m_V; }
    const std::string& Shown() const { return m_szShown; }
    int Width() const { return m_nW; }
    int Height() const { return m_nH; }
    // Where the last step put it on the screen.
    int ScreenX() const { return m_nScreenX; }
    int ScreenY() const { return m_nScreenY; }
    int OpeningFrame() const { return m_nOpenFrame; }
    bool Opening() const { return m_bOpening; }

private:
    // Where the placement table puts the window now; false when its
    // character is gone.
    bool Place(const cStageWorld& world, int& x, int& y) const;
    void Position(const cStageWorld& world);
    void Redraw() const;

    sMessageValues m_V;
    std::string m_szShown;
    int m_nW = 0, m_nH = 0;
    int m_nScreenX = 0, m_nScreenY = 0;
    bool m_bPlaced = false;       // the first position was taken
    double m_dLatchX = 0, m_dLatchY = 0;  // the locked position (screen or stage dots)
    bool m_bOpening = false;
    int m_nOpenFrame = 0;
    std::unique_ptr<DDSURFACEDATA> m_lpSurface;
    mutable bool m_bRedraw = true;
};

using tMessageList = std::vector<std::unique_ptr<cStageMessage>>;

// Appends a message set up from values (with its surface when it is a
// text window and a device is running).
cStageMessage& AddMessage(cStageWorld& world, const sMessageValues& values);
// A pop-up above the hero: a taken item's picture, or the extra life's icon.
cStageMessage& AddPopup(cStageWorld& world, int nKind, int nPictureKind = 0, int nPictureNo = 0,
                        int nPictureCell = 0, bool bStopper = false);
// Takes message out of the list (nothing when it has gone already).
void RemoveMessage(cStageWorld& world, const cStageMessage* message);
void StepMessages(cStageWorld& world, bool bStill);
void DrawMessages(DDSURFACEDATA* dst, const cStageWorld& world, const cStageImageSets* images);
