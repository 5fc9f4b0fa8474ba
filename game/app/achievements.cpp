// The game-service reports of the bridge: leaderboard scores and achievement progress, computed
// afresh from the settings counters at every report.
#include "app/ObjCppInterface.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include <string_view>

#include "app/EloScoreCheck.h"
#include "app/GameServiceConfig.h"
#include "app/hostCall.h"

namespace objcppwrapper {
namespace {

// JNI signature of both posts: a string and an int in, nothing back. The arguments that post()
// passes must match it in order and type.
constexpr const char* kPostSignature = "(Ljava/lang/String;I)V";
constexpr int kFullProgress = 100;
constexpr int kHalfProgress = 50;
/// Level numbers from here on are tournament and tutorial levels, not map progress.
constexpr int kFirstSpecialLevel = 700;
/// A row whose achievement has no entry: its post is skipped.
constexpr int kNoEntry = 0;

// One snapshot of the settings counters, so the leaderboards and the rule tables of one report
// judge the same values.
struct Counters {
    int points = 0;
    int coins = 0;
    int level = 0;  ///< highest unlocked level
    int kills = 0;
    int stones = 0;
    int maxLevels = 0;
    int playedTime = 0;
    int items = 0;
    int goldPots = 0;
};

Counters readCounters(const engine::SettingsStore& store) {
    Counters c;
    c.points = store.getInt("Points");
    c.coins = store.getInt("Coins");
    c.level = store.getInt("1tempLevel");
    c.kills = store.getInt("Kills");
    c.stones = store.getInt("Steine");
    c.maxLevels = store.getInt("maxLevels");
    c.playedTime = store.getInt("playedTime");
    c.items = store.getInt("ItemsGC");
    c.goldPots = store.getInt("Goldtoepfe");
    return c;
}

/// One achievement post and when it is due. A row marked `orElse` is tried only when the row
/// before it did not post, so a run of such rows posts at most once.
struct Rule {
    // Turned into an id by GameServiceConfig::achievementId together with the edition, so the same
    // kind can stand for different console entries.
    int kind;
    int amount;
    // A plain function pointer: the lambdas in the tables capture nothing, so they convert to it
    // and the tables can be constexpr.
    bool (*due)(const Counters&);
    bool orElse = false;
};

constexpr bool between(int value, int low, int high) { return value >= low && value <= high; }
// The upper bound keeps special level numbers from earning map achievements: level 705 fails
// mapLevelFrom(c, 20) although 705 >= 20.
constexpr bool mapLevelFrom(const Counters& c, int level) {
    return c.level >= level && c.level < kFirstSpecialLevel;
}

// Rows are independent here, none is marked orElse. Kind 5 takes its threshold from the maxLevels
// counter instead of a constant.
constexpr Rule kEditionOneRules[] = {
    {1, kFullProgress, [](const Counters& c) { return c.coins >= 1000; }},
    {2, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, 9); }},
    {3, kFullProgress, [](const Counters& c) { return c.kills >= 250; }},
    {5, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, c.maxLevels); }},
    {6, kFullProgress, [](const Counters& c) { return c.stones >= 2500; }},
};

// Enemies, coins and the coin progress bands, in every edition but 1.
constexpr Rule kKillAndCoinRules[] = {
    {21, kFullProgress, [](const Counters& c) { return c.kills >= 500; }},
    {22, kHalfProgress, [](const Counters& c) { return between(c.kills, 500, 750); }},
    {22, kFullProgress, [](const Counters& c) { return c.kills >= 1000; }, true},
    {1, kFullProgress, [](const Counters& c) { return c.coins >= 500; }},
    {3, kHalfProgress, [](const Counters& c) { return between(c.coins, 500, 750); }},
    {2, kFullProgress, [](const Counters& c) { return c.coins >= 1000; }, true},
    {3, 20, [](const Counters& c) { return between(c.coins, 1000, 1200); }},
    {3, 40, [](const Counters& c) { return between(c.coins, 2000, 2200); }, true},
    {3, 60, [](const Counters& c) { return between(c.coins, 3000, 3200); }, true},
    {3, 80, [](const Counters& c) { return between(c.coins, 4000, 4200); }, true},
    {3, kFullProgress, [](const Counters& c) { return c.coins >= 5000; }, true},
};

// The steps add up, since no row is marked orElse: level 24 posts kinds 13, 14 and 15 at every
// report.
constexpr Rule kEditionTwoLevelRules[] = {
    {13, kFullProgress, [](const Counters& c) { return c.level >= 8; }},
    {14, kFullProgress, [](const Counters& c) { return c.level >= 16; }},
    {15, kFullProgress, [](const Counters& c) { return c.level >= 24; }},
    {16, kFullProgress, [](const Counters& c) { return c.level >= 32; }},
    {17, kFullProgress, [](const Counters& c) { return c.level >= 40; }},
    {kNoEntry, kFullProgress, [](const Counters& c) { return c.level >= 48; }},
    {kNoEntry, kFullProgress, [](const Counters& c) { return c.level >= 56; }},
    {kNoEntry, kFullProgress, [](const Counters& c) { return c.level >= 64; }},
    {12, kFullProgress, [](const Counters& c) { return c.level == 64; }},
};

