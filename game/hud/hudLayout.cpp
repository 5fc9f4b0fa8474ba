/*
 * Builds the nodes of the in-game interface once and puts them at their resting places. buildHud
 * runs the builders in a fixed order; each makes sprites, labels or menus, stores them in gameGUI
 * fields and adds them as children, many of them hidden or transparent until play needs them.
 * Positions are counted from rightEdge and topEdge. The top counters are first placed without the
 * side inset, which finishLayout adds at the end, while control and boost buttons work it into
 * their own places. Pictures can be missing, so most fields may stay null and are checked before
 * use.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using engine::Vec2;

constexpr float kCounterScale = 0.8f;
constexpr float kGoldPotScale = 0.85f;
// Opacity runs to 255, so 50 shows a pot that is not taken at about a fifth of full strength.
constexpr int kPotNotTaken = 50;
constexpr int kMedalNotTaken = 50;
constexpr float kMedalTiles = 1.5f;
constexpr std::size_t kMedalBatchCapacity = 29;
constexpr float kButtonScale = 1.22f;
constexpr float kBreathUp = 1.1f;
constexpr float kBreathSeconds = 1.25f;
constexpr int kOverlayOpacity = 90;
constexpr float kPhoneLeftShift = 10.0f;
constexpr float kControlInsetFactor = 1.5f;
constexpr float kBoostFirstX = 58.0f;
constexpr float kBoostStepX = 40.0f;
constexpr float kBoostY = 23.0f;
constexpr float kBoostPictureScale = 0.54f;
constexpr float kBoostCountScale = 0.65f;
constexpr int kBoostUnavailable = 100;
// These three tags name the children inside one boost item. The items themselves carry 1 to 4
// within the menu, so the numbers overlap but are looked up under different parents.
constexpr int kBoostPictureTag = 3;
constexpr int kBoostCountTag = 2;
constexpr int kBoostBadgeTag = 1;
constexpr float kShadeOversize = 1.2f;
constexpr int kShadeOpacity = 150;
constexpr float kBadgeScale = 0.6f;
// A share of the height: a visible height of 640 gives bands of 200.
constexpr float kBandShare = 100.0f / 320.0f;
constexpr float kProgressY = 20.0f;
constexpr float kProgressFillHeight = 1.35f;
using hud::kProgressHeadLift;
using hud::kProgressTravel;
using hud::kProgressTravelStart;
constexpr float kProgressLabelScale = 0.65f;
constexpr float kProgressLabelSize = 20.0f;
constexpr int kProgressItemOpacity = 150;
constexpr float kBossBarBelowTop = 60.0f;
constexpr int kLetterZ = 10;
constexpr float kLightLetterScale = 0.9f;
constexpr float kGhoulHeartsAway = 99960.0f;

// Z-orders among the interface's own children. The gem counter at 101 stays above the wait overlay
// at 100, and the bands at 102 cover both. Children with equal numbers draw in the order they were
// added.
constexpr int kZCounter = 0;
constexpr int kZTimeLabel = 30;
constexpr int kZCoinLabel = 31;
constexpr int kZPineconeLabel = 32;
constexpr int kZGem = 101;
constexpr int kZMedal = 14;
constexpr int kZBoostMenu = 1;
constexpr int kZPauseMenu = 5;
constexpr int kZPauseLabels = 6;
constexpr int kZBands = 102;
constexpr int kZFullCover = 1;
constexpr int kZWaitOverlay = 100;
constexpr int kZBossBar = 20;

// Letter row: offsets from the screen's middle (plus 15) and from the top edge, and turns.
constexpr std::array<float, gameGUI::kLetterCount> kLetterX = {-52, -28, -4, 20, 44};
constexpr std::array<float, gameGUI::kLetterCount> kLetterY = {-41, -37, -35, -38, -42};
constexpr std::array<float, gameGUI::kLetterCount> kLetterTurn = {-14, -7, 2, 7, 14};
constexpr std::array<char, gameGUI::kLetterCount> kLetterNames = {'A', 'B', 'C', 'D', 'E'};

// The progress bar's hero head by costume number.
constexpr std::array<std::string_view, 8> kProgressHeads = {
    "progressHeadA.png", "progressHeadD.png", "progressHeadC.png", "progressHeadB.png",
    "progressHeadE.png", "progressHeadF.png", "progressHeadG.png", "progressHeadH.png"};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Shifts from the current place, so a second call with the same node adds up.
void moveBy(engine::Node* node, float dx) {
    if (node != nullptr) node->setPositionX(node->getPositionX() + dx);
}

}  // namespace

// The order matters. buildControlButtons uses the pinecone icon and label that buildHudCounters
// makes, and finishLayout shifts finished nodes, so it follows all builders and may run only once
// per build. rememberSlideHomes comes last, when the places are final.
void gameGUI::buildHud() {
    buildHudTopBar();
    buildHudCounters();
    buildControlButtons();
    buildBoostButtons();
    buildPauseMenu();
    buildProgressBar();
    buildCovers();
    buildBossBar();
    buildLetterRow();
    finishLayout();
    rememberSlideHomes();
}

void gameGUI::buildHudTopBar() {
    const float top = topEdge;
    const float middle = rightEdge / 2;
    pauseButton = hud::pictureSprite("Pause.png");
    if (pauseButton != nullptr) {
        pauseButton->setPosition(20, top - 20);
        addChild(pauseButton, kZCounter);
    }
    blackBack = hud::pictureSprite("MapBlackBack.png");
    if (blackBack != nullptr) {
        blackBack->setPosition(middle, top - 30);
        blackBack->setScale(100.65f, 1.65f);
        addChild(blackBack, kZCounter);
    }
    if (edition == 3) {
        editionPauseButton = hud::pictureSprite("GUI_buttons_pause.png");
        if (editionPauseButton != nullptr) {
            editionPauseButton->setPosition(middle, top);
            // Starts transparent; the ordinary pause button above is made in every edition, this
            // one in edition 3 alone.
            editionPauseButton->setOpacity(0);
            addChild(editionPauseButton, kZCounter);
        }
    }
    topShade = hud::pictureSprite("MapBlackBack.png");
    if (topShade != nullptr) {
        const bool tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
        topShade->setPosition(middle, top - 5);
        // After the quarter turn the picture's y scale runs across the screen and its x scale sets
        // the height of the shade, which is why the large factor is the second one and tablets get
        // a taller shade.
        topShade->setRotation(90);
        topShade->setScale(tablet ? 1.45f : 1.0f, 99.45f);
        topShade->setOpacity(edition == 2 ? 50 : 76);
        addChild(topShade, -1);
    }
}

void gameGUI::buildHudCounters() {
    const float top = topEdge;
    const float right = rightEdge;
    const float middle = rightEdge / 2;
    const bool ghoul = ghoulTownLook;
    const bool bonus = bonusLevel != 0;

    clockIcon = hud::pictureSprite(hud::looked("GUI_clock_01", ghoul, "a"));
    if (clockIcon != nullptr) {
        clockIcon->setAnchorPoint({0.8f, 0.5f});
        clockIcon->setScale(ghoul ? 0.8f : 0.9f);
        // In a bonus level clock and time stand together near the middle and pulse; otherwise they
        // sit at the left edge, where finishLayout hides them in the ghoulTown look.
        clockIcon->setPosition(bonus ? Vec2{middle - 48, top - 35} : Vec2{32, ghoul ? top - 54 : top - 55});
        addChild(clockIcon, kZCounter);
        if (bonus) hud::runOn(clockIcon, hud::pulse(1.55f, 1.5f));
    }
    timeLabel = hud::counterLabel(formatted("%03d", timeLeft));
    timeLabel->setScale(kCounterScale);
    timeLabel->setPosition(bonus ? Vec2{middle - 5, top - 35} : Vec2{ghoul ? 55.0f : 53.0f, top - 57});
    addChild(timeLabel, kZTimeLabel);
    if (bonus) hud::runOn(timeLabel, hud::pulse(1.55f, 1.5f));

    std::string heart = "pickup_shamrock_01.png";
    // The ghoulTown look is tested before the edition, so edition 1 shows the ghoulTown heart
    // there too.
    if (ghoul) {
        heart = "GUI_shamrock_01a.png";
    } else if (edition == 1) {
        heart = "GUI_shamrock_01.png";
    }
    const std::array<float, 3> heartX = bonus   ? std::array<float, 3>{50, 72, 94}
                                        : ghoul ? std::array<float, 3>{104, 133, 162}
                                                : std::array<float, 3>{100, 125, 150};
    const float heartY = bonus ? top - 22 : (ghoul ? top - 56 : top - 55);
    // The table points at the fields, so the loop can fill them. Each field is written before the
    // null check, and a missing picture leaves null in it.
    engine::Sprite** hearts[] = {&heartIcon1, &heartIcon2, &heartIcon3};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Sprite* icon = hud::pictureSprite(heart);
        *hearts[i] = icon;
        if (icon == nullptr) continue;
        icon->setScale(hud::kHeartScale);
        icon->setPosition(heartX[i], heartY);
        addChild(icon, kZCounter);
    }
    showHeartsByPower();
    if (edition == 3) {
        helmetIcon = hud::pictureSprite("ArmourPreview.png");
        if (helmetIcon != nullptr) {
            helmetIcon->setScale(hud::kHeartScale);
            // Left of and above the screen, so the helmet is out of sight here even when
            // helmetItem makes it visible.
            helmetIcon->setPosition(-26, top + 71);
            helmetIcon->setVisible(helmetItem);
            addChild(helmetIcon, kZCounter);
        }
    }

    coinIcon = hud::pictureSprite(hud::looked("GUI_coin_01", ghoul, "a"));
    if (coinIcon != nullptr) {
        coinIcon->setScale(0.9f);
        coinIcon->setPosition(right - 33, top - 15);
        addChild(coinIcon, kZCounter);
    }
    coinLabel = hud::counterLabel(formatted("%02d", levelCoins));
    coinLabel->setScale(kCounterScale);
    // With the anchor at 0.8 of the width, an additional digit grows mostly to the left, away from
    // the screen's edge: of 10 more units, 8 go left and 2 right.
    coinLabel->setAnchorPoint({0.8f, 0.5f});
    coinLabel->setPosition(right - (ghoul ? 46 : 49), top - 22);
    addChild(coinLabel, kZCoinLabel);

    pineconeIcon = hud::pictureSprite(hud::looked("GUI_pinecone_01", ghoul, "a"));
    if (pineconeIcon != nullptr) {
        pineconeIcon->setPosition(right - 33, ghoul ? top - 47 : top - 45);
        addChild(pineconeIcon, kZCounter);
    }
    // In the ghoulTown look this label leaves the method without a parent. buildControlButtons has
    // to follow in the same build to give it one, and it also replaces the position and scale set
    // here.
    pineconeLabel = hud::counterLabel(formatted("%02d", pineCones));
    pineconeLabel->setScale(kCounterScale);
    pineconeLabel->setAnchorPoint({0.8f, 0.5f});
    pineconeLabel->setPosition(right - (ghoul ? 46 : 49), top - 52);
    // In the ghoulTown look the count rides on the throw button (buildControlButtons).
    if (!ghoul) addChild(pineconeLabel, kZPineconeLabel);

    gemIcon = hud::pictureSprite("GemGui.png");
    if (gemIcon != nullptr) {
        gemIcon->setScale(kCounterScale);
        gemIcon->setAnchorPoint({0.8f, 0.5f});
        // placeGemCounter uses the same offsets, 13 and 75 here and 75 and 78 for the label, with
        // the inset already taken off. Change them in both places, or the counter jumps at the
        // next refresh.
        gemIcon->setPosition(right - 13, top - 75);
        addChild(gemIcon, kZGem);
    }
    gemLabel = hud::counterLabel(formatted("%04d", settings().getInt("tempGems")));
    gemLabel->setScale(kCounterScale);
    gemLabel->setAnchorPoint({ghoul ? 0.15f : 0.2f, 0.5f});
    gemLabel->setPosition(right - 75, top - 78);
    addChild(gemLabel, kZGem);

    const std::string pot = edition == 1 || ghoul ? "GUI_goldpot_01a.png" : "pickup_potogold_01.png";
    const std::array<Vec2, 3> potPlaces =
        ghoul ? std::array<Vec2, 3>{Vec2{right - 141, top - 22}, Vec2{right - 113, top - 22},
                                    Vec2{right - 100, top - 48}}
              : std::array<Vec2, 3>{Vec2{right - 140, top - 48}, Vec2{right - 120, top - 22},
                                    Vec2{right - 100, top - 48}};
    engine::Sprite** pots[] = {&goldPotIcon1, &goldPotIcon2, &goldPotIcon3};
    const bool taken[] = {potTaken1, potTaken2, potTaken3};
    for (std::size_t i = 0; i < 3; ++i) {
        // Counted before the sprite is made, so a missing picture does not change the number of
        // pots taken.
        if (taken[i]) ++goldPotsTaken;
        engine::Sprite* icon = hud::pictureSprite(pot);
        *pots[i] = icon;
        if (icon == nullptr) continue;
        icon->setScale(kGoldPotScale);
        icon->setPosition(potPlaces[i]);
        icon->setOpacity(taken[i] ? 255 : kPotNotTaken);
        addChild(icon, kZCounter);
    }

    if (ghoul && !bonus && tutorialNumber == 0) {
        medalBatch = engine::SpriteBatchNode::create("GoldKiste.png", kMedalBatchCapacity);
        if (medalBatch != nullptr) {
            addChild(medalBatch, kZMedal);
            const float side = kMedalTiles * tileUnit;
            // A batch node draws its children from one texture, so the medal is cut from the
            // batch's own. The cut is a square of one and a half tiles at the texture's corner: a
            // tileUnit of 32 gives 48 by 48.
            medalIcon = engine::Sprite::createWithTexture(medalBatch->getTexture(), {{0, 0}, {side, side}});
        }
        if (medalIcon != nullptr) {
            medalIcon->setPosition(right - 175.5f, top - 22);
            medalIcon->setOpacity(settings().getBool("tempMedal") ? 255 : kMedalNotTaken);
            medalBatch->addChild(medalIcon);
        }
    }

    scoreLabel = hud::counterLabel(formatted("%08d", shownScore));
    scoreLabel->setPosition(middle, top + 132);
    scoreLabel->setScale(kCounterScale);
    // Hidden both by opacity and by visibility, so showing the score means setting both.
    scoreLabel->setOpacity(0);
    scoreLabel->setVisible(false);
    addChild(scoreLabel, kZCounter);
    scoreLabel->setPosition(middle, top - 19);

    if (edition == 3) {
        std::string head = "GUI_lives.png";
        // The second test overrides the first: with both settings on, the head is
        // GUI_lives_vizurad.png.
        if (settings().getBool("IAPKidPimEnabled")) head = "GUI_lives_kid.png";
        if (settings().getBool("IAPGirlPimEnabled")) head = "GUI_lives_vizurad.png";
        livesHead = hud::pictureSprite(head);
        if (livesHead != nullptr) {
            livesHead->setPosition(32, top - 85);
            livesHead->setVisible(false);
            addChild(livesHead, kZCounter);
        }
        livesLabel = hud::counterLabel(formatted("%02d", lives));
        livesLabel->setScale(kCounterScale);
        livesLabel->setPosition(53, top - 87);
        livesLabel->setVisible(false);
        addChild(livesLabel, kZCounter);
    }
}

// The first heart is at full strength whatever the power. A heroPower of 2 lights the second as
// well and dims the third; 3 or more lights all three.
void gameGUI::showHeartsByPower() {
    hud::setOpacity(heartIcon1, 255);
    hud::setOpacity(heartIcon2, heroPower >= 2 ? 255 : hud::kDimmedHeart);
    hud::setOpacity(heartIcon3, heroPower >= 3 ? 255 : hud::kDimmedHeart);
}

void gameGUI::buildControlButtons() {
    const bool ghoul = ghoulTownLook;
    // The sheet goes into the frame cache before the button pictures below are asked for.
    if (!ghoul && edition == 2)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("GameGui.plist");
    struct Button {
        engine::Sprite** sprite;
        engine::Sprite** overlay;
        std::string_view name;
    };
    // Each row pairs by index with the same row of places below, so a new or moved button needs
    // both tables changed.
    const Button buttons[] = {{&rightButtonSprite, &rightButtonOverlay, "right"},
                              {&leftButtonSprite, &leftButtonOverlay, "left"},
                              {&jumpButtonSprite, &jumpButtonOverlay, "jump"},
                              {&throwButtonSprite, &throwButtonOverlay, "pinecone"}};
    const bool tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
    const float sideShift = kControlInsetFactor * wideInsetX;
    float leftX = tablet ? 40.0f : 50.0f;
    // Applies to phones whose width differs from the design width: the left button then starts at
    // 60 instead of 50. On a tablet it stays at 40.
    if (!tablet && rightEdge != designSize::kDesignWidth) leftX += kPhoneLeftShift;
    const Vec2 places[] = {{(tablet ? 120.0f : 150.0f) + sideShift, 40},
                           {leftX + sideShift, 40},
                           {rightEdge - 70 - sideShift, 55},
                           {rightEdge - 42 - sideShift, 145}};
    const bool overlaysDimmed = !ghoul && !settings().getBool("progressBar");
    // Adds 0 to 0.495 seconds to the base, so a breath lasts between 1.25 and 1.745. Both lengths
    // are drawn once and used for all buttons and overlays, which keeps each overlay in step with
    // its button.
    const float breathA = kBreathSeconds + static_cast<float>(engine::random() % 100) / 200.0f;
    const float breathB = kBreathSeconds + static_cast<float>(engine::random() % 100) / 200.0f;
    // Stretches and squashes in turn: first the height goes to 1.1 times the scale, then the width
    // does while the height returns. At 1.22 the larger side reaches 1.342. The scale is read when
    // the action is made, so setScale has to come first.
    const auto breathe = [&](engine::Sprite* sprite) {
        const float s = sprite->getScaleX();
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(breathA, s, kBreathUp * s),
                                     engine::ScaleTo::create(breathB, kBreathUp * s, s))));
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const Button& button = buttons[i];
        const std::string base = "GUI_buttons_" + std::string(button.name);
        const bool isThrow = button.sprite == &throwButtonSprite;
        std::string picture = base + (ghoul ? "a.png" : ".png");
        // With no pinecones the throw button starts with its empty picture, for example
        // GUI_buttons_pinecone_empty.png outside the ghoulTown look.
        if (isThrow && pineCones <= 0) picture = base + (ghoul ? "_emptya.png" : "_empty.png");
        std::string overlayPicture = base + "_ova.png";
        if (ghoul) {
            overlayPicture = base + "_overa.png";
        } else if (edition == 3) {
            // Edition 3 has one overlay picture for all four buttons; the other cases have one for
            // each.
            overlayPicture = "GUI_buttons_pressed_overlay.png";
        }
        const int z = isThrow ? 1 : 0;
        engine::Sprite* sprite = hud::pictureSprite(picture);
        *button.sprite = sprite;
        if (sprite != nullptr) {
            sprite->setScale(kButtonScale);
            sprite->setPosition(places[i]);
            sprite->setOpacity(0);
            addChild(sprite, z);
            breathe(sprite);
        }
        engine::Sprite* overlay = hud::pictureSprite(overlayPicture);
        *button.overlay = overlay;
        if (overlay != nullptr) {
            // The overlay is a sibling of the button, not its child, so scale, place and breathing
            // are given to both. Code that moves a button has to move its overlay as well.
            overlay->setScale(kButtonScale);
            overlay->setPosition(places[i]);
            overlay->setVisible(false);
            if (overlaysDimmed) overlay->setOpacity(kOverlayOpacity);
            // Drawn over its own button, the throw button included.
            addChild(overlay, z);
            breathe(overlay);
        }
    }
    if (!ghoul) return;
    hud::setVisible(pineconeIcon, false);
    // Now counted from the throw button's lower left corner, since the label becomes its child. It
    // also takes on the button's scale: 0.72 times 1.22 shows at about 0.88.
    pineconeLabel->setPosition(20, 20);
    pineconeLabel->setScale(0.72f);
    pineconeLabel->setOpacity(150);
    if (throwButtonSprite != nullptr) {
        throwButtonSprite->addChild(pineconeLabel);
    } else {
        addChild(pineconeLabel, kZPineconeLabel);
    }
}

void gameGUI::buildBoostButtons() {
    createQuickButton();
    struct Boost {
        engine::MenuItem** item;
        bool available;
        std::string_view stock;
        void (gameGUI::*push)(engine::Ref*);
    };
    // The row's index sets the item's tag, picture number and place, so the order here is part of
    // the meaning: BoostC is at index 2 and gets tag 3 and Boost3.png.
    const Boost boosts[] = {{&boostItemA, boostAAvailable, "BoostA", &gameGUI::pushBoostA},
                            {&boostItemB, boostBAvailable, "BoostB", &gameGUI::pushBoostB},
                            {&boostItemC, boostCAvailable, "BoostC", &gameGUI::pushBoostC},
                            {&boostItemD, true, "BoostD", &gameGUI::pushBoostD}};
    boostMenu = engine::Menu::create();
    boostMenu->setPosition(0, 0);
    addChild(boostMenu, kZBoostMenu);
    for (std::size_t i = 0; i < std::size(boosts); ++i) {
        const Boost& boost = boosts[i];
        const std::string back = boost.available ? "BoostBackButton.png" : "BoostBackButtonDis.png";
        // The normal and the selected state each need a sprite of their own, even with the same
        // picture, because a node can have only one parent.
        auto* item = engine::MenuItemSprite::create(
            hud::pictureSprite(back), hud::pictureSprite(back),
            [this, push = boost.push](engine::Ref* sender) { (this->*push)(sender); });
        *boost.item = item;
        if (item == nullptr) continue;
        // Tagged 1 to 4 by boost: the ring effect's sound and the hints go by it.
        item->setTag(static_cast<int>(i) + 1);
        // Without an inset the items stand at 58, 98, 138 and 178.
        item->setPosition(wideInsetX + kBoostFirstX + kBoostStepX * static_cast<float>(i), topEdge - kBoostY);
        const engine::Size size = item->getContentSize();
        if (engine::Sprite* picture = hud::pictureSprite(formatted("Boost%zu.png", i + 1))) {
            picture->setPosition(size.width / 2, size.height / 2);
            picture->setScale(kBoostPictureScale);
            item->addChild(picture, 1, kBoostPictureTag);
        }
        const Vec2 badgePlace{size.width * 0.85f, size.height * 0.15f};
        if (engine::Sprite* badge = hud::pictureSprite("BoostCountBG.png")) {
            badge->setPosition(badgePlace);
            item->addChild(badge, 2, kBoostBadgeTag);
        }
        engine::Label* count = hud::counterLabel(formatted("%d", settings().getInt(boost.stock)));
        count->setPosition(badgePlace);
        count->setScale(kBoostCountScale);
        item->addChild(count, 3, kBoostCountTag);
        // Lets the item's opacity reach its picture, badge and count, so the dimming below affects
        // the whole button.
        item->setCascadeOpacityEnabled(true);
        // An unavailable boost is dimmed but not disabled, so a tap still calls its push method.
        if (!boost.available) item->setOpacity(kBoostUnavailable);
        boostMenu->addChild(item);
        item->runAction(hud::pulse(1.1f, 1.05f));
    }
}

void gameGUI::buildPauseMenu() {
    const auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const bool ghoul = ghoulTownLook;
    pauseShade = engine::LayerColor::create({0, 0, 0, 255}, visible.width * kShadeOversize,
                                            visible.height * kShadeOversize);
    // Centres the oversized shade: at a visible width of 480 it is 576 wide and starts at -48,
    // reaching 48 past either side.
    pauseShade->setPosition(-visible.width * (kShadeOversize - 1) / 2,
                            -visible.height * (kShadeOversize - 1) / 2);
    pauseShade->setOpacity(kShadeOpacity);
    pauseShade->setVisible(false);
    addChild(pauseShade, -1);

    // Lives and the level's world and number; pushBreak puts them in their places.
    const int perWorld = hud::levelsPerWorld(*this);
    // Rounds up, so the last level of a world still belongs to it. With 20 levels per world, level
    // 20 gives world 1, number 20, and level 21 gives world 2, number 1. A tutorial shows world 0
    // and its own number.
    const int world = tutorialNumber != 0 ? 0 : (levelNumber + perWorld - 1) / perWorld;
    const int inWorld = tutorialNumber != 0 ? tutorialNumber : levelNumber - perWorld * (world - 1);
    const float scaleX = rightEdge / designSize::kDesignWidth;
    const float labelsY = topEdge / 2;
    engine::Label** labels[] = {&pauseLivesLabel, &pauseWorldLabel, &pauseLevelLabel};
    const int values[] = {lives, world, inWorld};
    // Places across the design width; scaleX stretches them to the actual one.
    const float xs[] = {273, 320, 250};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Label* label = hud::counterLabel(formatted("%02d", values[i]));
        *labels[i] = label;
        label->setPosition(xs[i] * scaleX, labelsY);
        label->setVisible(false);
        addChild(label, kZPauseLabels);
    }

    pauseMenu = engine::Menu::create();
    pauseMenu->setPosition(0, 0);
    pauseMenu->setVisible(false);
    // Enabled only while the pause menu or a board is open.
    pauseMenu->setEnabled(false);
    addChild(pauseMenu, kZPauseMenu);
    // Makes an item, adds it to the pause menu and returns it. When the item cannot be made the
    // result is null, and the field assigned from it holds null too.
    const auto item = [this](const std::string& picture, void (gameGUI::*push)(engine::Ref*)) {
        auto* made =
            engine::MenuItemSprite::create(hud::pictureSprite(picture), hud::pictureSprite(picture),
                                           [this, push](engine::Ref* sender) { (this->*push)(sender); });
        if (made != nullptr) pauseMenu->addChild(made);
        return made;
    };
    std::string resume = "BreakButtonResume.png";
    if (ghoul) {
        resume = "BreakButtonResumeA.png";
    } else if (dailyPieces) {
        resume = "BreakButtonResumeChallenge.png";
    }
    resumeItem = item(resume, &gameGUI::pushResume);
    retryItem = item(hud::looked("BreakButtonRetry", ghoul, "A"), &gameGUI::pushRestart);
    mainMenuItem = item(hud::looked("BreakButtonMainMenu", ghoul, "A"), &gameGUI::pushMainMenu);
    soundItem = item(hud::looked(soundOn ? "BreakMenuSoundOn" : "BreakMenuSoundOff", ghoul, "A"),
                     &gameGUI::pushSound);
    // Edition 1 gets no music item, so code using musicItem has to allow for its absence.
    if (edition != 1) {
        musicItem = item(hud::looked(musicOn ? "BreakMenuMusicOn" : "BreakMenuMusicOff", ghoul, "A"),
                         &gameGUI::pushMusic);
    }
    nextItem = item(ghoul ? "BreakButtonResumeA.png" : "BreakButtonMainNext.png", &gameGUI::pushNext);
    // Transparent but still visible, so setVisible alone does not bring it into view.
    hud::setOpacity(nextItem, 0);
    shareItem = item(ghoul ? "Button_FacebookA.png" : "Button_Facebook2.png", &gameGUI::pushFacebook);
    if (settings().getInt("chineseVersion") == 1) hud::setVisible(shareItem, false);
    shareItem2 = item("share-Android.png", &gameGUI::pushTwitter);
    recordItem = item("startRecord.png", &gameGUI::pushRecord);

    // When set, the badges also get opacity 0, so making them visible later still shows nothing. A
    // level with daily pieces keeps them even with unlimited hearts.
    const bool badgesHidden = settings().getBool("UnlimitedHearts") && !dailyPieces;
    const auto badge = [badgesHidden](engine::MenuItem* on, const std::string& picture) -> engine::Sprite* {
        if (on == nullptr) return nullptr;
        engine::Sprite* made = hud::pictureSprite(picture);
        if (made == nullptr) return nullptr;
        made->setPosition(48, 5);
        made->setScale(kBadgeScale);
        made->setVisible(false);
        if (badgesHidden) made->setOpacity(0);
        on->addChild(made, 2);
        return made;
    };
    retryPenaltyBadge = badge(retryItem, "minusHeart.png");
    leavePenaltyBadge = badge(mainMenuItem, dailyPieces ? "-15PE.png" : "minusHeart.png");
    if (retryItem != nullptr) {
        flagPole = hud::pictureSprite("mapFlagPole.png");
        if (flagPole != nullptr) {
            flagPole->setPosition(5, -9);
            // Mirrors the pole and keeps the size of the scale it came with.
            flagPole->setScaleX(-flagPole->getScaleX());
            flagPole->setVisible(false);
            retryItem->addChild(flagPole, 1);
        }
    }
}

void gameGUI::buildProgressBar() {
    progressBack = hud::pictureSprite("progressBack.png");
    // The other parts are children of the back picture, so without it none of them is made and
    // their fields are left alone.
    if (progressBack == nullptr) return;
    progressBack->setPosition(rightEdge / 2, kProgressY);
    // Fill, head, flag and label follow the back's opacity, so the whole bar starts clear and can
    // be faded through this one node.
    progressBack->setCascadeOpacityEnabled(true);
    progressBack->setOpacity(0);
    addChild(progressBack, kZCounter);
    const engine::Size bar = progressBack->getContentSize();
    const Vec2 middle{bar.width / 2, bar.height / 2};
    // The left end of the travel, counted from the middle of the bar. Fill and head start here,
    // and the flag stands kProgressTravel further on; they have to share it to line up.
    const float start = middle.x + kProgressTravelStart;
    progressFill = hud::pictureSprite("progressYellow.png");
    if (progressFill != nullptr) {
        progressFill->setAnchorPoint({0.0f, 0.5f});
        progressFill->setPosition(start, middle.y);
        // An x scale of 0 with the anchor on the left edge is an empty bar that grows to the
        // right.
        progressFill->setScale(0.0f, kProgressFillHeight);
        progressBack->addChild(progressFill, 0);
    }
    progressRainbow = hud::pictureSprite("progressRainbow.png");
    if (progressRainbow != nullptr) {
        progressRainbow->setPosition(middle);
        progressBack->addChild(progressRainbow, 1);
    }
    // Costume 2 becomes index 1, progressHeadD.png. Numbers outside 1 to 8 are pulled in, so 0
    // shows the first head and 12 the last, and the index stays inside the table.
    const auto costume = static_cast<std::size_t>(std::clamp(characterNumber, 1, 8) - 1);
    progressHead = hud::pictureSprite(std::string(kProgressHeads[costume]));
    if (progressHead != nullptr) {
        progressHead->setPosition(start, middle.y + kProgressHeadLift);
        progressBack->addChild(progressHead, 3);
    }
    progressFlag = hud::pictureSprite("progressFlag.png");
    if (progressFlag != nullptr) {
        progressFlag->setPosition(start + kProgressTravel, middle.y);
        // In the ghoulTown look it marks the checkpoint and shows once one is set
        // (enableProgressFlag); the rewind is offered only then.
        progressFlag->setVisible(!ghoulTownLook);
        progressBack->addChild(progressFlag, 2);
    }
    levelNameLabel = engine::Label::createWithTTF("0%", "baker book.ttf", kProgressLabelSize);
    levelNameLabel->setScale(kProgressLabelScale);
    levelNameLabel->setPosition(middle);
    progressBack->addChild(levelNameLabel, 2);
    progressItem = engine::MenuItemSprite::create(
        hud::pictureSprite("progressHide.png"), hud::pictureSprite("progressHide.png"),
        [this](engine::Ref* sender) { pushProgressEnabled(sender); });
    if (progressItem != nullptr) {
        progressMenu = engine::Menu::create({progressItem});
        progressMenu->setPosition(0, 0);
        // Half its own width past the end, so the item's left edge touches the bar: a bar of 300
        // and an item of 40 give x 320.
        progressItem->setPosition(bar.width + progressItem->getContentSize().width / 2, middle.y);
        progressItem->setOpacity(kProgressItemOpacity);
        progressItem->setVisible(false);
        progressBack->addChild(progressMenu, 4);
    }
}

void gameGUI::buildCovers() {
    const auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const float band = visible.height * kBandShare;
    // The covers wait out of sight (the bands) or clear (the full cover) until a transition uses them.
    topBand = engine::LayerColor::create({0, 0, 0, 255}, visible.width, band);
    // The top band rests just above the screen and the bottom one just below it, at minus its
    // height, so each slides in by changing y alone.
    topBand->setPosition(0, topEdge);
    addChild(topBand, kZBands);
    bottomBand = engine::LayerColor::create({0, 0, 0, 255}, visible.width, band);
    bottomBand->setPosition(0, -band);
    addChild(bottomBand, kZBands);
    fullCover = engine::LayerColor::create({0, 0, 0, 0}, visible.width, visible.height);
    addChild(fullCover, kZFullCover);
    // Stays in place for the whole level and is shown through its opacity; stopPayment and
    // withoutError set that back to 0 instead of removing it.
    waitOverlay = engine::LayerColor::create({0, 0, 0, 0}, visible.width, visible.height);
    waitOverlay->setIgnoreAnchorPointForPosition(false);
    waitOverlay->setAnchorPoint({0.5f, 0.5f});
    waitOverlay->setPosition(0, 0);
    addChild(waitOverlay, kZWaitOverlay);
    objcppwrapper::ObjCppInterface::createSpinner();
}

void gameGUI::buildBossBar() {
    if (edition == 1) return;
    // Edition 3 has the bar in levels 20, 40 and so on, or in every tenth in the ghoulTown look;
    // edition 2 has it in every eighth. So level 30 of edition 3 gets one only in the ghoulTown
    // look.
    const bool standardBoss = edition == 3 && !ghoulTownLook && levelNumber % 20 == 0;
    const bool ghoulBoss = ghoulTownLook && edition != 2 && levelNumber % 10 == 0;
    const bool editionTwoBoss = edition == 2 && levelNumber % 8 == 0;
    if (!standardBoss && !ghoulBoss && !editionTwoBoss) return;
    const bool ghoul = ghoulTownLook;
    bossBarFrame = hud::pictureSprite(hud::looked("Balken_Rahmen", ghoul, "A"));
    bossBarBack = hud::pictureSprite(hud::looked("Balken_Red", ghoul, "A"));
    bossBarFill = hud::pictureSprite(hud::looked("Balken_Green", ghoul, "A"));
    const float y = topEdge - kBossBarBelowTop;
    const float frameWidth = bossBarFrame != nullptr ? bossBarFrame->getContentSize().width : 0.0f;
    const float leftX = rightEdge / 2 - frameWidth / 2;
    // The order gives the z-orders 20, 21 and 22: the fill covers the back, and the frame lies
    // over both.
    engine::Sprite* parts[] = {bossBarBack, bossBarFill, bossBarFrame};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        engine::Sprite* part = parts[i];
        if (part == nullptr) continue;
        if (part != bossBarFrame) {
            // Back and fill hang from the frame's left edge, so scaling the fill in x shortens it
            // from the right. The frame itself is centred.
            part->setAnchorPoint({0.0f, 0.5f});
            part->setPosition(leftX, y);
        } else {
            part->setPosition(rightEdge / 2, y);
        }
        part->setVisible(false);
        addChild(part, kZBossBar + static_cast<int>(i));
    }
    // The fill's x scale as built, kept because shortening the bar overwrites it on the sprite.
    bossBarScale = bossBarFill != nullptr ? bossBarFill->getScaleX() : 1.0f;
}

void gameGUI::buildLetterRow() {
    // At a rightEdge of 480 the middle is 255, so the first letter stands at 203 and the last at
    // 299.
    const float middle = rightEdge / 2 + 15;
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        const std::string letter(1, kLetterNames[i]);
        const Vec2 place{middle + kLetterX[i], topEdge + kLetterY[i]};
        engine::Sprite* dark = engine::Sprite::create("Letter_" + letter + "_Dark.png");
        engine::Sprite* light = engine::Sprite::create("Letter_" + letter + "_Light.png");
        letterDark[i] = dark;
        letterLight[i] = light;
        if (dark != nullptr) {
            dark->setPosition(place);
            dark->setRotation(kLetterTurn[i]);
            dark->setOpacity(0);
            dark->setVisible(false);
            addChild(dark, kLetterZ);
        }
        // The light letter shares the dark one's place, turn and z-order. Being added later it is
        // drawn on top, and both start hidden by opacity and by visibility.
        if (light != nullptr) {
            light->setScale(kLightLetterScale);
            light->setPosition(place);
            light->setRotation(kLetterTurn[i]);
            light->setOpacity(0);
            light->setVisible(false);
            addChild(light, kLetterZ);
        }
    }
}

void gameGUI::finishLayout() {
    if (ghoulTownLook) {
        // Moves the hearts far off to the left, from 104 to -99856 for the first, instead of
        // hiding them. showHeartsByPower can go on setting their opacity without bringing them
        // back on screen.
        for (engine::Sprite* heart : {heartIcon1, heartIcon2, heartIcon3}) moveBy(heart, -kGhoulHeartsAway);
        if (bonusLevel == 0) {
            hud::setVisible(clockIcon, false);
            hud::setVisible(timeLabel, false);
        }
    }
    if (wideInsetX == 0.0f) return;
    // The boost items take the inset in their own places.
    engine::Node* leftGroup[] = {pauseButton, clockIcon,  timeLabel, heartIcon1,
                                 heartIcon2,  heartIcon3, helmetIcon};
    // Left nodes move right and right nodes move left by the same inset. Control buttons are not
    // in either list because buildControlButtons has already worked the inset into their places.
    for (engine::Node* node : leftGroup) moveBy(node, wideInsetX);
    engine::Node* rightGroup[] = {coinIcon,     coinLabel,    pineconeIcon, gemIcon,  gemLabel,
                                  goldPotIcon1, goldPotIcon2, goldPotIcon3, medalIcon};
    for (engine::Node* node : rightGroup) moveBy(node, -wideInsetX);
    // As a child of the throw button the label follows the button, and a shift here would push it
    // off its spot; only a label placed directly on the interface is moved.
    if (pineconeLabel != nullptr && pineconeLabel->getParent() == this) moveBy(pineconeLabel, -wideInsetX);
}
