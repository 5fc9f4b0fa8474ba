// The four daily missions of the lobby: the period from "resetTime", the fold of the level's
// counts, the rewards (credited when a mission completes; the pictures only show them) and the
// panel with its countdown.
#include "map/dailyChallengeScene.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>
#include <string>

#include "app/DateGroup.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "app/gameSupport.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr int kPeriodSeconds = 36000;  // 10 h
// A stored counter is events * 10000 + plain count, so the plain part has to stay below this unit.
constexpr int kEventUnit = 10000;      // what a level adds per event
constexpr int kMostPlainCount = kEventUnit - 1;
constexpr int kMissionD = 20;
constexpr float kRowStep = 42.0f;

// How one mission kind is measured: the settings key of its counter and the target to reach.
struct KindRow {
    int kind;
    const char* counter;
    int fixedTarget;  ///< 0: the counter's "_End" key holds the target
};

// The rows must stay sorted by kind from 1 without gaps, because rowOf() finds a row by position.
constexpr KindRow kKinds[] = {
    {1, "tournament_KilledBeetle", 0},     {2, "tournament_KilledRedSnail", 0},
    {3, "tournament_KilledBlueSnail", 0},  {4, "tournament_KilledStachel", 0},
    {5, "tournament_destroyedBlock", 0},   {6, "tournament_destroyedItem", 0},
    {7, "tournament_collectedCoins", 0},   {8, "tournament_collectedPines", 0},
    {9, "tournament_collectedKlee", 0},    {10, "tournament_collectedPots", 0},
    {11, "tournament_wonGameCampaign", 3}, {12, "tournament_wonGames", 3},
    {13, "tournament_WonWithoutShoot", 1}, {14, "tournament_WonWithoutKill", 1},
    {15, "tournament_WonWithoutLeft", 1},  {16, "tournament_WonWithoutBrick", 1},
    {17, "tournament_WonLastSec", 1},      {18, "tournament_WonWithoutDJump", 1},
    {19, "tournament_WonWithinTime", 1},
};
constexpr int kLastEventKind = 12;  // kinds up to here count events, the rest are flags

// The settings keys of one mission and the kinds it may have, both ends included. The ranges of
// the first three do not overlap, so a kind belongs to one mission.
struct MissionKeys {
    const char* kind;
    const char* reward;
    const char* complete;
    int first;
    int last;
};
// The fourth mission has no kind key; its null pointer must be checked before it is used for a
// lookup. It counts the other three instead of a counter.
constexpr MissionKeys kMissions[] = {
    {"tournament_Mission_A", "tournament_Mission_A_Reward", "tournament_Mission_A_Complete", 1, 6},
    {"tournament_Mission_B", "tournament_Mission_B_Reward", "tournament_Mission_B_Complete", 7, 12},
    {"tournament_Mission_C", "tournament_Mission_C_Reward", "tournament_Mission_C_Complete", 13, 19},
    {nullptr, "tournament_Mission_D_Reward", "tournament_Mission_D_Complete", kMissionD, kMissionD},
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// The clamp keeps the index inside the table for any input. Kind 20 has no row here, and its
// mission takes another branch before this is called.
const KindRow& rowOf(int kind) { return kKinds[std::clamp(kind, 1, 19) - 1]; }

enum class Reward { Gems, BoostA, BoostB, BoostC };

// The tens of a reward code choose the type and the last digit the number of pictures: 23 is three
// of BoostA, while 13 is three gem pictures. Anything below 20 means gems, anything from 40 up
// BoostC.
Reward rewardOf(int code) {
    if (code < 20) return Reward::Gems;
    if (code < 30) return Reward::BoostA;
    if (code < 40) return Reward::BoostB;
    return Reward::BoostC;
}

/// What one reward picture is worth in gems (gem rewards only).
int gemsPerPicture(int mission) { return mission == 3 ? 10 : 5; }

const char* rewardPicture(Reward reward) {
    switch (reward) {
        case Reward::Gems: return "Gem.png";
        case Reward::BoostA: return "Boost1.png";
        case Reward::BoostB: return "Boost2.png";
        case Reward::BoostC: return "Boost3.png";
    }
    return "Gem.png";
}

/// Folds the events a level added into the counter's plain count, kept below one event's unit
/// so the stored value keeps its format; returns the new events.
int foldCounter(const char* key) {
    // Example: 20005 is two events on a plain count of 5, so 7 is stored and 2 returned. A second
    // call finds 7, below the unit, and returns 0, so events are not counted twice. At the cap,
    // 39998 would make 10001; 9999 is stored and only 1 returned.
    const int value = settings().getInt(key);
    if (value < kEventUnit) return 0;
    const int plain = value % kEventUnit;
    const int folded = std::min(plain + value / kEventUnit, kMostPlainCount);
    settings().setInt(key, folded);
    return folded - plain;
}

}  // namespace

