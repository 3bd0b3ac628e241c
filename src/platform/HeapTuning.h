#pragma once
// Keeps memory that the game frees inside the process for its next use.
// Loading a stage allocates tens of megabytes of small records; handing them
// back to the kernel at every stage end makes the next load pay a page fault
// for every page again, which costs several times the parsing itself.
void KeepFreedMemoryForReuse();
