/*
 * Asks a yes or no question over a dark shade and passes the answer to removePopUp as the item
 * that was chosen. init builds the parts invisible, places them from the panel's position in
 * multiples of unit, starts the fade-in and registers the popup as the live one. An answer first
 * runs quieten, so that no second one can follow, and then reaches removePopUp through a delayed
 * action on the item. The Back key takes the same way as no, through FadeAllOut, while yes skips
 * the fade.
 */
#include "menu/CloseAppPopUp.h"

#include "app/LivePointer.h"
#include "app/gameSupport.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <algorithm>

namespace {

using Live = LivePointer<CloseAppPopUp>;

constexpr int kTileUnit = 27;
constexpr int kShadeAlpha = 245;
constexpr float kShadeEdge = 50.0f;
// Stretches the 50 by 50 layer to 5000 by 5000, whatever the window's size.
constexpr float kShadeScale = 100.0f;
constexpr int kZShade = 1;
constexpr int kZPanel = 2;
constexpr int kZMenu = 3;
constexpr float kQuestionScale = 0.9f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kYesAfter = 0.05f;
// Longer than kFadeSeconds, so the popup is removed only after it has faded out completely.
constexpr float kNoAfter = 1.0f;
constexpr int kTabletInches = 8;
constexpr float kTabletScale = 1.07f;

/// The question's place from the panel's, in units, by device and window shape: the first row of
/// a device below its ratio, the second from it on.
struct QuestionPlace {
    bool tablet;
    // Window width divided by height; the bound itself belongs to this row.
    float fromRatio;
    float panelScale;
    engine::Vec2 offset;
};
// The search keeps the last row that fits, so a device's rows have to stay in rising order of
// ratio. The rows from 0 make sure that each device finds one.
constexpr QuestionPlace kQuestionPlaces[] = {{false, 0.0f, 1.0f, {85.0f, 81.0f}},
                                             {false, 1.9f, 1.0f, {20.0f, 78.0f}},
                                             {true, 0.0f, kTabletScale, {100.0f, 55.0f}},
                                             {true, 1.5f, kTabletScale, {60.0f, 60.0f}}};

/// The last row of the device whose ratio the window reaches.
const QuestionPlace& questionPlace(bool tablet, float ratio) {
    // A phone window of ratio 2.0 passes both phone rows and keeps the one from 1.9; a tablet at
    // 1.33 reaches only its row from 0.
    const QuestionPlace* found = nullptr;
    for (const QuestionPlace& row : kQuestionPlaces)
        if (row.tablet == tablet && ratio >= row.fromRatio) found = &row;
    return found != nullptr ? *found : kQuestionPlaces[0];
}

// Added in plain points after the offset has been multiplied by the unit.
constexpr engine::Vec2 kEditionTwoShift{-16.0f, 8.0f};
constexpr engine::Vec2 kOtherShift{8.0f, 10.0f};

// Two sprites are made from the same file because a node can have only one parent. The result is
// null when either is missing, so callers check it before use.
engine::MenuItemSprite* answerItem(const char* file, engine::MenuItem::Handler handler, int tag) {
    engine::Sprite* normal = engine::Sprite::create(file);
    engine::Sprite* selected = engine::Sprite::create(file);
    if (normal == nullptr || selected == nullptr) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, std::move(handler));
    if (item != nullptr) item->setTag(tag);
    return item;
}

}  // namespace

CloseAppPopUp* CloseAppPopUp::createCloseAppPopUp() { return engine::createAutoreleased<CloseAppPopUp>(); }

CloseAppPopUp* CloseAppPopUp::sharedInstance() { return Live::get(); }

// Gives up the live place only if this popup holds it, so a newer popup stays registered.
CloseAppPopUp::~CloseAppPopUp() { Live::clearIfMine(this); }

