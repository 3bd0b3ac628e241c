#pragma once
// A private Xvfb display for window tests, and xdotool queries against it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ChildProcess.h"

class cXServer {
public:
    // Starts Xvfb on a free display number (it prints the number it took).
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::string fd = std::to_string(fds[1]);
        // Xvfb writes the display number to the inherited pipe end. -noreset:
        // a bare server resets whenever its last client leaves (an xdotool
        // query, the copy a test ends), and a player connecting at that
        // moment loses its connection and its window.
        if (!m_Xvfb.Start({"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"})) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        close(fds[1]);
        char buffer[16] = {};
        ssize_t length = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (length <= 0) return false;
        m_Display = ":" + std::string(buffer, static_cast<size_t>(length));
        while (!m_Display.empty() && (m_Display.back() == '\n')) m_Display.pop_back();
        return true;
    }
    const std::string& Display() const { return m_Display; }
    // Ends the server as a shutdown does (SIGTERM), without waiting for it.
    void End() { m_Xvfb.Signal(SIGTERM); }

    // Runs xdotool with the arguments; its standard output, trimmed.
    std::string XdoTool(const std::string& arguments) const { return Run("xdotool " + arguments); }

    // Runs an X client command line on this display; its standard output, trimmed.
    std::string Run(const std::string& commandLine) const {
        std::string command = "DISPLAY=" + m_Display + " " + commandLine + " 2>/dev/null";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
            pclose(pipe);
        }
        while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
        return output;
    }
    // The first window whose name matches, or "" after timeoutMs.
    std::string WaitForWindow(const std::string& searchArguments, int timeoutMs) const {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            std::string found = XdoTool("search " + searchArguments);
            if (!found.empty()) return found.substr(0, found.find('\n'));
            usleep(50 * 1000);
        }
        return {};
    }
    // A top-level window by its exact title, or "" after timeoutMs. (xdotool
    // cannot see titles stored only as UTF-8, as SDL's message boxes store them.)
    std::string WaitForTitledWindow(const std::string& title, int timeoutMs) const {
        const std::string needle = " \"" + title + "\":";
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            std::string listing = Run("xwininfo -root -children");
            size_t at = listing.find(needle);
            if (at != std::string::npos) {
                size_t start = listing.rfind("0x", at);
                if (start != std::string::npos) return std::to_string(std::stoul(listing.substr(start, at - start), nullptr, 16));
            }
            usleep(50 * 1000);
        }
        return {};
    }
    std::string FocusedWindow() const { return XdoTool("getwindowfocus"); }
    bool WaitForFocus(const std::string& window, int timeoutMs) const {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (FocusedWindow() == window) return true;
            usleep(50 * 1000);
        }
        return false;
    }

private:
    cChildProcess m_Xvfb;
    std::string m_Display;
};