void dailyChallengeScene::startMissionPeriod() {
    const std::time_t now = engine::currentTime();
    const std::time_t reset = DateGroup::toTime(settings(), "resetTime");
    // A negative time means no usable date is stored; the period then counts as over and the
    // branch below starts a new one.
    periodEnd = reset < 0 ? now : reset + kPeriodSeconds;
    if (periodEnd <= now) {
        ObjCppInterface::resetTournamentVars();
        // Read the time again, because the reset may have stamped a new one. It is used only if it
        // leaves time on the clock.
        const std::time_t stamped = DateGroup::toTime(settings(), "resetTime");
        // An edition without a tournament draw still counts a whole period from now.
        periodEnd = stamped >= 0 && stamped + kPeriodSeconds > now ? stamped + kPeriodSeconds : now + kPeriodSeconds;
    }
    missionSecondsLeft = static_cast<int>(periodEnd - now);
    periodJustReset = false;
    // The clock ticks once a second under this key, and missionClock() works out the rest from the
    // current time, so late ticks do not add up to an error.
    schedule([this](float dt) { missionClock(dt); }, "missionClock", 1.0f);
}

void dailyChallengeScene::missionClock(float dt) {
    (void)dt;
    const std::time_t now = engine::currentTime();
    const std::time_t reset = DateGroup::toTime(settings(), "resetTime");
    // The end can only move later here: a newer stored reset time extends the running period, an
    // older one does not shorten it.
    if (reset >= 0 && reset + kPeriodSeconds > periodEnd) periodEnd = reset + kPeriodSeconds;
    missionSecondsLeft = static_cast<int>(std::max<std::time_t>(periodEnd - now, 0));
    if (missionSecondsLeft <= 0) {
        // Return straight after renewing, as the rebuilt panel has already drawn its countdown.
        renewMissions();
        return;
    }
    showCountdown();
}

// Starts a new period on the spot. The order matters: the reset comes before the time is read
// back, the seconds are set before the panel is built because its countdown shows them, and
// periodJustReset is set before the rows are built because they read it for the symbols' pop.
void dailyChallengeScene::renewMissions() {
    const std::time_t now = engine::currentTime();
    ObjCppInterface::resetTournamentVars();
    const std::time_t stamped = DateGroup::toTime(settings(), "resetTime");
    periodEnd = stamped >= 0 && stamped + kPeriodSeconds > now ? stamped + kPeriodSeconds : now + kPeriodSeconds;
    missionSecondsLeft = static_cast<int>(periodEnd - now);
    periodJustReset = true;
    gameSupport::removeNode(missionPanel);
    // Both labels are children of the removed panel. If no new panel can be built they stay null,
    // and showCountdown() skips them.
    countdownLabel = countdownShadow = nullptr;
    calculateDailyMissions();
}

