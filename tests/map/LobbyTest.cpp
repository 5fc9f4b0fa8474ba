/*
 * Enters the lobby with prepared settings and checks what it stores, what it shows and how it is
 * left. The pattern behind most cases is that entry settles the books first: score changes,
 * mission progress and rewards are written to the store at once, while labels and flying pictures
 * catch up over the next seconds. Tests therefore read the store right after entering and the
 * labels only after stepping time. The busy flag is up while a score change plays and holds back
 * the ways out. Table-driven cases enter a fresh lobby for each row, so whatever the previous row
 * left in the store must be set again.
 */
#include "map/dailyChallengeScene.h"

#include <engine/Clock.h>
#include <engine/EventDispatcher.h>
#include <engine/FileUtils.h>
#include <engine/Host.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/View.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/EloScoreCheck.h"
#include "app/ObjCppInterface.h"
#include "app/TournamentMedal.h"
#include "map/MapScene.h"
#include "map/LobbyTest.h"
#include "map/hubScreens.h"
#include "support/Fixtures.h"

namespace {

using map_testing::Lobby;

// Each key is first given a value other than the one expected, so a key that entry fails to touch
// makes the test fail.
TEST_F(Lobby, EnteringResetsTheHandOverKeys) {
    settings().setInt("newEloPoints", 10);
    settings().setInt("levelPart", 3);
    settings().setBool("Mapscene", true);
    settings().setBool("UnlimitedHearts", false);
    settings().setBool("mergeTileMaps", true);
    dailyChallengeScene& lobby = enter();
    EXPECT_EQ(settings().getInt("newEloPoints"), 0);
    EXPECT_EQ(settings().getInt("levelPart"), 1);
    EXPECT_TRUE(settings().getBool("dailyChallengeScene"));
    EXPECT_FALSE(settings().getBool("Mapscene"));
    EXPECT_TRUE(settings().getBool("UnlimitedHearts"));
    EXPECT_FALSE(settings().getBool("mergeTileMaps"));
    EXPECT_EQ(dailyChallengeScene::sharedInstance(), &lobby);
    EXPECT_TRUE(lobby.ready);
}

// The first sibling that is not installed is the one promoted. With only QX1 present that is the
// second, titled Pimvale 2; with all of them present the choice falls back to Patience.
TEST_F(Lobby, ThePromotionAsksForPatienceOnceEverySiblingIsInstalled) {
    for (const bool allInstalled : {false, true}) {
        SCOPED_TRACE(allInstalled);
        engine::registerHostMethod(objcppwrapper::AppActivityClassName, "isOnDevice", "(Ljava/lang/String;)Z",
                                   [allInstalled](const engine::HostArgs& args) {
                                       // A call without a string argument leaves id null and
                                       // counts as not installed, unless the pass says that
                                       // everything is.
                                       const auto* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                                       return allInstalled || (id != nullptr && *id == "QX1") ? 1 : 0;
                                   });
        const std::string picture = allInstalled ? "QX_1_PromoSmall.png" : "QX_2_PromoSmallNew.png";
        const auto bytes = testing_support::makePngHeader(40, 40);
        (void)state().dir().write("res/Icons/" + picture, std::string(bytes.begin(), bytes.end()));
        // The picture was written after earlier lookups, so the cache has to go before the lobby
        // searches for it.
        engine::FileUtils::shared().purgeCachedEntries();
        dailyChallengeScene& lobby = enter();
        ASSERT_NE(lobby.promoButton, nullptr);
        std::vector<std::string> texts;
        for (const engine::Node* child : lobby.promoButton->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->getString());
        const std::string title = allInstalled ? "Patience" : "Pimvale 2";
        // Two labels carry the title, so both must be changed together.
        EXPECT_EQ(texts, (std::vector<std::string>{title, title}));
    }
}

// The sheet is 170 wide and holds two frames of 85: the empty heart starts at x 0 and the full one
// at x 85. With 4 hearts, indices 0 to 3 show the full frame and 4 to 9 the empty one.
TEST_F(Lobby, TheHeartsRowShowsTheHeartsHeld) {
    const auto bytes = testing_support::makePngHeader(170, 85);
    (void)state().dir().write("res/Icons/heartFullEmpty.png", std::string(bytes.begin(), bytes.end()));
    engine::FileUtils::shared().purgeCachedEntries();
    settings().setBool("tutorialFinish", true);
    settings().setInt("iHerzLifes", 4);
    dailyChallengeScene& lobby = enter();
    ASSERT_NE(lobby.heartsRow, nullptr);
    EXPECT_EQ(lobby.heartsRow->getChildrenCount(), 10u) << "one heart each, no empty one below";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const engine::Sprite* heart = lobby.heartSprites[static_cast<std::size_t>(i)];
        ASSERT_NE(heart, nullptr);
        EXPECT_FLOAT_EQ(heart->getTextureRect().origin.x, i < 4 ? 85.0f : 0.0f) << "the full heart is the right frame";
    }
}

