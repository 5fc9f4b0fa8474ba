/*
 * Builds what the main menu shows in its last loading step and then opens it to touches.
 * loadWithProgressBarD chooses between edition 1's layout, with all buttons at once, and the title
 * layout, which either waits for a tap or goes straight on to startMenu. It then schedules the
 * consent popup and finishLoading. In edition 1 the number of gold pots is counted first, because
 * the badge, the score panel, the medal and the tournament button all depend on it. Clouds and
 * drifting sprites are both collected in spriteList.
 */
#include "menu/MenuScene.h"

#include "app/GameApplication.h"
#include "app/GoldPotCode.h"
#include "app/TournamentMedal.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/FileUtils.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr float kConsentAfter = 0.75f;  // seconds after step D
constexpr float kFinishAfter = 1.0f;

// Edition 1: the tournament opens from this many gold pots; the tutorial's five levels add theirs.
constexpr int kTournamentPots = 25;
constexpr std::array<std::string_view, 5> kTutorialPotKeys = {"tutLevelA", "tutLevelB", "tutLevelC",
                                                              "tutLevelD", "tutLevelE"};
constexpr int kPotsPerLevel = 3;
// Five tutorial levels with three pots each. The badge's total is 3 times the level count plus
// this, so 100 levels give 315.
constexpr int kTutorialPots = 15;
constexpr int kZBadge = 6;
constexpr float kBadgeFadeSeconds = 1.0f;
constexpr float kBadgeLabelScale = 0.8f;
constexpr float kBadgeSceneScale = 0.7f;
constexpr float kScorePanelScale = 0.62f;
constexpr float kScoreLabelScale = 0.95f;
constexpr float kMedalX = 47.5f;
constexpr float kMedalScale = 1.1f;
constexpr float kLockedMedalScale = 1.25f;
constexpr float kMedalPulseSeconds = 0.2f;
constexpr float kMedalPulseRest = 2.0f;
constexpr float kButtonInset = 38.0f;
constexpr float kMenuFadeSeconds = 1.0f;
constexpr engine::Color4B kLoadingShade{0, 0, 0, 150};
constexpr int kChineseVersion = 1;

// The title layout.
constexpr int kZTitle = 2;
constexpr float kHeadlineFadeSeconds = 0.5f;
constexpr float kHeadlineSlideSeconds = 0.5f;
// The animated head starts this far above its place and drops by the same amount, so both uses
// must share the value.
constexpr float kHeadlineDrop = 250.0f;
constexpr float kGhoulHeadlineScale = 0.6f;
constexpr float kHeadAnimationPeriod = 0.7f;
constexpr std::size_t kSparkleCapacity = 29;

// The drifting sprites of the ghoulTown look.
constexpr int kDriftingSprites = 22;
constexpr int kDriftingPeakOpacity = 100;
constexpr float kDriftingFadeSeconds = 0.75f;
constexpr int kZDrifting = 1;  // above the background, below the title

// Clouds over the mountains, on a screen-relative grid; rows 6 on start above the top edge.
constexpr engine::Vec2 kClouds[] = {{0.25f, 0.62f}, {0.45f, 0.68f}, {0.8f, 0.65f}, {0.21f, 0.84f},
                                    {1.0f, 0.84f},  {0.7f, 0.98f},  {0.45f, 1.1f}, {0.0f, 1.25f},
                                    {0.35f, 1.4f},  {0.75f, 1.5f},  {0.95f, 1.7f}, {1.1f, 1.7f},
                                    {0.85f, 1.8f}};
constexpr float kCloudFadeSeconds = 1.5f;
constexpr float kCloudEaseRate = 2.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// rand() % range, as a float divided by `divisor`.
float randomShare(int range, float divisor) { return static_cast<float>(engine::random() % range) / divisor; }

