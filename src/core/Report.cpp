/*
 * Formats printf-style messages and sends them to up to three places: the report file, the trace
 * file, and an error box shown through AppServices. One mutex guards the report path and the trace
 * settings, because lines arrive from several threads. Each write opens its file, appends one line
 * and closes it again. Report lines are dropped until OpenReport stores a path. After SetTrace,
 * the first trace line truncates the trace file and later lines append to it.
 */
#include "core/Report.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "core/AppServices.h"

namespace {

std::mutex g_Mutex;  // report lines come from several threads
std::string g_ReportPath;
bool g_bTraceEnabled = false;
// False until a trace line has been written since the last SetTrace. While false, WriteTrace opens
// the file with "wb" (truncate); after that it uses "ab".
bool g_bTraceStarted = false;
std::string g_TraceName;

// A va_list can be used only once, so a va_copy is used to measure the length. The text is then
// formatted into a buffer one byte longer, and the terminator is popped. A format error or an
// empty result (length <= 0) gives an empty string.
std::string FormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return text;
}

void AppendLine(const std::string& path, const char* mode, const std::string& line) {
    if (path.empty()) return;
    if (FILE* file = std::fopen(path.c_str(), mode)) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
    // A report that cannot be opened is dropped silently: the game goes on.
}

void WriteReport(const std::string& line) {
    std::lock_guard lock(g_Mutex);
    AppendLine(g_ReportPath, "ab", line);
}

void WriteTrace(const std::string& line) {
    std::lock_guard lock(g_Mutex);
    if (!g_bTraceEnabled) return;
    // The flag is set even if the file could not be opened, so a later line appends rather than
    // truncates.
    AppendLine(g_TraceName, g_bTraceStarted ? "ab" : "wb", line);
    g_bTraceStarted = true;
}

}  // namespace

// Expects the enclosing variadic function to name its last fixed parameter `format`.
#define T4_FORMAT_ARGS(text)          \
    va_list args;                     \
    va_start(args, format);           \
    std::string text = FormatV(format, args); \
    va_end(args)

// The file is created outside the lock, and the path is stored only when the open succeeded. A
// failed call leaves the previous path, if any, in use.
bool OpenReport(const std::string& absolutePath) {
    FILE* file = std::fopen(absolutePath.c_str(), "wb");
    if (!file) return false;
    std::fclose(file);
    std::lock_guard lock(g_Mutex);
    g_ReportPath = absolutePath;
    return true;
}

const std::string& ReportPath() { return g_ReportPath; }

std::string FormatText(const char* format, ...) {
    T4_FORMAT_ARGS(text);
    return text;
}

void Report(const char* format, ...) {
    T4_FORMAT_ARGS(text);
    WriteReport(text);
}

void ReportTrace(const char* format, ...) {
    T4_FORMAT_ARGS(text);
    WriteReport(text);
    WriteTrace(text);
}

void ReportError(const char* format, ...) {
    T4_FORMAT_ARGS(text);
    WriteReport(text);
    WriteTrace(text);
    // The report and trace lines are written before the box is requested.
    ErrorBox(text);
}

void SetTrace(bool enable, const std::string& fileName) {
    std::lock_guard lock(g_Mutex);
    g_bTraceEnabled = enable;
    g_TraceName = fileName;
    g_bTraceStarted = false;
}

bool TraceEnabled() {
    std::lock_guard lock(g_Mutex);
    return g_bTraceEnabled;
}

// The flag is checked before formatting, so a disabled trace costs no vsnprintf.
void Trace(const char* format, ...) {
    if (!TraceEnabled()) return;
    T4_FORMAT_ARGS(text);
    WriteTrace(text);
}

// Writes to the trace file only; when tracing is off, the text goes nowhere but the close request
// is still posted.
void TraceClose(const char* format, ...) {
    T4_FORMAT_ARGS(text);
    WriteTrace(text);
    AppServices().PostCloseRequest();
}

void ErrorBox(const std::string& text) { AppServices().ShowErrorBox(text); }

void ErrorBoxF(const char* format, ...) {
    T4_FORMAT_ARGS(text);
    ErrorBox(text);
}

void ErrorBoxTrace(const char* format, ...) {
    if (!TraceEnabled()) return;
    T4_FORMAT_ARGS(text);
    ErrorBox(text);
}