// The stored level is held between 1 and maxLevels and the corrected value is written back: 0
// becomes 1, 55 of 40 becomes 40, and 12 is left alone.
TEST_F(Lobby, TheHighestLevelStaysWithinTheMap) {
    const struct {
        int stored, maxLevels, shown, storedAfter;
    } rows[] = {{0, 40, 1, 1}, {55, 40, 40, 40}, {12, 40, 12, 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        settings().setInt("1tempLevel", row.stored);
        settings().setInt("maxLevels", row.maxLevels);
        const dailyChallengeScene& lobby = enter();
        EXPECT_EQ(lobby.highestLevel, row.shown);
        EXPECT_EQ(settings().getInt("1tempLevel"), row.storedAfter);
    }
}

// The step depends on the number of digits in the remaining gap: 9000 for five, 900 for four, 90
// for three, 9 for two and 1 for one. From 500 to 120 the gap of 380 gives steps of 90 down to
// 140, then 9 down to 122, then 1. A step is never larger than the gap, so the counter cannot run
// past its goal in either direction.
TEST_F(Lobby, GemCounterCountsOutDigitByDigit) {
    const struct {
        int from, to;
        std::vector<int> shown;
    } rows[] = {
        {0, 12345, {9000, 9900, 10800, 11700, 11790, 11880, 11970, 12060, 12150, 12240, 12330, 12339, 12340, 12341,
                    12342, 12343, 12344, 12345}},
        {500, 120, {410, 320, 230, 140, 131, 122, 121, 120}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        settings().setInt("tempGems", row.to);
        dailyChallengeScene& lobby = enter();
        // The counter carries on from the text of the label, so setting the text is enough to
        // choose the starting value.
        lobby.gemLabel->setString(std::to_string(row.from));
        std::vector<int> seen;
        // The limit of 400 frames ends the loop if the counter stalls, and the comparison of the
        // lists then fails instead of the test hanging.
        for (int step = 0; step < 400 && gemsShown(lobby) != row.to; ++step) {
            const int before = gemsShown(lobby);
            stepFrames(1);
            if (gemsShown(lobby) != before) seen.push_back(gemsShown(lobby));
        }
        EXPECT_EQ(seen, row.shown);
    }
}

// The marker needs both a Monday, Wednesday or Thursday and a level from 6 to 500. Levels 5 and
// 501 lie just outside that range.
TEST_F(Lobby, EventMarkerShowsOnItsWeekDays) {
    // 2024-03-11 is a Monday.
    constexpr std::time_t kMonday = 1710158400;
    const bool shownOn[] = {true, false, true, true, false, false, false};  // Monday .. Sunday
    for (int day = 0; day < 7; ++day) {
        for (int level : {5, 6, 500, 501}) {
            SCOPED_TRACE(std::to_string(day) + " " + std::to_string(level));
            engine::pinTime(kMonday + day * 86400);
            // The reset date moves along with the pinned day, so each lobby opens at the start of
            // a mission period.
            stampDate("resetTime", kMonday + day * 86400);
            // With a lower maximum the stored 501 would be cut down on entry, and the upper bound
            // would go untested.
            settings().setInt("maxLevels", 600);
            settings().setInt("1tempLevel", level);
            const dailyChallengeScene& lobby = enter();
            ASSERT_NE(lobby.eventMarker, nullptr);
            EXPECT_EQ(lobby.eventMarker->isVisible(), shownOn[day] && level >= 6 && level <= 500);
        }
    }
}

// The new score is held between 0 and 5000: 4995 + 10 is stored as 5000 and 5 - 10 as 0. The label
// keeps the old score until the animation is over.
TEST_F(Lobby, ScoreChangeIsStoredAtOnceAndOnlyShownLater) {
    const struct {
        int score, delta, stored;
    } rows[] = {{4995, 10, 5000}, {300, 10, 310}, {5, -10, 0}, {600, -12, 588}, {700, -15, 685}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.score) + " " + std::to_string(row.delta));
        (void)EloScoreCheck::writeScore(settings(), row.score);
        settings().setInt("newEloPoints", row.delta);
        dailyChallengeScene& lobby = enter();
        EXPECT_EQ(settings().getInt("pimEloScore"), row.stored);
        // The check value has to be rewritten together with the score, since a pair that does not
        // match is zeroed when the score is posted.
        EXPECT_TRUE(EloScoreCheck::matches(row.stored, settings().getInt("pimEloScoreCheckVar")));
        EXPECT_FALSE(settings().isDirty()) << "flushed before any picture flies";
        EXPECT_EQ(lobby.scoreLabel->getString(), std::to_string(row.score));
        EXPECT_TRUE(lobby.busy);
        stepSeconds(4.0f);
        EXPECT_EQ(lobby.scoreLabel->getString(), std::to_string(row.stored));
        EXPECT_FALSE(lobby.busy);
    }
}