/// Adds `child` to `parent` at `place`; nothing when either is missing.
void addAt(engine::Node* parent, engine::Node* child, const engine::Vec2& place, int z) {
    // Taking null for either node lets callers pass on a picture or label straight from its
    // creation; a missing one is just not shown.
    if (parent == nullptr || child == nullptr) return;
    child->setPosition(place);
    parent->addChild(child, z);
}

/// Starts the node clear, its children following, and fades it in.
void fadeInWithChildren(engine::Node* node, float seconds) {
    if (node == nullptr) return;
    // Without the cascade, the labels and buttons inside would stand there in full while their
    // parent is still fading in.
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(seconds));
}

engine::Label* digitsLabel(const std::string& text) {
    // Null when the font cannot be loaded; addAt then leaves the number out.
    engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", text);
    if (label != nullptr) label->setScale(kBadgeLabelScale);
    return label;
}

// The middle in the node's own unscaled coordinates, which is where its children are placed, so a
// scale on the node does not disturb the offsets. The node must not be null.
engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2.0f, size.height / 2.0f};
}

/// Edition 1's gold pots: the levels' codes in "ultGoldtoepfe" and the five tutorial levels' own.
int menuGoldPots(int levels) {
    int pots = GoldPotCode::potsCollected(settings().getString("ultGoldtoepfe"), levels);
    for (auto key : kTutorialPotKeys) pots += GoldPotCode::potCount(settings().getInt(key));
    return pots;
}

/// Shows `picture` as the item's normal, selected and disabled image; a missing picture changes nothing.
void showOnItem(engine::MenuItemSprite* item, const std::string& picture) {
    if (item == nullptr || !engine::FileUtils::shared().isFileExist(picture)) return;
    // Each state gets a sprite of its own, since a node can have only one parent.
    item->setNormalImage(engine::Sprite::create(picture));
    item->setSelectedImage(engine::Sprite::create(picture));
    item->setDisabledImage(engine::Sprite::create(picture));
}

}  // namespace

void MenuScene::loadWithProgressBarD() {
    // Only the step from C to D runs, so a repeated call cannot build the layout twice.
    if (m_stage != LoadingStage::C) return;
    m_stage = LoadingStage::D;
    if (edition == 1) {
        buildEditionOneLayout();
    } else {
        buildTitleLayout();
    }
    if (ghoulTownEnabled) addDriftingSprites();
    // The popup is due a quarter of a second before finishLoading, which looks at the same consent
    // to decide whether the title takes touches.
    runAfter(kConsentAfter, &MenuScene::createGDPRPopup);
    fadeOutLoadingScreen();
    runAfter(kFinishAfter, &MenuScene::finishLoading);
}

// --- edition 1 ---

