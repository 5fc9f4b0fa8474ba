// The pause menu: a state of the interface, whose items and pictures slide onto the screen when
// the level pauses and off again when it resumes (pushResume).
#include "hud/gameGUI.h"

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <array>
#include <string>

namespace {

using engine::Vec2;

constexpr float kGemCounterIn = 0.75f;
constexpr float kProgressItemOut = 0.1f;
constexpr float kBossBarOut = 0.3f;
// The bar moves aside in two such steps, so half a second in total.
constexpr float kProgressStep = 0.25f;
constexpr float kProgressAside = 0.07f;  ///< of the right edge, each step
constexpr float kProgressDown = 0.25f;   ///< of the top edge
constexpr float kProgressUpWithAds = 0.38f;
constexpr float kSlideSeconds = 0.45f;
constexpr float kBoostRowAfter = 0.2f;
constexpr float kBoostRowDrop = 0.25f;
constexpr float kBoostRowRaised = 0.25f;  ///< of the top edge
constexpr float kBoostRowBelowTop = 28.0f;
// The row while paused, 45 apart. The resume uses its own array with the same name for the top
// bar, 35 apart, so a change here does not move the buttons during play.
constexpr std::array<float, 4> kBoostRowX = {138, 183, 228, 273};
constexpr int kShade = 160;
using hud::kShadeGhoul;
constexpr float kRecordFromRight = 160.0f;
constexpr float kRecordBelowTop = 35.0f;
constexpr float kNumberLabelScale = 0.85f;
constexpr float kWorldWordScale = 0.8f;
constexpr float kWorldWordScaleEdition1 = 0.55f;
constexpr float kBoardScaleX = 0.9f;
// For aspect ratios below 1.3, where it replaces the stretch by screen height.
constexpr float kBoardSmallScreen = 1.1f;
constexpr float kSmallScreenAspect = 1.3f;
constexpr float kBoardWidthShare = 2.4f;
constexpr float kAutoPauseX = 115.0f;
constexpr float kAutoPauseXWide = 145.0f;
constexpr float kAutoPauseBelowTop = 73.0f;
constexpr float kColumnInsetEdition1 = 30.0f;
constexpr float kColumnInset = 45.0f;
// The last refused frame: at 179 the pause is turned down, at 180 it is accepted.
constexpr int kSpeedIntroLast = 179;
// pushRecord restarts the same counter from its own constant of the same value; keep the two
// equal.
constexpr int kRecordBlinks = 258;

constexpr int kZBoard = 1;
constexpr int kZDash = 2;
constexpr int kZAutoPause = 2;
constexpr int kZVideoFrame = 10;

/// A place of the right column in the reference frame's height: (R - x - inset, y * T / 320).
struct RightPlace {
    // Counted leftwards from the right edge, so a larger x lies further left. It is not scaled,
    // whereas y is.
    float x;
    float y;
};
constexpr RightPlace kTitle{58, 294};
constexpr RightPlace kTitleGhoul{55, 294};
constexpr RightPlace kWorldWordEdition1{62, 45};
constexpr RightPlace kWorldWordGhoul{52, 45};
constexpr RightPlace kWorldWord{50, 45};
constexpr RightPlace kRestart{47, 202};
constexpr RightPlace kMainMenu{47, 118};
constexpr RightPlace kResumeEdition1{105, 160};
constexpr RightPlace kResume{100, 160};
constexpr RightPlace kDailyRestart{47, 202};  ///< x is taken 5 screens further right
constexpr RightPlace kDailyMainMenu{55, 130};
constexpr RightPlace kDailyResume{55, 205};
constexpr RightPlace kLevelInWorld{26, 19};
constexpr RightPlace kDash{50, 20};
constexpr RightPlace kWorldNumber{74, 19};
constexpr RightPlace kBonusMainMenu{39, 160};
// Not a RightPlace but a position used as it is, far off to the left.
constexpr Vec2 kBonusRestartFrom{-3240, 148};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

Vec2 rightPlace(const gameGUI& gui, RightPlace place, float inset) {
    // Keeps a fixed distance from the edge and scales the height alone. For kRestart {47, 202}
    // with rightEdge 568 and no inset, a topEdge of 320 gives (521, 202) and one of 384 gives
    // (521, 242.4).
    return {gui.rightEdge - place.x - inset, place.y * gui.topEdge / 320};
}

/// Puts a node `from` screens off its final place, ready to slide by `from` screens back.
void placeOff(engine::Node* node, Vec2 final, float screens, float width) {
    // With final.x 521 and a width of 568, 1 screen starts the node at 1089 and the slide by -568
    // ends at 521. A value of -1 starts it on the left, so its slide must be positive.
    if (node != nullptr) node->setPosition(final.x + screens * width, final.y);
}

void slideBy(engine::Node* node, float dx) {
    hud::runOn(node, engine::MoveBy::create(kSlideSeconds, {dx, 0}));
}

/// The boss bar fades with the pause on a world's last level: a multiple of 20 in edition 3, of
/// 10 in its ghoulTown look, of 8 in edition 2; never in edition 1 or edition 2's ghoulTown look.
bool bossBarFades(const gameGUI& gui) {
    // Level 10 of edition 3 therefore fades the bar in the ghoulTown look only, and level 16 of
    // edition 2 only outside it.
    if (gui.edition == 3) return gui.levelNumber % (gui.ghoulTownLook ? 10 : 20) == 0;
    return gui.edition == 2 && !gui.ghoulTownLook && gui.levelNumber % 8 == 0;
}

// Answers without changing anything, which pushBreak relies on to leave a refused pause without a
// trace.
bool refusesPause(const gameGUI& gui) {
    if (engine::Director::getInstance().getRunningScene() == nullptr || gameGUI::sharedInstance() == nullptr)
        return true;
    if (gui.tutorialBubbleOpen()) return true;
    // The HUD still slides while its clover icon moves.
    if (gui.heartIcon1 != nullptr && gui.heartIcon1->getNumberOfRunningActions() > 0) return true;
    // An enabled menu means the level is already paused. After a resume the menu is disabled, but
    // busyFlag in the next check still refuses until BreakVisibility has run.
    if (gui.pauseMenu != nullptr && gui.pauseMenu->isEnabled()) return true;
    if (gui.levelWonFlag || gui.gameOverShown || gui.busyFlag || gui.tutorialState != 0) return true;
    const gameEngine* level = gameEngine::sharedInstance();
    if (level != nullptr && level->rewindActive) return true;
    return gui.speedLevelFlag && gui.speedIntroFrames <= kSpeedIntroLast;
}

void revealGemCounter(gameGUI& gui) {
    // Starts from fully hidden, the state pushResume leaves behind; a counter that is already
    // visible is not faded again.
    if (gui.gemLabel == nullptr || gui.gemLabel->getOpacity() != 0) return;
    for (engine::Node* node :
         {static_cast<engine::Node*>(gui.gemLabel), static_cast<engine::Node*>(gui.gemIcon)}) {
        if (node == nullptr) continue;
        // Practically invisible, yet no longer 0, so a second call during the fade fails the test
        // above and does not start it over.
        node->setOpacity(1);
        node->runAction(engine::FadeTo::create(kGemCounterIn, 255));
    }
}

// Takes the bar down and left, then up and left again. With rightEdge 480 and topEdge 320 the
// steps are (-33.6, -80) and (-33.6, 80), which leaves it 67.2 further left at its old height.
void moveProgressBarAside(gameGUI& gui) {
    if (gui.progressBack == nullptr) return;
    const float aside = -kProgressAside * gui.rightEdge;
    Vec2 second{aside, kProgressDown * gui.topEdge};
    if (settings().getInt("IAPoptimizedAds") == 1 && !gui.ghoulTownLook)
        second.y = kProgressUpWithAds * gui.topEdge + 0.5f * gui.wideInsetY;
    // Tagged as a slide, so that the resume's placing ends it.
    engine::runTaggedAction(
        gui.progressBack,
        engine::Sequence::create(engine::MoveBy::create(kProgressStep, {aside, -kProgressDown * gui.topEdge}),
                                 engine::MoveBy::create(kProgressStep, second)),
        hud::kSlideTag);
}

void showMusicSwitch(gameGUI& gui) {
    // Taken from the settings at each pause, so the picture matches the stored choice. Edition 1
    // updates the flag but has no picture to change.
    gui.musicOn = settings().getBool("Music");
    if (gui.edition == 1) return;
    hud::setItemPicture(gui.musicItem, hud::looked(gui.musicOn ? "BreakMenuMusicOn" : "BreakMenuMusicOff",
                                                   gui.ghoulTownLook, "A"));
}

/// Edition 1 names a tournament level on its world word, in either look.
bool editionOneTournament(const gameGUI& gui) {
    // A tutorial is excluded, so it keeps its own word even when daily pieces are set.
    return gui.edition == 1 && gui.dailyPieces && gui.tutorialNumber == 0;
}

/// The world word by edition, look and level: the language's in editions 2 and 3, English in
/// edition 1, with the tutorial, tournament and bonus words where they apply.
std::string worldWordPicture(const gameGUI& gui) {
    const bool ghoul = gui.ghoulTownLook;
    // The order of the checks decides: tutorial comes before bonus, and bonus before tournament.
    // Editions 2 and 3 outside the ghoulTown look pass all three and show the world word even in a
    // tutorial.
    if ((ghoul || gui.edition == 1) && gui.tutorialNumber != 0) return "Tutorial_English.png";
    if (ghoul && gui.bonusLevel != 0) return "Bonus_English.png";
    if (editionOneTournament(gui)) return "Tournament_English.png";
    const std::string language = gui.edition == 1 ? "English" : hud::languageName();
    // For a language name of "French", edition 2 asks for "Welt_French.png", or "Welt_FrenchA.png"
    // in the ghoulTown look.
    return "Welt_" + language + (ghoul ? "A" : "") + ".png";
}

RightPlace worldWordPlace(const gameGUI& gui) {
    if (gui.ghoulTownLook) return kWorldWordGhoul;
    return gui.edition == 1 ? kWorldWordEdition1 : kWorldWord;
}

// Hangs the copy on the parent, so it moves, scales and hides with it and needs no slide of its
// own. The position is in the parent's content space; a scale of -1 flips the picture left to
// right.
void addMirroredCopy(engine::Node* parent, const std::string& picture, Vec2 at, float scaleY) {
    if (parent == nullptr) return;
    engine::Sprite* copy = hud::pictureSprite(picture);
    if (copy == nullptr) return;
    copy->setPosition(at);
    copy->setScale(-1.0f, scaleY);
    parent->addChild(copy);
}

void buildPauseBoard(gameGUI& gui) {
    const bool ghoul = gui.ghoulTownLook;
    const std::string picture = hud::looked("BreakMenu", ghoul, "A");
    gui.pauseBoard = hud::pictureSprite(picture);
    engine::Sprite* board = gui.pauseBoard;
    // Without the picture the pause still works; later users of pauseBoard test it for null.
    if (board == nullptr) return;
    // Stretches the board to the screen height: a topEdge of 384 gives 384 / 320 = 1.2.
    if (!settings().getBool("iPhoneV")) board->setScaleY(gui.topEdge / 320);
    const GameApplication* app = GameApplication::sharedInstance();
    // Sets both axes and so replaces the stretch above. placeRightColumn later gives x its own
    // scale, which leaves 1.1 for the height.
    if (app != nullptr && app->aspectRatio < kSmallScreenAspect) board->setScale(kBoardSmallScreen);
    // Stays hidden until pushBreak has placed it beyond the edge; otherwise it would show at its
    // default position first.
    board->setVisible(false);
    gui.addChild(board, kZBoard);
    if (!gui.wideScreen) return;
    // The wide screen shows more of the board.
    const engine::Size size = board->getContentSize();
    if (ghoul) {
        if (engine::Sprite* copy = hud::pictureSprite(picture)) {
            copy->setPosition(201, size.height / 2 - 15);
            copy->setScaleY(1.1f * board->getScaleY());
            board->addChild(copy);
        }
    } else {
        // The board spans 0 to its width, so a centre at 1.5 widths puts the copy from 1 to 2
        // widths, joined to the right edge.
        addMirroredCopy(board, picture, {1.5f * size.width, size.height / 2}, 1.0f);
    }
}

// Must run after the corner has been made, as it adds to soundItem and pauseCorner. Without a wide
// screen there is nothing to fill.
void buildWideExtras(gameGUI& gui) {
    if (!gui.wideScreen) return;
    if ((gui.edition == 1 || gui.edition == 2) && gui.soundItem != nullptr) {
        if (engine::Sprite* extra = hud::pictureSprite("SoundX_GUI.png")) {
            const engine::Size sound = gui.soundItem->getContentSize();
            const float left = gui.edition == 1 ? 10.5f : 2.0f;
            // In the item's own space, so the extra lies left of the button and travels with it.
            extra->setPosition(-sound.width / 2 - left, sound.height / 2);
            gui.soundItem->addChild(extra);
        }
    }
    if (gui.edition == 3 && gui.pauseCorner != nullptr) {
        const engine::Size corner = gui.pauseCorner->getContentSize();
        addMirroredCopy(gui.pauseCorner, hud::looked("BreakMenuCornerLeft", gui.ghoulTownLook, "A"),
                        {0.5f - corner.width / 2, corner.height / 2}, 1.0f);
    }
}

// Runs at the first pause of this layer; later pauses reuse the nodes and only place them anew.
// Pictures and words chosen here by edition, look, tutorial or bonus therefore stay for the
// layer's lifetime.
void buildFirstPauseNodes(gameGUI& gui) {
    const bool ghoul = gui.ghoulTownLook;
    gui.pauseDashLabel = hud::counterLabel("-");
    gui.addChild(gui.pauseDashLabel, kZDash);
    if (ghoul && (gui.tutorialNumber != 0 || gui.bonusLevel != 0)) {
        // The level alone, on the dash's place.
        if (gui.pauseLevelLabel != nullptr) gui.pauseDashLabel->setString(gui.pauseLevelLabel->getString());
        // Hidden through opacity rather than visibility, because pushBreak makes both labels
        // visible again at each pause.
        hud::setOpacity(gui.pauseWorldLabel, 0);
        hud::setOpacity(gui.pauseLevelLabel, 0);
    }
    if (gui.edition == 3) {
        gui.pauseCorner = hud::pictureSprite(hud::looked("BreakMenuCornerLeft", ghoul, "A"));
        if (gui.pauseCorner != nullptr) gui.addChild(gui.pauseCorner, kZBoard);
    }
    buildPauseBoard(gui);
    buildWideExtras(gui);
    if (gui.edition != 1) {
        gui.pauseTitle = hud::pictureSprite(hud::looked("Break_" + hud::languageName(), ghoul, "A"));
        if (gui.pauseTitle != nullptr) gui.addChild(gui.pauseTitle, kZBoard);
    }
    gui.pauseWorldWord = hud::pictureSprite(worldWordPicture(gui));
    if (gui.pauseWorldWord != nullptr) {
        gui.pauseWorldWord->setScale(gui.edition == 1 ? kWorldWordScaleEdition1 : kWorldWordScale);
        gui.addChild(gui.pauseWorldWord, kZBoard);
    }
    if (editionOneTournament(gui)) {
        // The tournament word stands without world and level numbers. Opacity is used here as
        // well, since it survives the setVisible calls of pushBreak and BreakVisibility.
        hud::setOpacity(gui.pauseWorldLabel, 0);
        hud::setOpacity(gui.pauseLevelLabel, 0);
    }
    if (gui.edition == 1) {
        // The callback holds a plain pointer to the layer. That works because the item sits in a
        // menu which is itself a child of the layer.
        gui.autoPauseItem = hud::imageItem("autoPausedisabled.png", [layer = &gui](engine::Ref* sender) {
            layer->enableTapToContinue(sender);
        });
        if (gui.autoPauseItem != nullptr) {
            // A menu of its own, so switching pauseMenu on or off does not affect this item; that
            // is why bringAutoPauseItem shows it separately.
            gui.autoPauseMenu = engine::Menu::create({gui.autoPauseItem});
            // Puts the menu at the layer's origin, so item positions can be given in the layer's
            // coordinates.
            gui.autoPauseMenu->setPosition(0, 0);
            gui.addChild(gui.autoPauseMenu, kZAutoPause);
        }
    }
}

void showAutoPauseSwitch(gameGUI& gui) {
    hud::setItemPicture(gui.autoPauseItem,
                        gui.autoPauseOn ? "autoPauseEnabled.png" : "autoPausedisabled.png");
}

// Needs the item made by buildFirstPauseNodes, so it is called after it. The stored setting is
// read each time and decides the picture.
void bringAutoPauseItem(gameGUI& gui) {
    gui.autoPauseOn = settings().getBool("tapToContinueEnabled");
    showAutoPauseSwitch(gui);
    engine::MenuItem* item = gui.autoPauseItem;
    if (item == nullptr) return;
    hud::setVisible(gui.autoPauseMenu, true);
    item->setVisible(true);
    item->stopAllActions();
    // Starts one screen width to the left: 115 - rightEdge, or 145 - rightEdge on a wide screen.
    // The slide by rightEdge then ends at exactly 115 or 145.
    item->setPosition((gui.wideScreen ? kAutoPauseXWide : kAutoPauseX) - gui.rightEdge,
                      gui.topEdge - kAutoPauseBelowTop);
    slideBy(item, gui.rightEdge);
}

void askForPauseAd(const gameGUI& gui) {
    if (gui.ghoulTownLook || settings().getBool("giftPopupReward")) return;
    // No ad while the tutorial is started but not finished; once tutorialFinish is set,
    // tutorialVar no longer matters.
    if (settings().getInt("tutorialVar") == 1 && !settings().getBool("tutorialFinish")) return;
    objcppwrapper::ObjCppInterface::enableAdsBreak();
}

// Puts the column one screen width to the right of its final places. slidePauseIn must follow with
// the same width, or the items stay out of view.
void placeRightColumn(gameGUI& gui, float inset) {
    const float w = gui.rightEdge;
    const bool editionOneDaily = gui.dailyPieces && gui.edition == 1;
    Vec2 restart = rightPlace(gui, kRestart, inset);
    Vec2 mainMenu = rightPlace(gui, kMainMenu, inset);
    Vec2 resume = rightPlace(gui, gui.edition == 1 ? kResumeEdition1 : kResume, inset);
    if (editionOneDaily) {
        // No restart in a tournament level: it stays out of view.
        restart = rightPlace(gui, {kDailyRestart.x - 5 * w, kDailyRestart.y}, inset);
        mainMenu = rightPlace(gui, kDailyMainMenu, inset);
        resume = rightPlace(gui, kDailyResume, inset);
    }
    placeOff(gui.retryItem, restart, 1, w);
    placeOff(gui.mainMenuItem, mainMenu, 1, w);
    placeOff(gui.resumeItem, resume, 1, w);
    if (engine::Sprite* board = gui.pauseBoard) {
        // A slide left over from the last resume would go on moving the board after it is placed.
        board->stopAllActions();
        board->setScaleX(kBoardScaleX);
        const float width = board->getContentSize().width * kBoardScaleX;
        // The centre ends width / 2.4 from the edge instead of half a width, so part of the board
        // hangs over. With a content width of 300 the scaled width is 270; at rightEdge 568 and no
        // inset it starts at 1023.5 and comes to rest at 455.5.
        board->setPosition(w + w - width / kBoardWidthShare - inset, gui.topEdge / 2);
    }
    for (engine::Label* number : {gui.pauseLevelLabel, gui.pauseWorldLabel})
        if (number != nullptr) number->setScale(kNumberLabelScale);
    // Offsets of 74, 50 and 26 from the edge make the three labels read world, dash, level from
    // left to right, 24 apart.
    placeOff(gui.pauseLevelLabel, rightPlace(gui, kLevelInWorld, inset), 1, w);
    placeOff(gui.pauseDashLabel, rightPlace(gui, kDash, inset), 1, w);
    placeOff(gui.pauseWorldLabel, rightPlace(gui, kWorldNumber, inset), 1, w);
    placeOff(gui.pauseTitle, rightPlace(gui, gui.ghoulTownLook ? kTitleGhoul : kTitle, inset), 1, w);
    placeOff(gui.pauseWorldWord, rightPlace(gui, worldWordPlace(gui), inset), 1, w);
}

// The mirror of placeRightColumn: nodes wait one screen to the left and come in with a positive
// slide.
void placeLeftColumn(gameGUI& gui, float inset) {
    const float w = gui.rightEdge;
    const float top = gui.topEdge;
    if (engine::MenuItem* sound = gui.soundItem) {
        const engine::Size size = sound->getContentSize();
        // Half the size plus the inset sets the button into the top left corner. Editions 1 and 2
        // shift it by 5 left and 5 up, and edition 1 counts the inset 2.5 times.
        Vec2 at{size.width / 2 + inset, top - size.height / 2};
        if (gui.edition == 1) {
            at = {size.width / 2 - 5 + 2.5f * inset, top - size.height / 2 + 5};
        } else if (gui.edition == 2) {
            at = {size.width / 2 - 5 + inset, top - size.height / 2 + 5};
        }
        placeOff(sound, at, -1, w);
    }
    if (engine::MenuItem* music = gui.musicItem; music != nullptr && gui.edition != 1) {
        const engine::Size size = music->getContentSize();
        // With the sound button's formula lowered by 50, so the two stand one below the other.
        // Edition 1 has no music button to place.
        placeOff(music, {size.width / 2 + inset, top - size.height / 2 - 50}, -1, w);
    }
    if (engine::Sprite* corner = gui.pauseCorner) {
        const engine::Size size = corner->getContentSize();
        const float share = gui.ghoulTownLook ? 1.63f : 1.5f;
        placeOff(corner, {size.width / 2 + share * inset, top - size.height / 2}, -1, w);
    }
}

// Moves by relative steps, so both columns, and for a bonus level its exceptions, must have been
// placed before.
void slidePauseIn(gameGUI& gui) {
    const float w = gui.rightEdge;
    engine::Node* fromRight[] = {gui.pauseWorldWord,  gui.pauseTitle,      gui.resumeItem,
                                 gui.retryItem,       gui.mainMenuItem,    gui.pauseBoard,
                                 gui.pauseLevelLabel, gui.pauseWorldLabel, gui.pauseDashLabel};
    for (engine::Node* node : fromRight) slideBy(node, -w);
    engine::Node* fromLeft[] = {gui.soundItem, gui.edition != 1 ? gui.musicItem : nullptr, gui.pauseCorner};
    for (engine::Node* node : fromLeft) slideBy(node, w);
    hud::runOn(gui.pauseShade,
               engine::FadeTo::create(kSlideSeconds, gui.ghoulTownLook ? kShadeGhoul : kShade));
    // Placed at two widths less 160 and the inset, it ends 160 plus the inset from the right edge.
    slideBy(gui.recordItem, -w);
}

/// 0.2 s after the pause: the boost buttons drop into their row along the top and wobble.
void dropBoostRow(gameGUI& gui) {
    const float inset = gui.pauseRowInset();
    const float top = gui.topEdge;
    engine::MenuItem* boosts[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC, gui.boostItemD};
    for (std::size_t i = 0; i < std::size(boosts); ++i) {
        engine::MenuItem* item = boosts[i];
        if (item == nullptr) continue;
        item->stopAllActions();
        // For a topEdge of 320 the button starts at 1.25 * 320 - 28 = 372, above the screen, and
        // falls by 80 to 292, which is 28 below the top.
        item->setPosition(inset + kBoostRowX[i], (1 + kBoostRowRaised) * top - kBoostRowBelowTop);
        item->runAction(engine::MoveBy::create(kBoostRowDrop, {0, -kBoostRowRaised * top}));
        item->runAction(hud::breathe(1.1f, 1.05f, 1.05f, 1.1f));
    }
}

}  // namespace

