#pragma once
// The connection to the display server. When the X server ends or the
// Wayland compositor goes away, Xlib's own reaction is to exit the process
// from inside whichever call noticed it, while the game thread still runs
// and the program's objects are torn down under it. Here the loss is caught
// instead: it is noted, the window stops touching the display, and the
// program ends in order.
struct SDL_Window;

// Installs the hooks for the window's connection: on X11 the I/O error
// handler, the exit handler that lets Xlib return to its caller (where Xlib
// has one) and a protocol error handler that reports instead of exiting; on
// Wayland nothing is needed, as SDL turns a failing dispatch into a quit
// event (see QuitMeansDisplayLost). Once per window.
void WatchDisplayConnection(SDL_Window* window);
// The window is going away: its connection is no longer watched.
void UnwatchDisplayConnection();

// True once the connection is gone. Nothing may touch the display after it.
bool DisplayConnectionLost();

// After SDL delivered a quit event: true (and the loss noted) when the quit
// came from a broken Wayland connection rather than from someone asking.
bool QuitMeansDisplayLost();

// Runs inside Xlib where it cannot hand control back: a connection that is
// not the watched window's (a message box's own), or an Xlib without exit
// handlers. It may stop the program's threads; the process then ends with
// status 1 without returning to Xlib.
void SetDisplayLostLastResort(void (*stopProgram)());
