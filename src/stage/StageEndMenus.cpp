/*
 * Runs and draws the stage-end menus from player 0's input and the project's system messages. Open
 * sets the cursor and takes a held button's latch. Read is called each frame to move the cursor
 * and report a decision. Draw shows the entries and the cursor for the current state.
 */
#include "stage/StageEndMenus.h"

#include <algorithm>

#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "input/InputState.h"
#include "stage/StageServices.h"

namespace {

constexpr int kCursorX = 16, kCursorY = 48;
constexpr int kRowStep = 24;
constexpr int kMenuFont = 1;
constexpr uint16_t kMenuButtons = ButtonBit(1) | ButtonBit(2);

int TextWidth(const std::string& text) {
    int width = 0, height = 0;
    SystemFont(kMenuFont).MeasureText(text, width, height);
    return width;
}

}  // namespace

int PauseEntryCount(int nPlayMode, bool bReplay, const cProgress& progress, const cSystemData& system) {
    bool retry = false;
    // A replay is checked first, so it never gets retry, whatever the mode.
    if (bReplay) return 2;
    if (nPlayMode == PLAYMODE_FREE) {
        retry = true;
    } else if (nPlayMode == PLAYMODE_STORY) {
        retry = system.m_abPauseRetry[0] && progress.m_anCleared.InRange(progress.m_nStageNo) &&
                progress.m_anCleared.Items()[size_t(progress.m_nStageNo)] != 0;
    } else if (nPlayMode == PLAYMODE_CHALLENGE) {
        // The challenge list is indexed one below the stage number, so stage 1 uses entry 0.
        const int index = progress.m_nStageNo - 1;
        retry = system.m_abPauseRetry[1] && progress.m_aChallenge.InRange(index) &&
                progress.m_aChallenge.Items()[size_t(index)].m_bCleared != 0;
    }
    // Play modes other than free, story and challenge offer no retry.
    return retry ? 3 : 2;
}

void cStageMenu::Open(int nCursor) {
    m_nCursor = nCursor;
    cPlayerInput& input = GameInput().Player(0);
    INPUTWORD word = input.m_Word;
    input.ButtonEdge(word, kMenuButtons);  // a held button takes the latch
}

cStageMenu::eKey cStageMenu::Read(int nEntries) {
    cPlayerInput& input = GameInput().Player(0);
    INPUTWORD word = input.m_Word;
    input.RepeatDirections(word);
    input.ButtonEdge(word, kMenuButtons);
    const int step = (word.dirBits & kDirUp) ? -1 : (word.dirBits & kDirDown) ? 1 : 0;
    if (step != 0 && nEntries > 0) {
        // Adding nEntries before the modulo keeps the result positive: moving up from cursor 0
        // with 3 entries gives (0 - 1 + 3) % 3 = 2.
        m_nCursor = (m_nCursor + step + nEntries) % nEntries;
        StageServices().PlaySystemSound(SE_CURSOR);
    }
    // Keeps the cursor in range when the entry count differs from before; with no entries it stays
    // at 0.
    m_nCursor = std::clamp(m_nCursor, 0, std::max(0, nEntries - 1));
    // Button 1 is tested before button 2, so a frame that reports both decides.
    if (word.buttons & ButtonBit(1)) return DECIDE;
    if (word.buttons & ButtonBit(2)) return CANCEL;
    return NONE;
}

void cStageMenu::Draw(DDSURFACEDATA* dst, int nFirstMessage, int nEntries, int nTop) const {
    int widest = 0;
    // The cursor column is placed 24 dots left of the widest entry, so it is the same for every
    // row.
    for (int i = 0; i < nEntries; ++i) widest = std::max(widest, TextWidth(SystemMessage(nFirstMessage + i)));
    for (int i = 0; i < nEntries; ++i) DrawCentredMessage(dst, nFirstMessage + i, nTop + kRowStep * i);
    DDBlt(dst, 320 - widest / 2 - 24, nTop + kRowStep * m_nCursor, 16, 16, &SystemSurface(kSurfaceAccessory), kCursorX,
          kCursorY, BLT_TRANSPARENT);
}

const std::string& SystemMessage(int nMessage) {
    // The static empty string lets the function return a reference that stays valid for unknown
    // message numbers.
    static const std::string none;
    const auto& messages = SystemData().m_aszMessage;
    return messages.InRange(nMessage) ? messages.Items()[size_t(nMessage)] : none;
}

void DrawCentredMessage(DDSURFACEDATA* dst, int nMessage, int y) {
    const std::string& text = SystemMessage(nMessage);
    SystemFont(kMenuFont).DrawText(dst, 320 - TextWidth(text) / 2, y, text);
}
