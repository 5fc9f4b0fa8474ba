/*
 * Checks what a level shows and plays as it begins: the intro's title, numbers and boss picture,
 * the music that ends the wait, and the HUD sliding out and back. Most tests choose a level
 * through playing(), call gameStarts() and then step the time to points just before and after an
 * expected change. Others call startBGSound() or the two slide methods directly, without an intro.
 * The music is found through the id that the interface keeps in the settings, so a null track
 * means that none has started.
 */
#include "hud/HudTest.h"

#include "app/formatted.h"
#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hud_testing::HudTest;

class LevelIntro : public HudTest {
protected:
    // The base set-up runs first, and the values below are then written to its settings. The 4
    // hearts are what the intro later shows as "04".
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("iHerzLifes", 4);
        settings().setInt("maxLevels", 200);
        // The music files the intro may start.
        for (int world = 1; world <= 9; ++world)
            state().dir().write(formatted("res/World_%d.mp3", world), "mp3");
    }
    // The level number is stored before the level and the interface are made, so that both start
    // from it.
    gameGUI& playing(int level) {
        settings().setInt("selectedLevel", level);
        inLevel();
        return make();
    }
    // Gives false for a null sprite, so a missing picture shows up as a failed expectation.
    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    /// The music playing now, or null.
    static const engine::Sound* music() {
        // Looks the track up by its stored id on each call, so after a restart it follows the
        // setting to the current track. Callers check for null before they read its fields.
        return engine::AudioEngine::shared().sound(settings().getInt("BackgroundVariable"));
    }
};

// World and level in world are counted from one. Level 40 at twenty a world gives (40 - 1) / 20 +
// 1 = 2 and (40 - 1) % 20 + 1 = 20, the last level of world 2, hence the boss. Level 27 at ten a
// world gives world 3, level 7. Tutorial 804 shows world "00" and level "04", and alternative
// level 3 shows "1" and "B".
TEST_F(LevelIntro, TheIntroNamesTheWorldAndTheLevel) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        bool alternative;
        int level;
        const char* world;
        const char* inWorld;
        const char* boss;  ///< null: no boss preview
    } rows[] = {
        {"edition 3: twenty a world, the boss of world 2", 3, false, false, 40, "02", "20", "Boss02.png"},
        {"edition 3, an ordinary level", 3, false, false, 27, "02", "07", nullptr},
        {"edition 2: eight a world, the first guardian", 2, false, false, 8, "01", "08",
         "GuardianPreview_1.png"},
        {"ghoulTown: ten a world", 3, true, false, 27, "03", "07", nullptr},
        {"ghoulTown: the boss of world 2", 3, true, false, 20, "02", "10", "Boss02.png"},
        {"a tutorial level", 3, false, false, 804, "00", "04", nullptr},
        {"an alternative level", 3, false, true, 3, "1", "B", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("alternativeLevel", row.alternative);
        gameGUI& gui = playing(row.level);
        gui.gameStarts();
        ASSERT_NE(gui.introWorldLabel, nullptr);
        EXPECT_EQ(gui.introWorldLabel->getString(), row.world);
        EXPECT_EQ(gui.introLevelLabel->getString(), row.inWorld);
        EXPECT_EQ(gui.introHeartsLabel->getString(), "04");
        // Without a boss the preview must not exist at all; a hidden sprite would fail here.
        if (row.boss != nullptr) {
            EXPECT_TRUE(shows(gui.introBossPreview, row.boss));
        } else {
            EXPECT_EQ(gui.introBossPreview, nullptr);
        }
    }
}

// Edition 3 has English and German titles and uses the French one for Italian. The ghoulTown look
// takes a picture of its own, ending in "A". A tutorial title stays English even with the language
// set to German, and in the ghoulTown look the tutorial hides its numbers as well.
TEST_F(LevelIntro, TheTitleIsTheEditionsAndTheLooks) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int level;
        const char* language;
        const char* title;
        bool numbers;
    } rows[] = {
        {"edition 3 in English", 3, false, 5, "ENG", "Welt_English.png", true},
        {"edition 3 in German", 3, false, 5, "GER", "Welt_German.png", true},
        {"edition 3 in another language", 3, false, 5, "ITA", "Welt_French.png", true},
        {"edition 1", 1, false, 5, "GER", "LevelIntroText_oben.png", true},
        {"edition 1's tutorial", 1, false, 801, "GER", "Tutorial_English.png", true},
        {"ghoulTown", 3, true, 5, "GER", "Welt_GermanA.png", true},
        {"ghoulTown's tutorial", 3, true, 802, "GER", "Tutorial_English.png", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setString("Language", row.language);
        gameGUI& gui = playing(row.level);
        gui.gameStarts();
        EXPECT_TRUE(shows(gui.introTitle, row.title));
        EXPECT_EQ(gui.introWorldLabel->isVisible(), row.numbers);
    }
}