// A gain of 10 flies as ten pictures, while a loss is a single one. There are pictures for -10 and
// -15 but not for -12, which falls back to a label and still counts as one in eloPictures.
TEST_F(Lobby, ScorePicturesShowTheChangeTheyStandFor) {
    const struct {
        int delta;
        int pictures;
        const char* label;  ///< null: a picture, else the number shown
    } rows[] = {{10, 10, nullptr}, {-10, 1, nullptr}, {-15, 1, nullptr}, {-12, 1, "-12"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.delta);
        (void)EloScoreCheck::writeScore(settings(), 800);
        settings().setInt("newEloPoints", row.delta);
        dailyChallengeScene& lobby = enter();
        EXPECT_EQ(lobby.eloPictures, row.pictures);
        if (row.label != nullptr) {
            bool found = false;
            for (engine::Node* child : lobby.getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && label->getString() == row.label)
                    found = true;
            EXPECT_TRUE(found) << "a number where no picture exists";
        }
    }
}

// One second in, the pictures are still flying. The score survives the reopened store because
// entry wrote 310, and newEloPoints at 0 keeps the next entry from adding the 10 again.
TEST_F(Lobby, LeavingMidAnimationLosesNoScore) {
    (void)EloScoreCheck::writeScore(settings(), 300);
    settings().setInt("newEloPoints", 10);
    dailyChallengeScene& lobby = enter();
    stepSeconds(1.0f);
    lobby.pushBack(nullptr);
    killAndReopenStore();
    EXPECT_EQ(settings().getInt("pimEloScore"), 310);
    EXPECT_EQ(settings().getInt("newEloPoints"), 0);
}

// The first band is 400 points wide and the ones after it 200, up to 1400, where rank 7 starts
// with a full bar. So 399 gives 399 / 400 = 0.9975, and 599 gives 199 / 200 = 0.995.
TEST_F(Lobby, RankAndFillFollowTheBands) {
    const struct {
        int score, rank;
        float fraction;
    } rows[] = {{399, 1, 0.9975f}, {400, 2, 0.0f}, {599, 2, 0.995f}, {600, 3, 0.0f}, {1399, 6, 0.995f}, {1400, 7, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.score);
        EXPECT_EQ(TournamentMedal::rankOf(row.score), row.rank);
        EXPECT_FLOAT_EQ(TournamentMedal::barFraction(row.score), row.fraction);
        (void)EloScoreCheck::writeScore(settings(), row.score);
        const dailyChallengeScene& lobby = enter();
        EXPECT_EQ(lobby.shownRank, row.rank);
        ASSERT_NE(lobby.scoreFill, nullptr);
        // The fill never shrinks below 0.15 of its width; a score of 400, at the very start of its
        // band, shows exactly that much.
        EXPECT_FLOAT_EQ(lobby.scoreFill->getScaleX(), 0.15f + 0.85f * row.fraction);
    }
}

