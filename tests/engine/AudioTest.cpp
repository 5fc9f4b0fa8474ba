/*
 * Checks the audio engine's bookkeeping on private AudioEngine objects: sound states, ids,
 * volumes, name resolution and the call log. Tables of steps are replayed by run(), which turns
 * step indexes into the ids that play() handed out, and the resulting states are then read back by
 * id, by file name and through the list of playing ids. Each table row gets a new engine, so no
 * state passes from one row to the next.
 */
#include <engine/Audio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioOp;
using engine::kInvalidSoundId;
using engine::SoundState;

namespace {

constexpr SoundState kPlaying = SoundState::Playing;
constexpr SoundState kPaused = SoundState::Paused;
constexpr SoundState kStopped = SoundState::Stopped;

/// One step of a sequence; `sound` is the index of an earlier Play step's sound.
struct Step {
    AudioOp op;
    // Counts Play steps from 0, not steps of any kind. Operations without a target leave it at 0.
    int sound = 0;
};

// Gives each Play step its own file, such as sound0.ogg and sound1.ogg, so a query by name
// concerns exactly one sound.
std::string fileOf(std::size_t index) { return "sound" + std::to_string(index) + ".ogg"; }

/// Runs the steps and gives the ids that the Play steps got.
std::vector<int> run(AudioEngine& audio, const std::vector<Step>& steps) {
    std::vector<int> ids;
    for (const Step& step : steps) {
        // The lookup happens for every step but Play, even for PauseAll or End, which ignore the
        // id. A sequence must therefore begin with Play, or at() throws. In {P}, {P}, {Pause, 1}
        // the last step gets the id of the second sound.
        const int id = step.op == AudioOp::Play ? 0 : ids.at(static_cast<std::size_t>(step.sound));
        switch (step.op) {
            case AudioOp::Play:
                // The size before the push is the index of the new sound, which keeps names, ids
                // and expected states aligned.
                ids.push_back(audio.play(fileOf(ids.size())));
                break;
            case AudioOp::Stop:
                audio.stop(id);
                break;
            case AudioOp::Pause:
                audio.pause(id);
                break;
            case AudioOp::Resume:
                audio.resume(id);
                break;
            case AudioOp::SetVolume:
                audio.setVolume(id, 0.5f);
                break;
            case AudioOp::PauseAll:
                audio.pauseAll();
                break;
            case AudioOp::ResumeAll:
                audio.resumeAll();
                break;
            case AudioOp::StopAll:
                audio.stopAll();
                break;
            case AudioOp::Preload:
                audio.preload("any.ogg");
                break;
            case AudioOp::End:
                audio.end();
                break;
        }
    }
    return ids;
}

TEST(Audio, SequencesEndInTheseStates) {
    constexpr AudioOp P = AudioOp::Play;
    const struct {
        const char* label;
        std::vector<Step> steps;
        // For example, two plays, a pause of sound 1, a pause of all and a resume of all give
        // {Playing, Playing}: the engine does not remember that sound 1 was paused alone.
        std::vector<SoundState> states;  // one per Play step
    } rows[] = {
        {"play", {{P}}, {kPlaying}},
        {"pause", {{P}, {AudioOp::Pause, 0}}, {kPaused}},
        {"pause, resume", {{P}, {AudioOp::Pause, 0}, {AudioOp::Resume, 0}}, {kPlaying}},
        {"pause twice, resume once",
         {{P}, {AudioOp::Pause, 0}, {AudioOp::Pause, 0}, {AudioOp::Resume, 0}},
         {kPlaying}},
        {"stopped stays stopped",
         {{P}, {AudioOp::Stop, 0}, {AudioOp::Resume, 0}, {AudioOp::Pause, 0}},
         {kStopped}},
        {"stop a paused one",
         {{P}, {AudioOp::Pause, 0}, {AudioOp::Stop, 0}, {AudioOp::Resume, 0}},
         {kStopped}},
        {"one of two", {{P}, {P}, {AudioOp::Pause, 1}}, {kPlaying, kPaused}},
        {"pause all leaves stopped",
         {{P}, {P}, {AudioOp::Stop, 1}, {AudioOp::PauseAll}},
         {kPaused, kStopped}},
        {"resume all leaves stopped and playing",
         {{P}, {P}, {P}, {AudioOp::Pause, 0}, {AudioOp::Stop, 1}, {AudioOp::ResumeAll}},
         {kPlaying, kStopped, kPlaying}},
        {"resume all also resumes what was paused alone",
         {{P}, {P}, {AudioOp::Pause, 1}, {AudioOp::PauseAll}, {AudioOp::ResumeAll}},
         {kPlaying, kPlaying}},
        {"a sound started while all are paused plays", {{P}, {AudioOp::PauseAll}, {P}}, {kPaused, kPlaying}},
        {"resume one while all are paused",
         {{P}, {P}, {AudioOp::PauseAll}, {AudioOp::Resume, 1}},
         {kPaused, kPlaying}},
        {"stop all",
         {{P}, {P}, {AudioOp::Pause, 0}, {AudioOp::StopAll}, {AudioOp::ResumeAll}},
         {kStopped, kStopped}},
        {"end", {{P}, {AudioOp::Pause, 0}, {P}, {AudioOp::End}}, {kStopped, kStopped}},
        {"play after end", {{P}, {AudioOp::End}, {P}}, {kStopped, kPlaying}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        AudioEngine audio;
        const std::vector<int> ids = run(audio, row.steps);
        // An assertion rather than an expectation, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(ids.size(), row.states.size());
        std::vector<int> playing;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(fileOf(i));
            EXPECT_EQ(audio.state(ids[i]), row.states[i]);
            EXPECT_EQ(audio.isPlaying(fileOf(i)), row.states[i] == kPlaying);
            if (row.states[i] == kPlaying) playing.push_back(ids[i]);
        }
        // Compared as an ordered list, so the engine has to report playing sounds in the order
        // they were started, without paused or stopped ones.
        EXPECT_EQ(audio.playingIds(), playing);
    }
}

TEST(Audio, IdsAreUniqueAndIncreasingAndNeverZero) {
    // This resolver gives no path for missing.ogg and returns other names unchanged, so one engine
    // can show both a failed and a successful play.
    AudioEngine audio([](const std::string& file) { return file == "missing.ogg" ? std::string() : file; });
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(audio.play("a.ogg"));
    EXPECT_EQ(audio.play("missing.ogg"), kInvalidSoundId);
    audio.stopAll();
    ids.push_back(audio.play("a.ogg", true));
    // Neither stopAll() nor end() may restart the numbering. A reused id would let an old handle
    // control a newer sound.
    audio.end();
    ids.push_back(audio.play("a.ogg"));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], 0);
        if (i > 0) {
            EXPECT_GT(ids[i], ids[i - 1]);
        }
    }
}