void MenuScene::buildEditionOneLayout() {
    // Zero means that no comic page is open; showEditionOneComic sets it to 1.
    comicPage = 0;
    soundEnabled = settings().getBool("Sound");
    // The stored setting is copied to the member and to the application object, so that both start
    // out equal. pushSound later changes them together.
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = soundEnabled ? 1 : 0;
    const auto press = [this](void (MenuScene::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    soundItem = gameSupport::imageItem(soundEnabled ? "Button_sound_on.png" : "Button_sound_off.png",
                                       press(&MenuScene::pushSound));
    // In edition 1 the share button runs pushFacebook, while the other editions' share item runs
    // pushTwitter.
    shareItem = gameSupport::imageItem("share.png", press(&MenuScene::pushFacebook));
    singlePlayerItem = gameSupport::imageItem("Button_SinglePlayer.png", press(&MenuScene::pushPlay));
    tournamentItem = gameSupport::imageItem("Button_Tournaments.png", press(&MenuScene::pushGameCenter));
    privacyItem = gameSupport::imageItem("Button_Privacy.png", press(&MenuScene::pushPrivacy));
    // Hidden and disabled but still created, so placing and animating it below need no extra case.
    if (shareItem != nullptr && settings().getInt("chineseVersion") == kChineseVersion) {
        shareItem->setVisible(false);
        shareItem->setEnabled(false);
    }

    // Counted before the calls below, which compare it with the 25 pots needed. pushGameCenter
    // uses the same stored number when the button is pressed.
    goldPots = menuGoldPots(levelCount);
    addPotBadge();
    const int score = settings().getInt("pimEloScore");
    // At 24 pots the button gets its locked picture and there is no score; at 25 the score panel
    // appears. The locked button can still be pressed, and pushGameCenter answers with the failure
    // sound.
    if (goldPots < kTournamentPots) {
        showOnItem(tournamentItem, "Button_TournamentsLocked.png");
    } else {
        addScorePanel(score);
    }
    addMedal(score);
    placeEditionOneButtons();
    // Added last because it shares its z with the badge and the score panel: at equal z, what is
    // added later is drawn on top.
    addLoadingOverlay();
}

// The badge has two forms. Once the tournament is open it stands on the scene and counts towards
// all pots of the game; before that it hangs on the tournament button and counts towards the 25
// needed.
void MenuScene::addPotBadge() {
    potBadge = gameSupport::pictureSprite("mapAllPots.png");
    if (potBadge == nullptr) return;
    const bool open = goldPots >= kTournamentPots;
    if (open) {
        potBadge->setScale(kBadgeSceneScale);
        addAt(this, potBadge, {sx(405.0f), sy(173.0f)}, kZBadge);
    } else if (tournamentItem != nullptr) {
        const engine::Vec2 middle = middleOf(tournamentItem);
        addAt(tournamentItem, potBadge, {middle.x + 85.0f, middle.y - 28.0f}, kZBadge);
    } else {
        potBadge = nullptr;  // nowhere to show it: the unparented sprite goes with this frame
        return;
    }
    const engine::Vec2 badge = middleOf(potBadge);
    // With 7 pots the badge reads 07 and 25. With 40 pots and 100 levels it reads 040 and 315.
    addAt(potBadge, digitsLabel(formatted(open ? "%03d" : "%02d", goldPots)), {badge.x - 8.0f, badge.y}, kZBadge);
    if (open) {
        addAt(potBadge, digitsLabel(formatted("%d", kPotsPerLevel * levelCount + kTutorialPots)),
              {badge.x + 32.0f, badge.y}, kZBadge);
    } else {
        addAt(potBadge, digitsLabel(formatted("%d", kTournamentPots)), {badge.x + 27.0f, badge.y}, kZBadge);
    }
    // The fade is set on the badge alone and reaches the two numbers through the cascade.
    fadeInWithChildren(potBadge, kBadgeFadeSeconds);
}

// Reached only with the tournament open. A missing font leaves the panel without its number.
void MenuScene::addScorePanel(int score) {
    scorePanel = gameSupport::pictureSprite("pimEloText.png");
    if (scorePanel == nullptr) return;
    scorePanel->setScale(kScorePanelScale);
    addAt(this, scorePanel, {sx(385.0f), sy(94.0f)}, kZBadge);
    engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", score));
    if (label != nullptr) label->setScale(kScoreLabelScale);
    const engine::Vec2 panel = middleOf(scorePanel);
    addAt(scorePanel, label, {panel.x + 69.0f, panel.y + 1.0f}, kZBadge);
    fadeInWithChildren(scorePanel, kBadgeFadeSeconds);
}

// The medal is a child of the tournament button and moves with it. An open tournament shows the
// medal for the score's rank, with its shine; a locked one shows a fixed picture, slightly larger
// and without shine.
void MenuScene::addMedal(int score) {
    if (tournamentItem == nullptr) return;
    const float itemMiddle = tournamentItem->getContentSize().height / 2.0f;
    if (goldPots >= kTournamentPots) {
        // The sheet has to be loaded before the medal's frame is asked for by name.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("medals.plist");
        const int rank = TournamentMedal::rankOf(score);
        tournamentMedal = gameSupport::pictureSprite(TournamentMedal::frameName(rank, 3));
        if (tournamentMedal == nullptr) return;
        tournamentMedal->setScale(kMedalScale);
        addAt(tournamentItem, tournamentMedal, {kMedalX, itemMiddle + 3.5f}, 0);
        gameSupport::runOn(tournamentMedal, TournamentMedal::shine(rank));
    } else {
        tournamentMedal = engine::Sprite::create("medalTournament_0_3.png");
        if (tournamentMedal == nullptr) return;
        tournamentMedal->setScale(kLockedMedalScale);
        addAt(tournamentItem, tournamentMedal, {kMedalX, itemMiddle + 3.0f}, 0);
    }
    // These scales are absolute, so the starting 1.1 or 1.25 lasts only until the first pulse;
    // afterwards the medal rests at 1.05. One round takes 0.2 + 0.2 + 2.0 = 2.4 s.
    tournamentMedal->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kMedalPulseSeconds, 1.15f), engine::ScaleTo::create(kMedalPulseSeconds, 1.05f),
        engine::DelayTime::create(kMedalPulseRest))));
}

