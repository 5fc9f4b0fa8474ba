/*
 * Runs a level's opening: gameStarts puts the intro pieces on the layer, sends the HUD off the
 * screen with startEffectOut and sets timed actions that bring it back through startEffectIn and
 * call introSound. Both slides read one table of HUD elements together with m_slideHomes, which
 * keeps a node and its resting place under the same index as the table's row. busyFlag goes up
 * when the intro begins and comes down in startBGSound, which also ends introRunning and starts
 * the world's track. slideAway takes the intro pieces off and clears their fields as they go.
 */
#include "hud/gameGUI.h"

#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>

#include <array>
#include <string>

namespace {

using engine::Vec2;

constexpr float kSlideSeconds = 0.6f;
constexpr float kButtonFade = 0.3f;
// Differs from hud::kSlideTag so that a button can fade and slide at once, neither action
// replacing the other.
constexpr int kButtonFadeTag = 0x51df;
constexpr int kButtonsSpeedStart = 240;
constexpr int kButtonsDimmed = 35;
constexpr float kSpeedLabelFade = 0.75f;
constexpr int kFeaturePicture = 10;  ///< tutorialState while a feature picture shows

// Intro timing, seconds; a later part of a ghoulTown level in parts has a shorter intro.
constexpr float kIntroStay = 3.0f;
constexpr float kIntroStayLaterPart = 1.25f;
constexpr float kIntroSlide = 0.5f;
constexpr float kIntroSlideLaterPart = 1.0f;
constexpr float kHudBack = 2.9f;
// Timed to the HUD's return: that starts at 2.9 and takes 0.6, so it ends at 3.5. In a later part
// the sum is 1.25 + 0.6 = 1.85, against 1.8 here.
constexpr float kProgressIn = 3.55f;
constexpr float kProgressInLaterPart = 1.8f;
constexpr float kProgressFade = 0.65f;
// The waits add up: B shows at 1.5 seconds, C at 2.0 and D at 2.4, all before the picture slides
// away at 3.0.
constexpr float kDailyPictureB = 1.5f;
constexpr float kDailyPictureC = 0.5f;
constexpr float kDailyPictureD = 0.4f;
constexpr float kQuickChooserAfter = 0.75f;

constexpr int kZIntro = 7;
constexpr float kDailyPictureScale = 0.9f;
constexpr float kHeartsScale = 1.35f;
constexpr float kCharacterShare = 0.8f;
constexpr float kCharacterShareEdition2 = 0.9f;
constexpr float kTitleScaleGhoulSpecial = 1.2f;

/// One element of the HUD and the offset (in a 480 x 320 screen) that takes it off the screen.
struct SlideRow {
    // Asked again at each slide, because a field may hold another node by then; null leaves the
    // row out of that slide.
    engine::Node* (*node)(gameGUI&);
    // In reference units, which startEffectOut scales to the real screen; positive values go right
    // and up.
    float dx;
    float dy;
};

// The control buttons and their pressed pictures go the same way.
constexpr SlideRow kSlideRows[] = {
    {[](gameGUI& g) -> engine::Node* { return g.boostItemA; }, -120, 110},
    {[](gameGUI& g) -> engine::Node* { return g.boostItemB; }, -110, 110},
    {[](gameGUI& g) -> engine::Node* { return g.boostItemC; }, -100, 110},
    {[](gameGUI& g) -> engine::Node* { return g.boostItemD; }, -90, 110},
    {[](gameGUI& g) -> engine::Node* { return g.heartIcon1; }, -150, 80},
    {[](gameGUI& g) -> engine::Node* { return g.heartIcon2; }, -140, 85},
    {[](gameGUI& g) -> engine::Node* { return g.heartIcon3; }, -130, 90},
    {[](gameGUI& g) -> engine::Node* { return g.coinLabel; }, 100, 120},
    {[](gameGUI& g) -> engine::Node* { return g.coinIcon; }, 120, 120},
    {[](gameGUI& g) -> engine::Node* { return g.goldPotIcon1; }, 120, 120},
    {[](gameGUI& g) -> engine::Node* { return g.goldPotIcon2; }, 110, 120},
    {[](gameGUI& g) -> engine::Node* { return g.goldPotIcon3; }, 100, 120},
    {[](gameGUI& g) -> engine::Node* { return g.ghoulTownLook ? g.medalIcon : nullptr; }, 130, 120},
    {[](gameGUI& g) -> engine::Node* { return g.ghoulTownLook ? nullptr : g.pineconeLabel; }, 90, 130},
    {[](gameGUI& g) -> engine::Node* { return g.pineconeIcon; }, 80, 130},
    {[](gameGUI& g) -> engine::Node* { return g.scoreLabel; }, 0, 170},
    {[](gameGUI& g) -> engine::Node* { return g.timeLabel; }, -150, 80},
    {[](gameGUI& g) -> engine::Node* { return g.clockIcon; }, -140, 80},
    {[](gameGUI& g) -> engine::Node* { return g.pauseButton; }, -200, 80},
    {[](gameGUI& g) -> engine::Node* { return g.quickBoostItem; }, 70, -200},
    {[](gameGUI& g) -> engine::Node* { return g.livesLabel; }, -220, 100},
    {[](gameGUI& g) -> engine::Node* { return g.edition > 2 ? g.livesHead : nullptr; }, -200, 80},
    {[](gameGUI& g) -> engine::Node* { return g.gemLabel; }, 220, 100},
    {[](gameGUI& g) -> engine::Node* { return g.gemIcon; }, 220, 100},
    {[](gameGUI& g) -> engine::Node* { return g.rightButtonSprite; }, -100, -200},
    {[](gameGUI& g) -> engine::Node* { return g.rightButtonOverlay; }, -100, -200},
    {[](gameGUI& g) -> engine::Node* { return g.leftButtonSprite; }, -200, -100},
    {[](gameGUI& g) -> engine::Node* { return g.leftButtonOverlay; }, -200, -100},
    {[](gameGUI& g) -> engine::Node* { return g.jumpButtonSprite; }, 100, -200},
    {[](gameGUI& g) -> engine::Node* { return g.jumpButtonOverlay; }, 100, -200},
    {[](gameGUI& g) -> engine::Node* { return g.throwButtonSprite; }, 200, -100},
    {[](gameGUI& g) -> engine::Node* { return g.throwButtonOverlay; }, 200, -100},
};
// m_slideHomes must have this length. A different size tells the methods below that the places
// were not taken yet.
constexpr std::size_t kSlideRowCount = std::size(kSlideRows);

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The music of a world: "World_1" to "World_9"; edition 2 plays its second world's in the ninth.
std::string worldTrack(int levelType, int edition) {
    if (levelType == 9) return edition == 2 ? "World_2" : "World_9";
    if (levelType >= 1 && levelType <= 8) return formatted("World_%d", levelType);
    // Type 0, which startBGSound passes when there is no level, ends here, as does any other
    // number outside 1 to 9.
    return "World_1";
}

void addIntroPiece(gameGUI& gui, engine::Node* piece, Vec2 at) {
    // A picture that could not be made is left out, and slideAway skips its null field in the same
    // way.
    if (piece == nullptr) return;
    piece->setPosition(at);
    gui.addChild(piece, kZIntro);
}

/// After `stay` seconds the piece slides by `by` in `seconds` and is gone; its field is cleared.
template <class T>
void slideAway(T*& field, float stay, float seconds, Vec2 by) {
    // The field is written seconds later through the captured reference, so pass a member of the
    // layer and not a local variable.
    T* piece = field;
    if (piece == nullptr) return;
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(stay),
                                              engine::MoveBy::create(seconds, by),
                                              engine::CallFunc::create([&field, piece] {
                                                  // The field may hold a newer piece by now, and that
                                                  // one is kept. Clearing comes before RemoveSelf, so
                                                  // the field never points at a piece already taken
                                                  // off.
                                                  if (field == piece) field = nullptr;
                                              }),
                                              engine::RemoveSelf::create()));
}

