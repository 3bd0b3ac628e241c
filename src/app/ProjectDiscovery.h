#pragma once
// Which project a file named on the command line belongs to. A file manager
// starts the player in the home folder with the path of a stage or replay
// file, so the project is looked for above that file when neither --project
// nor the current folder names one.
#include <string>
#include <vector>

#include "app/CommandLine.h"

// True when the host folder holds a project the player can start in: its
// System data in data/, or in default/ for the first start to copy from.
// A bare "data" folder is not enough: home folders often have one.
bool IsProjectFolder(const std::string& folder);

struct sProjectOfFile {
    bool bSearched = false;  // a file was given, no --project, and the current folder is no project
    bool bFound = false;     // then: a folder above the file is one
    std::string reportLine;  // what was decided (empty when nothing was searched)
};

// Runs before the player changes into the project. When a project is found
// above the play file, options.projectDir becomes that folder and
// options.playPath the file relative to it, as `--project DIR path` would
// name it. Otherwise options stay as they are. currentDir: the caller's
// folder (host path); userFolders: per-user folders, which hold a copy of a
// project's data but are no project (empty entries are ignored).
sProjectOfFile FindProjectOfPlayFile(sCommandLine& options, const std::string& currentDir,
                                     const std::vector<std::string>& userFolders);
