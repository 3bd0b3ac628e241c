// "メッセージ": a text window of the stage's message list, found again by
// its ID to be updated, replaced or closed, and read with the advance key
// or for a time while the game stands still.
#include <algorithm>

#include "data/AnimeTables.h"
#include "flow/CommandTable.h"
#include "flow/DisplayCommands.h"
#include "flow/FlowRun.h"
#include "flow/VariableText.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kSoundMessageOpens = 11;
constexpr int kKeyLeadIn = 10;

enum eMessageParam : int {
    P_POS = 0, P_X = 1, P_Y = 2, P_OFFX = 3, P_OFFY = 4, P_CLAMP = 5, P_DURATION = 6, P_TIME = 7, P_STOP = 8,
    P_VARIABLE = 9, P_FIXED = 10, P_REFRESH = 11, P_HAS_ID = 12, P_ID = 13, P_WINDOW = 14, P_CLOSE = 15,
    P_PERIOD = 16,
};

// Line ends as the editor stores them (carriage return, line feed) break
// the line once.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

sMessageValues MessageValues(const sCommandCall& call, bool bMsgHold) {
    auto p = [&call](int n) { return CommandParam(call, n); };
    sMessageValues v;
    v.nKind = MESSAGE_TEXT;
    v.szText = WithoutCarriageReturns(call.command.m_szText);
    v.nPos = p(P_POS);
    v.nX = p(P_X);
    v.nY = p(P_Y);
    v.nOffX = p(P_OFFX);
    v.nOffY = p(P_OFFY);
    v.bClamp = p(P_CLAMP) != 0;
    v.nDuration = p(P_DURATION);
    v.nFrames = FramesOfTenths(p(P_TIME));
    v.bVariable = p(P_VARIABLE) != 0;
    v.bFixed = p(P_FIXED) != 0;
    v.bRefresh = p(P_REFRESH) != 0;
    v.bId = p(P_HAS_ID) != 0;
    v.nId = p(P_ID);
    v.bWindow = p(P_WINDOW) != 0;
    v.nRefresh = p(P_PERIOD);
    v.bOpening = v.nDuration == SHOW_UNTIL_KEY && !bMsgHold;
    // A window shown until the stage ends has nothing to wait for: it does
    // not stop the game.
    v.bStopper = p(P_STOP) != 0 && v.nDuration != SHOW_UNTIL_STAGE_END;
    v.nTargetId = call.owner.m_nId;
    return v;
}

}  // namespace

int ExecMessage(sCommandCall& call) {
    cStageWorld& world = call.world;
    if (GameClosing(world)) return 0;
    // A flow's messages continue each other through its hold; those of an
    // item's list through the stage's.
    const bool msgHold = call.pFlow ? call.pFlow->m_bMsgHold : world.m_bItemMsgHold;
    if (!call.pFlow) world.m_bItemMsgHold = true;
    const sMessageValues values = MessageValues(call, msgHold);
    const bool close = CommandParam(call, P_CLOSE) != 0;

    tMessageList& list = world.m_lstMessage;
    size_t at = list.size();
    cStageMessage* window = nullptr;
    auto found = values.bId ? std::find_if(list.begin(), list.end(),
                                           [&](const auto& m) { return m->Values().bId && m->Values().nId == values.nId; })
                            : list.end();
    if (found != list.end()) {
        if (close) {
            list.erase(found);
            return 0;
        }
        int w = 0, h = 0;
        MeasureMessage(values.bVariable ? SubstituteVariables(world, values.szText) : values.szText, w, h);
        if (w == (*found)->Width() && h == (*found)->Height()) {
            window = found->get();
            window->Setup(world, values);
        } else {
            at = size_t(found - list.begin());
            list.erase(found);
        }
    } else if (close) {
        return 0;
    }
    if (!window) {
        auto made = std::make_unique<cStageMessage>();
        made->Setup(world, values);
        made->CreateSurface();
        window = list.insert(list.begin() + long(at), std::move(made))->get();
    }
    if (!values.bStopper) return 0;
    if (values.nDuration == SHOW_UNTIL_KEY) {
        if (!msgHold) StageServices().PlaySystemSound(kSoundMessageOpens);
        StopGame(world, {WAIT_MESSAGE, msgHold ? 0 : kKeyLeadIn, true, 0});
    } else {
        StopGame(world, {WAIT_MESSAGE, 0, false, values.nFrames});
    }
    RemoveMessage(world, window);
    return 0;
}