void MenuScene::placeEditionOneButtons() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    if (singlePlayerItem != nullptr) singlePlayerItem->setPosition(w / 2.0f + 100.0f, h / 2.0f + 42.0f);
    if (tournamentItem != nullptr) tournamentItem->setPosition(w / 2.0f + 100.0f, h / 2.0f - 35.0f);
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(singlePlayerItem), static_cast<engine::MenuItem*>(soundItem),
          static_cast<engine::MenuItem*>(tournamentItem), static_cast<engine::MenuItem*>(shareItem),
          static_cast<engine::MenuItem*>(privacyItem)})
        if (item != nullptr) items.push_back(item);
    mainMenu = engine::Menu::createWithArray(items);
    // Without a menu mainMenu stays null, mainMenuLive answers false, and presses on the main
    // items have no effect.
    if (mainMenu == nullptr) return;
    // The buttons fade in while the loading screen is still there, so they are disabled here;
    // finishLoading enables them.
    mainMenu->setEnabled(false);
    if (privacyItem != nullptr) privacyItem->setPosition(marginX + kButtonInset, h - kButtonInset);
    if (soundItem != nullptr) soundItem->setPosition(marginX + kButtonInset, kButtonInset);
    if (shareItem != nullptr) shareItem->setPosition(w - kButtonInset - marginX, kButtonInset);
    addAt(this, mainMenu, {0.0f, 0.0f}, 1);
    fadeInWithChildren(mainMenu, kMenuFadeSeconds);

    // Each pair goes to breathe as a, b, b, a. The small buttons swing wider than the two large
    // ones, and privacy stays below full size throughout.
    const struct {
        engine::Node* item;
        float a;
        float b;
    } breaths[] = {{privacyItem, 0.95f, 0.98f},
                   {singlePlayerItem, 1.02f, 0.98f},
                   {tournamentItem, 1.02f, 0.98f},
                   {soundItem, 1.04f, 0.96f},
                   {shareItem, 1.04f, 0.96f}};
    for (const auto& breath : breaths)
        if (breath.item != nullptr) breath.item->runAction(gameSupport::breathe(breath.a, breath.b, breath.b, breath.a));
}

void MenuScene::addLoadingOverlay() {
    // Looping over the members' addresses lets one body create and store both shades.
    for (engine::LayerColor** shade : {&loadingShade, &loadingShadeSecond}) {
        *shade = engine::LayerColor::create(kLoadingShade, visibleWidth, visibleHeight);
        addAt(this, *shade, {0.0f, 0.0f}, kZBadge);
        gameSupport::setVisible(*shade, false);
    }
    loadingOverlayPicture = engine::Sprite::create("Loading.png");
    addAt(this, loadingOverlayPicture, {visibleWidth / 2.0f, visibleHeight / 2.0f + 15.0f}, kZBadge);
    // Being hidden does not keep the picture from running actions: pushPlay uses it to carry the
    // delayed change to the game scene.
    gameSupport::setVisible(loadingOverlayPicture, false);
}

