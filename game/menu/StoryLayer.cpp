/*
 * Plays a comic as panels sliding in over a darkened game. The comic asked for and the look pick a
 * table row, from which the panels are made and placed; the first panel's slide then hands on to
 * movePart2. A page ends by showing one of two buttons that share a spot: continue, which reuses
 * the same panels for a second page, or close. `state` carries the progress, starting as a comic
 * number and moving on to the page values, so the order in which it is written matters.
 */
#include "menu/StoryLayer.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <string>
#include <utility>

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "menu/storyLayout.h"

namespace {

constexpr const char* kTag = StoryLayer::kNodeName;

constexpr engine::Color4B kBackdropColor{0, 0, 0, 210};
constexpr float kBackdropFadeSeconds = 0.5f;
constexpr int kZBackdrop = 0;
constexpr int kZPanels = 1;
constexpr int kZMenu = 2;

/// The entrance of panel 1 and of the second page.
constexpr float kEntranceDelay = 0.25f;
constexpr float kSecondPageDelay = 0.15f;
constexpr float kSecondPageEaseRate = 1.86f;

/// Scale of the later panels: edition 2's pictures are drawn larger.
constexpr float kEditionTwoScale = 0.9f;

/// The comics by the state asked and the look: the sheet, the panels' frame stem and count, and
/// a sixth panel from comic 1's sheet where the look borrows one.
struct ComicRow {
    int asked;
    unsigned looks;  ///< bits of StoryLayer::Look
    int kept;        ///< the state played; 0 keeps the one asked
    const char* sheet;
    const char* stem;
    // Counts only the frames of the row's own stem. A borrowed sixth comes on top, so 5 with a
    // borrowed one makes six panels.
    int count;
    const char* borrowedSixth;
    StoryLayer::Layout layout;
};

// The enumerator's value is the bit position, which lets one row serve several looks: kPlain |
// kGhoul matches either.
constexpr unsigned bit(StoryLayer::Look look) { return 1u << static_cast<unsigned>(look); }
constexpr unsigned kPlain = bit(StoryLayer::Look::Plain);
constexpr unsigned kGhoul = bit(StoryLayer::Look::GhoulTown);
constexpr unsigned kTwo = bit(StoryLayer::Look::EditionTwo);
constexpr const char* kComicOneSheet = "Comic1.plist";
constexpr const char* kBorrowed = "Comic1-11.png";

using L = StoryLayer::Layout;
// Each comic from 1 to 6 has exactly one row for each of the three looks, so the order of rows
// does not matter. If two rows overlapped, findComic would take the earlier one.
constexpr ComicRow kComics[] = {
    {1, kTwo, 0, kComicOneSheet, "Comic1", 7, nullptr, L::Comic1},
    {1, kPlain | kGhoul, 0, kComicOneSheet, "Comic1", 5, kBorrowed, L::Comic1},
    {2, kPlain | kGhoul | kTwo, 0, "Comic2.plist", "Comic2", 5, nullptr, L::Comic2},
    {3, kPlain | kTwo, 0, "Comic3.plist", "Comic3", 4, nullptr, L::Comic3},
    {3, kGhoul, 1, "Comic3.plist", "Comic3", 5, kBorrowed, L::Comic1},
    {4, kPlain, 0, "Comic4.plist", "Comic4", 6, nullptr, L::Comic4},
    {4, kGhoul, 1, "Comic4.plist", "Comic4", 5, kBorrowed, L::Comic1},
    {5, kPlain, 0, "Comic5.plist", "Comic5", 8, nullptr, L::Comic5And6},
    {5, kGhoul, 1, "Comic5.plist", "Comic5", 5, kBorrowed, L::Comic1},
    {6, kPlain, 0, "Comic6.plist", "Comic6", 7, nullptr, L::Comic5And6},
    {6, kGhoul, 2, "Comic6.plist", "Comic6", 5, nullptr, L::Comic2},
    // Edition 2 has no pictures of its own for these: comic 3's stand in.
    {4, kTwo, 0, "Comic3.plist", "Comic3", 5, nullptr, L::EditionTwoFallback},
    {5, kTwo, 0, "Comic3.plist", "Comic3", 5, nullptr, L::EditionTwoFallback},
    {6, kTwo, 0, "Comic3.plist", "Comic3", 5, nullptr, L::EditionTwoFallback},
};

// Null for a number outside the table; buildPanels then makes no panels, and initWithState falls
// back to the close button.
const ComicRow* findComic(int asked, StoryLayer::Look look) {
    for (const ComicRow& row : kComics)
        if (row.asked == asked && (row.looks & bit(look)) != 0) return &row;
    return nullptr;
}

/// A button whose one picture shows also while it is pressed; null when the picture is missing.
engine::MenuItemSprite* singlePictureItem(const std::string& picture, engine::MenuItem::Handler handler) {
    engine::Sprite* normal = gameSupport::pictureSprite(picture);
    if (normal == nullptr) return nullptr;
    return engine::MenuItemSprite::create(normal, nullptr, std::move(handler));
}

/// Where panels 6 to 8 wait below the screen.
constexpr engine::Vec2 kLateStarts[] = {{380, -100}, {580, -100}, {620, -100}};

}  // namespace

