#include "app/SceneFactory.h"

#include "scenes/ShellScene.h"
#include "stage/StageScene.h"

std::unique_ptr<cScene> CreateScene(cSceneManagerData& manager, int kind) {
    switch (kind) {
    case SCENE_STAGE:
        return std::make_unique<cStageScene>(manager);
    case SCENE_TITLE:
    case SCENE_WORLD_MAP:
    case SCENE_WORLD_MENU:
    case SCENE_CHALLENGE_LIST:
    case SCENE_OPTIONS:
        // These scenes get their own classes as their screens are built.
        return std::make_unique<cShellScene>(manager, kind);
    default:
        return nullptr;
    }
}