void dailyChallengeScene::showCountdown() {
    const int left = std::max(missionSecondsLeft, 0);
    // 3725 seconds give 01:02:05, and a full period of 36000 gives 10:00:00.
    const std::string text = formatted("%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    // From ten seconds down, odd seconds are drawn larger and yellow and even ones normal, which
    // makes the clock pulse.
    const bool lastSeconds = left <= 10;
    const bool odd = left % 2 == 1;
    for (engine::Label* label : {countdownLabel, countdownShadow}) {
        if (label == nullptr) continue;
        label->setString(text);
        label->setScale(lastSeconds && odd ? 1.05f : 1.0f);
    }
    if (countdownLabel != nullptr)
        countdownLabel->setColor(lastSeconds && odd ? engine::Color3B{255, 255, 0} : engine::Color3B{255, 255, 255});
}

// Brings the missions up to date in four passes: read the rows, fold the counters, build the
// panel, then judge and draw each row. Folding has to come before judging, since progress is read
// from the folded counters. Rewards are credited even when the panel's picture is missing. It adds
// a new panel without removing an old one, so renewMissions() removes that first.
void dailyChallengeScene::calculateDailyMissions() {
    engine::SettingsStore& store = settings();
    int events[4] = {0, 0, 0, 0};
    for (int m = 0; m < 4; ++m) {
        MissionRow& row = missions[static_cast<std::size_t>(m)];
        const MissionKeys& keys = kMissions[m];
        // Starting from an empty row also clears newlyComplete, so the reward pictures fly only in
        // the pass that completes the mission.
        row = MissionRow{};
        row.complete = store.getInt(keys.complete) != 0;
        row.kind = keys.kind == nullptr ? kMissionD : std::clamp(store.getInt(keys.kind), keys.first, keys.last);
        // The clamp served as a range test: a stored 0 for the first mission becomes 1, differs
        // from the stored value, and so ends as kind 6. The store keeps its value.
        if (keys.kind != nullptr && store.getInt(keys.kind) != row.kind)
            row.kind = keys.last;  // a kind outside the mission's range
        row.reward = store.getInt(keys.reward);
    }
    // Counters no current mission uses are folded too, so their stored values also return to the
    // plain form.
    for (const KindRow& kind : kKinds) {
        int fresh = 0;
        if (kind.kind <= kLastEventKind) {
            fresh = foldCounter(kind.counter);
        } else if (store.getInt(kind.counter) == 2) {
            // In a flag counter 2 means newly earned. It is lowered to 1, which still meets the
            // target of 1 but is not counted as new next time.
            store.setInt(kind.counter, 1);
            fresh = 1;
        }
        for (int m = 0; m < 3; ++m)
            if (missions[static_cast<std::size_t>(m)].kind == kind.kind) events[m] += fresh;
    }

    missionPanel = gameSupport::pictureSprite("MissionsBG.png");
    if (missionPanel != nullptr) {
        missionPanel->setCascadeOpacityEnabled(true);
        if (tablet) {
            missionPanel->setPosition(rightEdge / 2.0f - 114.0f, topEdge / 2.0f - 19.0f);
            missionPanel->setScale(1.07f);
        } else {
            missionPanel->setPosition(rightEdge / 2.0f - 100.0f - (wide ? 12.0f : 0.0f), topEdge / 2.0f - 20.0f);
            missionPanel->setScale(1.15f);
        }
        addChild(missionPanel, 1);
        countdownLabel = engine::Label::createWithTTF("", "baker book.ttf", 6.25f);
        countdownLabel->setPosition(177.5f, 195.0f);
        missionPanel->addChild(countdownLabel, 1);
        countdownShadow = engine::Label::createWithTTF("", "baker book.ttf", 6.25f);
        countdownShadow->setColor(engine::Color3B{0, 0, 0});
        countdownShadow->setPosition(178.25f, 194.25f);
        missionPanel->addChild(countdownShadow, 0);
        // Fills the empty labels now instead of leaving them blank until the next tick.
        showCountdown();
        if (engine::MenuItem* info = gameSupport::imageItem("InfoDailyButton.png", [this](engine::Ref* s) { pushInfoMission(s); })) {
            info->setPosition(189.0f, 217.0f);
            info->setScale(0.8f);
            engine::Menu* menu = engine::Menu::create({info});
            menu->setPosition(0.0f, 0.0f);
            menu->setOpacity(175);
            missionPanel->addChild(menu, 1);
        }
    }

    for (int m = 0; m < 4; ++m) {
        MissionRow& row = missions[static_cast<std::size_t>(m)];
        // The last mission must be judged last: it counts the complete flags of the other three,
        // including those set earlier in this same loop.
        if (m == 3) {
            row.progress = 0;
            for (int done = 0; done < 3; ++done) row.progress += missions[static_cast<std::size_t>(done)].complete ? 1 : 0;
            row.target = 3;
        } else {
            const KindRow& kind = rowOf(row.kind);
            row.progress = store.getInt(kind.counter);
            // The target is at least 1, because the progress bar divides by it.
            row.target = kind.fixedTarget != 0 ? kind.fixedTarget : std::max(store.getInt(std::string(kind.counter) + "_End"), 1);
        }
        // No counter feeds events[3], so the fourth mission has no newly counted part and its bar
        // does not grow in an animation.
        const int e = events[m];
        if (row.progress >= row.target) {
            // Counts just the new events that were still needed. With target 10, a counter of 12
            // and 5 new events, the earlier count was 7, so 3 are shown as new. With a counter of
            // 15 and 2 new ones it was already 13, so none are.
            row.counted = row.target <= row.progress - e ? 0 : row.target - (row.progress - e);
            row.progress = row.target;
        } else {
            row.counted = e;
        }
        // The complete flag guards the credit: once it is stored, later visits find it set and do
        // not pay again.
        if (row.progress >= row.target && !row.complete) {
            row.complete = true;
            row.newlyComplete = true;
            // The reward is the player's as the mission completes, before any picture flies.
            const int amount = row.reward % 10;
            const auto grant = [&store](const char* key, int worth) { store.setInt(key, credit::added(store.getInt(key), worth)); };
            switch (rewardOf(row.reward)) {
                case Reward::Gems: grant("tempGems", amount * gemsPerPicture(m)); break;
                case Reward::BoostA: grant("BoostA", amount); break;
                case Reward::BoostB: grant("BoostB", amount); break;
                case Reward::BoostC: grant("BoostC", amount); break;
            }
            // The flag is written after the reward and before the save, so one save covers both.
            store.setInt(kMissions[m].complete, 1);
            gameSupport::saveNow("dailyChallengeScene", "a mission's reward");
        }
        buildMissionRow(m);
    }
    // The flags were read as zero or not zero, so this pass stores them as plain 0 or 1.
    for (int m = 0; m < 4; ++m) store.setInt(kMissions[m].complete, missions[static_cast<std::size_t>(m)].complete ? 1 : 0);
    gameSupport::saveNow("dailyChallengeScene", "the missions");
}

// Draws one row on the panel and starts its animations. The row has to be judged already, because
// this reads its target, progress, counted part and newlyComplete. Nothing here credits a reward;
// gems are only brought into the visible count, which showGems caps at the stored amount.
void dailyChallengeScene::buildMissionRow(int m) {
    const MissionRow& row = missions[static_cast<std::size_t>(m)];
    const Reward reward = rewardOf(row.reward);
    // The gems of a reward picture that cannot fly are counted in at once.
    const auto showGems = [this](int worth) { gems = std::min(gems + worth, settings().getInt("tempGems")); };
    if (missionPanel == nullptr) {
        // With no panel there are no pictures to wait for, so the whole gem reward is counted in.
        // Code 13 in the first mission gives 3 * 5 = 15 gems.
        if (row.newlyComplete && reward == Reward::Gems) showGems(row.reward % 10 * gemsPerPicture(m));
        return;
    }
    // Rows are 42 units apart, so the fourth sits 126 below the first; the heights below are those
    // of the first row.
    const float dy = kRowStep * static_cast<float>(m);
    // The pulse is built around the node's current scale, so call this after setScale(). At 0.65
    // the width swings between about 0.70 and 0.61, and the height goes the opposite way.
    const auto breatheOwn = [](engine::Node* node) {
        if (node == nullptr) return;
        const float sx = node->getScaleX();
        const float sy = node->getScaleY();
        gameSupport::runOn(node, gameSupport::breathe(sx * 1.07f, sy / 1.07f, sx / 1.07f, sy * 1.07f));
    };

    engine::Sprite* icon = gameSupport::pictureSprite(rewardPicture(reward));
    if (icon != nullptr) {
        const float iconY = reward == Reward::Gems ? 170.0f : reward == Reward::BoostA ? 167.0f : reward == Reward::BoostB ? 168.0f : 165.0f;
        icon->setPosition(reward == Reward::Gems ? 175.0f : 176.0f, iconY - dy);
        icon->setScale(reward == Reward::Gems ? 0.65f : 0.4f);
        missionPanel->addChild(icon, 1);
        breatheOwn(icon);
    }
    engine::Node* mark = nullptr;
    if (row.complete) {
        engine::Sprite* check = gameSupport::pictureSprite("dailyCheck.png");
        if (check != nullptr) check->setScale(1.1f);
        mark = check;
    } else {
        const int amount = row.reward % 10;
        // The factors have to match gemsPerPicture(), or the number on the row would differ from
        // the gems credited.
        const int shown = reward != Reward::Gems ? amount : amount * (m == 3 ? 10 : 5);
        engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", shown));
        label->setScale(0.6f);
        mark = label;
    }
    if (mark != nullptr) {
        mark->setPosition(185.5f, 165.0f - dy);
        missionPanel->addChild(mark, 2);
        if (row.newlyComplete) {
            // The check mark stays invisible for 2.8 seconds, so it turns in after the bar has
            // filled and the reward pictures have appeared.
            mark->setOpacity(0);
            mark->runAction(engine::Sequence::create(engine::DelayTime::create(2.8f),
                                                     engine::Spawn::create(engine::FadeIn::create(0.4f),
                                                                           engine::RotateBy::create(0.4f, 360.0f))));
        }
        breatheOwn(mark);
    }
    if (row.newlyComplete) {
        const int pictures = row.reward % 10;
        // One picture per unit of the reward. If one cannot be made its gems are counted in right
        // away, so the counter still reaches the full sum.
        for (int i = 0; i < pictures; ++i) {
            engine::Sprite* picture = gameSupport::pictureSprite(rewardPicture(reward));
            if (picture == nullptr) {
                if (reward == Reward::Gems) showGems(gemsPerPicture(m));
                continue;
            }
            picture->setScale(reward == Reward::Gems ? 0.65f : 0.4f);
            picture->setPosition(175.5f, 175.0f - dy);
            picture->setOpacity(0);
            missionPanel->addChild(picture, 1);
            // Each picture starts after 1.5 to 1.95 seconds, in steps of 0.05. Both sequences
            // below use this same delay, which keeps the fade and the flight together.
            const float x = 1.5f + static_cast<float>(engine::random() % 10) / 20.0f;
            const bool gemsShow = reward == Reward::Gems;
            const int worth = gemsPerPicture(m);
            // Fading in, waiting and fading out take 2.9 seconds after the delay, and the gems are
            // counted in at the end of that. The flight below lasts 3.8, so the picture has
            // vanished before it lands.
            picture->runAction(engine::Sequence::create(
                engine::DelayTime::create(x), engine::CallFunc::create([m] {
                    if (m != 3) gameSupport::playEffect("CheckPointFlag");
                }),
                engine::FadeIn::create(0.4f), engine::DelayTime::create(2.1f), engine::FadeOut::create(0.4f),
                engine::CallFunc::create([showGems, gemsShow, worth] {
                    // The store has them already; the counter only counts them in now.
                    if (gemsShow) showGems(worth);
                })));
            // Positions are relative to the panel: gems leave past its left edge at the top,
            // boosters towards the lower right.
            const engine::Vec2 goal = gemsShow ? engine::Vec2{-40.0f, 250.0f} : engine::Vec2{340.0f, 50.0f};
            picture->runAction(engine::Sequence::create(
                engine::DelayTime::create(x),
                engine::EaseIn::create(engine::MoveTo::create(1.1f, {155.5f + static_cast<float>(engine::random() % 40),
                                                                     175.0f - dy - 20.0f + static_cast<float>(engine::random() % 40)}),
                                       1.15f),
                engine::DelayTime::create(0.8f), engine::EaseOut::create(engine::JumpTo::create(1.9f, goal, 85.0f, 1), 1.0f)));
        }
    }

    engine::Sprite* symbol = gameSupport::pictureSprite(formatted("missionSymbol_%d.png", row.kind));
    if (symbol != nullptr) {
        symbol->setPosition(30.0f, 170.0f - dy);
        missionPanel->addChild(symbol, 1);
        // Only after a renewal in the running lobby. The delays are 0.6, 0.45, 0.3 and 0.15
        // seconds, so the symbols pop from the bottom row upwards.
        if (periodJustReset)
            symbol->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f - 0.15f * static_cast<float>(m)),
                                                       engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f)));
    }
    const std::string text = objcppwrapper::ObjCppInterface::localizedString(formatted("missionText_%d", row.kind));
    // The shadow is the same text in black, 0.75 to the right and down, and lies behind the front
    // label by its lower order.
    engine::Label* shadow = engine::Label::createWithTTF(text, "baker book.ttf", 7.25f);
    shadow->setAnchorPoint({0.0f, 0.5f});
    shadow->setColor(engine::Color3B{0, 0, 0});
    shadow->setPosition(50.75f, 178.25f - dy);
    missionPanel->addChild(shadow, 0);
    engine::Label* front = engine::Label::createWithTTF(text, "baker book.ttf", 7.25f);
    front->setAnchorPoint({0.0f, 0.5f});
    front->setPosition(50.0f, 179.0f - dy);
    missionPanel->addChild(front, 1);

    // The row is first drawn as it stood before the new events: progress 10 with 3 newly counted
    // starts at 7, and the animation at the end moves it to 10.
    const int before = row.progress - row.counted;
    if (engine::Sprite* back = gameSupport::pictureSprite("dailyProgressBack.png")) {
        back->setAnchorPoint({0.0f, 0.5f});
        back->setPosition(53.0f, 164.0f - dy);
        missionPanel->addChild(back, 1);
    }
    engine::Sprite* fill = gameSupport::pictureSprite("dailyProgress.png");
    if (fill != nullptr) {
        fill->setAnchorPoint({0.0f, 0.5f});
        fill->setPosition(54.0f, 164.0f - dy);
        const float share = static_cast<float>(before) / static_cast<float>(row.target);
        // An empty bar keeps a sliver of 0.025, so its start can still be seen and it grows from
        // there.
        fill->setScaleX(share > 0.0f ? share : 0.025f);
        missionPanel->addChild(fill, 1);
    }
    if (engine::Sprite* line = gameSupport::pictureSprite("dailyTrenn.png")) {
        line->setPosition(138.0f, 159.0f - dy);
        missionPanel->addChild(line, 1);
    }
    engine::Label* count = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", before));
    count->setScale(0.5f);
    count->setAnchorPoint({1.0f, 0.5f});
    count->setPosition(133.5f, 160.0f - dy);
    count->setName(formatted("missionCount%d", m));
    missionPanel->addChild(count, 1);
    engine::Label* target = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", row.target));
    target->setScale(0.5f);
    target->setAnchorPoint({0.0f, 0.5f});
    target->setPosition(141.0f, 160.0f - dy);
    missionPanel->addChild(target, 1);

    // The bar grows from 1.5 to 2.0 seconds and the number changes at 2.0, just as the bar
    // arrives.
    if (row.counted > 0) {
        if (fill != nullptr)
            fill->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.5f),
                engine::ScaleTo::create(0.5f, static_cast<float>(row.progress) / static_cast<float>(row.target), fill->getScaleY())));
        // Copied, because row refers to the scene's mission entry, which a renewal may overwrite
        // before the action runs.
        const int finalCount = row.progress;
        count->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFuncN::create([finalCount](engine::Node* node) {
                                                      // The cast holds because the action runs on the
                                                      // count label itself.
                                                      static_cast<engine::Label*>(node)->setString(formatted("%d", finalCount));
                                                  })));
        if (m < 3)
            count->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.5f + static_cast<float>(engine::random() % 5) / 10.0f),
                engine::CallFunc::create([] { gameSupport::playEffect("BirdCollect"); })));
        // The symbol blinks once per newly counted event; a single event does not blink.
        if (row.counted > 1 && symbol != nullptr)
            symbol->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::Blink::create(0.5f, row.counted)));
    }
}

void dailyChallengeScene::pushInfoMission(engine::Ref* sender) {
    (void)sender;
    // A second tap while an info panel is open does nothing, so panels do not stack.
    if (infoPanel != nullptr) return;
    pushInfo(sender);  // the same dark back and slide-in
    // Takes away the panel pushInfo() has just put up, so that the missions' own picture can stand
    // in its place.
    gameSupport::removeNode(infoPanel);
    infoKindMission = true;
    if (engine::Sprite* panel = gameSupport::pictureSprite("MissionInfoPopup.png")) {
        const engine::Vec2 centre{rightEdge / 2.0f, topEdge / 2.0f};
        // Starts 50 units above the centre and invisible; the move below brings it down to the
        // centre while it fades in.
        panel->setPosition(centre.x, centre.y + 50.0f);
        panel->setOpacity(0);
        addChild(panel, 100);
        panel->runAction(engine::Spawn::create(engine::MoveBy::create(0.3f, {0.0f, -50.0f}), engine::FadeIn::create(0.3f)));
        infoPanel = panel;
    }
}

// Closing takes the ordinary info path, which works because the mission panel is held in the same
// infoPanel field.
void dailyChallengeScene::pushCloseInfoMission(engine::Ref* sender) { pushCloseInfo(sender); }
