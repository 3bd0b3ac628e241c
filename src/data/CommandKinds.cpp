/*
 * Maps a (list, kind) pair to the character numbering, and gives the parameter count of each kind
 * from a table indexed by that numbering.
 */
#include "data/CommandKinds.h"

namespace {

constexpr size_t kCharaParamCounts[kCharaCommandCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 3, 9, 1,
    17, 0, 10, 18, 3, 2, 3, 1, 1, 8, 3, 3, 14, 8, 2, 1, 2, 0,
};

}  // namespace

eCharaCommand CommandKindOf(int nList, int nKind) {
    if (nList == kCharaCommandList)
        return nKind >= 0 && nKind < kCharaCommandCount ? static_cast<eCharaCommand>(nKind) : kCmdUnknown;
    if (nList != kItemCommandList) return kCmdUnknown;
    if (nKind == 0) return kCmdNone;
    if (nKind == 1) return kCmdFlowChange;
    // Item kind 2 becomes 17 (stage clear). Any item kind whose sum reaches 37 is unknown.
    int chara = nKind + kItemKindOffset;
    return nKind > 1 && chara < kCharaCommandCount ? static_cast<eCharaCommand>(chara) : kCmdUnknown;
}

size_t CommandParamCount(eCharaCommand kind) {
    // Flow change (100) lies past the table, so its count is given directly.
    if (kind == kCmdFlowChange) return 2;
    if (kind < 0 || kind >= kCharaCommandCount) return 0;
    return kCharaParamCounts[kind];
}
