/*
 * Proposes a free replay file name: the stage's name with the replay extension in the replay
 * folder, made unique with the first numbered variant that does not yet exist.
 */
#include "input/ReplaySaveName.h"

#include "core/PathOps.h"
#include "data/ProjectPaths.h"
#include "data/Record.h"
#include "platform/FileSystem.h"

std::string ReplayExtension() { return paths::kReplayMarker + std::to_string(CURRENT_FORMAT_VERSION); }

bool ChooseReplaySaveName(std::string& out, std::string_view stagePath) {
    // An empty path proposes nothing and leaves out untouched.
    if (stagePath.empty()) return false;
    const std::string stageName = StripDirectory(stagePath);
    std::string renamed;
    // A stage name without an extension still gets one.
    if (!ReplaceExtension(renamed, stageName, ReplayExtension())) renamed = stageName + "." + ReplayExtension();
    const std::string base = paths::kReplayFolder + renamed;
    std::string candidate;
    // i is the outer loop and j the inner one, giving 00, 01 ... 08, 10 ... 88: 81 candidates in
    // order.
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            InsertVariantSuffix(candidate, base, i, j);
            if (!FileExists(candidate)) {
                out = StripDirectory(candidate);
                return true;
            }
        }
    }
    out = StripDirectory(candidate);  // every variant exists: the last one, 88
    return true;
}
