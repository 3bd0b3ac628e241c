#pragma once
// The small menus of a stage's end screens: the pause menu (quit, continue,
// and retry when offered) and the retry menu after a lost life. Entries are
// system messages in a column centred on x 320, chosen with up and down
// and button 1 (button 2 cancels), marked by a 16 x 16 cursor.
#include <string>

#include "data/Progress.h"
#include "data/SystemData.h"

struct DDSURFACEDATA;

enum ePauseEntry : int { PAUSE_QUIT = 0, PAUSE_CONTINUE = 1, PAUSE_RETRY = 2 };
enum eRetryEntry : int { RETRY_AGAIN = 0, RETRY_GIVE_UP = 1 };

inline constexpr int kPauseFirstMessage = 19;
inline constexpr int kRetryFirstMessage = 22;

// How many pause entries are offered: 3 with retry, else 2. Retry is
// offered in free play, and in story and challenge play when the project
// allows it there and the stage has been cleared before; never in a replay.
int PauseEntryCount(int nPlayMode, bool bReplay, const cProgress& progress, const cSystemData& system);

class cStageMenu {
public:
    enum eKey { NONE, DECIDE, CANCEL };

    // Opens with the cursor on nCursor. A button still held from before
    // counts only after it has been let go.
    void Open(int nCursor);
    // The frame's menu keys: up and down move the cursor (wrapping, with the
    // cursor sound); the press of button 1 decides, of button 2 cancels.
    eKey Read(int nEntries);
    int Cursor() const { return m_nCursor; }
    // Entries nFirstMessage.. from the system messages, from y = nTop.
    void Draw(DDSURFACEDATA* lpDst, int nFirstMessage, int nEntries, int nTop) const;

private:
    int m_nCursor = 0;
};

// A system message by number; empty when the project has none of that number.
const std::string& SystemMessage(int nMessage);
// A system message centred on x 320 in the normal font.
void DrawCentredMessage(DDSURFACEDATA* lpDst, int nMessage, int y);