float gameGUI::pauseColumnInset() const { return wideInsetX; }

// Used for the boost row alone. The columns take wideInsetX, while this gives 0 on a normal
// screen, 30 in edition 1 and 45 in the others.
float gameGUI::pauseRowInset() const {
    if (!wideScreen) return 0.0f;
    return edition == 1 ? kColumnInsetEdition1 : kColumnInset;
}

// Once the pause is accepted, the order is: make missing nodes, set the paused flags, place
// everything off screen, start the slides, and show the hidden parts. pushResume and
// BreakVisibility undo this.
void gameGUI::pushBreak(engine::Ref* sender) {
    (void)sender;
    // A refusal leaves everything as it was, the back key included.
    if (refusesPause(*this)) return;
    lockKeyPad();
    revealGemCounter(*this);
    closeQuickChooseMenu();
    if (progressItem != nullptr) {
        progressItem->stopAllActions();
        progressItem->runAction(engine::FadeTo::create(kProgressItemOut, 0));
    }
    const float inset = pauseColumnInset();
    if (bossBarFades(*this)) {
        for (engine::Sprite* part : {bossBarBack, bossBarFill, bossBarFrame})
            hud::runOn(part, engine::FadeOut::create(kBossBarOut));
    }
    moveProgressBarAside(*this);
    showMusicSwitch(*this);
    objcppwrapper::ObjCppInterface::calculateAchievements();
    // The dash is made whatever pictures are missing: it marks the first pause as done.
    if (pauseDashLabel == nullptr) buildFirstPauseNodes(*this);
    if (edition == 1) bringAutoPauseItem(*this);

    // pushResume demands this flag, and refusesPause turns down another pause while it is set.
    // BreakVisibility resets all three.
    busyFlag = true;
    pauseMenuOpen = true;
    playRunning = false;
    hud::playEffect("Pause");
    startEffectOut();
    askForPauseAd(*this);
    engine::AudioEngine::shared().pause(settings().getInt("BackgroundVariable"));
    // The second condition for a resume; pushResume switches it off again at once to block a
    // double tap.
    if (pauseMenu != nullptr) pauseMenu->setEnabled(true);

    placeRightColumn(*this, inset);
    placeLeftColumn(*this, inset);
    // slidePauseIn fades the shade up from here, so a value left from before would make it start
    // half dark.
    hud::setOpacity(pauseShade, 0);
    hud::setOpacity(nextItem, 0);
    if (recordItem != nullptr) {
        recordItem->setPosition(rightEdge + rightEdge - kRecordFromRight - inset, topEdge - kRecordBelowTop);
        // The item keeps its place and its slide on Android but is not shown there.
        if (objcppwrapper::ObjCppInterface::isAndroid() != 0) recordItem->setVisible(false);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kBoostRowAfter),
                                       engine::CallFunc::create([this] { dropBoostRow(*this); })));
    // Overrides what placeRightColumn set, so it has to stand after that call and before the
    // slide.
    if (bonusLevel != 0) {
        placeOff(mainMenuItem, rightPlace(*this, kBonusMainMenu, inset), 1, rightEdge);
        // The leftward slide of the right column takes it even further out, so a bonus level
        // offers no restart.
        if (retryItem != nullptr) retryItem->setPosition(kBonusRestartFrom);
    }
    slidePauseIn(*this);

    // From now on pushRestart takes the branch that spends a heart, provided points were gained.
    restartCostsHeart = true;
    // Done after the placing, so that none of these parts appears at an old position.
    for (engine::Node* shown :
         {static_cast<engine::Node*>(pauseShade), static_cast<engine::Node*>(pauseBoard),
          static_cast<engine::Node*>(pauseMenu), static_cast<engine::Node*>(pauseWorldLabel),
          static_cast<engine::Node*>(pauseLevelLabel)})
        hud::setVisible(shown, true);
}

