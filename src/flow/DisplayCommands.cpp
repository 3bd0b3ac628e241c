/*
 * Carries out the display commands by turning their parameters into calls on the stage's message,
 * effect, screen and background state. The wait and a stopping effect halt the game through
 * StopGame for a number of frames converted from tenths of a second. Each executor defined here
 * returns 0.
 */
#include "flow/DisplayCommands.h"

#include <algorithm>

#include "data/AnimeTables.h"
#include "data/Database.h"
#include "flow/CommandTable.h"
#include "flow/ObjectPlacement.h"
#include "flow/StatusOperands.h"
#include "stage/StageWorld.h"

namespace {

enum eBackgroundChange : int { BACKGROUND_SHOW = 0, BACKGROUND_HIDE = 1, BACKGROUND_TOGGLE = 2 };


}  // namespace

int ExecGameWait(sCommandCall& call) {
    cStageWorld& world = call.world;
    const int32_t frames = FramesOfTenths(CommandParam(call, 0));
    // An invisible entry of the message list stands for the wait.
    sMessageValues values;
    values.nKind = MESSAGE_WAIT;
    values.nDuration = SHOW_FOR_TIME;
    values.nFrames = frames;
    values.bStopper = true;
    // The entry's address is kept for RemoveMessage, so the entry must stay in place while the
    // game is stopped. It is removed once StopGame returns.
    const cStageMessage* entry = &AddMessage(world, values);
    StopGame(world, {WAIT_GAME, 0, false, frames});
    RemoveMessage(world, entry);
    return 0;
}

int ExecEffect(sCommandCall& call) {
    cStageWorld& world = call.world;
    if (GameClosing(world)) return 0;
    const int entry = CommandParam(call, 0);
    // Entry 0 clears every running effect; an entry outside the database does nothing.
    if (entry == 0) {
        world.m_lstEffect.clear();
        return 0;
    }
    const auto& effects = Database().m_aEffect;
    if (!effects.InRange(entry)) return 0;
    const cDbEffect& effect = effects.Items()[size_t(entry)];
    // Parameter 6 scales both frame sides as a percentage, and the parameters from 1 on give the
    // placement.
    const int w = PercentSize(effect.m_nFrameW, CommandParam(call, 6)), h = PercentSize(effect.m_nFrameH, CommandParam(call, 6));
    double x = 0, y = 0;
    PlaceObject(world, call.owner, w, h, ObjectPlaceParams(call, 1), x, y);
    const bool stop = CommandParam(call, 7) != 0;
    const size_t before = world.m_lstEffect.size();
    StartEffect(world, entry, x, y, w, h, stop);
    // Only a stopping effect that StartEffect actually added halts the game, for the sum of its
    // parts' times. Parts of 5 and 15 tenths stop it for FramesOfTenths(20).
    if (!stop || world.m_lstEffect.size() == before) return 0;
    int64_t tenths = 0;
    for (const cDbEffectPart& part : effect.m_aPart) tenths += part.m_nTime;
    StopGame(world, {WAIT_EFFECT, 0, false, FramesOfTenths(tenths)});
    return 0;
}

int ExecCharaEffect(sCommandCall& call) {
    StartCharaEffect(call.owner.m_Effect, CommandParam(call, 0), CommandParam(call, 1), CommandParam(call, 2) != 0);
    return 0;
}

int ExecScrEffect(sCommandCall& call) {
    // The drawing turns the virtual back buffer off once no effect runs.
    StartScreenEffect(call.world.m_ScrEffect, CommandParam(call, 0), CommandParam(call, 1), CommandParam(call, 2) != 0);
    return 0;
}

int ExecScreenColor(sCommandCall& call) {
    SetScreenColor(call.world, CommandParam(call, 0), CommandParam(call, 1), CommandParam(call, 2), CommandParam(call, 3), CommandParam(call, 4) != 0,
                   CommandParam(call, 5), CommandParam(call, 6) != 0, CommandParam(call, 7));
    return 0;
}

int ExecBackground(sCommandCall& call) {
    auto& layers = call.world.m_Stage.m_Backgrounds;
    const int layer = CommandParam(call, 0);
    // Layer numbers count from 1, so layer 2 is m_Backgrounds[1]; 0 or a number past the last
    // layer is ignored.
    if (layer < 1 || size_t(layer) > layers.size()) return 0;
    int32_t& shown = layers[layer - 1].m_bShow;
    switch (CommandParam(call, 1)) {
    case BACKGROUND_SHOW:
        shown = 1;
        break;
    case BACKGROUND_HIDE:
        shown = 0;
        break;
    case BACKGROUND_TOGGLE:
        shown = shown ? 0 : 1;
        break;
    // An unknown change mode leaves the layer as it is.
    default:
        break;
    }
    return 0;
}