TEST(Audio, UnknownIdsAreIgnored) {
    AudioEngine audio;
    const int id = audio.play("music.mp3", true, 0.8f);
    // Covers zero, the failure value of play(), the number just after the last id issued, and one
    // far away.
    for (const int unknown : {0, kInvalidSoundId, id + 1, 123456}) {
        SCOPED_TRACE(unknown);
        audio.stop(unknown);
        audio.pause(unknown);
        audio.resume(unknown);
        audio.setVolume(unknown, 0.1f);
        // An unknown id reads as Stopped, the same as a finished sound. Callers who must tell them
        // apart need sound(), which gives null here.
        EXPECT_EQ(audio.state(unknown), kStopped);
        EXPECT_EQ(audio.sound(unknown), nullptr);
    }
    ASSERT_NE(audio.sound(id), nullptr);
    // The one real sound must come through all those calls with its state and its 0.8 volume
    // untouched.
    EXPECT_EQ(audio.sound(id)->state, kPlaying);
    EXPECT_FLOAT_EQ(audio.sound(id)->volume, 0.8f);
}

TEST(Audio, VolumesAreClampedAndStoppedSoundsKeepTheirs) {
    const struct {
        float asked;
        float kept;
    } rows[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked);
        AudioEngine audio;
        const int played = audio.play("a.ogg", false, row.asked);
        EXPECT_FLOAT_EQ(audio.sound(played)->volume, row.kept);
        const int changed = audio.play("b.ogg");
        // Paused first, to show that a sound which is not playing still takes a new volume.
        audio.pause(changed);
        audio.setVolume(changed, row.asked);
        EXPECT_FLOAT_EQ(audio.sound(changed)->volume, row.kept);
        audio.stop(changed);
        // No row keeps 0.25, so a stopped sound that accepted this change would fail in each of
        // them.
        audio.setVolume(changed, 0.25f);
        EXPECT_FLOAT_EQ(audio.sound(changed)->volume, row.kept);
    }
}

