/*
 * Tunes heap reuse, then runs the player with the command line and returns its exit code.
 */
#include "app/Entry.h"
#include "platform/HeapTuning.h"

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    return RunPlayer(argc, argv);
}
