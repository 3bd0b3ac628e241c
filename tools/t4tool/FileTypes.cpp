#include "FileTypes.h"

#include <filesystem>
#include <memory>
#include <type_traits>

#include "JsonRecord.h"
#include "core/Report.h"
#include "data/Database.h"
#include "data/KeyConfig.h"
#include "data/Progress.h"
#include "data/ProgressFiles.h"
#include "data/RankingSet.h"
#include "data/RecordFile.h"
#include "data/ReplayFile.h"
#include "data/CommonPalette.h"
#include "data/StageData.h"
#include "data/StageLoad.h"
#include "data/WorldMap.h"
#include "data/SystemData.h"
#include "data/UserRecords.h"
#include "platform/GameWindow.h"

using json = cJson;

namespace {

// The tool keeps carriage returns so that a file is written back as it was.
const cReadOptions kKeepBytes{.bStripCR = false};
const cReadOptions kAsThePlayer{};

int FileVersion(const std::vector<uint8_t>& bytes) {
    cByteReader in(bytes);
    int32_t version = 0;
    in.ReadS32(version);
    return version;
}

// view: "stored" for the file's bytes as they are, "as-loaded" for what the
// player holds after reading them.
json Document(const std::string& type, const std::vector<uint8_t>& bytes, const char* view, json data) {
    return json{{"type", type}, {"version", FileVersion(bytes)}, {"view", view}, {"data", std::move(data)}};
}

// Checks the player makes on the file's bytes before it parses them.
template <class T>
bool BeforeParse(const std::vector<uint8_t>&, const cCheckContext&, std::string&) {
    return true;
}

template <>
bool BeforeParse<cStageData>(const std::vector<uint8_t>& bytes, const cCheckContext& context, std::string& error) {
    if (StageTrailerIntact(bytes)) return true;
    error = FormatText(kDamagedStageMessage, context.filePath.c_str());
    return false;
}

// The folder the player reads the project's data from: data/, which the
// player makes from default/ at its first start, so a freshly unpacked
// project is checked against default/.
std::string ProjectDataFolder(const cCheckContext& context) {
    const std::string data = context.projectFolder + "/data";
    return std::filesystem::is_directory(data) ? data : context.projectFolder + "/default";
}

// The project's databases when a project is given (otherwise database
// stays empty). False, with the reason, when they do not load.
bool LoadProjectDatabases(const cCheckContext& context, cDatabase& database, std::string& notes) {
    if (context.projectFolder.empty() || LoadDatabasesInto(database, ProjectDataFolder(context))) return true;
    notes = FormatText("the databases of the project %s do not load", context.projectFolder.c_str());
    return false;
}

// A record file the player reads from the project's data folder at start-up.
bool LoadProjectRecord(const cCheckContext& context, const char* name, cRecord& record, std::string& notes) {
    if (LoadRecordFile(record, ProjectDataFolder(context) + "/" + name) == eLoadResult::Loaded) return true;
    notes = FormatText("%s of the project %s does not load", name, context.projectFolder.c_str());
    return false;
}

// The project's System data with the start-up fix-up against its databases.
bool LoadProjectSystemData(const cCheckContext& context, const cDatabase& database, cSystemData& system,
                           std::string& notes) {
    if (!LoadProjectRecord(context, "System.dat", system, notes)) return false;
    system.NormaliseSceneBgm(database.m_aBgm.size());
    return true;
}

// The fix-ups the player makes after reading a record, validating it
// against the project when one is given. False (with the reason) when the
// player could not play it; notes tell what the fix-ups changed.
template <class T>
bool PrepareAsLoaded(T&, const cCheckContext&, std::string&) {
    return true;
}

template <>
bool PrepareAsLoaded(cSystemData& data, const cCheckContext& context, std::string& notes) {
    if (context.projectFolder.empty()) return true;
    cDatabase database;
    if (!LoadProjectDatabases(context, database, notes)) return false;
    auto before = data.m_anSceneBgm;
    data.NormaliseSceneBgm(database.m_aBgm.size());
    if (!(before == data.m_anSceneBgm)) notes = "scene music beyond the Bgm database is played as none";
    return true;
}

// A stage is made ready for play as the player does (with the project's
// databases, common palette and test-flow switch when a project is given)
// and must place a hero.
template <>
bool PrepareAsLoaded(cStageData& stage, const cCheckContext& context, std::string& notes) {
    cDatabase database;
    cCommonPalette common;
    cSystemData system;
    if (!LoadProjectDatabases(context, database, notes)) return false;
    if (!context.projectFolder.empty()) {
        if (!LoadProjectSystemData(context, database, system, notes)) return false;
        const std::string commonPath = ProjectDataFolder(context) + "/CommonPalette.cplt4";
        if (LoadRecordFile(common, commonPath) == eLoadResult::Damaged) {
            notes = FormatText("CommonPalette.cplt4 of the project %s does not load", context.projectFolder.c_str());
            return false;
        }
        common.PrepareAfterLoad();
    }
    stage.PrepareForPlay(database, common.m_Palette, system.m_bTestFlowsOn != 0);
    if (!stage.FindHero()) {
        notes = kNoHeroMessage;
        return false;
    }
    return true;
}

// A replay's stage is made ready as a stage file; its recording has been
// checked by the read.
template <>
bool PrepareAsLoaded(cReplayFile& replay, const cCheckContext& context, std::string& notes) {
    return PrepareAsLoaded(replay.m_Stage, context, notes);
}

// A world map must have a size the player can hold.
template <>
bool PrepareAsLoaded(cWorldMap& map, const cCheckContext&, std::string& notes) {
    return map.PrepareAfterLoad(notes);
}

template <>
bool PrepareAsLoaded(cCommonPalette& common, const cCheckContext&, std::string&) {
    common.PrepareAfterLoad();
    return true;
}

// The saved placement is kept on the desktop for a window of the game's
// picture at its plain size.
template <>
bool PrepareAsLoaded(cWindowPlace& place, const cCheckContext& context, std::string& notes) {
    int width = 0, height = 0;
    if (!context.desktop || !context.desktop(width, height)) {
        if (!context.bAsLoaded) return true;
        notes = "no desktop to keep the window on; name one with --desktop WxH";
        return false;
    }
    const int x = place.m_nX, y = place.m_nY;
    place.KeepOnDesktop(width, height, cGameWindow::kClientWidth, cGameWindow::kClientHeight);
    if (place.m_nX != x || place.m_nY != y)
        notes = FormatText("the window is moved to (%d, %d) to stay on the %d x %d desktop", place.m_nX, place.m_nY,
                           width, height);
    return true;
}

// A save is made ready for play mode nPlayMode against the project's world
// map and System data; without a project it stays as read.
template <int nPlayMode>
bool PrepareProgress(cProgress& progress, const cCheckContext& context, std::string& notes) {
    if (context.projectFolder.empty()) return true;
    cDatabase database;
    cSystemData system;
    cWorldMap map;
    if (!LoadProjectDatabases(context, database, notes) || !LoadProjectSystemData(context, database, system, notes) ||
        !LoadProjectRecord(context, "WorldMap.dat", map, notes) || !map.PrepareAfterLoad(notes))
        return false;
    PrepareLoadedProgress(progress, nPlayMode, map, system);
    return true;
}

template <class T>
using tPrepare = bool (*)(T&, const cCheckContext&, std::string&);

template <class T>
cFileType RecordFileType(const std::string& name, tPrepare<T> prepare = PrepareAsLoaded<T>) {
    return {
        name,
        false,
        [name](const std::vector<uint8_t>& bytes, json& out, std::string& error) {
            T record;
            if (!ParseRecordFile(record, bytes, kKeepBytes, &error)) return false;
            out = Document(name, bytes, "stored", RecordToJson(record));
            return true;
        },
        [](const json& data, std::vector<uint8_t>& out, std::string& error) {
            T record;
            if (!RecordFromJson(data, record, error)) return false;
            out = SerializeRecordFile(record);
            return true;
        },
        [name, prepare](const std::vector<uint8_t>& bytes, const cCheckContext& context, json& out,
                        std::string& error) {
            // Stages and replays are large: one on the heap.
            auto record = std::make_unique<T>();
            if (!BeforeParse<T>(bytes, context, error)) return false;
            if (!ParseRecordFile(*record, bytes, kAsThePlayer, &error)) return false;
            if (!prepare(*record, context, error)) return false;
            out = Document(name, bytes, "as-loaded", RecordToJson(*record));
            return true;
        },
    };
}

// The databases' list of T records.
template <class T>
cVector<T>& DatabaseList(cDatabase& database) {
    cVector<T>* found = nullptr;
    database.ForEachFile([&](const char*, auto& list) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(list)>, cVector<T>>) found = &list;
    });
    return *found;
}

