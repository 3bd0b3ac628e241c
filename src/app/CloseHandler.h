#pragma once
// Main thread: a close request for the main window (Escape, the window's
// close button, a signal, a fault, the end of the frame loop).
void OnCloseRequest();
// Main thread: the main window goes away; ends the event loop.
void OnDestroyMainWindow();

// Main thread: the display server went away (the window tells it once). The
// report says so, no box is shown any more, and the close runs as usual but
// saves no window placement; the program then ends with status 1.
void OnDisplayLost();
// The same where control cannot come back from the display library (see
// SetDisplayLostLastResort): the threads are stopped in order here and the
// caller ends the process.
void StopAfterLostDisplay();
