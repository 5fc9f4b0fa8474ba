// The tournament score in the lobby: the score bar with its rank and medal, the pictures that
// show the change a level left, the refresh after a return and the information panel.
#include "map/dailyChallengeScene.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/TournamentMedal.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"

namespace {

using objcppwrapper::ObjCppInterface;

// The fill keeps a visible stub at the bottom of a rank: a bar fraction of 0 gives a scale of
// 0.15, 0.5 gives 0.575 and 1 gives the full 1.0.
constexpr float kEmptyFill = 0.15f;
constexpr float kFillSpan = 0.85f;
constexpr float kPictureStart = 0.8f;  // s
constexpr float kPictureStagger = 0.15f;

float fillScale(int score) { return kEmptyFill + kFillSpan * TournamentMedal::barFraction(score); }

/// The picture of a change, when one exists: "1PE.png" per point, "-10PE.png" and "-15PE.png".
const char* pictureOfChange(int delta) {
    // A gain uses the same picture whatever its size, because flyScorePictures sends several of
    // them. A loss is one picture, and only -10 and -15 have their own; -7, for example, returns
    // null and the caller draws the number.
    if (delta > 0) return "1PE.png";
    if (delta == -10) return "-10PE.png";
    if (delta == -15) return "-15PE.png";
    return nullptr;
}

}  // namespace

// Builds the bar for the old score, eloScore, and then lets flyScorePictures carry it to
// eloTarget. If the bar's picture cannot be made, its parts are skipped, but the rank and the
// flight are still processed so that busy ends up right.
void dailyChallengeScene::buildScoreBar() {
    scoreBar = gameSupport::imageItem("pimEloBackgroundBar.png", [this](engine::Ref* s) { pushHighscore(s); });
    const int rank = TournamentMedal::rankOf(eloScore);
    if (scoreBar != nullptr) {
        const engine::Size size = scoreBar->getContentSize();
        scoreBar->setPosition(scoreBarPosition());
        engine::Menu* menu = engine::Menu::create({scoreBar});
        menu->setPosition(0.0f, 0.0f);
        addChild(menu, 1);
        scoreFill = gameSupport::pictureSprite("pimEloBackgroundBarFull.png");
        if (scoreFill != nullptr) {
            // Scaling in x keeps the anchor point still, so with the anchor a tenth in from the
            // left the fill grows almost wholly to the right.
            scoreFill->setAnchorPoint({0.1f, 0.5f});
            scoreFill->setPosition(size.width / 2.0f - 56.5f, size.height / 2.0f);
            scoreBar->addChild(scoreFill, 1);
        }
        rankBadge = gameSupport::pictureSprite(formatted("medalRank_%d.png", rank));
        if (rankBadge != nullptr) {
            rankBadge->setAnchorPoint({0.0f, 0.5f});
            rankBadge->setPosition(6.5f, size.height / 2.0f + 23.5f);
            rankBadge->setScale(0.7f);
            scoreBar->addChild(rankBadge, 2);
        }
        // Two glows turn against each other behind the medal, one lap in 4 s and in 3 s. Their
        // opacity rises with the rank: 90 at rank 3, 130 at rank 7.
        for (int glow = 1; glow <= 2; ++glow) {
            engine::Sprite* sprite = gameSupport::pictureSprite(formatted("preview_effect%d.png", glow));
            if (sprite == nullptr) continue;
            sprite->setPosition(8.5f, size.height / 2.0f + 0.5f);
            sprite->setScale(0.5f);
            sprite->setOpacity(static_cast<std::uint8_t>(60 + 10 * rank));
            scoreBar->addChild(sprite, 3);
            gameSupport::runOn(sprite, engine::RepeatForever::create(
                                           engine::RotateBy::create(glow == 1 ? 4.0f : 3.0f, glow == 1 ? -360.0f : 360.0f)));
        }
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("medals.plist");
        medal = gameSupport::pictureSprite(TournamentMedal::frameName(rank, 3));
        if (medal != nullptr) {
            medal->setPosition(8.5f, size.height / 2.0f + 5.5f);
            scoreBar->addChild(medal, 4);
        }
        scoreLabel = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", eloScore));
        scoreLabel->setScale(0.65f);
        scoreLabel->setPosition(size.width / 2.0f + 10.0f, size.height / 2.0f + 0.5f);
        scoreBar->addChild(scoreLabel, 6);
    }
    // Ranks start at 1, so 0 makes showRank see a change and start the medal's shine and pulse.
    // The false skips the turning entrance, which belongs to a rank won or lost in view.
    shownRank = 0;
    showRank(rank, false);
    flyScorePictures(eloTarget - eloScore);
}

