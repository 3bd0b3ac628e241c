/*
 * Turns a stage world into two per-frame records: a 64-bit hash of the simulation state and a JSON
 * line of what is visible. The hash walks the world in a fixed order through small Hash helpers
 * that all feed one cFnv64, writing a count ahead of each variable-length list. The JSON is built
 * by Append helpers into one string. The two log files are module-level handles: OpenStageLogs
 * opens them (closing any earlier pair first), WriteStageLogs appends to whichever is open, and
 * CloseStageLogs ends both.
 */
#include "stage/StageLogs.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "input/InputState.h"
#include "stage/StageWorld.h"

namespace {

class cFnv64 {
public:
    // The FNV-1a step: each byte is xored in, then the hash is multiplied by the 64-bit FNV prime.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_nHash ^= p[i];
            m_nHash *= 0x100000001b3ull;
        }
    }
    // Bytes go low first whatever the host's byte order, so the same state hashes alike on every
    // machine.
    void U32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Bytes(b, 4);
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void U64(uint64_t v) {
        U32(uint32_t(v));
        U32(uint32_t(v >> 32));
    }
    // Hashed by bit pattern, so 0.0 and -0.0 differ and a change in the last bit of a real shows.
    void Real(double v) { U64(std::bit_cast<uint64_t>(v)); }
    uint64_t Value() const { return m_nHash; }

private:
    uint64_t m_nHash = 0xcbf29ce484222325ull;
};

void HashObject(cFnv64& h, const cStageObject& o) {
    h.I32(o.m_nId);
    for (double v : {o.m_dX, o.m_dY, o.m_dVX, o.m_dVY}) h.Real(v);
    h.I32(o.m_nLifetime);
    // The flags are packed into one word, bit 0 first, so each keeps its own bit.
    h.U32(uint32_t(o.m_bActive) | uint32_t(o.m_bOnScreen) << 1 | uint32_t(o.m_bCondMet) << 2);
}

void HashGauge(cFnv64& h, const sGauge& gauge) {
    h.I32(gauge.nFrames);
    h.I32(gauge.nBar);
    h.Real(gauge.dChange);
    h.Real(gauge.dShrink);
}

// A screen or character effect as it advances (a death effect's end
// removes its character).
void HashEffectState(cFnv64& h, const EFFECTSTATE& s) {
    for (int v : {int(s.nId), s.nPlayMode, int(s.bLoop) | int(s.bReversed) << 1, s.nCount, s.nA, s.nB, s.nFrames})
        h.I32(v);
    h.Real(s.dValue);
    h.Real(s.dOffset);
}

// Where each flow stands and the groups it holds: a replay that drifts in
// its flows shows in the frame it happens, not only when something moves.
void HashFlows(cFnv64& h, const cChara& c) {
    // The count goes in before the flows, so a flow added or dropped changes the hash even when
    // the values that follow happen to line up.
    h.U32(uint32_t(c.m_aFlowRun.size()));
    for (const cFlowRun& f : c.m_aFlowRun) {
        h.U32(uint32_t(f.m_bRunning) | uint32_t(f.m_bPaused) << 1 | uint32_t(f.m_bStopped) << 2 |
              uint32_t(f.m_bKeyWasTrue) << 3 | uint32_t(f.m_bCondLatched) << 4 | uint32_t(f.m_bMsgHold) << 5);
        h.I32(f.m_nCurrent);
        h.I32(f.m_nFrames);
        for (const cCommandRun& command : f.m_aCommand) {
            // A finished command hashes as -1 whatever its remaining count holds, so only live
            // counts matter.
            h.I32(command.m_bDone ? -1 : command.m_nRemaining);
            h.I32(command.m_nCount);
            for (double v : {command.m_dVX, command.m_dVY, command.m_dArrival, command.m_dAccum1, command.m_dAccum2})
                h.Real(v);
            h.I32(command.m_nTurn);
        }
    }
    for (uint8_t busy : c.m_abGroupBusy) h.U32(busy);
}

void HashChara(cFnv64& h, const cChara& c) {
    HashObject(h, c);
    for (int v : {c.m_nGroup, c.m_nHP, c.m_nSP, c.m_nDir, c.m_nInvTimer, c.m_nFlyGrace, c.m_nWidth, c.m_nHeight,
                  c.m_nInvincible, c.m_nCreator, c.m_nTarget})
        h.I32(v);
    h.U32(uint32_t(c.m_bDead) | uint32_t(c.m_bFlying) << 1 | uint32_t(c.m_bMarkedForRemoval) << 2 |
          uint32_t(c.m_bKnockedBack) << 3 | uint32_t(c.m_bDeathPlayed) << 4);
    for (double v : {c.m_dInertiaX, c.m_dInertiaY, c.m_dImpulseX, c.m_dImpulseY}) h.Real(v);
    for (bool b : c.m_abBlocked) h.U32(b);
    // As with the flows, the list's length precedes its pairs.
    h.U32(uint32_t(c.m_lstHitBy.size()));
    for (const auto& [attacker, left] : c.m_lstHitBy) {
        h.I32(attacker);
        h.I32(left);
    }
    HashGauge(h, c.m_HpGauge);
    HashGauge(h, c.m_SpGauge);
    HashEffectState(h, c.m_Effect);
    for (int32_t v : c.m_anVar) h.I32(v);
    h.U32(uint32_t(c.m_bInRange) | uint32_t(c.m_bPresent) << 1 | uint32_t(c.m_bWasPresent) << 2 |
          uint32_t(c.m_bFixedFacing) << 3 | uint32_t(c.m_bWallBounce) << 4 | uint32_t(c.m_bScreenLock) << 5);
    h.I32(c.m_nBlockSide);
    for (double v : {c.m_dLockX, c.m_dLockY}) h.Real(v);
    h.U32(uint32_t(c.m_anTargetedBy.size()));
    for (int id : c.m_anTargetedBy) h.I32(id);
    HashFlows(h, c);
}

