/*
 * Plays the interface of a level up to its win and checks what follows: the count-up that turns
 * time and cones into points, the revealed pots, the next chapter's comic and the release of the
 * buttons. A test writes settings first, since the interface is built from them, then wins and
 * drives the count-up by hand, so results depend on the number of ticks and not on frame timing.
 * What the player would see over time, such as fades, flying pots and coins, is reached by
 * stepping seconds after the win.
 */
#include "hud/HudTest.h"

#include "app/formatted.h"
#include "level/gameEngine.h"
#include "menu/StoryLayer.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hud_testing::HudTest;

// A tick that pays adds this much, the ending one included: four ticks from 1000 give 1000 + 4 *
// 173 = 1692.
constexpr int kPointsPerTick = 173;

class WonScreen : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The highest level played here is 100, below both the 150 and the 200 stored, and the two
        // strings are as long as maxLevels.
        settings().setInt("maxLevels", 200);
        settings().setString("ultGoldtoepfe", std::string(200, '0'));
        settings().setString("ultMedalArray", std::string(200, '0'));
        settings().setInt("1tempLevel", 150);
        settings().setInt("Levels", 150);
        settings().setBool("tutorialFinish", true);
    }

    /// The interface of level `level`, running.
    gameGUI& playing(int level) {
        // Stored before the interface is made, which takes its level number from this setting.
        settings().setInt("selectedLevel", level);
        inLevel();
        return make();
    }
    /// Wins the level; the test runs the count-up's ticks itself.
    static void win(gameGUI& gui) {
        gui.gewonnenFkt();
        // Left scheduled, this would start the count-up during a later stepSeconds and mix its
        // ticks with the ones made by hand.
        gui.unschedule("TimePointsStart");
    }
    /// One count-up tick, by hand.
    static void tick(gameGUI& gui) { gui.TimePoints(); }
    /// The count-up's ticks until it ends (at most 1000).
    static int countUp(gameGUI& gui) {
        // The first tick runs unasked because "TimePoints" is not scheduled yet after win(); a
        // tick leaves it scheduled as long as more is to come. The bound turns a count-up that
        // never ends into a wrong number instead of a hang.
        int ticks = 0;
        do {
            tick(gui);
            ++ticks;
        } while (gui.isScheduled("TimePoints") && ticks < 1000);
        return ticks;
    }
};

// The map level with 40 seconds and 3 cones shows 02, 01, 00 and ends on a fourth tick: 1692
// points. In the bonus level the fifth tick takes the clock from 2 to 0 and already pays the first
// cone, so 7 ticks give 1000 + 7 * 173 = 2211.
TEST_F(WonScreen, TheCountUpPaysTimeAndPineconesInTicks) {
    const struct {
        const char* name;
        bool bonus;
        int secondsLeft;
        int cones;
        std::vector<int> clock;          ///< the clock after each tick while it counts
        std::vector<std::string> shown;  ///< the cone counter after each tick of the cones
        // The total, with the clock's ticks and the one that ends the count-up.
        int ticks;
    } rows[] = {
        // Map levels pay no time: the clock goes to 0 and each cone pays a tick.
        {"map level", false, 40, 3, {}, {"02", "01", "00"}, 4},
        // Bonus levels pay two seconds a tick, then the cones follow.
        {"bonus level", true, 10, 2, {8, 6, 4, 2}, {"01", "00"}, 7},
        {"map level without cones pays one", false, 40, 0, {}, {"00"}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("BonusLevel", row.bonus ? 1 : 0);
        gameGUI& gui = playing(7);
        gui.timeLeft = row.secondsLeft;
        gui.pineCones = row.cones;
        gui.score = gui.shownScore = 1000;
        win(gui);
        for (int clock : row.clock) {
            tick(gui);
            EXPECT_EQ(gui.timeLeft, clock);
            EXPECT_EQ(gui.timeLabel->getString(), formatted("%03d", clock));
        }
        std::vector<std::string> shown;
        // Starts from the clock's ticks already made, so the ticks == 0 case below lets in only
        // rows whose clock list is empty.
        int ticks = static_cast<int>(row.clock.size());
        while (gui.isScheduled("TimePoints") || ticks == 0) {
            tick(gui);
            ++ticks;
            // The ending tick is left out: it unschedules the count-up, so its counter text is not
            // part of the expected list.
            if (gui.isScheduled("TimePoints")) shown.push_back(gui.pineconeLabel->getString());
            ASSERT_LT(ticks, 100);
        }
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(ticks, row.ticks);
        EXPECT_EQ(gui.shownScore, 1000 + row.ticks * kPointsPerTick);
        EXPECT_EQ(gui.score, gui.shownScore);
        EXPECT_EQ(gui.timeLeft, 0);
        EXPECT_EQ(settings().getInt("1tempPoints"), gui.shownScore) << "the end saves the score";
        EXPECT_FALSE(settings().isDirty());
    }
}

// Two pots delay the start by 1.4 seconds. The win is called directly, because win() would cancel
// the very timer under test, and the state is checked 0.05 seconds before and after the expected
// moment.
TEST_F(WonScreen, TheCountUpStartsAfterTheRevealedPots) {
    const struct {
        std::vector<int> pots;
        float start;
    } rows[] = {{{}, 2.5f}, {{1, 3}, 3.9f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pots.size());
        gameGUI& gui = playing(7);
        for (int pot : row.pots) gui.addGoldTopf(pot);
        gui.gewonnenFkt();
        stepSeconds(row.start - 0.05f);
        EXPECT_FALSE(gui.isScheduled("TimePoints"));
        stepSeconds(0.1f);
        EXPECT_TRUE(gui.isScheduled("TimePoints")) << "counting";
    }
}

// Pots are numbered from 1 and stored from 0, so pot 2 is litPots[1]. As win() cancels the
// count-up's start, no tick disturbs the five seconds stepped here.
TEST_F(WonScreen, ATakenPotIsRevealedWithItsSoundShakeAndCoins) {
    gameGUI& gui = playing(7);
    gui.addGoldTopf(2);
    engine::Node* level = gui.getParent();
    const engine::Vec2 levelPlace = level->getPosition();
    engine::AudioEngine::shared().clearCalls();
    win(gui);
    engine::Sprite* lit = gui.litPots[1];
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->getOpacity(), 0);
    // Counted after the win, so that what the win screen itself adds is not taken for coins.
    const std::size_t before = gui.getChildrenCount();
    stepSeconds(2.05f);
    EXPECT_EQ(playsOf("GoldCupLevelComplete.mp3"), 1);
    EXPECT_EQ(gui.getChildrenCount(), before + 12) << "a burst of twelve coins";
    stepSeconds(0.5f);
    EXPECT_EQ(lit->getPosition(), gui.darkPots[1]->getPosition()) << "the pot lands on its dark twin";
    EXPECT_EQ(lit->getOpacity(), 255);
    EXPECT_EQ(level->getPosition(), levelPlace) << "the shake ends where it began";
    EXPECT_EQ(gui.litPots[0]->getOpacity(), 0) << "pots not taken stay dark";
    stepSeconds(2.5f);
    EXPECT_EQ(gui.getChildrenCount(), before) << "the coins are gone";
}

