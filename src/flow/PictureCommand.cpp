// "ピクチャーの表示": a picture of the Picture database shown over the
// stage, found again by its ID to be replaced or removed.
#include <algorithm>

#include "core/AppServices.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "flow/CommandTable.h"
#include "flow/DisplayCommands.h"
#include "flow/ObjectPlacement.h"
#include "stage/StageWorld.h"

namespace {

// P_PLACE starts five consecutive parameters (1..5) read by ObjectPlaceParams.
enum ePictureParam : int {
    P_ENTRY = 0, P_PLACE = 1, P_LAYER = 6, P_SCALE = 7, P_DURATION = 8, P_TIME = 9, P_STOP = 10, P_LOCK = 11,
    P_HAS_ID = 12, P_ID = 13,
};
constexpr int kUntilKey = 0, kUntilStageEnd = 1;

}  // namespace

int ExecPicture(sCommandCall& call) {
    cStageWorld& world = call.world;
    if (GameClosing(world)) return 0;
    auto p = [&call](int n) { return CommandParam(call, n); };
    const int entry = p(P_ENTRY);
    const bool hasId = p(P_HAS_ID) != 0;
    tPictureList& list = world.m_lstPicture;
    // Entry 0 without an ID clears every picture.
    if (entry == 0 && !hasId) {
        list.clear();
        return 0;
    }
    size_t at = list.size();
    if (hasId) {
        // The first picture with an ID and the same ID number is removed. Its index is kept, so a
        // replacement is inserted at the same place in the list.
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const auto& picture) { return picture->m_bId && picture->m_nId == p(P_ID); });
        if (found != list.end()) {
            at = size_t(found - list.begin());
            list.erase(found);
        }
        // Entry 0 with an ID only removes.
        if (entry == 0) return 0;
    }
    const auto& pictures = Database().m_aPicture;
    // An entry out of range does nothing more, though a picture with the same ID has already been
    // removed.
    if (!pictures.InRange(entry)) return 0;
    auto picture = std::make_unique<cShownPicture>();
    // A failed load asks the application to close and adds nothing.
    if (!picture->LoadImage(pictures.Items()[size_t(entry)].m_szFile)) {
        AppServices().PostCloseRequest();
        return 0;
    }
    picture->m_nEntry = entry;
    picture->m_nWidth = PercentSize(picture->ImageWidth(), p(P_SCALE));
    picture->m_nHeight = PercentSize(picture->ImageHeight(), p(P_SCALE));
    // m_bScaled is true only when the scale is not exactly 100.
    picture->m_bScaled = p(P_SCALE) != 100;
    PlaceObject(world, call.owner, picture->m_nWidth, picture->m_nHeight, ObjectPlaceParams(call, P_PLACE),
                picture->m_dX, picture->m_dY);
    picture->m_nLayer = p(P_LAYER);
    picture->m_nDuration = p(P_DURATION);
    picture->m_nFrames = FramesOfTenths(p(P_TIME));
    // Shown until the stage ends, it has nothing to wait for.
    picture->m_bStop = p(P_STOP) != 0 && picture->m_nDuration != kUntilStageEnd;
    picture->m_bScreenLock = p(P_LOCK) != 0;
    picture->m_bId = hasId;
    picture->m_nId = p(P_ID);
    // The picture is inserted at the remembered index, or at the end when none was found.
    const cShownPicture* shown = list.insert(list.begin() + long(at), std::move(picture))->get();
    if (!shown->m_bStop) return 0;
    // Duration kUntilKey waits for a key; any other stopping duration waits for m_nFrames.
    if (shown->m_nDuration == kUntilKey)
        StopGame(world, {WAIT_PICTURE, 0, true, 0});
    else
        StopGame(world, {WAIT_PICTURE, 0, false, shown->m_nFrames});
    // Once StopGame returns, the stopping picture is removed. It is found by its pointer, not by
    // the insert index.
    std::erase_if(list, [shown](const auto& picture) { return picture.get() == shown; });
    return 0;
}