// A "tileSize" below 27 would make the unit 0 and stack every part on the panel's middle: the
// unit is at least 1.
bool CloseAppPopUp::init() {
    if (!Layer::init()) return false;
    const engine::SettingsStore& settings = engine::SettingsStore::shared();
    question = nullptr;
    engine::Director& director = engine::Director::getInstance();
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener, this);

    // The division drops the remainder: a tile size of 54 or 80 gives 2, and 20 gives 0, which is
    // raised to 1.
    unit = std::max(1, settings.getInt("tileSize") / kTileUnit);
    visibleHeight = director.getVisibleSize().height;
    visibleWidth = director.getVisibleSize().width;

    shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, kShadeAlpha}, kShadeEdge, kShadeEdge);
    if (shade != nullptr) {
        // The colour already carries the final alpha, so the shade has to be set to 0 for the
        // fade-in to start from nothing.
        shade->setOpacity(0);
        shade->setScale(kShadeScale);
        addChild(shade, kZShade);
    }
    // Used without a null check, unlike the other pictures, because the question and both answers
    // take their places from it.
    panel = gameSupport::fileOrBlank("close_popup.png");
    panel->setPosition(visibleWidth / 2.0f, visibleHeight / 2.0f);
    panel->setOpacity(0);
    addChild(panel, kZPanel);
    // Any language other than GER gets the English picture.
    question = engine::Sprite::create(settings.getString("Language") == "GER" ? "closeDE.png" : "closeENG.png");
    if (question != nullptr) {
        question->setAnchorPoint({0.5f, 0.5f});
        question->setVisible(true);
        panel->addChild(question);
        question->setScale(kQuestionScale);
    }
    // Needs the panel in place and the question made.
    placeByScreen();

    const engine::Vec2 at = panel->getPosition();
    const float u = static_cast<float>(unit);
    yesItem = answerItem("close_button_yes4.png", [this](engine::Ref* sender) { pushBuy(sender); }, kYesTag);
    noItem = answerItem("close_button_no4.png", [this](engine::Ref* sender) { pushCancel(sender); }, kNoTag);
    // With a unit of 2 and the panel at (400, 240), yes lies at (390, 196) and no at (660, 196).
    if (yesItem != nullptr) yesItem->setPosition(at.x - 5.0f * u, at.y - 22.0f * u);
    if (noItem != nullptr) noItem->setPosition(at.x + 130.0f * u, at.y - 22.0f * u);
    menu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {yesItem, noItem})
        if (item != nullptr) menu->addChild(item);
    // At the origin, so the items' positions above count as positions in this layer.
    menu->setPosition(0.0f, 0.0f);
    menu->setOpacity(0);
    addChild(menu, kZMenu);

    FadeInEffect();
    // Set once everything is built, so sharedInstance does not hand out a half-made popup from
    // here.
    Live::set(this);
    return true;
}

void CloseAppPopUp::placeByScreen() {
    const engine::SettingsStore& settings = engine::SettingsStore::shared();
    const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
    // A window without height counts as ratio 0 and takes the device's first row instead of
    // dividing by zero.
    const float ratio = window.height > 0.0f ? window.width / window.height : 0.0f;
    const QuestionPlace& row = questionPlace(settings.getInt("Inches") >= kTabletInches, ratio);
    panel->setScale(row.panelScale);
    if (question == nullptr) return;
    const engine::Vec2 at = panel->getPosition();
    const float u = static_cast<float>(unit);
    const engine::Vec2 shift = settings.getInt("QX_Version") == 2 ? kEditionTwoShift : kOtherShift;
    // On a phone with an 800 by 480 window, a unit of 2, the panel at (400, 240) and an edition
    // other than 2, the question goes to (400 + 170 + 8, 240 + 162 + 10) = (578, 412).
    question->setPosition(at.x + row.offset.x * u + shift.x, at.y + row.offset.y * u + shift.y);
}

void CloseAppPopUp::FadeInEffect() {
    // FadeTo rather than FadeIn, which would run to full opacity and past the shade's 245.
    gameSupport::runOn(shade, engine::FadeTo::create(kFadeSeconds, kShadeAlpha));
    for (engine::Node* part : {static_cast<engine::Node*>(panel), static_cast<engine::Node*>(question),
                               static_cast<engine::Node*>(menu)})
        gameSupport::runOn(part, engine::FadeIn::create(kFadeSeconds));
}

// Called at the start of each answer: both items and the key go dead together, so nothing pressed
// during the wait can start a second removal.
void CloseAppPopUp::quieten() {
    if (noItem != nullptr) noItem->setEnabled(false);
    if (yesItem != nullptr) yesItem->setEnabled(false);
    if (keyListener != nullptr) keyListener->setEnabled(false);
}

void CloseAppPopUp::pushBuy(engine::Ref* sender) {
    (void)sender;
    quieten();
    if (yesItem == nullptr) return;
    engine::MenuItemSprite* yes = yesItem;
    // The short delay lets the item's own handler return before removePopUp runs.
    yes->runAction(engine::Sequence::create(engine::DelayTime::create(kYesAfter),
                                            engine::CallFunc::create([this, yes] { removePopUp(yes); })));
}

// The sender is not used, which lets the Back key call this with null.
void CloseAppPopUp::pushCancel(engine::Ref* sender) {
    (void)sender;
    quieten();
    if (noItem != nullptr) FadeAllOut(noItem);
}

void CloseAppPopUp::FadeAllOut(engine::Node* answer) {
    if (shade != nullptr) {
        // Jumps to the full shade first, so the fade-out starts from the same darkness even when
        // the answer comes during the fade-in.
        shade->setOpacity(kShadeAlpha);
        shade->runAction(engine::FadeTo::create(kFadeSeconds, 0));
    }
    for (engine::Node* part : {static_cast<engine::Node*>(panel), static_cast<engine::Node*>(menu),
                               static_cast<engine::Node*>(question)})
        gameSupport::runOn(part, engine::FadeOut::create(kFadeSeconds));
    if (answer == nullptr) return;
    // The wait runs on the answer item itself, so without an item there is nothing to carry the
    // removal, hence the return above.
    answer->runAction(engine::Sequence::create(engine::DelayTime::create(kNoAfter),
                                               engine::CallFunc::create([this, answer] { removePopUp(answer); })));
}

void CloseAppPopUp::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    (void)event;
    if (key != engine::KeyCode::Back) return;
    quieten();
    // Back counts as no. quieten runs a second time in there, which changes nothing, since it only
    // disables.
    pushCancel(nullptr);
}
