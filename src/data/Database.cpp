/*
 * Loads the ten database record files into a cDatabase and keeps one process-wide instance of it.
 * LoadDatabasesInto fills the lists in ForEachFile order and fixes entry 0 only when every file
 * loaded. LoadDatabases fills a local database and moves it into the holder only on success.
 */
#include "data/Database.h"

#include "core/Report.h"
#include "core/ShiftJis.h"
#include "data/ProjectPaths.h"

const char* const kDatabaseFiles[kDatabaseFileCount] = {
    paths::kDbAnimeSet, paths::kDbAnime,       paths::kDbBmpCharaExc, paths::kDbSwordType, paths::kDbEffect,
    paths::kDbCharaEffect, paths::kDbScrEffect, paths::kDbPicture,    paths::kDbSound,     paths::kDbBgm,
};

// resize(1) gives an empty list one default entry, so index 0 exists before its kind is set to 0.
void cDatabase::ResetNoneEntries() {
    if (m_aCharaEffect.empty()) m_aCharaEffect.resize(1);
    if (m_aScrEffect.empty()) m_aScrEffect.resize(1);
    m_aCharaEffect[0].m_nKind = 0;
    m_aScrEffect[0].m_nKind = 0;
}

namespace {

// Written at start-up before the game thread runs, read-only afterwards.
cDatabase& Holder() {
    static cDatabase holder;
    return holder;
}

}  // namespace

bool LoadDatabasesInto(cDatabase& database, const std::string& folderPrefix, const cReadOptions& options) {
    bool ok = true;
    database.ForEachFile([&](const char* path, auto& list) {
        // ForEachFile still calls the lambda for each file after the first failure, but those
        // files are skipped. Lists already filled stay in the caller's database.
        if (!ok) return;
        // The file paths are "data\database\X.dat"; another root swaps "data".
        std::string file = folderPrefix + (path + std::string_view(paths::kDataFolder).size());
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(file, bytes)) {
            ok = false;
        } else if (!ParseRecordListFile(list, bytes, options, &error)) {
            ReportDamagedFile(file, error);
            ok = false;
        }
        // A file that cannot be read shows only this message; a parse failure shows the damage
        // report first.
        if (!ok) ReportError("%s のロードに失敗！", SjisForDisplay(file).c_str());
    });
    if (ok) database.ResetNoneEntries();
    return ok;
}

bool LoadDatabases(const cReadOptions& options) {
    cDatabase database;
    if (!LoadDatabasesInto(database, paths::kDataFolder, options)) return false;
    SetDatabase(std::move(database));
    return true;
}

const cDatabase& Database() { return Holder(); }

void SetDatabase(cDatabase database) { Holder() = std::move(database); }
