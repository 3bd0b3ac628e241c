/*
 * Creates, places, advances and draws the stage's on-screen messages: text windows, small picture
 * and life popups, and wait entries that show nothing. AddMessage sets a message up, gives a text
 * message its own surface and stores it in the world's list. StepMessages runs each message's Step
 * once a frame and removes those whose time has run out. DrawMessages then blits each at the
 * screen position Step last worked out. A text surface is redrawn only when its text changed or
 * the surface was lost.
 */
#include "stage/StageMessage.h"

#include <algorithm>
#include <cmath>

#include "core/AppServices.h"
#include "core/Report.h"
#include "core/Saturating.h"
#include "flow/VariableText.h"
#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/SmallPicture.h"
#include "stage/StageDraw.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kMessageFont = 1;
constexpr int kMargin = 1;  // round the text
constexpr int kLifeIconY = 48;
constexpr int kOpeningFrames = 10;
constexpr double kOpeningStep = 0.1;
// The area a clamped window keeps to: below the status bar, inside the
// screen (a right edge past 638 or a bottom past 478 goes to the border).
constexpr int kClampTop = 20, kClampRight = 638, kClampBottom = 478;
constexpr int kScreenWidth = 640, kScreenHeight = 480;

bool ScreenAnchored(int nPos) { return nPos == PLACE_SCREEN_CENTRE || nPos == PLACE_SCREEN_CELL; }

}  // namespace

void MeasureMessage(const std::string& text, int& nWidth, int& nHeight) {
    // The measured size grows by the margin on both sides: text of 100 by 16 dots gives 102 by 18.
    SystemFont(kMessageFont).MeasureText(text, nWidth, nHeight);
    nWidth += 2 * kMargin;
    nHeight += 2 * kMargin;
}

cStageMessage::~cStageMessage() {
    if (m_lpSurface) DDReleaseSurface(m_lpSurface.get());
}

void cStageMessage::Setup(const cStageWorld& world, sMessageValues values) {
    m_V = std::move(values);
    m_szShown = m_V.bVariable ? SubstituteVariables(world, m_V.szText) : m_V.szText;
    if (m_V.nKind == MESSAGE_TEXT) {
        MeasureMessage(m_szShown, m_nW, m_nH);
    } else {
        // A wait message has no size; pictures and life icons take the popup size.
        m_nW = m_nH = m_V.nKind == MESSAGE_WAIT ? 0 : kPopupSize;
    }
    m_bPlaced = false;
    m_bOpening = m_V.nKind == MESSAGE_TEXT && m_V.bOpening;
    m_nOpenFrame = 0;
    m_bRedraw = true;
}

bool cStageMessage::CreateSurface() {
    // There is nothing to create for a non-text message, for one that already has a surface, or
    // while the display is not running; each of these counts as success.
    if (m_V.nKind != MESSAGE_TEXT || m_lpSurface || !DDIsRunning()) return true;
    auto surface = std::make_unique<DDSURFACEDATA>();
    if (!DDCreateSurface(surface.get(), std::max(1, m_nW), std::max(1, m_nH), 1, DDMEMORYTYPE_VIDEO,
                         DTMEMORYTYPE_VIDEO_RT)) {
        Report("DDCreateSurface StageMessage");
        // A surface that cannot be had ends the program through a close request.
        AppServices().PostCloseRequest();
        return false;
    }
    m_lpSurface = std::move(surface);
    m_bRedraw = true;
    return true;
}