// Ten tokens carry one point each from 1195 to 1205. The rank shown follows the tokens as they
// land and not the stored score, so it changes only when the fifth reaches 1200.
TEST_F(Lobby, CrossingABandTurnsTheBadgeAndAReturnShowsTheLoweredScore) {
    (void)EloScoreCheck::writeScore(settings(), 1195);
    settings().setInt("newEloPoints", 10);
    writeIcons({"medalRank_4.png", "medalRank_5.png", "medalRank_6.png", "medalTournament_4_3.png",
                "medalTournament_5_3.png", "medalTournament_6_3.png"});
    dailyChallengeScene& lobby = enter();
    ASSERT_NE(lobby.rankBadge, nullptr);
    EXPECT_EQ(lobby.shownRank, 5);
    stepSeconds(1.35f);  // the first token landed, still inside the band
    EXPECT_EQ(lobby.shownRank, 5);
    EXPECT_FLOAT_EQ(lobby.rankBadge->getRotation(), 0.0f);
    stepSeconds(0.65f);  // the fifth reached 1200: the badge turns back and in again
    EXPECT_EQ(lobby.shownRank, 6);
    // A negative angle means that the badge has been caught in the middle of its turn, with the
    // new rank already set.
    EXPECT_LT(lobby.rankBadge->getRotation(), 0.0f);

    // The return after a long absence lowered the stored score while tokens still fly.
    (void)EloScoreCheck::writeScore(settings(), 1155);
    // The label must take over the lowered score, and the tokens still in the air must no longer
    // count. 1155 lies in the band from 1000 to 1199, so the rank returns to 5.
    lobby.updateEloAfterTwoWeeks();
    EXPECT_EQ(lobby.scoreLabel->getString(), "1155");
    stepSeconds(4.0f);
    EXPECT_EQ(lobby.scoreLabel->getString(), "1155");
    EXPECT_EQ(lobby.shownRank, 5);
    EXPECT_EQ(settings().getInt("pimEloScore"), 1155) << "the old score is never written back";
    EXPECT_FALSE(lobby.busy);
}

// Opacity grows by one for each unit of height above a quarter of the screen and is held between 0
// and 255. At 80 below the line the plain difference would be negative, and at 520 above it would
// not fit an opacity.
TEST_F(Lobby, TheFoldedEditionsCloudsFadeByHeightWithinWhatAnOpacityHolds) {
    settings().setInt("QX_Version", 2);
    dailyChallengeScene& lobby = enter();
    ASSERT_FALSE(lobby.clouds.empty());
    engine::Sprite* cloud = lobby.clouds.front().get();
    const float quarter = lobby.topEdge * 0.25f;
    const struct {
        float y;
        int opacity;
    } rows[] = {{quarter + 100.0f, 100}, {quarter - 80.0f, 0}, {quarter + 520.0f, 255}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        cloud->setPosition(lobby.rightEdge / 2.0f, row.y);
        // Called directly, so the opacity is worked out for the position just set, before any
        // frame can move the cloud.
        lobby.Wolken();
        EXPECT_EQ(cloud->getOpacity(), row.opacity);
    }
}

TEST_F(Lobby, AWideScreenMovesTheLeftButtonsInAndWidensTheBottomShades) {
    engine::View* view = engine::Director::getInstance().getView();
    ASSERT_NE(view, nullptr);
    // The view belongs to the shared Director and outlives this test, so its size is kept here and
    // put back at the end.
    const engine::Size frame = view->getFrameSize();
    writeIcons({"MapBlackBack.png"});
    const struct {
        engine::Size frame;
        bool wide;
        float backX, shadeScale;
    } rows[] = {{{960.0f, 640.0f}, false, 30.0f, 1.45f}, {{2000.0f, 900.0f}, true, 55.0f, 2.05f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wide);
        // The size has to be set before entering, because the lobby is laid out for the screen it
        // finds then.
        view->setFrameSize(row.frame);
        const dailyChallengeScene& lobby = enter();
        EXPECT_EQ(lobby.wide, row.wide);
        ASSERT_NE(lobby.backButton, nullptr);
        EXPECT_FLOAT_EQ(lobby.backButton->getPositionX(), row.backX);
        ASSERT_NE(lobby.backShade, nullptr);
        EXPECT_FLOAT_EQ(lobby.backShade->getScaleX(), row.shadeScale);
        ASSERT_NE(lobby.playShade, nullptr);
        // The shade on the play side is the same picture mirrored, hence the negative scale of
        // equal size.
        EXPECT_FLOAT_EQ(lobby.playShade->getScaleX(), -row.shadeScale);
    }
    view->setFrameSize(frame);
}