StoryLayer* StoryLayer::newStoryLayerWithState(int askedState) {
    return engine::createAutoreleased<StoryLayer>(askedState);
}

// The listener's handler captures `this`, so the dispatcher has to drop it before the layer is
// gone. The pointer is still null if init failed before making the listener.
StoryLayer::~StoryLayer() {
    if (touchListener.get() != nullptr)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(touchListener.get());
}

// Must run before buildPanels, which fills only the slots its comic uses: the rest have to be null
// already for panel() to report them as absent.
void StoryLayer::setzeAllesAufNULL() {
    closeItem = nullptr;
    continueItem = nullptr;
    menu = nullptr;
    backdrop = nullptr;
    panels.fill(nullptr);
}

// Panels are numbered from 1, so panel(1) is panels[0]. A number out of range gives null just like
// a missing picture, and callers need only one check.
engine::Sprite* StoryLayer::panel(int k) const {
    return k >= 1 && k <= kPanels ? panels[static_cast<std::size_t>(k - 1)] : nullptr;
}

bool StoryLayer::initWithState(int askedState) {
    if (!Layer::init()) return false;
    setName(kTag);
    setzeAllesAufNULL();
    engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    rightEdge = visible.width + origin.x;
    topEdge = visible.height + origin.y;

    touchListener.reset(engine::EventListenerTouchAllAtOnce::create());
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    touchListener->setEnabled(true);
    objcppwrapper::ObjCppInterface::disableAds();

    backdrop = engine::LayerColor::create(kBackdropColor, rightEdge, topEdge);
    // Cleared first so that the screen darkens to alpha 210 over half a second instead of starting
    // dark.
    backdrop->setOpacity(0);
    backdrop->runAction(engine::FadeTo::create(kBackdropFadeSeconds, kBackdropColor.a));

    engine::SettingsStore& settings = engine::SettingsStore::shared();
    edition = settings.getInt("QX_Version", 0);
    if (edition != 1) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Menu.plist");
    ghoulTown = settings.getBool("ghoulTownEnabled", false);
    // Edition 2 wins over ghoulTown for the comics, while the button pictures below go by
    // ghoulTown alone.
    look = edition == 2 ? Look::EditionTwo : ghoulTown ? Look::GhoulTown : Look::Plain;

    closeItem = singlePictureItem(ghoulTown ? "ButtonXMap.png" : "Delete.png",
                                  [this](engine::Ref* sender) { pushBack(sender); });
    continueItem = singlePictureItem(ghoulTown ? "BackMap.png" : "Button_Back.png",
                                     [this](engine::Ref* sender) { pushContinue(sender); });
    // 812 by 375 gives about 2.17 and counts as wide; 16:9, about 1.78, does not.
    wide = rightEdge / topEdge >= 2.0f;
    menu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {closeItem, continueItem})
        if (item != nullptr) menu->addChild(item);
    if (continueItem != nullptr) {
        // The back picture is mirrored to serve as the continue button. Setting one positive scale
        // for both axes later would undo the flip.
        continueItem->setScaleX(-1.0f);
        continueItem->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    }

    firstComic = false;
    // Set before buildPanels, which may replace it with the row's `kept` state.
    state = askedState;
    buildPanels(askedState);
    placeCommonTail();

    if (engine::Sprite* first = panel(1)) {
        // The rest of the page hangs on this sequence: its last step is what starts movePart2, so
        // without a first panel nothing would ever bring up a button.
        first->runAction(engine::Sequence::create(
            engine::DelayTime::create(kEntranceDelay),
            engine::EaseOut::create(engine::MoveTo::create(storyLayout::kEasedSeconds, panelOneTarget(false)),
                                    storyLayout::kEaseRate),
            engine::CallFunc::create([this] { movePart2(); })));
    } else {
        // No picture to show (an unknown comic or missing artwork): the comic can still be closed.
        engine::logWarn(kTag, "comic %d has no pictures, showing its close button", askedState);
        finished2();
    }
    return true;
}