void HashShot(cFnv64& h, const cShot& shot) {
    HashObject(h, shot);
    h.I32(shot.m_nGroup);
    h.I32(shot.m_nOwner);
    for (double v : {shot.m_dInertiaX, shot.m_dInertiaY, shot.m_dAccelX, shot.m_dAccelY}) h.Real(v);
    h.I32(shot.m_nRange);
    h.U32(uint32_t(shot.m_bFlying) | uint32_t(shot.m_Path.bDone) << 1);
    h.I32(shot.m_Path.nCount);
    h.I32(shot.m_Strike.nFrame);
    h.I32(shot.m_Strike.nFrameLeft);
    h.U32(uint32_t(shot.m_anHitChara.size()));
    for (int id : shot.m_anHitChara) h.I32(id);
}

void HashEffect(cFnv64& h, const cRunningEffect& effect) {
    h.I32(effect.nEntry);
    h.Real(effect.dX);
    h.Real(effect.dY);
    for (int v : {effect.nWidth, effect.nHeight, int(effect.bStop), effect.player.AnimationNo(),
                  effect.player.FrameIndex(), effect.nCell})
        h.I32(v);
}

// Reals are printed so that they read back to the same bits; JSON has no
// infinities or NaN, so those print as null.
void AppendReal(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // %.17g prints enough digits for a double to read back exactly: 0.1 prints as
    // 0.10000000000000001; forty bytes hold the longest such text.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    out += text;
}

void AppendObject(std::string& out, const cStageObject& o) {
    // The object is left open: callers add their own fields and the closing brace.
    out += "{\"id\":" + std::to_string(o.m_nId);
    for (auto [name, value] : {std::pair{",\"x\":", o.m_dX}, {",\"y\":", o.m_dY}, {",\"vx\":", o.m_dVX}, {",\"vy\":", o.m_dVY}}) {
        out += name;
        AppendReal(out, value);
    }
}

void AppendChara(std::string& out, const cChara& c) {
    AppendObject(out, c);
    // player is 1 for a character driven by input and 0 for a computer one.
    out += ",\"player\":" + std::to_string(c.m_bComputer ? 0 : 1) + ",\"group\":" + std::to_string(c.m_nGroup) +
           ",\"hp\":" + std::to_string(c.m_nHP) + ",\"sp\":" + std::to_string(c.m_nSP) +
           ",\"dead\":" + (c.m_bDead ? "true" : "false") + "}";
}

FILE* g_pHashLog = nullptr;
FILE* g_pStateLog = nullptr;

bool OpenLog(FILE*& file, const std::string& path, std::string& error) {
    // No path means no log: the handle stays null and this counts as success.
    if (path.empty()) return true;
    file = std::fopen(path.c_str(), "w");
    if (!file) error = "cannot write the log " + path;
    return file != nullptr;
}

}  // namespace