// Draws the bar from eloScore, so callers must update that field first. Pictures and number are
// refreshed on every call, while the medal's effects restart only when the rank differs from
// shownRank.
void dailyChallengeScene::showRank(int rank, bool turn) {
    if (scoreFill != nullptr) scoreFill->setScaleX(fillScale(eloScore));
    if (rank != shownRank && medal != nullptr) {
        // Ends the old rank's endless shine and pulse; without this they would pile up on the
        // medal with each new rank.
        medal->stopAllActions();
        if (turn) {
            if (rankBadge != nullptr) {
                // Tilts the badge back by 30 degrees first, so the turn of +30 brings it to rest
                // at the angle it had before.
                rankBadge->setRotation(rankBadge->getRotation() - 30.0f);
                rankBadge->setOpacity(0);
                gameSupport::runOn(rankBadge, engine::Spawn::create(engine::RotateBy::create(0.5f, 30.0f),
                                                                     engine::FadeIn::create(0.5f)));
            }
            medal->setOpacity(0);
            gameSupport::runOn(medal, engine::Spawn::create(engine::RotateBy::create(0.5f, 360.0f), engine::FadeIn::create(0.5f)));
        }
        gameSupport::runOn(medal, TournamentMedal::shine(rank));
        gameSupport::runOn(medal, engine::RepeatForever::create(engine::Sequence::create(
                                      engine::ScaleTo::create(0.2f, 1.05f), engine::ScaleTo::create(0.2f, 0.95f),
                                      engine::DelayTime::create(4.0f))));
    }
    shownRank = rank;
    gameSupport::showPicture(rankBadge, formatted("medalRank_%d.png", rank));
    gameSupport::showPicture(medal, TournamentMedal::frameName(rank, 3));
    if (scoreLabel != nullptr) scoreLabel->setString(formatted("%d", eloScore));
    lastShownScore = eloScore;
}

// Sends the change of score flying to the bar, and each landing calls calculateEloPoints. busy is
// held from here until the score reaches its target, which keeps pushLevel from opening a popup
// meanwhile.
void dailyChallengeScene::flyScorePictures(int delta) {
    if (delta == 0) {
        busy = false;
        return;
    }
    busy = true;
    const bool rising = delta > 0;
    // A gain sends one picture per point up to kMostScoreTokens, so for larger gains a picture can
    // stand for more than one point; scoreAfterToken works out the share. A loss sends a single
    // picture.
    eloPictures = rising ? std::min(delta, hubScreens::kMostScoreTokens) : 1;
    const float t = rising ? 0.0f : 0.5f;
    const engine::Vec2 bar = scoreBarPosition();
    for (int i = 1; i <= eloPictures; ++i) {
        engine::Node* picture = nullptr;
        if (const char* name = pictureOfChange(delta)) picture = gameSupport::pictureSprite(name);
        if (picture == nullptr) {
            // No picture says this change: its number does.
            engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted(rising ? "+%d" : "%d", rising ? 1 : delta));
            picture = label;
        }
        picture->setOpacity(0);
        picture->setScale(0.7f);
        const float x = tablet ? rightEdge / 2.0f + 84.0f : rightEdge / 2.0f + 105.0f;
        picture->setPosition(x + static_cast<float>(engine::random() % 20), topEdge / 2.0f - (tablet ? 3.0f : 13.0f));
        addChild(picture, 2);
        // Pictures leave one after another: on a gain the first starts at 0.8 s and the third at
        // 1.1 s. A loss adds t, so its only picture starts at 1.3 s and flies for twice as long.
        const float a = kPictureStart + kPictureStagger * static_cast<float>(i - 1) + t;
        // The fades and scalings add up to the length of the jump below, 0.5 s for a gain and 1.0
        // s for a loss, so the picture has faded out just as it lands.
        picture->runAction(engine::Sequence::create(engine::DelayTime::create(a), engine::FadeIn::create(0.1f),
                                                    engine::ScaleTo::create(0.15f + t / 2.0f, 1.0f),
                                                    engine::ScaleTo::create(0.15f + t / 2.0f, 0.7f),
                                                    engine::FadeOut::create(0.1f)));
        picture->runAction(engine::Sequence::create(engine::DelayTime::create(a + (t + 0.5f) / 0.6f),
                                                    engine::CallFunc::create([] { gameSupport::playEffect("Intro"); })));
        // Ranges from -29 to 50, so some pictures arc upwards and others dip on their way.
        const float height = static_cast<float>(50 - engine::random() % 80);
        // The score is counted before the picture removes itself, because removal ends the node's
        // actions and has to be the last step.
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(a),
            engine::EaseOut::create(engine::JumpTo::create(t + 0.5f, {bar.x - 58.0f, bar.y + 6.5f}, height, 1), 1.25f),
            engine::CallFunc::create([this] { calculateEloPoints(); }), engine::RemoveSelf::create()));
    }
}