// The check value 1 does not belong to 900, so the score drops to 0. A matching check value is
// written and flushed with it, so the next comparison passes. No lobby is needed for this.
TEST_F(Lobby, ATamperedScoreIsZeroedWhenPosted) {
    settings().setInt("QX_Version", 1);
    settings().setInt("pimEloScore", 900);
    settings().setInt("pimEloScoreCheckVar", 1);
    objcppwrapper::ObjCppInterface::calculateAchievements();
    EXPECT_EQ(settings().getInt("pimEloScore"), 0);
    EXPECT_TRUE(EloScoreCheck::matches(0, settings().getInt("pimEloScoreCheckVar")));
    EXPECT_FALSE(settings().isDirty());
}

// Gives missions A, B and C one kind each, with targets and rewards, and clears all completion
// flags. The balance of 100 gems is the base for the sums in the tests.
class Missions : public Lobby {
protected:
    void SetUp() override {
        Lobby::SetUp();
        for (const char* key : {"tournament_Mission_A_Complete", "tournament_Mission_B_Complete",
                                "tournament_Mission_C_Complete", "tournament_Mission_D_Complete"})
            settings().setInt(key, 0);
        settings().setInt("tournament_Mission_A", 1);
        settings().setInt("tournament_Mission_B", 7);
        settings().setInt("tournament_Mission_C", 14);
        settings().setInt("tournament_Mission_A_Reward", 13);
        settings().setInt("tournament_Mission_B_Reward", 32);
        settings().setInt("tournament_Mission_C_Reward", 21);
        settings().setInt("tournament_Mission_D_Reward", 13);
        settings().setInt("tournament_KilledBeetle_End", 20);
        settings().setInt("tournament_collectedCoins_End", 50);
        settings().setInt("tempGems", 100);
    }
};

