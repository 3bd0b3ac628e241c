#pragma once
// The ten databases of a project, loaded once at start-up and read-only
// afterwards. Lists are indexed by the numbers stages and flows store.
#include <string>

#include "data/DatabaseRecords.h"
#include "data/RecordFile.h"

class cDatabase {
public:
    cVector<cDbAnimeSet> m_aAnimeSet;
    cVector<cDbAnime> m_aAnime;
    cVector<cDbCharaImage> m_aCharaImage;  // Bmp_CharaExc.dat
    cVector<cDbSwordType> m_aSwordType;
    cVector<cDbEffect> m_aEffect;
    cVector<cDbCharaEffect> m_aCharaEffect;
    cVector<cDbScrEffect> m_aScrEffect;
    cVector<cDbPicture> m_aPicture;
    cVector<cDbSound> m_aSound;
    cVector<cDbBgm> m_aBgm;

    // Calls fn(path, list) for each file in load order.
    template <class Fn>
    void ForEachFile(Fn&& fn);

    // Entry 0 never has an effect, even where the file says so (and a file
    // with no entries gets its "none" entry).
    void ResetNoneEntries();
};

// The database file paths in load order.
inline constexpr int kDatabaseFileCount = 10;
extern const char* const kDatabaseFiles[kDatabaseFileCount];

template <class Fn>
void cDatabase::ForEachFile(Fn&& fn) {
    fn(kDatabaseFiles[0], m_aAnimeSet);
    fn(kDatabaseFiles[1], m_aAnime);
    fn(kDatabaseFiles[2], m_aCharaImage);
    fn(kDatabaseFiles[3], m_aSwordType);
    fn(kDatabaseFiles[4], m_aEffect);
    fn(kDatabaseFiles[5], m_aCharaEffect);
    fn(kDatabaseFiles[6], m_aScrEffect);
    fn(kDatabaseFiles[7], m_aPicture);
    fn(kDatabaseFiles[8], m_aSound);
    fn(kDatabaseFiles[9], m_aBgm);
}

// Loads the ten files from "data\database\" into the process-wide holder.
// A file that is missing or damaged shows "%s のロードに失敗！" with its
// path and fails; the holder then stays as it was.
bool LoadDatabases(const cReadOptions& options = {});
// The same from another folder ("data\database\" and "default\database\"
// are the two the program knows); used by the data tool's check.
bool LoadDatabasesInto(cDatabase& database, const std::string& folderPrefix, const cReadOptions& options = {});

// The process-wide databases (empty until LoadDatabases succeeded).
const cDatabase& Database();
// Replaces them (start-up and tests).
void SetDatabase(cDatabase database);
