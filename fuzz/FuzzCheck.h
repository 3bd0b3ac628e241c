#pragma once
// A fuzz target's own checks: a broken promise aborts, so libFuzzer keeps
// the input that broke it.
#include <cstdlib>

inline void Require(bool condition) {
    if (!condition) std::abort();
}