// --- every other edition: the title ---

void MenuScene::buildTitleLayout() {
    // The headline comes first because startMenu, which may run just below, hands headlineText to
    // the options panel.
    addHeadline();
    // The flag is cleared as soon as it is read, so the wait for a tap comes once; until something
    // sets it again, later builds go straight to the menu.
    if (settings().getBool("realStart")) {
        settings().setBool("realStart", false);
        showTitleWait();
    } else {
        startMenu();
    }
    if (skyPicture != nullptr) {
        // The sky only carries this timer, which calls HeadAnimation every 0.7 s. Without a sky
        // picture the head is not animated.
        skyPicture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kHeadAnimationPeriod), engine::CallFunc::create([this] { HeadAnimation(); }))));
    }
    sparkleSheet = engine::SpriteBatchNode::create("Coins.png", kSparkleCapacity);
    addAt(this, sparkleSheet, {0.0f, 0.0f}, 0);
    scheduleUpdate();
    // The clouds belong to the plain look; the ghoulTown look gets its drifting sprites from
    // loadWithProgressBarD.
    if (!ghoulTownEnabled) addClouds();
}

void MenuScene::addHeadline() {
    const float w = visibleWidth;
    const float h = visibleHeight;
    if (ghoulTownEnabled) gameSupport::playEffect("sfx_luckyWheelGiftOut");
    headlineText = gameSupport::pictureSprite("Headline_text.png");
    // The eyes and the animated head are children of the text, so without its picture the whole
    // headline is left out and the rest of the title goes on.
    if (headlineText == nullptr) return;
    if (ghoulTownEnabled) {
        // Starts one screen width to the left of its place. On a screen 480 wide that is -240, and
        // the move by 480 further down ends at 240.
        headlineText->setPosition(w / 2.0f - w, h / 2.0f + 99.0f);
        headlineText->setScale(kGhoulHeadlineScale);
        // The turns cancel out in pairs, so the eye is back at its starting angle after each round
        // and no error builds up. The rounds last 8.8 s for one eye and 8.0 s for the other, so
        // they drift out of step.
        const auto wink = [](float wait, float degrees, float seconds) {
            return engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(wait), engine::RotateBy::create(seconds, degrees),
                engine::RotateBy::create(seconds, -degrees), engine::RotateBy::create(seconds, degrees),
                engine::RotateBy::create(seconds, -degrees)));
        };
        engine::Sprite* eyeA = gameSupport::pictureSprite("Eye_A.png");
        addAt(headlineText, eyeA, {299.25f, 182.25f}, 0);
        gameSupport::runOn(eyeA, wink(8.0f, 30.0f, 0.2f));
        engine::Sprite* eyeB = gameSupport::pictureSprite("Eye_B.png");
        addAt(headlineText, eyeB, {215.25f, 82.5f}, 0);
        gameSupport::runOn(eyeB, wink(7.0f, 25.0f, 0.25f));
    } else {
        headlineText->setPosition(w / 2.0f - 40.0f - w, h - 40.0f);
    }
    addChild(headlineText, kZTitle);
    headlineText->setOpacity(0);
    headlineText->runAction(engine::FadeIn::create(kHeadlineFadeSeconds));

    if (!ghoulTownEnabled) {
        headlineAnimated = gameSupport::pictureSprite("Headline_3_01.png");
        if (headlineAnimated != nullptr) {
            const engine::Size text = headlineText->getContentSize();
            const engine::Size own = headlineAnimated->getContentSize();
            headlineAnimated->setRotation(-8.0f);
            headlineAnimated->setTag(0);
            headlineAnimated->setScale(1.2f);
            // The place is in the text's own coordinates, just past its right edge, so the head
            // comes in along with the text.
            addAt(headlineText, headlineAnimated, {text.width + 45.0f, own.height / 2.0f + kHeadlineDrop}, kZTitle);
        }
    }
    headlineText->runAction(engine::MoveBy::create(kHeadlineSlideSeconds, {w, 0.0f}));
    // The head waits 0.5 s for the text to arrive, drops for another 0.5 s and only then starts
    // HeadTwoEffekt.
    gameSupport::runOn(headlineAnimated,
                       engine::Sequence::create(engine::DelayTime::create(kHeadlineSlideSeconds),
                                                engine::MoveBy::create(kHeadlineSlideSeconds, {0.0f, -kHeadlineDrop}),
                                                engine::CallFunc::create([this] { HeadTwoEffekt(); })));
    if (ghoulTownEnabled) {
        // The scales below are absolute, so they are multiplied by the headline's own. From 0.6
        // the first squash goes to 0.72 by 0.54, and each squash returns to 0.6.
        const float s = headlineText->getScale();
        headlineText->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(8.0f), engine::ScaleTo::create(0.2f, 1.2f * s, 0.9f * s),
            engine::ScaleTo::create(0.2f, s, s), engine::ScaleTo::create(0.17f, 1.1f * s, 0.95f * s),
            engine::ScaleTo::create(0.17f, s, s))));
    }
}

