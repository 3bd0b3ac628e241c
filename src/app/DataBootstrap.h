#pragma once
// Creates the project's data folder from its pristine default copy the first
// time the player starts in a project that has none.

// True when "data" is a folder already or was just made from "default" (the
// user is asked first). False when there is no "default", the user says No,
// or the copy fails; a failed copy leaves no "data" behind.
bool BootstrapDataFolder();
