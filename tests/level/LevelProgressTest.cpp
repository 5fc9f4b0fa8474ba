// What a level has earned is on disk once the level has left the stage.
#include "level/LevelTest.h"

#include "level/gameEngine.h"

#include <engine/Director.h>
#include <engine/Scene.h>
#include <engine/TransitionFade.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using level_testing::LevelTest;

using LevelExit = LevelTest;

TEST_F(LevelExit, WhatTheLevelEarnedSurvivesAKillAfterItHasLeft) {
    const struct {
        const char* name;
        bool played;
        float fadeSeconds;
    } rows[] = {{"left for the next screen", true, 0.0f},
                {"faded out to the next screen", true, 0.5f},
                {"left while loading", false, 0.0f}};
    // Shared by the rows and raised in each, giving 101, 102 and 103, so a value left by an
    // earlier row can't satisfy a later one.
    int coins = 100;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine* level = startLevel();
        ASSERT_NE(level, nullptr);
        if (row.played) runToPlay();
        ++coins;
        // The test asks for no save after these two writes; leaving the level has to bring it
        // about.
        settings().setInt("1tempCoins", coins);
        settings().setString("ultGoldtoepfe", std::to_string(coins));

        engine::Scene* next = engine::Scene::create();
        engine::Director::getInstance().replaceScene(
            row.fadeSeconds > 0.0f ? engine::TransitionFade::create(row.fadeSeconds, next) : next);
        // The extra 0.1 s runs past the end of the fade, because the transition has to finish
        // before next is the running scene.
        stepSeconds(row.fadeSeconds + 0.1f);
        ASSERT_EQ(engine::Director::getInstance().getRunningScene(), next);

        testing_support::FreshEngineState::killProcess();
        EXPECT_EQ(settings().getInt("1tempCoins"), coins);
        EXPECT_EQ(settings().getString("ultGoldtoepfe"), std::to_string(coins));
    }
}

}  // namespace
