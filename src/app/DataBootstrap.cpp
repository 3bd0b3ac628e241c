#include "app/DataBootstrap.h"

#include "core/AppServices.h"
#include "data/ProjectPaths.h"
#include "platform/FileSystem.h"

namespace {
constexpr const char* kAskText = "データが存在しません！デフォルトデータを作成しますか？\n";
constexpr const char* kAskCaption = "デフォルトデータ作成の確認";
}  // namespace

bool BootstrapDataFolder() {
    if (DirectoryExists(paths::kDataFolder)) return true;
    if (!DirectoryExists(paths::kDefaultFolder)) return false;
    if (!AppServices().AskYesNo(kAskText, kAskCaption, /*defaultYes=*/true)) return false;
    // The copy is made beside "data" and renamed into place, so an interrupted
    // or failed copy never leaves a half project behind.
    return CopyTreeAtomic(paths::kDefaultFolder, paths::kDataFolder);
}