/// The boss of the world's last level: its preview picture, or empty outside those levels.
std::string bossPreviewPicture(const gameGUI& gui) {
    const int n = gui.levelNumber;
    if (gui.edition == 2) {
        if (n % 8 != 0) return {};
        // The numbering starts again after level 64: level 64 gives 64 / 8 = 8, level 72 gives (72
        // - 64) / 8 = 1.
        return formatted("GuardianPreview_%d.png", n < 71 ? n / 8 : (n - 64) / 8);
    }
    if (gui.edition != 3) return {};
    if (gui.ghoulTownLook) {
        if (n % 10 != 0) return {};
        // Level 50 gives "Boss05.png" and level 60 starts over with "Boss01.png".
        return formatted("Boss%02d.png", n < 51 ? n / 10 : (n - 50) / 10);
    }
    if (n % 20 != 0) return {};
    // This is the value for levels above 200; the two lower ranges replace it. Levels 20, 120 and
    // 220 all give 1, and levels 100 and 200 both give 5.
    int boss = (n - 200) / 20;
    if (n < 101) {
        boss = n / 20;
    } else if (n < 201) {
        boss = (n - 100) / 20;
    }
    return formatted("Boss%02d.png", boss);
}

}  // namespace

// Records where the nodes stand at this moment, so the first call must come while the HUD is at
// rest; during a slide it would take a passing point for home. Rows without a node get an empty
// entry, which the slides fill once a node appears.
void gameGUI::rememberSlideHomes() {
    m_slideHomes.assign(kSlideRowCount, {});
    for (std::size_t i = 0; i < kSlideRowCount; ++i) {
        engine::Node* node = kSlideRows[i].node(*this);
        if (node != nullptr) m_slideHomes[i] = {node, node->getPosition()};
    }
}