template <class T>
cFileType DatabaseFileType(const std::string& name) {
    return {
        name,
        true,
        [name](const std::vector<uint8_t>& bytes, json& out, std::string& error) {
            cVector<T> list;
            if (!ParseRecordListFile(list, bytes, kKeepBytes, &error)) return false;
            cRecordListOf<T> ref(list);
            out = Document(name, bytes, "stored", RecordListToJson(ref));
            return true;
        },
        [](const json& data, std::vector<uint8_t>& out, std::string& error) {
            cVector<T> list;
            cRecordListOf<T> ref(list);
            if (!RecordListFromJson(data, ref, error)) return false;
            out = SerializeRecordListFile(list);
            return true;
        },
        [name](const std::vector<uint8_t>& bytes, const cCheckContext&, json& out, std::string& error) {
            // The list takes its place among the databases for their fix-ups.
            cDatabase database;
            cVector<T>& list = DatabaseList<T>(database);
            if (!ParseRecordListFile(list, bytes, kAsThePlayer, &error)) return false;
            database.ResetNoneEntries();
            cRecordListOf<T> ref(list);
            out = Document(name, bytes, "as-loaded", RecordListToJson(ref));
            return true;
        },
    };
}

json KeyConfigToJson(const cKeyConfig& config) {
    json bindings = json::array();
    for (const KEYBINDING& b : config.m_aBinding)
        bindings.push_back({{"m_nDevice", b.m_nDevice}, {"m_nCode", b.m_nCode}, {"m_nUnused", b.m_nUnused}});
    return {{"m_aBinding", bindings},
            {"m_nBindingCount", config.m_nBindingCount},
            {"m_nJoystickCount", config.m_nJoystickCount},
            {"m_nMode", config.m_nMode}};
}