void StoryLayer::buildPanels(int askedState) {
    const ComicRow* row = findComic(askedState, look);
    if (row == nullptr) return;
    // Comic 3 with the GhoulTown look, for example, is played as state 1 in comic 1's layout, with
    // frames Comic3-01.png to Comic3-05.png and Comic1-11.png as the sixth.
    if (row->kept != 0) state = row->kept;
    // Goes by the number asked, not by `state`: a comic 3 that is played as state 1 is still not
    // the first comic.
    firstComic = askedState == 1;
    layout = row->layout;
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(row->sheet);
    if (row->borrowedSixth != nullptr) frames.addSpriteFramesWithFile(kComicOneSheet);
    const float scale = edition == 2 ? kEditionTwoScale : 1.0f;
    // The total must fit in `panels`, because the loop below writes by index without a check. The
    // largest row has 8.
    const int count = row->count + (row->borrowedSixth != nullptr ? 1 : 0);
    for (int k = 1; k <= count; ++k) {
        const std::string name = k > row->count ? std::string(row->borrowedSixth) : formatted("%s-%02d.png", row->stem, k);
        engine::Sprite* sprite = gameSupport::pictureSprite(name);
        panels[static_cast<std::size_t>(k - 1)] = sprite;
        if (sprite == nullptr) continue;
        sprite->setScale(scale);
        if (k <= storyLayout::kLaidOutStarts)
            sprite->setPosition(storyLayout::startPlace(*this, k));
        // Panels from 5 on are added here and 1 to 4 later in placeCommonTail. With equal z the
        // later ones are drawn on top, so the first four lie over the rest.
        if (k >= 5) addChild(sprite, kZPanels);
    }
}

void StoryLayer::placeCommonTail() {
    const float lateScale = edition == 2 ? kEditionTwoScale : 1.0f;
    for (int k = 4; k <= 7; ++k)
        if (engine::Sprite* sprite = panel(k)) sprite->setScale(lateScale);
    // Replaces whatever start buildPanels may have given panels 6 to 8.
    for (int k = 6; k <= 8; ++k)
        if (engine::Sprite* sprite = panel(k))
            sprite->setPosition(storyLayout::grid(*this, kLateStarts[k - 6]));
    // Both items sit at the menu's own origin, so placing the menu places them. They stay hidden
    // and disabled until showEndButton brings out one.
    for (engine::MenuItemSprite* item : {closeItem, continueItem}) {
        if (item == nullptr) continue;
        item->setPosition(0, 0);
        item->setVisible(false);
        item->setEnabled(false);
    }
    const float sx = rightEdge / storyLayout::kGridWidth;
    const float sy = topEdge / storyLayout::kGridHeight;
    menu->setPosition(rightEdge - 62.5f * sx, 30.0f * sy);
    for (int k = 1; k <= 4; ++k)
        if (engine::Sprite* sprite = panel(k)) addChild(sprite, kZPanels);
    // Added after the panels, yet it stays behind them because its z is lower.
    addChild(backdrop, kZBackdrop);
    addChild(menu, kZMenu);
}

engine::Vec2 StoryLayer::panelOneTarget(bool skipping) const {
    return storyLayout::panelOneTarget(*this, skipping);
}

// The two buttons lie on top of each other, so one is switched off whenever the other is switched
// on. Either may be null if its picture was missing.
void StoryLayer::showEndButton(bool continueButton) {
    engine::MenuItemSprite* shown = continueButton ? continueItem : closeItem;
    engine::MenuItemSprite* hidden = continueButton ? closeItem : continueItem;
    if (hidden != nullptr) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    if (shown != nullptr) {
        shown->setVisible(true);
        shown->setEnabled(true);
    }
}

// Ends the first page: the continue button leads on to pushContinue, and `state` records that the
// page is through.
void StoryLayer::finished() {
    gameSupport::playEffect("Intro");
    showEndButton(true);
    state = kFirstPageDone;
}

// Ends the comic, also when there is no panel to show. `state` is left as it is.
void StoryLayer::finished2() {
    gameSupport::playEffect("Intro");
    showEndButton(false);
}

void StoryLayer::pushContinue(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    // Asked while `state` still holds its first-page value, whereas the places below are asked
    // after the change. These helpers receive the whole layer, so keep this order.
    for (int k = 1; k <= 3; ++k) gameSupport::showPicture(panel(k), storyLayout::pageTwoFrame(*this, k));
    state = kSecondPage;
    if (continueItem != nullptr) {
        continueItem->setVisible(false);
        continueItem->setEnabled(false);
    }
    // The sprites are reused, not rebuilt: the first seven turn clear, and only panel 1 is made
    // visible again here.
    for (int k = 1; k <= 7; ++k) gameSupport::setOpacity(panel(k), 0);
    engine::Sprite* first = panel(1);
    // Without panel 1 there is no slide to call movePart2, so the close button is shown at once.
    if (first == nullptr) {
        finished2();
        return;
    }
    first->setPosition(storyLayout::pageTwoStart(*this, 1));
    first->setOpacity(255);
    // The same chain as on the first page, with a shorter wait of 0.15 s; this time movePart2 runs
    // with `state` at kSecondPage.
    first->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSecondPageDelay),
        engine::EaseOut::create(engine::MoveTo::create(storyLayout::kEasedSeconds, panelOneTarget(false)),
                                kSecondPageEaseRate),
        engine::CallFunc::create([this] { movePart2(); })));
}
