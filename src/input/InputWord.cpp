/*
 * Converts direction bits into a keypad-style code from 1 to 9.
 */
#include "input/InputWord.h"

int DirCode(const INPUTWORD& word) {
    int code = kDirCodeNeutral;
    // Up plus right gives 5 + 1 - 3 = 3, and left plus right plus down gives 5 - 1 + 3 = 7.
    if (word.dirBits & kDirLeft)
        code -= 1;
    else if (word.dirBits & kDirRight)
        code += 1;
    if (word.dirBits & kDirUp)
        code -= 3;
    else if (word.dirBits & kDirDown)
        code += 3;
    return code;
}

void ClearDirections(INPUTWORD& word) { word.dirBits = 0; }

void ClearButtons(INPUTWORD& word) { word.buttons = 0; }
