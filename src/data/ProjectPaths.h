#pragma once
// The project's fixed folder layout and file names, relative to the project
// folder (the current directory while the player runs), spelled as stored
// paths (backslashes).
#include <string>
#include <string_view>

namespace paths {
inline constexpr const char* kSystemData = "data\\System.dat";
inline constexpr const char* kDbBgm = "data\\database\\Bgm.dat";
inline constexpr const char* kDbSound = "data\\database\\Sound.dat";
inline constexpr const char* kDbPicture = "data\\database\\Picture.dat";
inline constexpr const char* kDbScrEffect = "data\\database\\ScrEffect.dat";
inline constexpr const char* kDbCharaEffect = "data\\database\\CharaEffect.dat";
inline constexpr const char* kDbEffect = "data\\database\\Effect.dat";
inline constexpr const char* kDbSwordType = "data\\database\\SwordType.dat";
inline constexpr const char* kDbBmpCharaExc = "data\\database\\Bmp_CharaExc.dat";
inline constexpr const char* kDbAnime = "data\\database\\Anime.dat";
inline constexpr const char* kDbAnimeSet = "data\\database\\AnimeSet.dat";
inline constexpr const char* kWorldMap = "data\\WorldMap.dat";
inline constexpr const char* kCommonPalette = "data\\CommonPalette.cplt4";
inline constexpr const char* kOption = "user_data\\Option.dat";
inline constexpr const char* kKeyConfig = "user_data\\KeyConfig.dat";
inline constexpr const char* kBoot = "user_data\\Boot.dat";
inline constexpr const char* kWindow = "user_data\\Window.dat";
inline constexpr const char* kChallenge = "user_data\\challenge\\Challenge.dat";
inline constexpr const char* kStoryPrefix = "user_data\\story\\Story";

inline constexpr const char* kDataFolder = "data";
inline constexpr const char* kDefaultFolder = "default";
inline constexpr const char* kUserDataFolder = "user_data";
inline constexpr const char* kNumberedStagePrefix = "data\\stg4\\c";
inline constexpr const char* kStageFolder = "data\\stg4\\";
inline constexpr const char* kOldStageFolder = "data\\stg4\\old_ver\\";
inline constexpr const char* kWorkFolder = "data\\work\\";
inline constexpr const char* kUserData = "user_data\\";
inline constexpr const char* kStoryFolder = "user_data\\story\\";
inline constexpr const char* kChallengeFolder = "user_data\\challenge\\";
inline constexpr const char* kFreeFolder = "user_data\\free\\";
inline constexpr const char* kReplayFolder = "user_data\\rpl4\\";

inline constexpr const char* kExtStage = "stg4";
inline constexpr const char* kExtCommonPalette = "cplt4";
inline constexpr const char* kExtPalette = "plt4";
inline constexpr const char* kExtRanking = "rkg";
inline constexpr const char* kReplayMarker = "rpl4_";
}  // namespace paths

// The 22 folders made at every start, in order.
extern const char* const kProjectFolders[22];
// Creates them; failures (typically: it exists) are ignored. While a per-user
// folder is in use only the ones under its moved roots are made.
void CreateProjectFolders();

// Tries base + "_999" down to "_000" (base = name with its extension replaced
// by ext) and returns in out the first that exists. False when none does.
bool FindLatestRevision(std::string& out, std::string_view name, std::string_view ext);

// "data\stg4\c" + two digits + "-1.stg4" for stage number k (1-based).
std::string NumberedStageName(int stageNumber);
