#pragma once
// The folder the player writes in. Normally the project folder; with
// --user-dir DIR, DIR; and when the project folder cannot be written,
// $XDG_DATA_HOME/t4player/<project folder name>/. Away from the project
// folder, the report and "user_data" go there, and so does "data" when the
// project has none: its copy of "default" is made and read there. The
// project folder itself is then never written.
#include <string>
#include <vector>

struct sUserFolder {
    std::string hostFolder;                // where the report goes
    std::vector<std::string> reportLines;  // where the files went and why
};

// Runs in the project folder (the current directory) before the report is
// opened, and moves the roots. userDir: the --user-dir folder (absolute) or
// "". False, with a one-line error, when the folder cannot be made.
bool ChooseUserFolder(const std::string& userDir, sUserFolder& chosen, std::string& error);

// $XDG_DATA_HOME/t4player, the parent of the per-user folders; "" when there
// is no home folder.
std::string PerUserFolderRoot();
