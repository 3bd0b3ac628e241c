#pragma once
// The desktop size for a program without a window of its own (the data tool
// shows a saved window placement the way the player would move it).

// The usable area of the first display, asked of the display server. False
// when no display answers.
bool QueryDesktopSize(int& width, int& height);
