/*
 * Wraps each start-up data step around the shared loaders, turning their results into report
 * messages and a continue-or-stop answer. The databases must come before the System data, whose
 * load reads the Bgm count from them.
 */
#include "data/StartupLoad.h"

#include "core/Report.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "data/ProjectPaths.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "data/UserFiles.h"

bool LoadStartupDatabases() {
    if (!LoadDatabases()) {
        ReportError("データベースの読み込みに失敗…");
        return false;
    }
    SetAnimeTables(BuildAnimeTables(Database()));
    return true;
}

bool LoadStartupSystemData() {
    if (LoadSystemData(paths::kSystemData) == eLoadResult::Loaded) return true;
    ReportError("%s の読み込みに失敗…", paths::kSystemData);
    return false;
}

void LoadStartupSystemIni(std::string_view path) {
    if (!SystemIni().Load(path, SystemData().m_aIniEntry)) ReportError("System.ini の読み込みに失敗しました！");
}

void ChooseDrawingBackEnd() {
    INISETTINGS& ini = SystemIni().m_Ini;
    // Values 0 and 1 are fixed choices from System.ini, and only higher ones are resolved from the
    // boot file. That file's load result is not checked, so a missing file leaves boot as
    // constructed.
    if (ini.Direct3D <= 1) return;
    cBootChoice boot;
    LoadRecordFileWhole(boot, paths::kBoot);
    ApplyBootChoice(ini, boot);
}

void LoadStartupUserFiles() {
    LoadKeyConfig(UserKeyConfig(), paths::kKeyConfig);
    LoadRecordFileWhole(UserOption(), paths::kOption);
    // Clamping runs whether or not the option file was read.
    UserOption().ClampValues();
}

bool LoadWindowPlace(cWindowPlace& place, int nDesktopW, int nDesktopH, int nWindowW, int nWindowH) {
    if (LoadRecordFileWhole(place, paths::kWindow) != eLoadResult::Loaded) return false;
    // Only a place that actually loaded is moved inside the desktop.
    place.KeepOnDesktop(nDesktopW, nDesktopH, nWindowW, nWindowH);
    return true;
}

bool SaveWindowPlace(cWindowPlace& place) { return SaveRecordFile(place, paths::kWindow); }
