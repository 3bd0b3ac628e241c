#pragma once
#include <memory>

#include "core/Scene.h"

// Creates the scene object of a kind (null for kinds above 5).
std::unique_ptr<cScene> CreateScene(cSceneManagerData& manager, int kind);
