/*
 * Exercises the process-wide audio engine together with the shared file lookup, inside a harness
 * that clears both sound and call history between tests. The last two tests form a pair: one
 * leaves a loop playing, the next expects silence.
 */
#include <engine/Audio.h>
#include <engine/FileUtils.h>

#include "support/EngineTest.h"
#include "support/TestSupport.h"

using engine::AudioEngine;

class SharedAudio : public testing_support::EngineTest {};

TEST_F(SharedAudio, NamesResolveThroughTheSearchPaths) {
    state().dir().write("res/Sounds/jump.mp3", "x");
    engine::FileUtils::shared().addResourceRoot(state().dir().file("res"));
    // The file lies under Sounds, so the lookup has to go past Images, the first entry, to find
    // it.
    engine::FileUtils::shared().setSearchPaths({"Images", "Sounds"});

    testing_support::LogCapture log;
    AudioEngine& audio = AudioEngine::shared();
    const int id = audio.play("jump.mp3");
    ASSERT_NE(id, engine::kInvalidSoundId);
    EXPECT_EQ(audio.sound(id)->path, state().dir().file("res/Sounds/jump.mp3"));
    EXPECT_EQ(audio.play("missing.mp3"), engine::kInvalidSoundId);
    EXPECT_TRUE(log.contains("missing.mp3"));
}

TEST_F(SharedAudio, EachTestStartsWithNothingPlaying) {
    // Run twice (gtest_repeat or the two rows below): what one test leaves playing, the next
    // test's harness has ended.
    EXPECT_TRUE(AudioEngine::shared().playingIds().empty());
    EXPECT_TRUE(AudioEngine::shared().calls().empty());
    const std::string path = state().dir().write("loop.mp3", "x");
    // Left playing on purpose, and looped so that it cannot run out by itself before the next test
    // looks.
    EXPECT_NE(AudioEngine::shared().play(path, true), engine::kInvalidSoundId);
}

TEST_F(SharedAudio, EachTestStartsWithNothingPlayingAgain) {
    EXPECT_TRUE(AudioEngine::shared().playingIds().empty());
}
