/*
 * Builds the hub's tournament button, flies a gained score onto it as tokens and leads from it to
 * the lobby; a separate tick drives the smoke puffs and the gem counter. createTournamentButton
 * takes the settled result from eloSettled, picks the score shown first and starts the tokens, and
 * each landing calls calculateEloPoints to move shownEloScore and the labels on. A press runs
 * pushChangeGameMode, which holds busy during its checks and releases it on the paths that stay in
 * the hub. kLobbyPots decides the button's look, the label updates and the press alike, so these
 * three have to use the same threshold.
 */
#include "map/MapScene.h"

// The tournament button with the score and the medal rank, the switch to the tournament lobby
// and the hub's 0.1 s animation tick.

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TransitionFade.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/TournamentMedal.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/dailyChallengeScene.h"
#include "map/hubScreens.h"

namespace {

constexpr int kLobbyPots = 25;  // gold pots that open the tournament
constexpr float kLobbyFadeSeconds = 1.2f;
constexpr int kSubscriptionDialog = 2;

// Measured from the screen's top right corner: on a 568 by 320 screen with no inset the button's
// centre is at (538, 153).
constexpr engine::Vec2 kButtonFromCorner{-30.0f, -167.0f};
constexpr int kZButton = 12;

// Score tokens gather under the screen centre, then jump onto the button one after another.
constexpr int kZToken = 2;
constexpr float kTokenScale = 0.7f;
constexpr float kTokenStart = 0.75f;  // s
constexpr float kTokenStagger = 0.15f;
constexpr float kTokenFade = 0.2f;
constexpr float kTokenGrowSeconds = 1.5f;
constexpr float kTokenSpreadSeconds = 0.5f;
constexpr float kTokenSpreadEase = 1.15f;
// With a random 0 to 79 added, a token lands 40 below to 39 above the centre on each axis.
constexpr float kTokenSpreadFrom = 40.0f;  // the spread square's corner below and left of the centre
constexpr int kTokenSpread = 80;
constexpr float kTokenWait = 0.55f;
constexpr float kTokenJumpSeconds = 1.1f;
constexpr float kTokenJumpHeight = 70.0f;
constexpr float kTokenJumpEase = 1.25f;

constexpr float kScoreTextSize = 8.075f;
constexpr float kScoreDrop = 26.0f;
constexpr engine::Vec2 kLockedPotsAt{0.75f, -24.75f};  // from the button's centre
constexpr float kLockedPotsScale = 0.7f;
constexpr int kZLockedPots = 6;
constexpr float kLockedCountScale = 0.8f;
constexpr float kLockedCountX = -5.0f;
constexpr float kLockedNeededX = 26.5f;
constexpr float kLockedMedalRise = 3.0f;
constexpr float kMedalRise = 1.0f;
constexpr float kMedalScale = 0.75f;
constexpr float kMedalPulse = 1.1f;

std::string scoreText(int score) { return formatted("PP: %d", score); }

/// One token of the score change: from the screen centre, spread, then onto the button.
void flyToken(MapScene& map, int index, const engine::Vec2& button) {
    engine::Sprite* token = gameSupport::pictureSprite("1PE.png");
    if (token == nullptr) return;
    const engine::Vec2 centre{map.screenWidth / 2.0f, map.screenHeight / 2.0f};
    token->setPosition(centre);
    token->setOpacity(0);
    token->setScale(kTokenScale);
    map.addChild(token, kZToken);
    // Token 0 starts at 0.75 s and token 2 at 1.05 s, so the landings, and with them the score
    // steps, are 0.15 s apart too.
    const float start = kTokenStart + kTokenStagger * static_cast<float>(index);
    // Two sequences run side by side on the token: this one owns opacity and scale, the one below
    // owns the position. Both begin with the same delay, which keeps them in step.
    token->runAction(engine::Sequence::create(engine::DelayTime::create(start), engine::FadeIn::create(kTokenFade),
                                              engine::ScaleTo::create(kTokenGrowSeconds, 1.0f),
                                              engine::FadeOut::create(kTokenFade)));
    const float u = static_cast<float>(engine::random() % kTokenSpread);
    const float v = static_cast<float>(engine::random() % kTokenSpread);
    const engine::Vec2 spread{centre.x - kTokenSpreadFrom + u, centre.y - kTokenSpreadFrom + v};
    // The score step hangs on the end of the jump. The callback borrows the map by reference, and
    // the token is the map's child; Hide leaves the finished token in the tree, invisible.
    token->runAction(engine::Sequence::create(
        engine::DelayTime::create(start),
        engine::EaseIn::create(engine::MoveTo::create(kTokenSpreadSeconds, spread), kTokenSpreadEase),
        engine::DelayTime::create(kTokenWait),
        engine::EaseOut::create(engine::JumpTo::create(kTokenJumpSeconds, button, kTokenJumpHeight, 1), kTokenJumpEase),
        engine::CallFunc::create([&map] { map.calculateEloPoints(); }), engine::Hide::create()));
}

/// The medal on the button pulses around its own scale.
void pulseMedal(engine::Sprite* medal) {
    // The present scale is the base of the pulse, so it has to be set before this call: a medal at
    // 0.75 swings up to 0.825 and back, then rests for 2 s.
    const float scale = medal->getScale();
    medal->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, scale * kMedalPulse), engine::ScaleTo::create(0.2f, scale),
                                 engine::DelayTime::create(2.0f))));
}

}  // namespace