// The music starts between 2.95 and 3.05 seconds, and by then the busy flag, the intro flag and
// the held clock are all released. The title outlives that moment and is gone by 3.65 seconds, so
// code that runs after the release can't take the intro's pieces to be gone already.
TEST_F(LevelIntro, TheLevelStandsStillUntilTheMusicStarts) {
    gameGUI& gui = playing(5);
    gui.gameStarts();
    EXPECT_TRUE(gui.busyFlag);
    EXPECT_TRUE(gui.introRunning);
    EXPECT_EQ(gui.clockHold, gameGUI::kClockHeld);
    stepSeconds(0.7f);
    EXPECT_TRUE(gui.hudOut) << "the HUD leaves while the intro shows";
    stepSeconds(2.25f);
    EXPECT_EQ(music(), nullptr);
    EXPECT_FALSE(gui.hudOut) << "the HUD comes back at 2.9 s";
    stepSeconds(0.1f);
    ASSERT_NE(music(), nullptr);
    EXPECT_FALSE(gui.busyFlag);
    EXPECT_FALSE(gui.introRunning);
    EXPECT_EQ(gui.clockHold, 0);
    EXPECT_NE(gui.introTitle, nullptr);
    stepSeconds(0.6f);
    EXPECT_EQ(gui.introTitle, nullptr) << "the intro's pieces slid away";
    EXPECT_EQ(gui.introReadyPicture, nullptr);
}

// This is part 2 of 3. The music is already playing after 1.3 seconds, where a full intro needs
// about 3.
TEST_F(LevelIntro, ALaterPartHasAShortIntroWithoutNumbers) {
    ghoulTownLevel();
    gameGUI& gui = playing(5);
    gui.createLevelProgressParts(3, 2);
    gui.gameStarts();
    EXPECT_FALSE(gui.introWorldLabel->isVisible());
    // Either no character or a hidden one will do.
    EXPECT_FALSE(gui.introCharacter != nullptr && gui.introCharacter->isVisible());
    stepSeconds(1.3f);
    EXPECT_NE(music(), nullptr);
    EXPECT_FALSE(gui.busyFlag);
}

TEST_F(LevelIntro, ADailyLevelShowsItsPiecesComingTogether) {
    settings().setBool("mergeTileMaps", true);
    gameGUI& gui = playing(5);
    // Set before gameStarts(), which writes the time on the intro's clock with three digits: 95
    // becomes "095".
    gui.timeLeft = 95;
    gui.gameStarts();
    EXPECT_EQ(gui.introTitle, nullptr);
    EXPECT_TRUE(shows(gui.introDailyPicture, "createLevelScreenA.png"));
    ASSERT_NE(gui.introClockLabel, nullptr);
    EXPECT_EQ(gui.introClockLabel->getString(), "095");
    const struct {
        float after;
        const char* picture;
    } steps[] = {{1.55f, "createLevelScreenB.png"},
                 {0.5f, "createLevelScreenC.png"},
                 {0.4f, "createLevelScreenD.png"}};
    // Each wait counts from the step before, so the pictures are checked at 1.55, 2.05 and 2.45
    // seconds after the start.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.picture);
        stepSeconds(step.after);
        EXPECT_TRUE(shows(gui.introDailyPicture, step.picture));
    }
    stepSeconds(1.2f);
    EXPECT_EQ(gui.introClockIcon, nullptr);
    EXPECT_NE(music(), nullptr);
}

// In edition 3 the types 1, 8 and 9 play the track of their own number, while 0 and 12 lie outside
// the range and fall back to World_1. Edition 2 plays World_2 for type 9.
TEST_F(LevelIntro, TheMusicIsTheWorldsAndItsIdIsKept) {
    const struct {
        int edition;
        int levelType;
        const char* track;
    } rows[] = {{3, 1, "World_1.mp3"}, {3, 8, "World_8.mp3"}, {3, 9, "World_9.mp3"},
                {2, 9, "World_2.mp3"}, {3, 0, "World_1.mp3"}, {3, 12, "World_1.mp3"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.edition << " " << row.levelType);
        settings().setInt("QX_Version", row.edition);
        gameGUI& gui = playing(5);
        // The type is set after the level is made and before startBGSound(), which picks the track
        // from it.
        m_level->levelType = row.levelType;
        gui.startBGSound();
        const engine::Sound* track = music();
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->file, row.track);
        EXPECT_TRUE(track->loop);
        EXPECT_EQ(track->state, engine::SoundState::Playing);
        // The id is read before the second start, so that the check below still refers to the
        // first track once the setting has moved on.
        const int first = settings().getInt("BackgroundVariable");
        gui.startBGSound();  // the rewind starts it again
        EXPECT_EQ(engine::AudioEngine::shared().state(first), engine::SoundState::Stopped)
            << "one track at a time";
    }
}