TEST(Audio, NamesResolveThroughTheResolverAndMissingFilesWarnOnce) {
    AudioEngine audio([](const std::string& file) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: music_ names get a path, others get none.
        return file.rfind("music_", 0) == 0 ? "res/sounds/" + file : std::string();
    });
    testing_support::LogCapture log;
    const int music = audio.play("music_boss.mp3", true, 1.0f);
    ASSERT_NE(audio.sound(music), nullptr);
    EXPECT_EQ(audio.sound(music)->file, "music_boss.mp3");
    EXPECT_EQ(audio.sound(music)->path, "res/sounds/music_boss.mp3");
    EXPECT_TRUE(audio.sound(music)->loop);

    EXPECT_EQ(audio.play("coin.wav"), kInvalidSoundId);
    EXPECT_EQ(audio.play("coin.wav"), kInvalidSoundId);
    audio.preload("coin.wav");
    // Two plays and one preload missed the same file, and together they log one line. The warning
    // is per name, not per call.
    EXPECT_EQ(log.count("\"coin.wav\" not found"), 1);
    EXPECT_FALSE(audio.isPreloaded("coin.wav"));

    audio.preload("music_map.mp3");
    EXPECT_TRUE(audio.isPreloaded("music_map.mp3"));
    EXPECT_FALSE(audio.isPlaying("music_map.mp3"));
    audio.end();
    // end() drops preloaded files as well as sounds, so they have to be preloaded again
    // afterwards.
    EXPECT_FALSE(audio.isPreloaded("music_map.mp3"));

    // Without a resolver the name itself serves as the path.
    AudioEngine identity;
    EXPECT_EQ(identity.sound(identity.play("x/y.ogg"))->path, "x/y.ogg");
}

TEST(Audio, EveryCallIsRecordedInOrder) {
    AudioEngine audio;
    audio.preload("jump.wav");
    const int music = audio.play("music_boss.mp3", true, 0.0f);
    const int jump = audio.play("jump.wav");
    audio.setVolume(music, 1.0f);
    audio.pause(jump);
    audio.pauseAll();
    audio.resumeAll();
    audio.resume(jump);
    audio.stop(jump);
    // No sound has this id, but the call is logged all the same: the list holds what was asked,
    // not what took effect.
    audio.stop(999);
    audio.stopAll();
    audio.end();

    // Fields that an operation does not use keep neutral values: no name, the invalid id, no loop,
    // volume 0. Play logs the volume it was given or its default of 1, while SetVolume, Pause,
    // Resume and Stop identify the sound by id and leave the name empty.
    const std::vector<AudioCall> expected = {
        {AudioOp::Preload, "jump.wav", kInvalidSoundId, false, 0.0f},
        {AudioOp::Play, "music_boss.mp3", music, true, 0.0f},
        {AudioOp::Play, "jump.wav", jump, false, 1.0f},
        {AudioOp::SetVolume, "", music, false, 1.0f},
        {AudioOp::Pause, "", jump, false, 0.0f},
        {AudioOp::PauseAll, "", kInvalidSoundId, false, 0.0f},
        {AudioOp::ResumeAll, "", kInvalidSoundId, false, 0.0f},
        {AudioOp::Resume, "", jump, false, 0.0f},
        {AudioOp::Stop, "", jump, false, 0.0f},
        {AudioOp::Stop, "", 999, false, 0.0f},
        {AudioOp::StopAll, "", kInvalidSoundId, false, 0.0f},
        {AudioOp::End, "", kInvalidSoundId, false, 0.0f},
    };
    EXPECT_EQ(audio.calls(), expected);
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

}  // namespace