TEST_F(WonScreen, TheGhoulTownDailyCountUpEndsWithOneLoop) {
    // Its clock is kept and counted down; the loop plays once for the whole count-up.
    ghoulTownLevel();
    settings().setBool("mergeTileMaps", true);
    gameGUI& gui = playing(7);
    gui.timeLeft = 6;
    gui.score = gui.shownScore = 0;
    win(gui);
    // Cleared after the win, so only sounds of the count-up are counted.
    engine::AudioEngine::shared().clearCalls();
    // Six seconds at two a tick make three ticks, with no extra one to end on as a map level has.
    EXPECT_EQ(countUp(gui), 3);
    EXPECT_EQ(gui.shownScore, 3 * kPointsPerTick);
    EXPECT_FALSE(gui.isScheduled("TimePoints"));
    EXPECT_EQ(playsOf("winScoreLoop.mp3"), 1);
}

TEST_F(WonScreen, AGhoulTownMapLevelEndsAtTheFirstTick) {
    ghoulTownLevel();
    gameGUI& gui = playing(7);
    gui.timeLeft = 90;
    gui.pineCones = 5;
    gui.score = gui.shownScore = 400;
    win(gui);
    EXPECT_EQ(countUp(gui), 1);
    EXPECT_EQ(gui.shownScore, 400) << "no time and no cones are paid";
}