// Same kinds as in edition 2, but in steps of 20 levels: level 60 posts 13, 14 and 15.
constexpr Rule kLaterEditionLevelRules[] = {
    {13, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, 20); }},
    {14, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, 40); }},
    {15, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, 60); }},
    {16, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, 80); }},
    {17, kFullProgress, [](const Counters& c) { return mapLevelFrom(c, 100); }},
    {12, kFullProgress, [](const Counters& c) { return c.level == 100; }},
};

// 192 gold pots is a minimum: a level can bring three at once and step over it.
constexpr Rule kTimeAndCollectionRules[] = {
    {4, kFullProgress, [](const Counters& c) { return c.playedTime >= 300; }},
    {5, kFullProgress, [](const Counters& c) { return c.playedTime >= 600; }},
    {11, kFullProgress, [](const Counters& c) { return c.items >= 100; }},
    {10, kFullProgress, [](const Counters& c) { return c.goldPots >= 192; }},
};

// Scores and achievements, from the tables and from the public calls alike, leave through here, so
// this one check covers every empty id. The id is copied into a std::string because a string_view
// owns no text and need not end in a null character.
void post(const char* method, std::string_view id, int value) {
    if (id.empty()) return;  // no entry in the console: nothing to post to
    hostCall::callVoid(method, kPostSignature, {std::string(id), value});
}

template <std::size_t N>
void postDue(const Rule (&rules)[N], const Counters& counters, int edition) {
    bool previousPosted = false;
    for (const Rule& rule : rules) {
        // The skip leaves previousPosted true, so the whole run of orElse rows after a hit is
        // passed over. With 2100 coins the 20 row is not due, the 40 row posts, and the rows for
        // 60, 80 and 100 are skipped.
        if (rule.orElse && previousPosted) continue;
        // Records that the row was due, not that an id was found: a due row with an empty id still
        // blocks the orElse rows behind it. A row without orElse overwrites the flag and so starts
        // a new run.
        previousPosted = rule.due(counters);
        if (previousPosted)
            post("postAchievement", GameServiceConfig::achievementId(edition, rule.kind), rule.amount);
    }
}

// Sent in every edition, whatever the values. The tournament board is left to postTournamentScore,
// because its score has to pass a check first.
void postLeaderboards(const GameServiceConfig::EditionIds& ids, const Counters& c) {
    post("postLeaderboard", ids.leaderboardPoints, c.points);
    post("postLeaderboard", ids.leaderboardCoins, c.coins);
    post("postLeaderboard", ids.leaderboardLevel, c.level);
    post("postLeaderboard", ids.leaderboardKills, c.kills);
    post("postLeaderboard", ids.leaderboardStones, c.stones);
}

/// Posts the tournament score when its check value holds; a tampered score is set back to 0.
void postTournamentScore(engine::SettingsStore& store, const GameServiceConfig::EditionIds& ids) {
    const int score = store.getInt("pimEloScore");
    if (EloScoreCheck::matches(score, store.getInt("pimEloScoreCheckVar"))) {
        post("postLeaderboard", ids.leaderboardTournament, score);
        return;
    }
    engine::log(engine::LogLevel::Warn, "ObjCppInterface",
                "\"pimEloScore\" %d does not match its check value, using 0", score);
    (void)EloScoreCheck::writeScore(store, 0);
}

// Guards setAchievement, whose callers may pass any number: 0, negatives, 18 to 20 and everything
// above 22 are turned away. The rule tables do not come through here, so kNoEntry does reach the
// id lookup.
bool isValidKind(int kind) { return (kind >= 1 && kind <= 17) || kind == 21 || kind == 22; }

}  // namespace

// Posts the leaderboards first, then the rule tables of the edition. Nothing here remembers what
// went out before, so each call sends every earned achievement again.
void ObjCppInterface::calculateAchievements() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int edition = store.getInt("QX_Version");
    const GameServiceConfig::EditionIds& ids = GameServiceConfig::idsOf(edition);
    const Counters counters = readCounters(store);
    postLeaderboards(ids, counters);
    if (edition == 1) {
        postTournamentScore(store, ids);
        postDue(kEditionOneRules, counters, edition);
        // Edition 1 has a single table of its own; the shared tables below use the same kind
        // numbers for other goals, such as kind 1 at 500 coins instead of 1000.
        return;
    }
    postDue(kKillAndCoinRules, counters, edition);
    if (edition == 2)
        postDue(kEditionTwoLevelRules, counters, edition);
    else
        postDue(kLaterEditionLevelRules, counters, edition);
    postDue(kTimeAndCollectionRules, counters, edition);
}

// The caller supplies the id itself, so no edition lookup takes place. The score comes first here,
// while the host method takes the id first.
void ObjCppInterface::reportScore(int score, const std::string& leaderboardId) {
    post("postLeaderboard", leaderboardId, score);
}

void ObjCppInterface::submitAchievement(const std::string& achievementId, int amount) {
    post("postAchievement", achievementId, amount);
}

// Looks at no counter and no rule: the caller decides that the achievement is due, the stored
// edition only picks its id.
void ObjCppInterface::setAchievement(int kind, int amount) {
    if (!isValidKind(kind)) return;
    const int edition = engine::SettingsStore::shared().getInt("QX_Version");
    post("postAchievement", GameServiceConfig::achievementId(edition, kind), amount);
}

}  // namespace objcppwrapper
