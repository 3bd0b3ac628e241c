#pragma once
// `t4tool demo DIR`: the bundled demo project, written as a freshly
// unpacked game looks (data files in DIR/default/, DIR/System.ini).
#include <string>

// Returns false (with a message on stderr) when something cannot be written.
bool WriteDemoProject(const std::string& folder);