// Completes the slides of pushResume for the pictures, many of which exist only after a first
// pause. Directions mirror the way in: the board side to the right, the corner and the auto-pause
// item to the left.
void gameGUI::slidePausePicturesOut() {
    const float w = rightEdge;
    for (engine::Node* node :
         {static_cast<engine::Node*>(pauseBoard), static_cast<engine::Node*>(pauseTitle),
          static_cast<engine::Node*>(pauseWorldWord), static_cast<engine::Node*>(pauseDashLabel)})
        slideBy(node, w);
    slideBy(pauseCorner, -w);
    slideBy(autoPauseItem, -w);
}

// The last step of a resume, called once the slides are over. Clearing busyFlag lets a new pause
// through. Title, world word, dash and corner are not hidden here, as their slides have already
// taken them off the screen.
void gameGUI::BreakVisibility() {
    busyFlag = false;
    pauseMenuOpen = false;
    playRunning = true;
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(pauseShade), static_cast<engine::Node*>(pauseBoard),
          static_cast<engine::Node*>(pauseMenu), static_cast<engine::Node*>(pauseWorldLabel),
          static_cast<engine::Node*>(pauseLevelLabel)})
        hud::setVisible(hidden, false);
    if (edition == 1) hud::setVisible(autoPauseItem, false);
}

