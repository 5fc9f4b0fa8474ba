/*
 * Writes counters into the settings store, lets calculateAchievements turn them into calls to the
 * host, and checks what the host log recorded. The fixture registers the game service methods, and
 * its helpers set the counters and translate posted ids back into kinds, so that expectations read
 * as kind and amount. The log keeps growing from report to report, so a test that judges one
 * report on its own clears the log before it. Besides the achievements, the tests check the
 * leaderboards, the tournament score's check value and the reports sent before the game service
 * opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/AppTest.h"
#include "app/EloScoreCheck.h"
#include "app/GameServiceConfig.h"
#include "app/ObjCppInterface.h"

namespace {

using objcppwrapper::ObjCppInterface;

/// An achievement post, by the kind whose configured id it carried.
struct Post {
    int kind;
    int amount;
    bool operator==(const Post&) const = default;
};

// GoogleTest prints a failing post through this operator, for example as {3, 50} for kind 3 at 50.
std::ostream& operator<<(std::ostream& out, const Post& post) {
    return out << "{" << post.kind << ", " << post.amount << "}";
}

class Achievements : public app_testing::AppTest {
protected:
    void SetUp() override {
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
        answer("openDashboard", "()V");
        answer("openAch", "()V");
    }

    /// Achievement posts so far, the ids turned back into kinds of `edition`; -1 for an unknown id.
    static std::vector<Post> achievementPosts(int edition) {
        std::vector<Post> posts;
        for (const engine::HostCall& call : callsOf("postAchievement")) {
            const std::string id = std::get<std::string>(call.args.at(0));
            int kind = -1;
            // The search runs over the ids of one edition, so an id which that edition lacks stays
            // -1. An empty id is never matched, because a kind without a configured id could
            // otherwise claim it.
            for (int k = 1; k <= GameServiceConfig::kHighestAchievementKind; ++k)
                if (!id.empty() && GameServiceConfig::achievementId(edition, k) == id) kind = k;
            posts.push_back({kind, std::get<int>(call.args.at(1))});
        }
        return posts;
    }

    // Counters not written here, such as playedTime or Goldtoepfe, keep what the store already
    // holds; a test that depends on them sets them itself.
    static void counters(int edition, int coins, int level, int kills) {
        settings().setInt("QX_Version", edition);
        settings().setInt("Coins", coins);
        settings().setInt("1tempLevel", level);
        settings().setInt("Kills", kills);
        // Level 160 is therefore the last regular level, while the rows with 700 and 800 lie
        // beyond it and expect no posts.
        settings().setInt("maxLevels", 160);
    }
};

// Some rows sit on both sides of a threshold: 999 coins post nothing in edition 1, 1000 post kind
// 1. Progress is not posted at every value either: in edition 3, 600 kills post kind 22 at 50, 760
// kills leave it out, and 1000 kills post it at 100.
TEST_F(Achievements, EditionsPostTheirOwnAchievements) {
    const struct {
        const char* name;
        int edition;
        int coins;
        int level;
        int kills;
        std::vector<Post> posts;
    } rows[] = {
        {"edition 1, 999 coins", 1, 999, 1, 0, {}},
        {"edition 1, 1000 coins", 1, 1000, 1, 0, {{1, 100}}},
        {"edition 1, level 9", 1, 0, 9, 0, {{2, 100}}},
        {"edition 1, all levels", 1, 0, 160, 250, {{2, 100}, {3, 100}, {5, 100}}},
        {"edition 1, a tournament level", 1, 0, 800, 0, {}},
        {"edition 2, 800 coins", 2, 800, 1, 0, {{1, 100}}},
        {"edition 2, 700 coins", 2, 700, 1, 0, {{1, 100}, {3, 50}}},
        {"edition 2, 1100 coins", 2, 1100, 1, 0, {{1, 100}, {2, 100}, {3, 20}}},
        {"edition 3, 2100 coins", 3, 2100, 1, 0, {{1, 100}, {2, 100}, {3, 40}}},
        {"edition 3, 2500 coins", 3, 2500, 1, 0, {{1, 100}, {2, 100}}},
        {"edition 3, 9000 coins", 3, 9000, 1, 0, {{1, 100}, {2, 100}, {3, 100}}},
        {"edition 3, 600 kills", 3, 0, 1, 600, {{21, 100}, {22, 50}}},
        {"edition 3, 760 kills", 3, 0, 1, 760, {{21, 100}}},
        {"edition 3, 1000 kills", 3, 0, 1, 1000, {{21, 100}, {22, 100}}},
        {"edition 3, level 45", 3, 0, 45, 0, {{13, 100}, {14, 100}}},
        {"edition 3, level 100",
         3,
         0,
         100,
         0,
         {{13, 100}, {14, 100}, {15, 100}, {16, 100}, {17, 100}, {12, 100}}},
        {"edition 3, level 700", 3, 0, 700, 0, {}},
        {"edition 2, level 24", 2, 0, 24, 0, {{13, 100}, {14, 100}, {15, 100}}},
        {"edition 2, level 64",
         2,
         0,
         64,
         0,
         {{13, 100}, {14, 100}, {15, 100}, {16, 100}, {17, 100}, {12, 100}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        counters(row.edition, row.coins, row.level, row.kills);
        engine::clearHostCallLog();
        ObjCppInterface::calculateAchievements();
        EXPECT_EQ(achievementPosts(row.edition), row.posts);
    }
}

TEST_F(Achievements, PlayingTimeItemsAndGoldPots) {
    const struct {
        int playedTime;
        int items;
        int pots;
        std::vector<Post> posts;
    } rows[] = {
        {299, 99, 191, {}},       {300, 0, 0, {{4, 100}}},  {600, 100, 0, {{4, 100}, {5, 100}, {11, 100}}},
        {0, 0, 192, {{10, 100}}}, {0, 0, 195, {{10, 100}}},  // passed in one level with several pots
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.playedTime) + " s, " + std::to_string(row.pots) + " pots");
        // These values earn nothing by themselves in edition 3, as the first row shows, so the
        // expected posts come from playing time, items or pots.
        counters(3, 0, 1, 0);
        settings().setInt("playedTime", row.playedTime);
        settings().setInt("ItemsGC", row.items);
        settings().setInt("Goldtoepfe", row.pots);
        engine::clearHostCallLog();
        ObjCppInterface::calculateAchievements();
        EXPECT_EQ(achievementPosts(3), row.posts);
    }
}

TEST_F(Achievements, PostsWithoutAConfiguredIdAreSkipped) {
    for (int edition : {1, 2, 3}) {
        SCOPED_TRACE(edition);
        counters(edition, 9000, 64, 2000);
        settings().setInt("Goldtoepfe", 300);
        settings().setInt("playedTime", 1000);
        engine::clearHostCallLog();
        ObjCppInterface::calculateAchievements();
        // Leaderboard posts are covered as well, since each logged call must carry a non-empty id
        // first.
        for (const engine::HostCall& call : hostLog())
            EXPECT_FALSE(std::get<std::string>(call.args.at(0)).empty());
        for (const Post& post : achievementPosts(edition)) EXPECT_NE(post.kind, -1);
    }
}

TEST_F(Achievements, LeaderboardsGetTheCounters) {
    counters(3, 420, 17, 33);
    settings().setInt("Points", 9100);
    settings().setInt("Steine", 77);
    ObjCppInterface::calculateAchievements();
    std::vector<int> scores;
    for (const engine::HostCall& call : callsOf("postLeaderboard"))
        scores.push_back(std::get<int>(call.args.at(1)));
    // The order is Points, Coins, 1tempLevel, Kills, Steine. The numbers all differ, so a swap
    // cannot go unnoticed, and the exact list rules out an extra post.
    EXPECT_EQ(scores, (std::vector<int>{9100, 420, 17, 33, 77}));
    const auto& ids = GameServiceConfig::idsOf(3);
    EXPECT_EQ(std::get<std::string>(callsOf("postLeaderboard")[0].args.at(0)), ids.leaderboardPoints);
    EXPECT_EQ(std::get<std::string>(callsOf("postLeaderboard")[4].args.at(0)), ids.leaderboardStones);
}

TEST_F(Achievements, TournamentScoreIsPostedOnlyWithItsCheckValue) {
    counters(1, 0, 1, 0);
    settings().setInt("pimEloScore", 1350);
    settings().setInt("pimEloScoreCheckVar", EloScoreCheck::checkValueOf(1350));
    ObjCppInterface::calculateAchievements();
    const std::string tournament(GameServiceConfig::idsOf(1).leaderboardTournament);
    auto postedToTournament = [&] {
        // callsOf builds a new vector on each call, so begin and end must come from this one copy.
        const auto calls = callsOf("postLeaderboard");
        return std::count_if(calls.begin(), calls.end(), [&](const engine::HostCall& call) {
            return std::get<std::string>(call.args.at(0)) == tournament;
        });
    };
    EXPECT_EQ(postedToTournament(), 1);
    EXPECT_EQ(settings().getInt("pimEloScore"), 1350);

    // The stored check value still belongs to 1350, so the mismatch sets the score to 0 and
    // withholds the post.
    settings().setInt("pimEloScore", 99999);  // written without its check value
    engine::clearHostCallLog();
    ObjCppInterface::calculateAchievements();
    EXPECT_EQ(postedToTournament(), 0);
    EXPECT_EQ(settings().getInt("pimEloScore"), 0);
    // The reset writes the check value of 0 along with the score, which is why the next report
    // posts to the tournament again.
    EXPECT_TRUE(EloScoreCheck::matches(0, settings().getInt("pimEloScoreCheckVar")));

    engine::clearHostCallLog();
    ObjCppInterface::calculateAchievements();  // the reset score is trusted again
    EXPECT_EQ(postedToTournament(), 1);
}

TEST_F(Achievements, SingleAchievementsByKind) {
    settings().setInt("QX_Version", 2);
    // None of these kinds may reach the host in edition 2, including 0 and -1, which lie below the
    // first kind.
    for (int kind : {0, 18, 19, 20, 23, -1}) ObjCppInterface::setAchievement(kind, 100);
    EXPECT_TRUE(hostLog().empty());
    ObjCppInterface::setAchievement(9, 100);
    ObjCppInterface::setAchievement(22, 100);
    EXPECT_EQ(achievementPosts(2), (std::vector<Post>{{9, 100}, {22, 100}}));
}

TEST_F(Achievements, OpeningTheGameServiceReportsFirst) {
    counters(3, 600, 1, 0);
    ObjCppInterface::openLeaderboard();
    ObjCppInterface::openAchievements();
    const std::vector<std::string> methods = hostMethodsCalled();
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), "postLeaderboard");
    const auto dashboard = std::find(methods.begin(), methods.end(), "openDashboard");
    ASSERT_NE(dashboard, methods.end());
    EXPECT_EQ(*(dashboard + 1), "postLeaderboard");  // the second report before the achievements
    EXPECT_EQ(methods.back(), "openAch");
}

TEST_F(Achievements, WithoutTheGameServiceNothingIsPostedButTamperingIsStillCaught) {
    engine::resetNativeHost();
    counters(1, 5000, 9, 300);
    // No check value is written for 777, so the check fails and resets the score even though
    // nothing can be posted.
    settings().setInt("pimEloScore", 777);
    ObjCppInterface::calculateAchievements();
    EXPECT_TRUE(hostLog().empty());
    EXPECT_EQ(settings().getInt("pimEloScore"), 0);
}

}  // namespace
