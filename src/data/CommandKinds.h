#pragma once
// The command kinds of the two command lists. Item kinds from 2 on are the
// character kinds 15 higher, so rules are written once against the
// character numbering.
#include <cstddef>

enum eCommandList : int { kCharaCommandList = 0, kItemCommandList = 1 };

enum eCharaCommand : int {
    kCmdNone = 0,
    kCmdWait = 1,
    kCmdStraightMove = 2,
    kCmdGroundTurnMove = 3,
    kCmdCircleMove = 4,
    kCmdChargeMove = 5,
    kCmdHomingMove = 6,
    kCmdAvoidMove = 7,
    kCmdStopMove = 8,
    kCmdTurn = 9,
    kCmdJump = 10,
    kCmdShot = 11,
    kCmdSword = 12,
    kCmdSummonBlock = 13,
    kCmdSummonChara = 14,
    kCmdSummonItem = 15,
    kCmdFlowControl = 16,
    kCmdStageClear = 17,
    kCmdGameWait = 18,
    kCmdMessage = 19,
    kCmdWarp = 20,
    kCmdSetTarget = 21,
    kCmdStatus = 22,
    kCmdStatus2 = 23,
    kCmdGetItem = 24,
    kCmdGraphic = 25,
    kCmdAnimeSet = 26,
    kCmdAnime = 27,
    kCmdEffect = 28,
    kCmdCharaEffect = 29,
    kCmdScrEffect = 30,
    kCmdPicture = 31,
    kCmdScreenColor = 32,
    kCmdBackground = 33,
    kCmdSound = 34,
    kCmdBgm = 35,
    kCmdCode = 36,
    kCharaCommandCount = 37,
    // Only in the item list (item kind 1).
    kCmdFlowChange = 100,
    // A stored kind outside either list.
    kCmdUnknown = -1,
};

inline constexpr int kItemKindOffset = 15;

// The character-numbered kind of (list, kind).
eCharaCommand CommandKindOf(int nList, int nKind);

// The number of s32 parameters a kind carries in the current format; 0 for
// kinds outside the lists.
size_t CommandParamCount(eCharaCommand kind);