// A stored counter holds new events times 10000 plus the progress already shown. 30005 is 3 events
// on top of 5, so entry stores 8 while the label goes from 5 to 8. 29998 would fold to 10000,
// which would read as one new event, so it stops at 9999.
TEST_F(Missions, TheFoldCountsTheLevelsEvents) {
    const struct {
        int stored, target, after, shownBefore;
        bool complete;
    } rows[] = {{3 * 10000 + 5, 20, 8, 5, false}, {3 * 10000 + 5, 7, 8, 5, true}, {4, 20, 4, 4, false},
                {2 * 10000 + 9998, 20000, 9999, 9998, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        settings().setInt("tournament_KilledBeetle", row.stored);
        settings().setInt("tournament_KilledBeetle_End", row.target);
        // A completion left by the previous row would otherwise still stand and decide the result
        // of this one.
        settings().setInt("tournament_Mission_A_Complete", 0);
        dailyChallengeScene& lobby = enter();
        EXPECT_EQ(settings().getInt("tournament_KilledBeetle"), row.after);
        EXPECT_EQ(lobby.missions[0].complete, row.complete);
        EXPECT_EQ(settings().getInt("tournament_Mission_A_Complete"), row.complete ? 1 : 0);
        auto* count = dynamic_cast<engine::Label*>(lobby.missionPanel->getChildByName("missionCount0"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(row.shownBefore));
        stepSeconds(2.1f);
        // The label stops at the target even though the store goes on: with a target of 7 the
        // store holds 8 and the label shows 7.
        EXPECT_EQ(count->getString(), std::to_string(std::min(row.after, row.target)));
    }
}

// 20 events reach the target of 20. The reward and the completion flag are in the store before any
// picture moves, so neither a kill nor a second entry can lose or repeat it.
TEST_F(Missions, ARewardIsCreditedOnceAndAtOnce) {
    settings().setInt("tournament_KilledBeetle", 10000 * 20);
    enter();
    EXPECT_EQ(settings().getInt("tempGems"), 115) << "three gem pictures of 5, credited before they fly";
    EXPECT_FALSE(settings().isDirty());
    killAndReopenStore();
    EXPECT_EQ(settings().getInt("tempGems"), 115) << "leaving at once keeps them";
    // Starts the period afresh, so that the second entry falls within it and the completion flag
    // is not cleared by a reset.
    stampDate("resetTime", engine::currentTime());
    const dailyChallengeScene& again = enter();
    EXPECT_EQ(settings().getInt("tempGems"), 115) << "granted once per period";
    EXPECT_TRUE(again.missions[0].complete);
    // The mission stays complete but is no longer new, and it is the new completion that brings
    // the reward.
    EXPECT_FALSE(again.missions[0].newlyComplete);
}

// The counter must reach 115 even when the pictures that would carry the gems cannot be made.
// Removed files are not restored, so the last pass runs without either of the two.
TEST_F(Missions, TheGemCounterCountsInTheRewardEvenWhereNoPictureFlies) {
    const char* missing[] = {nullptr, "Gem.png", "MissionsBG.png"};
    for (const char* picture : missing) {
        SCOPED_TRACE(picture != nullptr ? picture : "every picture");
        if (picture != nullptr) {
            std::remove(state().dir().file(std::string("res/Icons/") + picture).c_str());
            // Without the purge a cached lookup could still report the file that was just removed.
            engine::FileUtils::shared().purgeCachedEntries();
        }
        settings().setInt("tempGems", 100);
        settings().setInt("tournament_Mission_A_Complete", 0);
        settings().setInt("tournament_KilledBeetle", 10000 * 20);
        dailyChallengeScene& lobby = enter();
        EXPECT_EQ(settings().getInt("tempGems"), 115);
        stepSeconds(8.0f);
        EXPECT_EQ(gemsShown(lobby), 115);
    }
}

// The last kinds are 6 for A, 12 for B and 19 for C, and even a value that is too low, like the 0
// on B, becomes the last kind.
TEST_F(Missions, AKindOutsideItsMissionsRangeCountsAsItsLastKind) {
    settings().setInt("tournament_Mission_A", 9);   // a B kind on mission A
    settings().setInt("tournament_Mission_B", 0);
    settings().setInt("tournament_Mission_C", 25);
    settings().setInt("tournament_destroyedItem", 10000 * 2 + 1);
    settings().setInt("tournament_destroyedItem_End", 9);
    const dailyChallengeScene& lobby = enter();
    EXPECT_EQ(lobby.missions[0].kind, 6);
    EXPECT_EQ(lobby.missions[1].kind, 12);
    EXPECT_EQ(lobby.missions[2].kind, 19);
    EXPECT_EQ(lobby.missions[0].progress, 3);
    // Progress is the folded total, 2 + 1 = 3, while counted holds only the 2 events that are new
    // on this entry.
    EXPECT_EQ(lobby.missions[0].counted, 2);
    EXPECT_EQ(lobby.missions[1].target, 3) << "won games count to three";
}

// A, B and C all complete on this one entry, and D must notice it without waiting for the next.
// The gem sum depends on that order: 15 from mission A, as in the reward test, and 30 more.
TEST_F(Missions, FlagsSettleAndMissionDSeesTheSamePass) {
    settings().setInt("tournament_KilledBeetle", 10000 * 20);
    settings().setInt("tournament_collectedCoins", 10000 * 50);
    settings().setInt("tournament_WonWithoutKill", 2);
    const int boostB = settings().getInt("BoostB");
    const int boostA = settings().getInt("BoostA");
    const dailyChallengeScene& lobby = enter();
    // The flag goes in as 2 and is settled to 1, so the next entry does not take it for a new win.
    EXPECT_EQ(settings().getInt("tournament_WonWithoutKill"), 1);
    EXPECT_EQ(settings().getInt("BoostB"), boostB + 2);
    EXPECT_EQ(settings().getInt("BoostA"), boostA + 1);
    EXPECT_TRUE(lobby.missions[3].complete);
    EXPECT_EQ(settings().getInt("tempGems"), 100 + 15 + 30);
    EXPECT_EQ(settings().getInt("tournament_Mission_D_Complete"), 1);
}

TEST_F(Missions, ThePeriodIsTenHoursFromTheResetAndFollowsTheClock) {
    // A period lasts 36000 s, so a reset 35990 s ago leaves 10 s.
    stampDate("resetTime", kNoon - 35990);
    dailyChallengeScene& lobby = enter();
    EXPECT_EQ(lobby.missionSecondsLeft, 10);
    EXPECT_EQ(lobby.countdownLabel->getString(), "00:00:10");
    engine::advancePinnedTime(4);
    // Only one second of frames passes while the clock moves by 4, and the label follows the
    // clock.
    stepSeconds(1.0f);
    EXPECT_EQ(lobby.countdownLabel->getString(), "00:00:06") << "from the clock, not from frames";
    engine::advancePinnedTime(10);
    stepSeconds(1.0f);
    EXPECT_TRUE(lobby.periodJustReset);
    // The clock is 4 s past the end by now, yet the new period starts at its full length instead
    // of 35996.
    EXPECT_EQ(lobby.missionSecondsLeft, 36000) << "a new period of ten hours, not twelve";
    EXPECT_EQ(lobby.countdownLabel->getString(), "10:00:00");
}

// Starting replaces the stored currentLevel of 805 with 1 and disables the play button, so a
// second press finds nothing to start.
TEST_F(Lobby, ThePopupShowsTheHeadlineAndStarts) {
    settings().setInt("currentLevel", 805);
    settings().setInt("iHerzLifes", 3);
    dailyChallengeScene& lobby = enter();
    lobby.pushLocate(nullptr);
    ASSERT_NE(lobby.levelPopup, nullptr);
    EXPECT_FALSE(lobby.backButton->isVisible());
    EXPECT_FLOAT_EQ(lobby.levelPopup->getPositionX(), lobby.rightEdge / 2.0f + (lobby.wide ? 42.0f : 25.0f));
    // The popup needs time to fade in before its buttons are used; closing is refused during that
    // time.
    stepSeconds(0.4f);
    lobby.pushStartLevel(nullptr);
    EXPECT_TRUE(settings().getBool("mergeTileMaps"));
    EXPECT_EQ(settings().getInt("currentLevel"), 1);
    // The shared pointer is cleared as soon as leaving begins, while the scene itself is still
    // there to be read.
    EXPECT_EQ(dailyChallengeScene::sharedInstance(), nullptr);
    EXPECT_FALSE(lobby.popupPlay->isEnabled());
}

// The same button is pressed twice. Without a heart the lobby stays, its play button remains
// usable and the hearts popup flag is set; with two hearts it leaves.
TEST_F(Lobby, ThePopupsStartWantsAHeartThenLeavesForTheLevel) {
    settings().setInt("iHerzLifes", 0);
    settings().setBool("tutorialFinish", true);
    settings().setBool("mergeTileMaps", false);
    dailyChallengeScene& lobby = enter();
    lobby.pushLocate(nullptr);
    stepSeconds(0.4f);
    ASSERT_NE(lobby.popupPlay, nullptr);
    lobby.pushStartLevel(nullptr);
    EXPECT_FALSE(settings().getBool("mergeTileMaps")) << "no key is written without a heart";
    EXPECT_EQ(dailyChallengeScene::sharedInstance(), &lobby);
    EXPECT_TRUE(lobby.popupPlay->isEnabled());
    EXPECT_TRUE(settings().getBool("heartPopup")) << "the hearts popup opens instead";

    settings().setInt("iHerzLifes", 2);
    lobby.pushStartLevel(nullptr);
    EXPECT_TRUE(settings().getBool("mergeTileMaps"));
    EXPECT_EQ(lobby.popupLevel, hubScreens::kStartedLevel);
    // The way to the level continues once the interstitial is reported closed, so the test makes
    // that call itself before looking for the new scene.
    objcppwrapper::ObjCppInterface::afterClosingInterstitial();
    stepSeconds(0.3f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), "gameEngine");
}

// The key works from the top down: first the level popup, then the information panel, and the
// lobby itself only when neither is open. The button on the screen does not close the level popup;
// it is simply refused.
TEST_F(Lobby, TheBackKeyClosesWhatIsOpenBeforeItLeaves) {
    const auto back = [] { input().keyReleased(engine::KeyCode::Back); };
    writeIcons({"BlackButton.png", "PPInfoPopup.png", "MissionInfoPopup.png"});
    dailyChallengeScene& lobby = enter();
    lobby.pushLocate(nullptr);
    stepSeconds(0.4f);
    ASSERT_NE(lobby.levelPopup, nullptr);
    lobby.pushBack(nullptr);
    EXPECT_FALSE(lobby.leaving) << "the back button waits for the level popup";
    back();
    stepSeconds(0.4f);
    EXPECT_EQ(lobby.levelPopup, nullptr);
    EXPECT_EQ(running(), &lobby);

    lobby.pushInfoMission(nullptr);
    ASSERT_NE(lobby.infoPanel, nullptr);
    EXPECT_TRUE(lobby.infoKindMission);
    back();
    EXPECT_EQ(lobby.infoPanel, nullptr);
    // Panel and menu are separate nodes and must go together, or the menu would be left without
    // its panel.
    EXPECT_EQ(lobby.infoMenu, nullptr);
    EXPECT_EQ(running(), &lobby);

    settings().setBool("ghoulTownEnabled", true);
    // This lobby replaces the first one, which must not be used from here on.
    dailyChallengeScene& ghoulTown = enter();
    ghoulTown.busy = true;
    ghoulTown.pushBack(nullptr);
    EXPECT_FALSE(ghoulTown.leaving) << "the ghoulTown look stays while busy";
    ghoulTown.busy = false;
    back();
    EXPECT_TRUE(ghoulTown.leaving);
    stepSeconds(0.3f);
    EXPECT_EQ(running()->getName(), "MenuScene");
}

// A score of 650 is rank 3, so of the seven medals the first three appear in full and the other
// four black, at opacity 90 and under a veil.
TEST_F(Lobby, TheScoreInformationShowsTheMedalsUpToTheRankHeld) {
    writeIcons({"BlackButton.png", "PPInfoPopup.png", "medalTournament_0_3.png", "medalTournament_1_3.png",
                "medalTournament_2_3.png", "medalTournament_3_3.png", "medalTournament_4_3.png",
                "medalTournament_5_3.png", "medalTournament_6_3.png", "medalTournament_7_3.png"});
    (void)EloScoreCheck::writeScore(settings(), 650);
    dailyChallengeScene& lobby = enter();
    lobby.pushInfo(nullptr);
    ASSERT_NE(lobby.infoPanel, nullptr);
    std::vector<const engine::Sprite*> medals;
    int veils = 0;
    for (const engine::Node* child : lobby.infoPanel->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite == nullptr) continue;
        // Sprites of order 2 are the veils and the remaining ones the medals. The medals are
        // expected among the children in order of rank, since the index serves as the rank below.
        if (child->getLocalZOrder() == 2) ++veils;
        else medals.push_back(sprite);
    }
    ASSERT_EQ(medals.size(), 7u);
    for (std::size_t r = 0; r < medals.size(); ++r) {
        SCOPED_TRACE(r + 1);
        const bool above = r + 1 > 3;
        EXPECT_EQ(medals[r]->getOpacity(), above ? 90 : 255);
        EXPECT_EQ(medals[r]->getColor().r, above ? 0 : 255);
    }
    EXPECT_EQ(veils, 4) << "the medals not yet won are veiled";
    lobby.pushCloseInfo(nullptr);
    EXPECT_EQ(lobby.infoPanel, nullptr);
    EXPECT_EQ(lobby.infoMenu, nullptr);
}