// Flips the choice, stores it under the key bringAutoPauseItem reads at the next pause, and then
// tells the running level. Without a level the stored choice still changes.
void gameGUI::enableTapToContinue(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    autoPauseOn = !autoPauseOn;
    settings().setBool("tapToContinueEnabled", autoPauseOn);
    hud::saveNow("the auto-pause switch");
    showAutoPauseSwitch(*this);
    if (gameEngine* level = gameEngine::sharedInstance()) level->enableTapToContinue();
}

void gameGUI::stopRecordBreak() {
    if (engine::Director::getInstance().getRunningScene() == nullptr || sharedInstance() == nullptr) return;
    // Makes repeated calls harmless: the flag is cleared at the end, so a recording is stopped
    // once.
    if (!recording) return;
    // The cast also yields null for a missing item; then only the picture is skipped and the video
    // is still stopped.
    if (auto* item = dynamic_cast<engine::MenuItemSprite*>(recordItem)) {
        engine::Sprite* picture = ghoulTownLook ? hud::pictureSprite("startRecordA.png")
                                                : engine::Sprite::create("startRecord.png");
        if (picture != nullptr) item->setNormalImage(picture);
    }
    objcppwrapper::ObjCppInterface::stopVideo();
    recording = false;
}

// Passes the flag on as it stands, unlike pushRecord, which flips it first.
void gameGUI::startScreenRecording() {
    recordBlinkCounter = kRecordBlinks;
    objcppwrapper::ObjCppInterface::startVideo(recording);
}

// Replaces the previous frame picture with a new one, added but kept invisible. With show false
// nothing happens and an existing picture stays.
void gameGUI::makeScreenForVideo(bool show, const std::string& file) {
    if (!show) return;
    hud::removeNode(videoFramePicture);
    videoFramePicture = engine::Sprite::create(file);
    // The old picture is already gone here, so a file that fails to load leaves no frame at all.
    if (videoFramePicture == nullptr) return;
    videoFramePicture->setVisible(false);
    addChild(videoFramePicture, kZVideoFrame);
}

// Picks the banner by state: the ordinary ads after a win or game over, the break ads during a
// pause. During play it requests neither.
void gameGUI::updateBannerPosition() {
    if (ghoulTownLook || tutorialNumber == 5) return;
    if (levelWonFlag || gameOverShown) {
        objcppwrapper::ObjCppInterface::enableAds();
    } else if (busyFlag && !introRunning && !settings().getBool("giftPopupReward")) {
        objcppwrapper::ObjCppInterface::enableAdsBreak();
    }
}