void MenuScene::showTitleWait() {
    bottomBar = gameSupport::pictureSprite("UntenLeiste.png");
    addAt(this, bottomBar, {sx(240.0f), sy(marginY) + (ghoulTownEnabled ? 20.0f : 25.0f)}, kZTitle);
    gameSupport::showLater(bottomBar, 0.0f, 0.8f);
    tapToStart = gameSupport::pictureSprite("tapToStart.png");
    // The bar is already in place at this point, so a missing tap picture costs only the prompt.
    if (tapToStart == nullptr) return;
    tapToStart->setOpacity(0);
    // One pulse lasts 2.6 s, easing at both ends so that the change of direction looks soft.
    const auto pulse = [](float low, float high) {
        return engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseInOut::create(engine::ScaleTo::create(1.3f, low), 1.5f),
                                     engine::EaseInOut::create(engine::ScaleTo::create(1.3f, high), 1.5f)));
    };
    if (ghoulTownEnabled) {
        tapToStart->setScale(1.5f);
        addAt(this, tapToStart, {sx(240.0f), sy(125.0f)}, kZTitle);
        // The pulse starts only after the prompt has faded in. By then tapToStart may have been
        // cleared, hence the test inside; the helper is captured by copy because this method has
        // long returned.
        tapToStart->runAction(engine::Sequence::create(gameSupport::fadeAfter(0.5f, 2.5f),
                                                       engine::CallFunc::create([this, pulse] {
                                                           if (tapToStart != nullptr)
                                                               tapToStart->runAction(pulse(1.2f, 1.5f));
                                                       })));
    } else {
        // The plain look's prompt keeps its natural size and pulses between 1.0 and 1.1, where the
        // ghoulTown one swings between 1.2 and 1.5.
        addAt(this, tapToStart, {sx(240.0f), sy(135.0f)}, kZTitle);
        tapToStart->runAction(engine::Sequence::create(gameSupport::fadeAfter(1.2f, 1.0f),
                                                       engine::CallFunc::create([this, pulse] {
                                                           if (tapToStart != nullptr)
                                                               tapToStart->runAction(pulse(1.0f, 1.1f));
                                                       })));
    }
}

