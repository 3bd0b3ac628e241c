#include "data/CurrentPlay.h"

cCurrentPlay& CurrentPlay() {
    static cCurrentPlay play;
    return play;
}