// The first press comes during the fade-in and must change nothing; the second, after 0.4 s,
// closes the popup, brings the back button back and clears BonusLevel.
TEST_F(Lobby, ThePopupClosesOnlyWhenShown) {
    dailyChallengeScene& lobby = enter();
    lobby.pushLocate(nullptr);
    lobby.pushClosePopupDelay(nullptr);
    EXPECT_NE(lobby.levelPopup, nullptr) << "still fading in";
    stepSeconds(0.4f);
    settings().setInt("BonusLevel", 4);
    lobby.pushClosePopupDelay(nullptr);
    stepSeconds(0.4f);
    EXPECT_EQ(lobby.levelPopup, nullptr);
    EXPECT_TRUE(lobby.backButton->isVisible());
    EXPECT_EQ(settings().getInt("BonusLevel"), 0);
}

// Both presses are given the same half second, so the first result shows a refusal and not merely
// a scene change that is still under way.
TEST_F(Lobby, TheGameModeButtonLeavesForTheMap) {
    dailyChallengeScene& lobby = enter();
    lobby.busy = true;
    lobby.pushChangeGameMode(nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(running(), &lobby) << "refused while busy";
    lobby.busy = false;
    lobby.pushChangeGameMode(nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(dailyChallengeScene::sharedInstance(), nullptr);
    EXPECT_NE(dynamic_cast<MapScene*>(running()), nullptr);
}

}  // namespace