// A comic needs the right edition and level, and neither a bonus level nor the ghoul town of
// edition 3 brings one. Level 40 shows the edition's part: comic 3 in edition 3, none in 1 or 2.
TEST_F(WonScreen, TheNextChaptersComicFollowsItsLevel) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        bool bonus;
        int level;
        // The comic's expected state, or 0 for no comic.
        int comic;
    } rows[] = {
        {"edition 2, level 64", 2, false, false, 64, 8},
        {"edition 2, level 8", 2, false, false, 8, 2},
        {"edition 2, bonus level 8", 2, false, true, 8, 0},
        {"edition 2, level 40", 2, false, false, 40, 0},
        {"edition 3, level 40", 3, false, false, 40, 3},
        {"edition 3, level 100", 3, false, false, 100, 6},
        {"edition 3, level 41", 3, false, false, 41, 0},
        {"edition 3 ghoulTown, level 40", 3, true, false, 40, 0},
        {"edition 1, level 40", 1, false, false, 40, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("BonusLevel", row.bonus ? 1 : 0);
        // The pointer is static and outlives an interface, so a leftover could pass for this row's
        // comic.
        gameGUI::storyPopGame = nullptr;
        gameGUI& gui = playing(row.level);
        win(gui);
        countUp(gui);
        // Holds a reference, so the comic can still be asked for its parent after it was removed.
        const engine::RefPtr<StoryLayer> comic(dynamic_cast<StoryLayer*>(gameGUI::storyPopGame));
        EXPECT_EQ(comic.get() != nullptr ? comic->state : 0, row.comic);
        if (comic.get() != nullptr) {
            EXPECT_EQ(comic->getParent(), &gui);
            stepSeconds(1.2f);
            EXPECT_FALSE(gui.pauseMenu->isEnabled()) << "the buttons wait for the comic";
            gui.removeStoryLayer();
            EXPECT_EQ(comic->getParent(), nullptr);
            EXPECT_EQ(gameGUI::storyPopGame, nullptr);
        } else {
            stepSeconds(1.2f);
        }
        EXPECT_TRUE(gui.pauseMenu->isEnabled());
    }
}

TEST_F(WonScreen, TheComicsCloseButtonGivesTheButtonsBack) {
    for (const char* picture : {"Delete.png", "Button_Back.png", "Comic2-01.png", "Comic2-02.png", "Comic2-03.png",
                                "Comic2-04.png", "Comic2-05.png"})
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(engine::Texture2D::createWithPixels(4, 4, std::vector<std::uint8_t>(64, 255)),
                                        {{0, 0}, {40, 40}}),
            picture);
    settings().setInt("QX_Version", 2);
    gameGUI& gui = playing(8);
    win(gui);
    countUp(gui);
    const engine::RefPtr<StoryLayer> comic(dynamic_cast<StoryLayer*>(gameGUI::storyPopGame));
    ASSERT_NE(comic.get(), nullptr);
    stepSeconds(1.2f);
    tap({240, 160});  // the whole page at once
    ASSERT_TRUE(comic->closeItem->isVisible());
    EXPECT_FALSE(gui.pauseMenu->isEnabled());
    tap({417.5f, 30});
    EXPECT_EQ(comic->getParent(), nullptr);
    EXPECT_EQ(gameGUI::storyPopGame, nullptr);
    EXPECT_TRUE(gui.pauseMenu->isEnabled());
}

TEST_F(WonScreen, TheButtonsWorkOnlyOnceTheCountUpIsOver) {
    gameGUI& gui = playing(7);
    win(gui);
    EXPECT_TRUE(gui.busyFlag);
    EXPECT_FALSE(gui.pauseMenu->isEnabled());
    EXPECT_EQ(gui.nextItem->getOpacity(), 0);
    countUp(gui);
    stepSeconds(1.2f);
    EXPECT_TRUE(gui.pauseMenu->isEnabled());
    EXPECT_EQ(gui.nextItem->getOpacity(), 255);
    EXPECT_EQ(gui.mainMenuItem->getOpacity(), 255);
}

TEST_F(WonScreen, WithoutAVideoTheGemRewardIsDimmedAndCannotBePressed) {
    // Answers the Java call, whose signature takes nothing and returns a boolean, with false.
    answer("isVideoAdReady", "()Z", 0);
    gameGUI& gui = playing(7);
    win(gui);
    countUp(gui);
    ASSERT_NE(gui.gemRewardItem, nullptr);
    EXPECT_FALSE(gui.gemRewardItem->isEnabled());
    stepSeconds(2.5f);
    // The button still fades in, but stops at 120 where the other buttons reach 255.
    EXPECT_EQ(gui.gemRewardItem->getOpacity(), 120);
}

// The stored total is final at the win, while the shown points catch up: 7, plus 1 for the pot,
// plus 2 for the clock, make 10.
TEST_F(WonScreen, TheTournamentPointsGrowWithThePotsAndTheDailyClock) {
    settings().setInt("QX_Version", 1);
    settings().setBool("mergeTileMaps", true);
    gameGUI& gui = playing(7);
    gui.addGoldTopf(1);
    gui.timeLeft = 104;
    win(gui);
    EXPECT_EQ(gui.eloPoints, 7) << "a daily level's points";
    EXPECT_EQ(settings().getInt("newEloPoints"), 10);
    ASSERT_NE(gui.eloLabel, nullptr);
    // Called by hand because no time is stepped, so the pot's reveal never gets to it.
    gui.GoldtopfSound(gui.litPots[0]);
    EXPECT_EQ(gui.eloPoints, 8);
    EXPECT_EQ(gui.eloLabel->getString(), "8");
    countUp(gui);
    // The clock passed 102 (from 104) and 52 (from 54): one point each.
    EXPECT_EQ(gui.eloPoints, 10);
}

}  // namespace
