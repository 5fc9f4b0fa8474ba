/*
 * Runs the mini-game plunger, from its push to the rewards it sets free. The enemy walk calls
 * plungerPush, and the plunger's record.param serves as the clock: it rises by one per call,
 * starts the game when it reaches 2 and releases the letters at 11. Starting the game sets the
 * item timer and reveals the hidden blocks, and in ghoul mode a coloured plunger also unlocks the
 * special tiles of its colour. Plunger positions have the map's offset subtracted before they are
 * used for children of the map.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "app/gameSupport.h"
#include "level/objectKinds.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>

namespace {

constexpr float kPushed = 10.0f;  // frames of the push; then the plunger stays in (11)
constexpr float kStartFrame = 2.0f;
constexpr float kLettersFrame = 11.0f;
constexpr float kPushStep = 1.0f / 16.0f;  // of a tile a frame
constexpr int kMiniGameFrames = 720;
constexpr int kGhoulMiniGameFrames = 540;
constexpr float kMusicBreak = 3.0f;  // seconds

// Items the plunger acts on.
constexpr float kBlockKind = 1.0f;
constexpr float kHiddenBlock = 6.0f;
constexpr float kLetterKind = 2.0f;
constexpr int kLetterState = 3;
constexpr float kPuffScale = 1.2f;
constexpr int kZPuff = 10;
constexpr float kPuffStart = 0.02f;  // seconds

// Special tiles.
constexpr std::array<const char*, 4> kTileKeys = {"specialTileA", "specialTileB", "specialTileC",
                                                  "specialTileD"};
constexpr std::array<const char*, 4> kColourBlocks = {
    "Item_block_Color_A_01.png", "Item_block_Color_B_01.png", "Item_block_Color_C_01.png",
    "Item_block_Color_D_01.png"};
constexpr int kOutlineGids = 120;  // plus the colour
constexpr int kSolidBlockGid = 24;
constexpr int kTutorialColourA = 6;
constexpr int kCelebrationBlocks = 25;
constexpr int kZCelebration = 5;
constexpr float kCelebrationBelow = 40.0f;

// Letters.
constexpr float kLetterFadeIn = 0.1f;
constexpr float kJumpHeight = 50.0f;
constexpr float kFarLetter = 200.0f;  // design units; farther letters fly faster
constexpr float kLetterSpeed = 170.0f;
constexpr float kFarLetterSpeed = 250.0f;
constexpr engine::Color3B kPurple{150, 0, 150};

[[nodiscard]] engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The push direction by the plunger's rotation; none for an upright plunger that does not move.
[[nodiscard]] engine::Vec2 pushDirection(const engine::Sprite& plunger, bool ghoul, int colour) {
    // The rotations are compared exactly: -90 pushes to the right and 90 to the left. Any other
    // rotation moves only a coloured plunger in ghoul mode, and that one downwards.
    const float r = plunger.getRotation();
    if (r == -90.0f) return {1.0f, 0.0f};
    if (r == 90.0f) return {-1.0f, 0.0f};
    if (ghoul && colour != 0) return {0.0f, -1.0f};
    return {};
}

/// Seconds of a random delay from 0 to 1.98 in steps of 0.02.
[[nodiscard]] float randomDelay() { return static_cast<float>(engine::random() % 100) / 50.0f; }

}  // namespace

void gameEngine::plungerPush(engine::Sprite* plunger) {
    LevelObjectRecord& record = objectRecord(plunger);
    // At 0 the plunger rests until other code sets param above 0. Starting from 1 it makes ten
    // steps of 1/16 tile, 0.625 tile in all; the tenth raises param to 11, which fails this test,
    // so neither the push nor its two triggers repeat.
    if (!(record.param > 0.0f && record.param <= kPushed)) return;
    const engine::Vec2 way = pushDirection(*plunger, ghoulTownEnabled, record.group);
    plunger->setPosition(plunger->getPosition() + way * (kPushStep * tileUnit));
    record.param += 1.0f;
    // One start per push: the game, its blocks and a colour at the first frame, the letters
    // once the plunger is in.
    if (record.param == kStartFrame) startMiniGame(plunger);
    if (record.param == kLettersFrame) releaseLetters(plunger);
}

void gameEngine::startMiniGame(engine::Sprite* plunger) {
    gameSupport::playEffect("StartMiniGame");
    itemFadeFrames = ghoulTownEnabled ? kGhoulMiniGameFrames : kMiniGameFrames;
    if (!ghoulTownEnabled) {
        // The number is copied into the callback, so the same music that was paused resumes three
        // seconds later, even if the setting has changed by then.
        const int music = settings().getInt("BackgroundVariable");
        engine::AudioEngine::shared().pause(music);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kMusicBreak),
            engine::CallFunc::create([music] { engine::AudioEngine::shared().resume(music); })));
    }
    items.forEach([&](engine::Sprite* item) {
        LevelObjectRecord& r = objectRecord(item);
        if (r.kind == kBlockKind && r.param == kHiddenBlock) revealHiddenBlock(item);
    });
    const int colour = objectRecord(plunger).group;
    // The range check protects unlockSpecialTiles, which uses colour - 1 as an index into arrays
    // of four.
    if (ghoulTownEnabled && colour >= 1 && colour <= 4) unlockSpecialTiles(plunger, colour);
}

void gameEngine::revealHiddenBlock(engine::Sprite* block) {
    // The block is marked before the early returns, so it is revealed even when no puff can be
    // shown.
    objectRecord(block).variant = 1;
    if (tileMap == nullptr) return;
    engine::Sprite* puff = gameSupport::pictureSprite(edition == 1 ? "SmokePoof0001a.png" : "SmokePoof0001.png");
    if (puff == nullptr) return;
    LevelObjectRecord& record = objectRecord(puff);
    record.kind = static_cast<float>(enemyKinds::kEffect);
    record.param = 4.0f;
    puff->setPosition(block->getPosition());
    puff->setScale(kPuffScale);
    tileMap->addChild(puff, kZPuff);
    puff->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPuffStart),
        engine::CallFuncN::create([this](engine::Node* node) { AnimationCoinFunc(node); })));
}

void gameEngine::unlockSpecialTiles(engine::Sprite* plunger, int colour) {
    const auto index = static_cast<std::size_t>(colour - 1);
    // Written both to the settings store and to the level's own flag, so the running level knows
    // of the unlock at once.
    settings().setBool(kTileKeys[index], true);
    specialTiles[index] = true;
    if (colour == 1) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->startTutorial(kTutorialColourA);
        tutorialPause = 1;
        (void)stopMovement();
    }
    // Blocks of this colour that already exist as sprites are brought to full scale; the tile
    // layer is handled separately below.
    for (engine::Sprite* item : items) {
        if (item == nullptr) continue;
        const LevelObjectRecord& r = objectRecord(item);
        if (r.kind == kBlockKind && r.param == 0.0f && r.variant == colour) item->setScale(1.0f);
    }
    if (itemsLayer != nullptr) {
        // Every outline of the colour becomes a solid block, in view or not.
        const engine::Size size = itemsLayer->getLayerSize();
        // Colours 1 to 4 have the outline tiles 121 to 124; for colour 3, each tile 123 is
        // replaced by 24.
        const auto outline = static_cast<std::uint32_t>(kOutlineGids + colour);
        for (int x = 0; x < static_cast<int>(size.width); ++x) {
            for (int y = static_cast<int>(size.height) - 1; y >= 0; --y) {
                const engine::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
                if (itemsLayer->getTileGIDAt(cell) == outline) itemsLayer->setTileGID(kSolidBlockGid, cell);
            }
        }
    }
    if (tileMap == nullptr) return;
    // The blocks become children of the map, so its offset is taken off. With the plunger at x 500
    // and the map at x -300, they start at x 800.
    const engine::Vec2 at =
        plunger->getPosition() - tileMap->getPosition() - engine::Vec2{0.0f, kCelebrationBelow};
    for (int i = 0; i < kCelebrationBlocks; ++i) {
        engine::Sprite* block = gameSupport::pictureSprite(kColourBlocks[index]);
        if (block == nullptr) return;
        block->setPosition(at);
        block->setOpacity(0);
        tileMap->addChild(block, kZCelebration);
        // Both sequences share these two delays, which keeps fading and moving in step. With first
        // 0.4 and second 1.0, a block appears and sets off at 0.4 s, stops and is fully faded at
        // 2.15 s, and is removed at 2.4 s.
        const float first = randomDelay();
        const float second = randomDelay();
        const float dx = static_cast<float>(engine::random() % 1200 - 600);
        const float dy = static_cast<float>(engine::random() % 800 - 400);
        block->runAction(
            engine::Sequence::create(engine::DelayTime::create(first), engine::FadeIn::create(0.5f),
                                     engine::DelayTime::create(second), engine::FadeOut::create(0.25f)));
        block->runAction(engine::Sequence::create(
            engine::DelayTime::create(first), engine::MoveBy::create(second + 0.75f, {dx, dy}),
            engine::DelayTime::create(0.25f), engine::RemoveSelf::create()));
    }
}

void gameEngine::releaseLetters(engine::Sprite* plunger) {
    const LevelObjectRecord& record = objectRecord(plunger);
    // A coloured plunger of ghoul mode opens colours, not letters.
    if (ghoulTownEnabled && record.group != 0) return;
    const engine::Vec2 map = tileMap != nullptr ? tileMap->getPosition() : engine::Vec2{};
    const engine::Vec2 from = plunger->getPosition() - map;
    items.forEach([&](engine::Sprite* letter) {
        LevelObjectRecord& r = objectRecord(letter);
        if (r.kind != kLetterKind || r.state != kLetterState) return;
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->addMedalGUI();
        // Must be read before the letter is moved to the plunger, because the jump ends at this
        // place.
        const engine::Vec2 home = letter->getPosition();
        letter->setPosition(from);
        letter->runAction(engine::FadeIn::create(kLetterFadeIn));
        const float dx = home.x - from.x;
        // The jump height is added to the rise, which lengthens the flight time. A letter whose
        // home lies 120 to the right and 40 up gives dy 90 and distance 150, so it flies 150 /
        // 170, about 0.88 seconds; a speed level halves that.
        const float dy = home.y + kJumpHeight - from.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        float seconds = distance / (distance > kFarLetter ? kFarLetterSpeed : kLetterSpeed);
        if (speedLevel) seconds /= 2.0f;
        // Letters flying left are mirrored; the absolute value keeps an already mirrored one from
        // being turned back.
        if (from.x > home.x) letter->setScaleX(-std::fabs(letter->getScaleX()));
        if (record.switchB && ghoulTownEnabled) {
            letter->setColor(kPurple);
            r.switchB = true;
        }
        letter->runAction(engine::JumpTo::create(seconds, home, kJumpHeight, 1));
        // Runs beside the jump for the same time, so the rotation changes to 1 as the letter
        // lands.
        letter->runAction(engine::Sequence::create(
            engine::DelayTime::create(seconds),
            engine::CallFuncN::create([](engine::Node* node) { node->setRotation(1.0f); })));
    });
}
