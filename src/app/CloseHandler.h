#pragma once
// Main thread: a close request for the main window (Escape, the window's
// close button, a signal, a fault, the end of the frame loop).
void OnCloseRequest();
// Main thread: the main window goes away; ends the event loop.
void OnDestroyMainWindow();
