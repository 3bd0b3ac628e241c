/*
 * Checks that a close request during a stage sub-loop only sets the stage's quit flag: the loop
 * stops unfinished after that frame and the application keeps running.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/CloseHandler.h"
#include "stage/StageScene.h"
#include "stage/StageSubLoop.h"

TEST(CloseHandler, AStageSubLoopIsOnlyStoppedByTheFirstRequest) {
    cSceneManagerData manager;
    cStageScene stage(manager);
    int frames = 0;
    const bool finished = RunStageSubLoop(stage.m_bQuitRequested, [&] {
        ++frames;
        OnCloseRequest();
        return true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(stage.m_bQuitRequested);
    EXPECT_FALSE(g_App.m_bQuit);  // the window stays until the stage asks again
    // Clears g_App's closing flag so later tests see it false.
    g_App.m_bClosing = false;
}