uint64_t StageStateHash(const cStageWorld& w) {
    cFnv64 h;
    h.U32(w.m_Random.State());
    for (int v : {w.m_nStageFrame, w.m_nSubStepCount, w.m_nResult, w.m_nTime, int(w.m_bNoTimeLimit), w.m_nTimeFrames,
                  w.m_nPlayFrames, w.m_nPlayTime, w.m_nNextCharaId, w.m_nNextItemId, w.m_nNextShotId})
        h.I32(v);
    for (const cScrollAxis& axis : w.m_Scroll) {
        h.Real(axis.m_dPos);
        h.U32(axis.m_bAtLimit);
    }
    const cPlayerInput& input = GameInput().Player(0);
    // The direction bits take the low 16 bits of the word and the buttons the bits above them.
    h.U32(input.m_Word.dirBits | uint32_t(input.m_Word.buttons) << 16);
    for (int key = 0; key < kInputHistoryKeys; ++key)
        for (int i = 0; i < kInputHistorySegments; ++i) {
            const INPUTSEGMENT& segment = input.History().Segment(key, i);
            // A pressed segment hashes as its length and a released one as -length - 1, so a
            // released length of 0 gives -1 and never equals any pressed length.
            h.I32(segment.bPressed ? segment.nLength : -segment.nLength - 1);
        }
    // The hero is hashed ahead of the other characters, followed by the ids of the items it has
    // touched.
    if (w.m_pHero) {
        HashChara(h, *w.m_pHero);
        for (int id : w.m_pHero->m_anTouchedItem) h.I32(id);
    }
    w.m_lstChara.ForEach([&](const cChara& c) { HashChara(h, c); });
    w.m_lstItem.ForEach([&](const cItem& item) {
        HashObject(h, item);
        h.U32(item.m_bTaken);
    });
    w.m_lstShot.ForEach([&](const cShot& shot) { HashShot(h, shot); });
    HashEffectState(h, w.m_ScrEffect);
    h.U32(uint32_t(w.m_lstEffect.size()));
    for (const cRunningEffect& effect : w.m_lstEffect) HashEffect(h, effect);
    h.U32(uint32_t(w.m_lstMessage.size()));
    for (const auto& message : w.m_lstMessage) {
        h.I32(message->Values().nKind);
        h.I32(message->Values().nFrames);
        h.Bytes(message->Shown().data(), message->Shown().size());
        h.I32(message->ScreenX());
        h.I32(message->ScreenY());
    }
    h.U32(uint32_t(w.m_lstPicture.size()));
    for (const auto& picture : w.m_lstPicture) {
        h.I32(picture->m_nEntry);
        h.I32(picture->m_nFrames);
        h.I32(picture->m_nScreenX);
        h.I32(picture->m_nScreenY);
    }
    // Only cells changed since set-up are hashed, each with its index, so an unchanged map adds
    // nothing and the same change in another cell gives another hash.
    w.m_Map.ForEachChanged([&](size_t index, const cMapCell& cell) {
        h.U64(index);
        h.I32(cell.m_nHit);
        h.I32(cell.m_nGraphicNo);
        h.U32(cell.m_bCondMet);
    });
    for (int32_t v : w.m_Progress.m_anVar) h.I32(v);
    for (int32_t v : w.m_anStageVar) h.I32(v);
    h.I32(w.m_Progress.m_nScore);
    h.I32(w.m_Progress.m_nTotal);
    h.I32(w.m_Progress.m_nLivesLeft);
    return h.Value();
}

std::string StageStateJson(const cStageWorld& w, int nSceneState) {
    std::string out = "{\"frame\":" + std::to_string(w.m_nStageFrame) + ",\"rng\":" + std::to_string(w.m_Random.State()) +
                      ",\"state\":" + std::to_string(nSceneState) + ",\"time\":" + std::to_string(w.m_nTime) +
                      ",\"score\":" + std::to_string(w.m_Progress.m_nScore) +
                      ",\"lives\":" + std::to_string(w.m_Progress.m_nLivesLeft) +
                      ",\"result\":" + std::to_string(w.m_nResult) + ",\"camera\":[";
    AppendReal(out, w.m_Scroll[0].m_dPos);
    out += ",";
    AppendReal(out, w.m_Scroll[1].m_dPos);
    // The chars array is opened here; each later list call closes the previous array with "]"
    // before opening its own.
    out += "],\"chars\":[";
    bool first = true;
    // One element of the list being written, with its separator.
    auto element = [&](auto append) {
        if (!first) out += ",";
        first = false;
        append();
    };
    auto list = [&](const char* name, const auto& objects) {
        out += std::string("],\"") + name + "\":[";
        first = true;
        objects.ForEach([&](const cStageObject& object) {
            element([&] {
                AppendObject(out, object);
                out += "}";
            });
        });
    };
    if (w.m_pHero) element([&] { AppendChara(out, *w.m_pHero); });
    w.m_lstChara.ForEach([&](const cChara& c) { element([&] { AppendChara(out, c); }); });
    list("items", w.m_lstItem);
    list("shots", w.m_lstShot);
    // Closes the shots array and the outer object.
    out += "]}";
    return out;
}

bool OpenStageLogs(const std::string& hashPath, const std::string& statePath, std::string& error) {
    CloseStageLogs();
    // The && stops at the first failure, so when the hash log cannot be opened the state log is
    // not tried and error names the hash log's path.
    return OpenLog(g_pHashLog, hashPath, error) && OpenLog(g_pStateLog, statePath, error);
}

void CloseStageLogs() {
    // Each handle is set to null after closing, so a later call, or the next OpenStageLogs, finds
    // nothing to close.
    for (FILE** file : {&g_pHashLog, &g_pStateLog}) {
        if (*file) std::fclose(*file);
        *file = nullptr;
    }
}

void WriteStageLogs(const cStageWorld& world, int nSceneState) {
    if (g_pHashLog) {
        // A line is the frame number and the hash as 16 hex digits.
        std::fprintf(g_pHashLog, "%d %016llx\n", world.m_nStageFrame,
                     static_cast<unsigned long long>(StageStateHash(world)));
        // Each line is flushed at once, so the file holds every frame written so far even if the
        // run ends without closing it.
        std::fflush(g_pHashLog);
    }
    if (g_pStateLog) {
        std::fprintf(g_pStateLog, "%s\n", StageStateJson(world, nSceneState).c_str());
        std::fflush(g_pStateLog);
    }
}