// Switched off, the music still starts, but at volume 0, so there is a track whose volume can be
// raised later. Edition 1 ignores the Music switch: Sound on with Music off gives 1, and Sound off
// with Music on gives 0.
TEST_F(LevelIntro, TheMusicSwitchSetsItsVolume) {
    const struct {
        const char* name;
        int edition;
        bool sound;
        bool music;
        float volume;
    } rows[] = {
        {"music on", 3, true, true, 1.0f},
        {"music off: it starts silent, to be raised later", 3, true, false, 0.0f},
        {"edition 1 follows its sound switch", 1, true, false, 1.0f},
        {"edition 1 with sound off", 1, false, true, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("Sound", row.sound);
        settings().setBool("Music", row.music);
        gameGUI& gui = playing(5);
        gui.startBGSound();
        ASSERT_NE(music(), nullptr);
        EXPECT_FLOAT_EQ(music()->volume, row.volume);
    }
}

/// Where the HUD's elements stand now.
std::vector<engine::Vec2> placesOf(const gameGUI& gui) {
    std::vector<engine::Vec2> places;
    // A sample of eight elements from different parts of the HUD. The casts give the braced list
    // one element type, which a range-based for needs.
    for (const engine::Node* node :
         {static_cast<const engine::Node*>(gui.boostItemA), static_cast<const engine::Node*>(gui.heartIcon2),
          static_cast<const engine::Node*>(gui.coinIcon), static_cast<const engine::Node*>(gui.gemLabel),
          static_cast<const engine::Node*>(gui.timeLabel), static_cast<const engine::Node*>(gui.pauseButton),
          static_cast<const engine::Node*>(gui.rightButtonSprite),
          static_cast<const engine::Node*>(gui.throwButtonOverlay)})
        places.push_back(node->getPosition());
    return places;
}

// Slides move elements by offsets, so a slide applied twice, or one not undone, would leave them
// displaced. The rows try repeated slides, slides that cut each other short and a slide that is
// skipped; each sequence must end exactly where it began.
TEST_F(LevelIntro, TheHudComesBackToItsPlaceHoweverItSlid) {
    const struct {
        const char* name;
        // std::function holds both kinds of entry: a member function pointer is called on the gui
        // passed in, and a lambda receives it as its argument.
        std::vector<std::function<void(gameGUI&)>> slides;
        bool settled;  ///< let each slide finish before the next
    } rows[] = {
        {"in, out, out, in",
         {&gameGUI::startEffectIn, &gameGUI::startEffectOut, &gameGUI::startEffectOut,
          &gameGUI::startEffectIn},
         true},
        {"out and in again at once",
         {&gameGUI::startEffectOut, &gameGUI::startEffectIn, &gameGUI::startEffectOut,
          &gameGUI::startEffectIn},
         false},
        {"a slide in skipped under a feature picture",
         {&gameGUI::startEffectOut,
          [](gameGUI& gui) {
              // With the state at 10 the slide in is skipped and the HUD stays out. The next slide
              // out must then add no second offset, or the last slide in would stop short of home.
              gui.tutorialState = 10;
              gui.startEffectIn();
              gui.tutorialState = 0;
          },
          &gameGUI::startEffectOut, &gameGUI::startEffectIn},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameGUI& gui = playing(5);
        const std::vector<engine::Vec2> home = placesOf(gui);
        for (const auto& slide : row.slides) {
            slide(gui);
            if (row.settled) stepSeconds(0.7f);
        }
        // Needed for the row that doesn't settle between slides, whose last slide has only just
        // begun.
        stepSeconds(0.7f);
        EXPECT_EQ(placesOf(gui), home);
    }
}

TEST_F(LevelIntro, TheHudLeavesByItsOffsets) {
    gameGUI& gui = playing(5);
    const engine::Vec2 coin = gui.coinIcon->getPosition();
    const engine::Vec2 right = gui.rightButtonSprite->getPosition();
    gui.startEffectOut();
    // The second call must change nothing: the coin ends 120 away on each axis, not 240.
    gui.startEffectOut();
    stepSeconds(0.7f);
    // A 480 x 320 screen: the offsets as they stand.
    EXPECT_EQ(gui.coinIcon->getPosition(), (coin + engine::Vec2{120, 120}));
    EXPECT_EQ(gui.rightButtonSprite->getPosition(), (right + engine::Vec2{-100, -200}));
    EXPECT_EQ(gui.rightButtonSprite->getOpacity(), 0);
}

// With the switch off the buttons come back at 35 of 255, except in the ghoulTown look, where they
// return at full brightness. The value has to be in place 0.4 seconds after the slide in begins.
TEST_F(LevelIntro, TheButtonsComeBackAsBrightAsTheControlsSwitchSays) {
    const struct {
        bool controls;
        bool ghoul;
        int opacity;
    } rows[] = {{true, false, 255}, {false, false, 35}, {false, true, 255}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.controls << " " << row.ghoul);
        settings().setBool("progressBar", row.controls);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        gameGUI& gui = playing(5);
        gui.startEffectOut();
        stepSeconds(0.4f);
        gui.startEffectIn();
        stepSeconds(0.4f);
        EXPECT_EQ(gui.jumpButtonSprite->getOpacity(), row.opacity);
    }
}

}  // namespace