bool KeyConfigFromJson(const json& data, cKeyConfig& config, std::string& error) {
    try {
        const json& bindings = data.at("m_aBinding");
        if (!bindings.is_array() || bindings.size() != kKeyBindingCount) return error = "m_aBinding: 12 entries expected", false;
        for (size_t i = 0; i < kKeyBindingCount; ++i) {
            config.m_aBinding[i].m_nDevice = bindings[i].at("m_nDevice").get<int32_t>();
            config.m_aBinding[i].m_nCode = bindings[i].at("m_nCode").get<uint16_t>();
            config.m_aBinding[i].m_nUnused = bindings[i].value("m_nUnused", uint16_t{0});
        }
        config.m_nBindingCount = data.at("m_nBindingCount").get<uint32_t>();
        config.m_nJoystickCount = data.at("m_nJoystickCount").get<uint32_t>();
        config.m_nMode = data.at("m_nMode").get<uint32_t>();
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

cFileType KeyConfigFileType() {
    return {
        "KeyConfig.dat",
        false,
        [](const std::vector<uint8_t>& bytes, json& out, std::string& error) {
            cKeyConfig config;
            if (!config.Parse(bytes, &error)) return false;
            out = json{{"type", "KeyConfig.dat"}, {"view", "stored"}, {"data", KeyConfigToJson(config)}};
            return true;
        },
        [](const json& data, std::vector<uint8_t>& out, std::string& error) {
            cKeyConfig config;
            if (!KeyConfigFromJson(data, config, error)) return false;
            // Only what the player accepts is written.
            if (!cKeyConfig().Parse(config.Serialize(), &error)) return false;
            out = config.Serialize();
            return true;
        },
        [](const std::vector<uint8_t>& bytes, const cCheckContext&, json& out, std::string& error) {
            cKeyConfig config;
            if (!config.Parse(bytes, &error)) return false;
            out = json{{"type", "KeyConfig.dat"}, {"view", "as-loaded"}, {"data", KeyConfigToJson(config)}};
            return true;
        },
    };
}

}  // namespace

const std::vector<cFileType>& FileTypes() {
    static const std::vector<cFileType> types = {
        RecordFileType<cSystemData>("System.dat"),
        DatabaseFileType<cDbAnimeSet>("AnimeSet.dat"),
        DatabaseFileType<cDbAnime>("Anime.dat"),
        DatabaseFileType<cDbCharaImage>("Bmp_CharaExc.dat"),
        DatabaseFileType<cDbSwordType>("SwordType.dat"),
        DatabaseFileType<cDbEffect>("Effect.dat"),
        DatabaseFileType<cDbCharaEffect>("CharaEffect.dat"),
        DatabaseFileType<cDbScrEffect>("ScrEffect.dat"),
        DatabaseFileType<cDbPicture>("Picture.dat"),
        DatabaseFileType<cDbSound>("Sound.dat"),
        DatabaseFileType<cDbBgm>("Bgm.dat"),
        RecordFileType<cOption>("Option.dat"),
        KeyConfigFileType(),
        RecordFileType<cBootChoice>("Boot.dat"),
        RecordFileType<cWindowPlace>("Window.dat"),
        RecordFileType<cRankingSet>("rkg"),
        RecordFileType<cStageData>("stg4"),
        RecordFileType<cReplayFile>("rpl4"),
        RecordFileType<cProgress>("Story.dat", PrepareProgress<PLAYMODE_STORY>),
        RecordFileType<cProgress>("Challenge.dat", PrepareProgress<PLAYMODE_CHALLENGE>),
        RecordFileType<cWorldMap>("WorldMap.dat"),
        RecordFileType<cCommonPalette>("CommonPalette.cplt4"),
    };
    return types;
}

const cFileType* FileTypeByName(const std::string& name) {
    for (const cFileType& type : FileTypes())
        if (type.name == name) return &type;
    return nullptr;
}

const cFileType* FileTypeOfPath(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "rkg") == 0) return FileTypeByName("rkg");
    // Replays of any format version ("name.rpl4_698").
    if (name.find(".rpl4_") != std::string::npos) return FileTypeByName("rpl4");
    // Story save slots ("Story01.dat" to "Story99.dat").
    if (name.size() == 11 && name.compare(0, 5, "Story") == 0 && name.compare(7, 4, ".dat") == 0)
        return FileTypeByName("Story.dat");
    // A stage and its revisions ("name.stg4", "name.stg4_001"...).
    if (name.find(".stg4") != std::string::npos) return FileTypeByName("stg4");
    const std::string folder = p.parent_path().filename().string();
    const bool inDatabase = folder == "database";
    for (const cFileType& type : FileTypes())
        if (type.name == name && type.bDatabase == inDatabase) return &type;
    return nullptr;
}
