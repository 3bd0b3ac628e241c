#include "app/Entry.h"

int RunPlayer(int, char**) { return 0; }