// Changes the recorded place and does not move the node, so the new home shows at the next slide
// in. A node that no row yields is ignored.
void gameGUI::setSlideHome(engine::Node* node, Vec2 home) {
    if (node == nullptr) return;
    if (m_slideHomes.size() != kSlideRowCount) rememberSlideHomes();
    for (std::size_t i = 0; i < kSlideRowCount; ++i) {
        if (kSlideRows[i].node(*this) == node) m_slideHomes[i] = {node, home};
    }
}

// Gives the resting place even while the node is off the screen or still sliding. A node without a
// record answers with its current position, and null with a zero vector.
Vec2 gameGUI::slideHomeOf(engine::Node* node) {
    if (m_slideHomes.size() != kSlideRowCount) rememberSlideHomes();
    for (const SlideHome& place : m_slideHomes)
        if (place.node == node && node != nullptr) return place.home;
    return node != nullptr ? node->getPosition() : Vec2{};
}

void gameGUI::startEffectOut() {
    // Each element goes to its place plus its offset, however often this runs: a second slide
    // out, or a slide in that never came, leaves nothing displaced.
    if (m_slideHomes.size() != kSlideRowCount) rememberSlideHomes();
    // On a layer 960 wide unit.x is 2, so the pause button's offset of -200 becomes -400.
    const Vec2 unit{rightEdge / 480.0f, topEdge / 320.0f};
    for (std::size_t i = 0; i < kSlideRowCount; ++i) {
        const SlideRow& row = kSlideRows[i];
        engine::Node* node = row.node(*this);
        // An element a board has taken into itself stays there (the clock running out slides the
        // HUD after its board came).
        if (node == nullptr || boardHolds(node)) continue;
        // A reference, so that a place corrected below stays recorded for the slide in.
        SlideHome& place = m_slideHomes[i];
        // A node made since the places were taken stands in its place now.
        if (place.node != node) place = {node, node->getPosition()};
        const Vec2 away{place.home.x + row.dx * unit.x, place.home.y + row.dy * unit.y};
        // The shared tag lets a slide out replace a slide in that is still running, and the other
        // way round, so the two never pull at one node together.
        engine::runTaggedAction(node, engine::MoveTo::create(kSlideSeconds, away), hud::kSlideTag);
    }
    // The buttons fade as well as slide; their pressed overlays have rows in the table but no
    // fade.
    for (engine::Node* button :
         {static_cast<engine::Node*>(rightButtonSprite), static_cast<engine::Node*>(leftButtonSprite),
          static_cast<engine::Node*>(jumpButtonSprite), static_cast<engine::Node*>(throwButtonSprite)}) {
        engine::runTaggedAction(button, engine::FadeTo::create(kButtonFade, 0), kButtonFadeTag);
    }
    hudOut = true;
}

