#pragma once
// What a character holds of each of its flows while a stage runs: where the
// flow stands, its per-frame marks, and one run record per command with the
// command's duration and the working values its executor keeps. The
// records describe; the scheduler (FlowScheduler.h) moves them.
#include <cstdint>
#include <utility>
#include <vector>

#include "data/FlowRecords.h"

inline constexpr int kFlowGroups = 27;  // exclusion groups 1..26; 0 is none

// What starts a flow (a flow's trigger byte).
enum eFlowTrigger : int {
    TRIGGER_ALWAYS = 0,            // "常時": tried every sub-step
    TRIGGER_DAMAGED = 1,           // "ダメージを受けた時"
    TRIGGER_IMPACTED = 2,          // "衝撃を受けた時"
    TRIGGER_DIED = 3,              // "死亡した時": runs also while its owner is dead
    TRIGGER_CHARA_HIT = 4,         // "キャラに当たった時"
    TRIGGER_BLOCK_CHARA_HIT = 5,   // "ブロックキャラに当たった時"
    TRIGGER_ON_BLOCK_CHARA = 6,    // "ブロックキャラに乗っている時"
    TRIGGER_SHOT_HIT = 7,          // "ショットに当たった時"
    TRIGGER_ITEM_HIT = 8,          // "アイテムに当たった時"
    TRIGGER_BLOCK = 9,             // "ブロックに当たった時"
    TRIGGER_LEFT_RIGHT = 10,       // "自分の左右にブロックが当たった時"
    TRIGGER_LEFT = 11,             // "自分の左にブロックが当たった時"
    TRIGGER_RIGHT = 12,            // "自分の右にブロックが当たった時"
    TRIGGER_UP_DOWN = 13,          // "自分の上下にブロックが当たった時"
    TRIGGER_UP = 14,               // "自分の上にブロックが当たった時"
    TRIGGER_DOWN = 15,             // "自分の下にブロックが当たった時"
    TRIGGER_RIDDEN_BY_HERO = 16,   // "主人公に乗られている時"
    TRIGGER_RIDDEN_BY_CHARA = 17,  // "キャラに乗られている時"
    TRIGGER_BEFORE_START = 18,     // "ステージ開始前": runs at once at set-up
    TRIGGER_NONE = 19,             // "なし（フローの操作コマンドで実行）": never raised
};

// An animation a flow plays ahead of one of its commands, so that it ends
// as the command starts: when (in frames of the flow's run) it starts,
// which animation, how many of its frames are already over, how many are
// left, the command's own time (6 x its tenths) and whether the
// animation's held frame lasts through the command.
struct sLeadIn {
    int32_t nStart = 0;
    int32_t nAnime = 0;
    int32_t nSkip = 0;
    int32_t nLength = 0;
    int32_t nCommandTime = 0;
    int32_t nTail = 1;
};

class cCommandRun {
public:
    // The command in its owner's own copy of the flows (a jump writes its
    // rise time back into it).
    cEdCommand* m_pDef = nullptr;
    bool m_bDone = false;
    int32_t m_nFrames = 0;     // its duration in sub-steps, fixed when the flow was made
    int32_t m_nRemaining = 0;  // sub-steps left; 0: not started
    double m_dSpeed = 0;       // movement commands: dots per sub-step
    double m_dSpeed2 = 0;

    // Working values of the executors; set up on their first execution.
    bool m_bStarted = false;
    int m_nCount = 0;  // executions since the command (re)started
    double m_dAngle = 0;
    double m_dTargetX = 0, m_dTargetY = 0;
    double m_dVX = 0, m_dVY = 0;
    int m_nTurn = 0;
    bool m_bStands = false;     // it found no direction: it moves nothing
    int m_nFacing = 0;          // the owner's facing when it last moved
    bool m_bCountsArrival = false;
    double m_dArrival = 0;      // sub-steps left to the point it goes to
    int m_nSense = 0;           // "円移動": 0 clockwise, 1 counter-clockwise
    double m_dRadius = 0;
    double m_dAccum1 = 0, m_dAccum2 = 0;
    int m_nPeriod = 0;          // "誘導移動": sub-steps between re-aims
    std::vector<std::pair<double, double>> m_lstAim;
    int m_nRiseTime = 0;        // "ジャンプ": sub-steps of the rise

    // Back to "not started": the duration starts over and the executor
    // sets itself up again.
    void Restart() {
        m_nRemaining = m_nFrames;
        m_nCount = 0;
        m_bStarted = false;
    }
};

class cFlowRun {
public:
    int m_nIndex = 0;   // its position in the owner's flows
    int m_nSerial = 0;  // unique within the owner; tags the animations it starts
    const cEdFlow* m_pDef = nullptr;
    std::vector<const cEdKeyCondition*> m_apKeyCond;
    bool m_bKeyWasTrue = false;
    std::vector<cCommandRun> m_aCommand;
    bool m_bCondLatched = false;
    std::vector<sLeadIn> m_lstLeadIn;

    bool m_bRunning = false;
    bool m_bPaused = false;
    bool m_bStopped = false;  // for good
    bool m_bDeleteMark = false;
    int m_nCurrent = 0;    // the command it stands at
    int32_t m_nFrames = 0;  // sub-steps run since it started
    int m_nInputDir = 0;   // the player's direction when it started (0..9)
    bool m_bTriggered = false;  // its trigger was tried this frame
    bool m_bStarted = false;    // it started this frame
    bool m_bMsgHold = false;    // a plain message command has finished
    bool m_bAbortFrame = false; // a command changed this flow: no more commands this frame
    // It is running its commands inside StartFlow (a before-start flow):
    // a nested start of it only resets it.
    bool m_bRunningNow = false;

    int Trigger() const { return m_pDef ? m_pDef->m_nTrigger : 0; }
    int Group() const { return m_pDef && m_pDef->m_nGroup < kFlowGroups ? m_pDef->m_nGroup : 0; }
    int Id() const { return m_pDef ? m_pDef->m_nId : 0; }
};