// Only edition 1 outside the folded edition gets a button; otherwise the method leaves the button,
// the token count and the shown score untouched.
void MapScene::createTournamentButton() {
    if (edition != 1 || foldedEdition) return;
    const bool unlocked = totalGoldPots >= kLobbyPots;
    tournamentButton = gameSupport::imageItem(
        unlocked ? "Button_TournamentsSmall.png" : "Button_TournamentsSmallLocked.png",
        [this](engine::Ref* sender) { pushChangeGameMode(sender); });
    const engine::Vec2 at{screenWidth + kButtonFromCorner.x - static_cast<float>(inset),
                          screenHeight + kButtonFromCorner.y};
    // The store already holds the changed score; the tokens count the button's label up to it.
    // A fall has no tokens: it shows at once.
    eloTokens = std::min(std::max(eloSettled.delta, 0), hubScreens::kMostScoreTokens);
    // A delta of -10 clamps to 0 tokens and the settled score shows at once. With a gain the label
    // starts from the old score, and the landings carry it to the new one.
    shownEloScore = eloTokens > 0 ? eloSettled.before : eloSettled.after;
    // The tokens aim at the computed place rather than at the button, so they can start before the
    // button is known to exist.
    for (int i = 0; i < eloTokens; ++i) flyToken(*this, i, at);
    if (tournamentButton == nullptr) return;
    tournamentButton->setPosition(at);
    // During a tutorial level the button is still built in full, only hidden.
    tournamentButton->setVisible(tutorialLevel == 0);
    (void)hubScreens::menuOf(this, tournamentButton, kZButton);
    tournamentButton->runAction(gameSupport::breathe(1.05f, 0.95f, 0.95f, 1.05f));

    // Children are placed in the button's own coordinates, which start at its lower left corner,
    // so its centre is half the content size.
    const engine::Size size = tournamentButton->getContentSize();
    const engine::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    if (unlocked) {
        // Kept in eloLabels so that calculateEloPoints can rewrite the text with each landing. The
        // locked look makes no such labels.
        eloLabels = hubScreens::caption(tournamentButton, scoreText(shownEloScore), kScoreTextSize,
                                        {centre.x, centre.y - kScoreDrop});
        // The sheet has to be loaded before the medal's frame is asked for by name below.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("medals.plist");
        // The rank follows the settled score, not the shown one: the medal is already the final
        // one while the label still counts up.
        const int rank = TournamentMedal::rankOf(eloSettled.after);
        tournamentMedal = gameSupport::pictureSprite(TournamentMedal::frameName(rank, 3));
        if (tournamentMedal == nullptr) return;
        tournamentMedal->setPosition(centre.x, centre.y + kMedalRise);
        tournamentMedal->setScale(kMedalScale);
        gameSupport::runOn(tournamentMedal, TournamentMedal::shine(rank));
    } else {
        if (engine::Sprite* pots = gameSupport::pictureSprite("mapAllPots.png")) {
            pots->setPosition(centre.x + kLockedPotsAt.x, centre.y + kLockedPotsAt.y);
            pots->setScale(kLockedPotsScale);
            tournamentButton->addChild(pots, kZLockedPots);
        }
        // Pots are padded to two digits, so 7 pots read 07 beside the needed 25.
        const std::pair<std::string, float> counts[] = {{formatted("%02d", totalGoldPots), kLockedCountX},
                                                        {formatted("%d", kLobbyPots), kLockedNeededX}};
        for (const auto& [text, x] : counts) {
            engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", text);
            label->setScale(kLockedCountScale);
            label->setPosition(centre.x + x, centre.y);
            tournamentButton->addChild(label, kZLockedPots);
        }
        tournamentMedal = gameSupport::pictureSprite("medalTournament_0_3.png");
        if (tournamentMedal == nullptr) return;
        tournamentMedal->setPosition(centre.x, centre.y + kLockedMedalRise);
    }
    // Order 0 keeps the medal beneath the locked look's pots and counts, which sit at 6. Both
    // branches return early without a medal, so it is not null here.
    tournamentButton->addChild(tournamentMedal, 0);
    pulseMedal(tournamentMedal);
}