void gameGUI::startEffectIn() {
    // While a feature picture shows, the HUD stays out and hudOut stays true. Whoever closes the
    // picture must reset tutorialState before calling this, as closeTutorialPicture does through
    // endTutorialTaps.
    if (tutorialState == kFeaturePicture) return;
    if (m_slideHomes.size() != kSlideRowCount) rememberSlideHomes();
    for (std::size_t i = 0; i < kSlideRowCount; ++i) {
        engine::Node* node = kSlideRows[i].node(*this);
        if (node == nullptr) continue;
        SlideHome& place = m_slideHomes[i];
        // A node made while the HUD was out has no record yet. Where it stands becomes its home,
        // so this slide leaves it in place.
        if (place.node != node) place = {node, node->getPosition()};
        engine::runTaggedAction(node, engine::MoveTo::create(kSlideSeconds, place.home), hud::kSlideTag);
    }
    // The opacity the buttons fade to, out of 255. Without a speed start, the setting or the
    // ghoulTown look they stay faint at 35.
    int buttons = kButtonsDimmed;
    // This case comes first, so a speed level about to count down gets 240 even when the setting
    // below is on. The label was built at opacity 0 and becomes visible here.
    if (speedLevelFlag && speedIntroFrames == 0) {
        hud::runOn(speedCountdownLabel, engine::FadeIn::create(kSpeedLabelFade));
        buttons = kButtonsSpeedStart;
    } else if (settings().getBool("progressBar") || ghoulTownLook) {
        buttons = 255;
    }
    for (engine::Node* button :
         {static_cast<engine::Node*>(rightButtonSprite), static_cast<engine::Node*>(leftButtonSprite),
          static_cast<engine::Node*>(jumpButtonSprite), static_cast<engine::Node*>(throwButtonSprite)}) {
        engine::runTaggedAction(button, engine::FadeTo::create(kButtonFade, buttons), kButtonFadeTag);
    }
    hudOut = false;
}

Vec2 gameGUI::progressBarPlace() const {
    const float offset = wideInsetY;
    // With an inset of 0 the bar's place is at -20, below the screen's lower edge. With the
    // setting on it is at 20, or at 27 in the ghoulTown look.
    float y = offset * 0.75f - 20.0f;
    if (settings().getBool("progressBar")) y = offset + 20.0f + (ghoulTownLook ? 7.0f : 0.0f);
    return {rightEdge / 2, y};
}

void gameGUI::startBGSound() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    engine::SettingsStore& store = settings();
    // One track at a time: the level's music may still play when the rewind starts it again.
    audio.stop(store.getInt("BackgroundVariable"));
    const gameEngine* level = gameEngine::sharedInstance();
    const int levelType = level != nullptr ? level->getLevelType() : 0;
    // With music switched off the track still plays, at volume 0, so there is an id to store and
    // to stop later either way.
    const float volume = hud::musicSwitchedOn(edition) ? 1.0f : 0.0f;
    const int id = audio.play(worldTrack(levelType, edition) + ".mp3", true, volume);
    // The next start and gewonnenFkt both stop the music by this id, so it must be stored after
    // every play.
    store.setInt("BackgroundVariable", id);
    if (scoreLabel != nullptr) {
        // Running actions go first; a fade still under way would otherwise raise the opacity again
        // after it is set to 0.
        scoreLabel->stopAllActions();
        scoreLabel->setOpacity(0);
    }
    // The two flags steer the back key: onKeyReleased ignores it while introRunning is set, and
    // with busyFlag down it asks for a break instead of a resume.
    busyFlag = false;
    introRunning = false;
    clockHold = 0;
    // The menu is checked twice, here and when the delay ends, because something else may have
    // created it in the 0.75 seconds between.
    if (store.getBool("QuickChoose") && ghoulTownLook && quickChooseMenu == nullptr && tutorialNumber == 0) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kQuickChooserAfter),
                                           engine::CallFunc::create([this] {
                                               if (quickChooseMenu == nullptr) createQuickChooseMenu();
                                           })));
    }
}