bool cStageMessage::Place(const cStageWorld& world, int& x, int& y) const {
    const int left = ScreenLeft(world), top = ScreenTop(world);
    switch (m_V.nPos) {
    case PLACE_SCREEN_CELL:
        x = Saturated32(int64_t(kBlockDots) * m_V.nX + m_V.nOffX);
        y = Saturated32(int64_t(kBlockDots) * m_V.nY + m_V.nOffY);
        return true;
    case PLACE_STAGE_CELL:
        x = Saturated32(int64_t(kBlockDots) * (int64_t(m_V.nX) + kMapMarginBlocks) + m_V.nOffX - left);
        y = Saturated32(int64_t(kBlockDots) * (int64_t(m_V.nY) + kMapMarginBlocks) + m_V.nOffY - top);
        return true;
    case PLACE_ABOVE_SELF:
    case PLACE_BELOW_SELF:
    case PLACE_ON_SELF:
    case PLACE_ABOVE_HERO:
    case PLACE_BELOW_HERO:
    case PLACE_ON_HERO: {
        // Relies on the six placements following in order, the three self ones before the three
        // hero ones, each trio ordered above, below, on.
        const bool hero = m_V.nPos >= PLACE_ABOVE_HERO;
        const cChara* target = world.FindChara(hero ? kHeroId : m_V.nTargetId);
        if (!target || target->m_bRemoved) return false;
        // Round the character's picture cell: its body less the body's
        // offset in the cell, the cell's size.
        const int64_t tx = int64_t(std::floor(target->m_dX)) - left, ty = int64_t(std::floor(target->m_dY)) - top;
        // A giant character's cell is that many blocks wide; a value of 0 or below counts as 1.
        const int cell = kBlockDots * std::max(1, target->m_nGiant);
        x = Saturated32(tx + cell / 2 - m_nW / 2 - target->m_nDrawOffsetX + m_V.nOffX);
        const int where = (m_V.nPos - PLACE_ABOVE_SELF) % 3;  // 0 above, 1 below, 2 centred
        const int64_t cellTop = ty - target->m_nDrawOffsetY;
        const int64_t edge = where == 0   ? cellTop - m_nH
                            : where == 1 ? cellTop + cell + 1
                                         : cellTop + cell / 2 - m_nH / 2;
        y = Saturated32(edge + m_V.nOffY);
        return true;
    }
    default:
        // Any other placement centres the window on the 640 by 480 screen.
        x = Saturated32(int64_t(320) - m_nW / 2 + m_V.nOffX);
        y = Saturated32(int64_t(240) - m_nH / 2 + m_V.nOffY);
        return true;
    }
}

// The lock keeps the first position: on the screen for the placements that
// follow something, in the stage for the two screen placements (which then
// scroll with the map); the lock of those two keeps them on the screen.
void cStageMessage::Position(const cStageWorld& world) {
    int x = m_nScreenX, y = m_nScreenY;
    if (ScreenAnchored(m_V.nPos)) {
        if (m_V.bFixed) {
            Place(world, x, y);
        } else {
            // The first placement is stored in stage dots by adding the scroll, and every frame
            // subtracts the current scroll, so the window moves with the map.
            if (!m_bPlaced && Place(world, x, y)) {
                m_dLatchX = x + ScreenLeft(world);
                m_dLatchY = y + ScreenTop(world);
                m_bPlaced = true;
            }
            x = int(m_dLatchX) - ScreenLeft(world);
            y = int(m_dLatchY) - ScreenTop(world);
        }
    } else if (m_V.bFixed && m_bPlaced) {
        x = int(m_dLatchX);
        y = int(m_dLatchY);
    } else if (Place(world, x, y) && m_V.bFixed) {
        m_dLatchX = x;
        m_dLatchY = y;
        m_bPlaced = true;
    }
    if (m_V.bClamp) {
        // A window reaching past 638 is pushed to touch the right border: width 100 at x 560 ends
        // at 660, so x becomes 540. The bottom is handled the same way.
        if (int64_t(x) + m_nW > kClampRight) x = kScreenWidth - m_nW;
        if (x < 0) x = 0;
        if (y < kClampTop) y = kClampTop;
        if (int64_t(y) + m_nH > kClampBottom) y = kScreenHeight - m_nH;
    }
    m_nScreenX = x;
    m_nScreenY = y;
}

bool cStageMessage::Step(const cStageWorld& world, bool bStill) {
    // A still frame freezes the timer and the opening, unless the message is a stopper.
    const bool frozen = bStill && !m_V.bStopper;
    // A timed message with nFrames N survives N unfrozen steps and is removed on the next;
    // returning true asks StepMessages to erase it.
    if (m_V.nDuration == SHOW_FOR_TIME && !frozen && --m_V.nFrames < 0) return true;
    if (m_V.nKind == MESSAGE_WAIT) return false;
    // The text is rebuilt every nRefresh stage frames and redrawn only when it reads differently.
    if (m_V.nKind == MESSAGE_TEXT && m_V.bRefresh && m_V.bVariable && m_V.nRefresh > 0 &&
        world.m_nStageFrame % m_V.nRefresh == 0) {
        std::string text = SubstituteVariables(world, m_V.szText);
        if (text != m_szShown) {
            m_szShown = std::move(text);
            m_bRedraw = true;
        }
    }
    Position(world);
    if (m_bOpening && !frozen && ++m_nOpenFrame >= kOpeningFrames) m_bOpening = false;
    return false;
}