// Runs once for each landed token. The score moves on even while the tournament is locked, but the
// text is rewritten only when the unlocked look has made the labels.
void MapScene::calculateEloPoints() {
    shownEloScore = hubScreens::scoreAfterToken(shownEloScore, eloSettled.after, eloTokens);
    if (totalGoldPots < kLobbyPots) return;
    for (engine::Label* label : eloLabels)
        if (label != nullptr) label->setString(scoreText(shownEloScore));
}

void MapScene::pushChangeGameMode(engine::Ref* sender) {
    (void)sender;
    if (!ready || busy || levelPopup != nullptr) return;
    // Taken before the checks, so each early return below has to release it. Only the change to
    // the lobby keeps it set, which stops a second press from starting another transition during
    // the fade.
    busy = true;
    if (totalGoldPots < kLobbyPots) {
        gameSupport::playEffect("purchase_fail");
        busy = false;
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // The setting is compared as the text "true", so a missing or differently written value skips
    // the dialog.
    if (!store.getBool("PremiumSub") && store.getString("subscriptionUpdate") == "true") {
        objcppwrapper::ObjCppInterface::openAlertView(kSubscriptionDialog);
        // The finger count, the inertia flag and the velocity are cleared, so no scroll state from
        // before the dialog carries on after it.
        fingerCount = 0;
        inertia = false;
        velocity = engine::Vec2{};
        ready = true;
        busy = false;
        if (touchListener) touchListener->setEnabled(true);
        gameSupport::playEffect("Button");
        return;
    }
    // The lobby is made before anything of the hub is shut down: when it fails, releasing busy is
    // enough to leave the hub usable.
    engine::Scene* lobby = dailyChallengeScene::scene();
    if (lobby == nullptr) {
        busy = false;
        return;
    }
    // The hub stays alive while the fade runs, so it first gives up its place as the live map and
    // stops its callbacks and touches.
    LivePointer<MapScene>::clearIfMine(this);
    unscheduleAllCallbacks();
    if (touchListener) touchListener->setEnabled(false);
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kLobbyFadeSeconds, lobby));
    gameSupport::playEffect("Button");
}

void MapScene::Animation(float dt) {
    (void)dt;
    if (ghoulTown && mapDecoration != nullptr) {
        for (const auto& source : smokeSources) {
            // Held by reference, so the tick count is kept in the source between calls.
            SmokeSourceRecord& smoke = source->userRecord<SmokeSourceRecord>();
            // At a 0.1 s tick a period of 30 gives a puff every 3 s; a period of 0 or less
            // switches the source off without counting. The test is for equality, so ticks has to
            // be reset on a match and must not start beyond the period.
            if (smoke.period <= 0 || ++smoke.ticks != smoke.period) continue;
            smoke.ticks = 0;
            engine::Sprite* puff = gameSupport::pictureSprite("mapFog.png");
            if (puff == nullptr) continue;
            puff->setPosition(source->getPosition());
            puff->setOpacity(0);
            puff->setScale(0.5f);
            mapDecoration->addChild(puff, 1);
            // Fading takes 0.5 + 1.0 + 1.5 = 3 s, the same as the drift, growth and turn below, so
            // RemoveSelf comes just as the movement ends.
            puff->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                     engine::FadeOut::create(1.5f), engine::RemoveSelf::create()));
            puff->runAction(engine::Spawn::create(
                engine::EaseOut::create(engine::JumpBy::create(3.0f, {10.0f, 60.0f}, 10.0f, 1), 1.0f),
                engine::ScaleTo::create(3.0f, 1.0f), engine::RotateBy::create(3.0f, 50.0f)));
        }
    }
    if (gemCountLabel == nullptr) return;
    // The label's own text is the counter's state: it is parsed back, moved towards gemTarget and
    // written again on each tick until the two match.
    const int shown = std::atoi(gemCountLabel->getString().c_str());
    if (shown != gemTarget) gemCountLabel->setString(formatted("%d", hubScreens::countTowards(shown, gemTarget)));
}