void MenuScene::addClouds() {
    if (backgroundSheet == nullptr) return;
    for (const engine::Vec2& share : kClouds) {
        const bool even = engine::random() % 2 == 0;
        engine::Sprite* cloud = gameSupport::pictureSprite(even ? "Menu_BG_cloud_01.png" : "Menu_BG_cloud_02.png");
        if (cloud == nullptr) continue;
        // The grid holds shares of the screen, so the clouds spread alike on every size: on 480 by
        // 320 the first one stands at 120 and 198.4.
        const engine::Vec2 place{share.x * visibleWidth, share.y * visibleHeight};
        cloud->setPosition(place);
        // Higher clouds are larger, as if nearer: a share of 0.62 gives 0.54, and 1.8 gives 2.9. A
        // new row has to lie above 0.35, or its scale would drop to zero or below.
        cloud->setScale(2.0f * (place.y / visibleHeight - 0.35f));
        cloud->setOpacity(0);
        cloud->runAction(engine::EaseIn::create(engine::FadeIn::create(kCloudFadeSeconds), kCloudEaseRate));
        // Kept in the list as well as on the sheet, so that pushState can move the clouds one by
        // one.
        spriteList.emplace_back(cloud);
        backgroundSheet->addChild(cloud, 0);
    }
}

void MenuScene::addDriftingSprites() {
    driftingContainer = engine::Node::create();
    if (driftingContainer == nullptr) return;
    addAt(this, driftingContainer, {0.0f, 0.0f}, kZDrifting);
    // At least 1, because both numbers are divisors of the remainders below and zero would be
    // undefined.
    const int width = std::max(1, static_cast<int>(std::floor(visibleWidth)));
    const int height = std::max(1, static_cast<int>(std::floor(visibleHeight)));
    for (int n = 0; n < kDriftingSprites; ++n) {
        engine::Sprite* sprite = gameSupport::pictureSprite("CityBGFrameAnimationMain.png");
        if (sprite == nullptr) continue;
        // Ten steps of 0.02 give scales from 0.3 to 0.48.
        sprite->setScale(0.3f + randomShare(10, 50.0f));
        sprite->setOpacity(0);
        const auto x = static_cast<float>(engine::random() % width);
        const auto y = static_cast<float>(engine::random() % height);
        sprite->setPosition(x, y);
        // The speed and swing limit are stored with the sprite itself, so each one keeps its own:
        // speeds from 0.2 to about 0.53, limits from 5 to 9 in whole steps.
        MenuSpriteRecord& record = sprite->userRecord<MenuSpriteRecord>();
        record.horizontalSpeed = 0.2f + randomShare(50, 150.0f);
        record.swingLimit = static_cast<float>(engine::random() % 5 + 5);
        sprite->setColor(engine::Color3B{255, 255, 255});
        // The pauses are drawn once per sprite and then repeated: 0 to 5.98 s clear and 3 to 6.98
        // s shown. With the two fades a round takes 4.5 to 14.46 s, so the sprites do not blink
        // together.
        const float rest = randomShare(300, 50.0f);
        const float shown = randomShare(200, 50.0f) + 3.0f;
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(rest), engine::FadeTo::create(kDriftingFadeSeconds, kDriftingPeakOpacity),
            engine::DelayTime::create(shown), engine::FadeTo::create(kDriftingFadeSeconds, 0))));
        spriteList.emplace_back(sprite);
        driftingContainer->addChild(sprite, 0);
    }
}

// --- the loading finish ---

void MenuScene::fadeOutLoadingScreen() { loadingScreen::fadeOut(loading); }

void MenuScene::finishLoading() {
    // The loading screen goes first; the stage, the flag, the title and the menu are opened after
    // it in the same call.
    loadingScreen::remove(loading);
    m_stage = LoadingStage::Finished;
    buttonsEnabled = true;
    // Without consent the title stays closed to touches until the consent popup's accept.
    if (titleTouchListener != nullptr && privacyConsent::given()) titleTouchListener->setEnabled(true);
    // This undoes the disabling in placeEditionOneButtons. It does not wait for consent, but
    // pushPlay checks that itself in edition 1.
    if (mainMenu != nullptr) mainMenu->setEnabled(true);
}