void cStageMessage::Redraw() const {
    DDSURFACEDATA* surface = m_lpSurface.get();
    cFont& font = SystemFont(kMessageFont);
    // The whole surface is cleared to palette index 0 before the window and text go on; bLost is
    // reset so Draw does not redraw it again.
    DDClearPal(surface, 0);
    // The dot round the text holds the panel's border.
    if (m_V.bWindow) font.DrawWindow(surface, kMargin, kMargin, m_nW - 2 * kMargin, m_nH - 2 * kMargin);
    font.DrawText(surface, kMargin, kMargin, m_szShown);
    surface->bLost = 0;
    m_bRedraw = false;
}

void cStageMessage::Draw(DDSURFACEDATA* dst, const cStageImageSets* images) const {
    const int x = m_nScreenX, y = m_nScreenY;
    // A popup rises one dot every four steps: fresh, its nFrames equals kPopupFrames and rise is
    // 0; after eight steps rise is 2.
    const int rise = (kPopupFrames - m_V.nFrames) / 4;
    switch (m_V.nKind) {
    case MESSAGE_TEXT: {
        if (!m_lpSurface) return;
        if (m_bOpening) {
            if (!m_V.bWindow) return;
            // The window grows from its centre by a tenth per opening frame: at frame 5 it is half
            // size, at frame 0 its size is 0 and nothing is drawn. The text appears only once the
            // opening ends.
            const double progress = m_nOpenFrame * kOpeningStep;
            const int w = int(m_nW * progress), h = int(m_nH * progress);
            if (w > 0 && h > 0)
                SystemFont(kMessageFont)
                    .DrawWindow(dst, int(x + m_nW / 2.0 - progress * m_nW / 2.0),
                                int(y + m_nH / 2.0 - progress * m_nH / 2.0), w, h);
            return;
        }
        if (m_bRedraw || m_lpSurface->bLost) Redraw();
        DDBlt(dst, x, y, m_nW, m_nH, m_lpSurface.get(), 0, 0, BLT_TRANSPARENT);
        break;
    }
    case MESSAGE_PICTURE:
        DrawSmallPicture(dst, x, y - rise, m_V.nPictureKind, m_V.nPictureNo, m_V.nPictureCell, images);
        break;
    case MESSAGE_LIFE:
        DDBlt(dst, x, y - rise, kPopupSize, kPopupSize, &SystemSurface(kSurfaceAccessory), 0, kLifeIconY,
              BLT_TRANSPARENT);
        break;
    default:
        break;
    }
}

cStageMessage& AddMessage(cStageWorld& world, const sMessageValues& values) {
    auto message = std::make_unique<cStageMessage>();
    message->Setup(world, values);
    message->CreateSurface();
    return *world.m_lstMessage.emplace_back(std::move(message));
}

cStageMessage& AddPopup(cStageWorld& world, int nKind, int nPictureKind, int nPictureNo, int nPictureCell,
                        bool bStopper) {
    sMessageValues values;
    values.nKind = nKind;
    values.nPos = PLACE_ABOVE_HERO;
    values.nDuration = SHOW_FOR_TIME;
    values.nFrames = kPopupFrames;
    values.bStopper = bStopper;
    values.nPictureKind = nPictureKind;
    values.nPictureNo = nPictureNo;
    values.nPictureCell = nPictureCell;
    return AddMessage(world, values);
}

void RemoveMessage(cStageWorld& world, const cStageMessage* message) {
    // Removes by identity; a pointer that is not in the list changes nothing.
    std::erase_if(world.m_lstMessage, [message](const auto& entry) { return entry.get() == message; });
}

void StepMessages(cStageWorld& world, bool bStill) {
    std::erase_if(world.m_lstMessage, [&](const std::unique_ptr<cStageMessage>& message) {
        // erase_if calls Step on every message in list order and drops those that return true.
        return message->Step(world, bStill);
    });
}

void DrawMessages(DDSURFACEDATA* dst, const cStageWorld& world, const cStageImageSets* images) {
    for (const auto& message : world.m_lstMessage) message->Draw(dst, images);
}