void gameGUI::gameStarts() {
    // The level stands still under the intro until the music starts it.
    busyFlag = true;
    const float w = rightEdge;
    const float h = topEdge;
    // Part 1 gets the full intro; later parts get the short one, with the title, numbers and
    // character changed below.
    const bool laterPart = ghoulTownLook && currentPart > 1;
    const float stay = laterPart ? kIntroStayLaterPart : kIntroStay;
    if (dailyPieces) {
        introDailyPicture = hud::pictureSprite("createLevelScreenA.png");
        if (introDailyPicture != nullptr) {
            introDailyPicture->setScale(kDailyPictureScale);
            addIntroPiece(*this, introDailyPicture, {w / 2, h * 200 / 320});
            // The action keeps the bare pointer until it runs, so pass string literals, which live
            // as long as the program.
            const auto show = [this](const char* picture) {
                return engine::CallFunc::create([this, picture] { showAssemblyPicture(picture); });
            };
            introDailyPicture->runAction(engine::Sequence::create(
                engine::DelayTime::create(kDailyPictureB), show("createLevelScreenB.png"),
                engine::DelayTime::create(kDailyPictureC), show("createLevelScreenC.png"),
                engine::DelayTime::create(kDailyPictureD), show("createLevelScreenD.png")));
            // Runs beside the picture changes as a second action on the same sprite.
            slideAway(introDailyPicture, kIntroStay, kIntroSlide, {0, h * 100 / 320});
        }
        introClockIcon = hud::pictureSprite("GUI_clock_01.png");
        addIntroPiece(*this, introClockIcon, {w * 210 / 480, h * 220 / 320});
        // Padded to three digits: 95 shows as "095".
        introClockLabel = hud::counterLabel(formatted("%03d", timeLeft));
        addIntroPiece(*this, introClockLabel, {w * 242 / 480, h * 220 / 320});
        slideAway(introClockIcon, kIntroStay, kIntroSlide, {-w * 380 / 480, 0});
        slideAway(introClockLabel, kIntroStay, kIntroSlide, {-w * 380 / 480, 0});
    } else {
        // Tutorials and bonus levels in the ghoulTown look get a larger title and no level
        // numbers.
        const bool ghoulSpecial = ghoulTownLook && (tutorialNumber != 0 || bonusLevel != 0);
        std::string title = hud::worldTitlePicture(*this);
        if (edition == 1 && !ghoulTownLook)
            title = tutorialNumber != 0 ? "Tutorial_English.png" : "LevelIntroText_oben.png";
        introTitle = hud::pictureSprite(title);
        if (introTitle != nullptr) {
            if (edition == 1 && !ghoulTownLook && tutorialNumber != 0) {
                introTitle->setScale(0.65f);
                // An anchor outside the picture shifts it: x above 1 puts the whole picture left
                // of the given point, and y below 0 lifts it above that point.
                introTitle->setAnchorPoint({1.03f, -0.57f});
            }
            // Multiplies the scale the sprite already has, so a scale set by pictureSprite is
            // kept.
            if (ghoulSpecial) introTitle->setScale(introTitle->getScaleX() * kTitleScaleGhoulSpecial);
            const Vec2 at =
                edition == 1 ? Vec2{w * 214 / 480, h * 171 / 320} : Vec2{w * 175 / 480, h * 199 / 320};
            addIntroPiece(*this, introTitle, at);
        }
        const hud::LevelNumbers numbers = hud::levelNumbers(*this);
        const float row = h * 201 / 320;
        introDashLabel = hud::counterLabel("-");
        addIntroPiece(*this, introDashLabel, {w * 275 / 480, row});
        introWorldLabel = hud::counterLabel(numbers.world);
        addIntroPiece(*this, introWorldLabel, {w * 247 / 480, row});
        introLevelLabel = hud::counterLabel(numbers.inWorld);
        addIntroPiece(*this, introLevelLabel, {w * 305 / 480, row});
        // The labels are built even when hidden, so the code below can position and slide them
        // without a special case.
        const bool numbersHidden = ghoulSpecial || laterPart;
        for (engine::Label* label : {introDashLabel, introWorldLabel, introLevelLabel})
            label->setVisible(!numbersHidden);

        const hud::LifePictureRow& life = hud::lifePictureRow();
        std::string character(hud::lifePicture(life, edition, ghoulTownLook));
        // Edition 1 has its own picture for this one row; other rows keep the one lifePicture
        // chose.
        if (edition == 1 && life.key == "IAPOriginalPimEnabled") character = "LevelIntroText_unten.png";
        introCharacter = hud::pictureSprite(character);
        const float bottomRow = h * 150 / 320;
        if (introCharacter != nullptr) {
            introCharacter->setScale(introCharacter->getScaleX() *
                                     (edition == 2 ? kCharacterShareEdition2 : kCharacterShare));
            // A later part hides the character but still shows the hearts count.
            introCharacter->setVisible(!laterPart);
            addIntroPiece(*this, introCharacter, {w * 234 / 480, bottomRow});
        }
        introHeartsLabel = hud::counterLabel(formatted("%02d", settings().getInt("iHerzLifes")));
        introHeartsLabel->setScale(kHeartsScale);
        addIntroPiece(*this, introHeartsLabel, {w * 270 / 480, bottomRow});

        const float slide = laterPart ? kIntroSlideLaterPart : kIntroSlide;
        const float side = -w * 380 / 480;
        // In a later part this is 210 reference units, enough to carry the bottom row from 150 to
        // -60. Otherwise the row moves from 150 to 50, and RemoveSelf takes it off while it is
        // still on the screen.
        const float down = -h * (laterPart ? 210.0f : 100.0f) / 320;
        if (laterPart) {
            // down is negative, so -down sends the title up; the title and numbers leave at the
            // top while the bottom row leaves below.
            slideAway(introTitle, stay, slide, {0, -down});
            for (engine::Label** label : {&introDashLabel, &introWorldLabel, &introLevelLabel})
                slideAway(*label, stay, slide, {0, -down});
        } else {
            slideAway(introTitle, stay, slide, {side, 0});
            for (engine::Label** label : {&introDashLabel, &introWorldLabel, &introLevelLabel})
                slideAway(*label, stay, slide, {side, 0});
        }
        slideAway(introCharacter, stay, slide, {0, down});
        slideAway(introHeartsLabel, stay, slide, {0, down});

        const std::string boss = bossPreviewPicture(*this);
        if (!boss.empty()) {
            // The frames are loaded before the sprite is asked for, since the preview is one of
            // them.
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("QX3_Boss_preview.plist");
            introBossPreview = hud::pictureSprite(boss);
            addIntroPiece(*this, introBossPreview, {w * 365 / 480, h * 160 / 320});
            // Edition 3 sends the preview left with the title, from 365 to -15. Edition 2 and the
            // ghoulTown look send it right instead.
            float by = -w * 380 / 480;
            if (edition == 2) {
                by = w * 340 / 480;
            } else if (ghoulTownLook) {
                by = w * 380 / 480;
            }
            slideAway(introBossPreview, kIntroStay, kIntroSlide, {by, 0});
        }
    }
    // The intro pieces have no rows in the table, so they stay while the HUD leaves.
    startEffectOut();
    if (progressBack != nullptr) {
        progressBack->runAction(engine::Sequence::create(
            engine::DelayTime::create(laterPart ? kProgressInLaterPart : kProgressIn),
            engine::FadeIn::create(kProgressFade)));
    }
    introReadyPicture = hud::pictureSprite("Intro_GetReady.png");
    addIntroPiece(*this, introReadyPicture, {w / 2, h * 265 / 320});
    slideAway(introReadyPicture, stay, laterPart ? kIntroSlideLaterPart : kIntroSlide, {0, h * 100 / 320});

    // The timers run on the layer and not on an intro piece, because the pieces are removed and
    // their actions end with them.
    runAction(engine::Sequence::create(engine::DelayTime::create(stay),
                                       engine::CallFunc::create([this] { introSound(); })));
    // In a full intro the HUD starts back at 2.9 seconds, just before the pieces leave at 3.0; in
    // a later part both happen at 1.25.
    runAction(engine::Sequence::create(engine::DelayTime::create(laterPart ? kIntroStayLaterPart : kHudBack),
                                       engine::CallFunc::create([this] { startEffectIn(); })));
}
