#pragma once
// The report file ("Report_Game.txt") that players send to a game's author,
// and the developer trace channel (configured but switched off in the player).
//
// Every report write opens the file, appends one line and closes it again, so
// the report is complete even when the program is killed. Lines are UTF-8.
#include <string>

#define T4_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// Creates (truncates) the report at an absolute path. False when impossible.
bool OpenReport(const std::string& absolutePath);
const std::string& ReportPath();

void Report(const char* format, ...) T4_PRINTF(1, 2);
void ReportTrace(const char* format, ...) T4_PRINTF(1, 2);
// Report, trace, and show the text in an error box.
void ReportError(const char* format, ...) T4_PRINTF(1, 2);

void SetTrace(bool enable, const std::string& fileName);
bool TraceEnabled();
void Trace(const char* format, ...) T4_PRINTF(1, 2);
// Trace, then ask the main window to close (used for exceptions of scenes).
void TraceClose(const char* format, ...) T4_PRINTF(1, 2);

void ErrorBox(const std::string& text);
void ErrorBoxF(const char* format, ...) T4_PRINTF(1, 2);
// An error box shown only while the trace channel is on.
void ErrorBoxTrace(const char* format, ...) T4_PRINTF(1, 2);

// printf into a std::string.
std::string FormatText(const char* format, ...) T4_PRINTF(1, 2);
