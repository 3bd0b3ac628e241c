#pragma once
// The main-thread requests that ask the player for a file (open a stage,
// open a replay, save a replay) or a name (ranking entry). The dialogs
// themselves and what is done with the chosen file belong to other parts of
// the program, which plug in here; the request protocol (completion and
// success flags, close request on a failed load) is kept in one place.
#include <functional>
#include <optional>
#include <string>

struct sFilePickerSetup {
    std::string startFolder;
    std::string title;
    std::string filterLabel;
    std::string pattern;      // ";"-separated shell patterns
    std::string defaultName;  // save pickers only
};

class cFilePicker {
public:
    virtual ~cFilePicker() = default;
    // The chosen path, or nullopt when the player cancelled.
    virtual std::optional<std::string> PickFileToOpen(const sFilePickerSetup& setup) = 0;
    virtual std::optional<std::string> PickFileToSave(const sFilePickerSetup& setup) = 0;
};

struct sFileRequestHooks {
    cFilePicker* picker = nullptr;  // none: opening counts as cancelled, saving takes the proposed name
    std::function<bool(const std::string& path)> startFreePlay;          // stage or replay file
    // Empty: the replay is loaded into and saved from the play in progress.
    std::function<bool(const std::string& path)> loadReplay;
    std::function<bool(int which, const std::string& path)> saveReplay;  // 0 first, 1 second buffer
    std::function<void()> runNameEntry;                                  // the modal ranking-name dialog
    std::function<void(bool on)> dialogMode;                             // render device around dialogs
};
void SetFileRequestHooks(sFileRequestHooks hooks);

// Reads a replay file into the play in progress and remembers it as the
// replay being played. False (reported) when it cannot be played.
bool LoadReplayIntoPlay(const std::string& path);

// Installs the handlers of UM_NAME_ENTRY, UM_OPEN_STAGE, UM_OPEN_REPLAY and
// UM_SAVE_REPLAY, and the replay services that send the last one.
void InstallFileRequestHandlers();

// The picker descriptions, in the player's language.
sFilePickerSetup OpenStagePickerSetup(bool english);
sFilePickerSetup OpenReplayPickerSetup(bool english);
// proposal: the file name offered (see ChooseReplaySaveName).
sFilePickerSetup SaveReplayPickerSetup(bool english, const std::string& proposal);
