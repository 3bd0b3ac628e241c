#pragma once
// Error boxes, questions and close requests for the whole program, routed to
// the main thread when asked from another thread.
void InstallAppServices();
void RemoveAppServices();