// Runs once per landed picture and moves eloScore towards eloTarget. Only on reaching the target
// does it release busy and have the achievements worked out; the bar is redrawn on each landing.
void dailyChallengeScene::calculateEloPoints() {
    eloScore = hubScreens::scoreAfterToken(eloScore, eloTarget, eloPictures);
    if (eloScore == eloTarget) {
        busy = false;
        ObjCppInterface::calculateAchievements();
    }
    showRank(TournamentMedal::rankOf(eloScore), true);
}

void dailyChallengeScene::updateEloAfterTwoWeeks() {
    // The refresh can arrive when this lobby is no longer the current one, for instance after
    // pushStartLevel has cleared the live pointer; it is then dropped.
    if (engine::Director::getInstance().getRunningScene() == nullptr || !LivePointer<dailyChallengeScene>::is(this)) return;
    eloTarget = std::clamp(engine::SettingsStore::shared().getInt("pimEloScore"), 0, 5000);
    engine::log(engine::LogLevel::Debug, "dailyChallengeScene", "updateEloAfterTwoWeeks: score %d", eloTarget);
    // Jumps straight to the stored score, clamped to 0..5000, with no pictures in flight, and
    // borrows the landing step to redraw the bar and release busy.
    eloScore = eloTarget;
    eloPictures = 0;
    calculateEloPoints();
    missionClock(0.0f);
}

void dailyChallengeScene::pushHighscore(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    ObjCppInterface::openLeaderboard();
}

namespace {

/// The dark full-screen button that closes an information panel, and the panel over it.
engine::Sprite* openPanel(engine::Node* lobby, const char* picture, engine::Menu*& menu, std::function<void(engine::Ref*)> close) {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 centre{visible.width / 2.0f + director.getVisibleOrigin().x,
                              visible.height / 2.0f + director.getVisibleOrigin().y};
    // menu is written only when the button can be made; otherwise the caller's pointer keeps its
    // value. The button is scaled up to cover the screen, so a tap outside the panel closes it
    // too.
    if (engine::MenuItem* back = gameSupport::imageItem("BlackButton.png", std::move(close))) {
        back->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
        back->setScale(199.0f);
        back->setOpacity(150);
        back->setPosition(centre);
        menu = engine::Menu::create({back});
        menu->setPosition(0.0f, 0.0f);
        lobby->addChild(menu, 100);
    }
    engine::Sprite* panel = gameSupport::pictureSprite(picture);
    // The dark button may already be in place when this returns null. The caller still holds it in
    // menu, and tapping it runs the close handler.
    if (panel == nullptr) return nullptr;
    panel->setPosition(centre.x, centre.y + 50.0f);
    panel->setOpacity(0);
    // Lets children added later, such as the medals in pushInfo, fade in together with the panel.
    panel->setCascadeOpacityEnabled(true);
    // Same z as the dark button, so being added after it is what puts the panel on top.
    lobby->addChild(panel, 100);
    panel->runAction(engine::Spawn::create(engine::MoveBy::create(0.3f, {0.0f, -50.0f}), engine::FadeIn::create(0.3f)));
    return panel;
}

}  // namespace

void dailyChallengeScene::pushInfo(engine::Ref* sender) {
    (void)sender;
    // Both pointers are tested because openPanel can leave a menu without a panel.
    if (!ready || infoPanel != nullptr || infoMenu != nullptr) return;
    gameSupport::playEffect("Button");
    infoKindMission = false;
    infoPanel = openPanel(this, "PPInfoPopup.png", infoMenu, [this](engine::Ref* s) { pushCloseInfo(s); });
    if (infoPanel == nullptr) return;
    static constexpr float kMedalX[] = {42.0f, 84.0f, 126.0f, 168.0f, 214.0f, 260.0f, 306.0f};
    const int rank = TournamentMedal::rankOf(eloScore);
    for (int r = 1; r <= 7; ++r) {
        engine::Sprite* sprite = gameSupport::pictureSprite(TournamentMedal::frameName(r, 3));
        if (sprite == nullptr) continue;
        sprite->setPosition(kMedalX[r - 1], 68.0f);
        sprite->setScale(0.65f);
        infoPanel->addChild(sprite, 1);
        // Medals above the current rank are blackened and veiled, the current one shines and lower
        // ones stay plain. At rank 3, medals 1 and 2 are plain, 3 shines and 4 to 7 are dark.
        if (r > rank) {
            sprite->setColor(engine::Color3B{0, 0, 0});
            sprite->setOpacity(90);
            if (engine::Sprite* veil = gameSupport::pictureSprite("medalTournament_0_3.png")) {
                veil->setPosition(kMedalX[r - 1], 69.5f);
                veil->setScale(0.65f);
                infoPanel->addChild(veil, 2);
            }
        } else if (r == rank) {
            gameSupport::runOn(sprite, TournamentMedal::shine(r));
        }
    }
}

void dailyChallengeScene::pushCloseInfo(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    gameSupport::removeNode(infoPanel);
    gameSupport::removeNode(infoMenu);
}
