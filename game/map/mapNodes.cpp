/*
 * Builds what stands on the world map out of tile numbers and stored progress. The gids of the
 * map's layers serve as plain numbers here: a level, a world or a marker. buildPotCounter and
 * buildLevelNode turn one cell into sprites, and buildLevelNode leads on to the head marks,
 * treasure bag, friend frames and finally the label with its icons. Sprites that answer to the tap
 * test go into levelNodes, and their object record tells the tap what they are. The path methods
 * add nothing; they change the opacity of tiles according to progress and tutorial state.
 */
#include "map/MapScene.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "app/GoldPotCode.h"
#include "app/LevelDigitString.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "level/LevelObjectRecord.h"
#include "map/PotCount.h"
#include "map/mapTiles.h"

namespace {

using mapTiles::gidAt;
using mapTiles::tileSprite;

constexpr int kPotsPerLevel = 3;
constexpr int kDimmed = 100;
constexpr int kPreviewPath = 45;

// The two alternative nodes at fixed cells of ghoulTown's map, and the slots that hold their codes.
struct FixedAlternative {
    int column;
    int row;
    int tag;
    int slot;
};
// Column 38, row 95, tag 3, slot 2. The tag replaces the level number read from the cell, so a tap
// on this node hands 3 to pushLevel.
constexpr FixedAlternative kAlternativeA{38, 95, 3, 2};
constexpr FixedAlternative kAlternativeB{25, 71, 33, 5};
// Other alternative nodes by level: the slot of their code.
constexpr struct {
    // These rows use slots 1, 3 and 4, and the two fixed cells use 2 and 5, so no two alternatives
    // share a code.
    int level;
    int slot;
} kAlternativeSlots[] = {{2, 1}, {14, 3}, {32, 4}};

// Pot counters.
constexpr engine::Vec2 kCounterOffset{33.5f, 28.0f};
constexpr engine::Vec2 kCounterOffsetGhoulTown{33.5f, -32.5f};
constexpr engine::Vec2 kCounterLabel{12.25f, 7.0f};
constexpr engine::Vec2 kCounterLabelGhoulTown{11.25f, 91.0f};
constexpr engine::Vec2 kCounterMaximumGhoulTown{45.25f, 91.0f};
constexpr float kCounterTextScale = 0.95f;
constexpr int kZCounter = 12;
constexpr int kZCounterLabel = 12;
constexpr float kLockScale = 0.69f;
constexpr int kEditionThree = 3;
// Worlds open by eight levels in edition 1 and ten otherwise, whatever a world holds.
constexpr int kOpeningLevelsEditionOne = 8;
constexpr int kOpeningLevelsOther = 10;

// Level nodes.
constexpr int kZNode = 10;
constexpr float kNodePulseWait = 2.0f;
constexpr float kNodePulseSeconds = 0.5f;
constexpr float kNodePulseBig = 1.15f;
constexpr float kNodePulseRest = 1.05f;
constexpr int kZNodeLabel = 12;
constexpr float kNodeTextScale = 0.95f;
constexpr float kTutorialTextScale = 1.15f;

// Pot and medal icons from the "GoldKiste.png" strip: cell 0 the pot, cell 1 the medal.
constexpr float kGhoulTownCellScale = 1.5f;
// With a medal the pots are smaller and sit further left, which leaves the right side free for
// kMedal.
constexpr std::array<engine::Vec2, 3> kPotsWithMedal = {{{-24.0f, -9.0f}, {-13.0f, -22.5f}, {5.0f, -25.0f}}};
constexpr std::array<engine::Vec2, 3> kPots = {{{-21.0f, -15.0f}, {0.0f, -22.0f}, {21.0f, -15.0f}}};
constexpr engine::Vec2 kMedal{26.5f, -6.0f};
constexpr float kPotScaleWithMedal = 0.51f;
constexpr float kPotScale = 0.65f;
constexpr float kMedalScale = 0.85f;

// The booster a tutorial node teaches.
constexpr int kZBooster = 13;
constexpr int kZBoosterRays = 12;
constexpr float kBoosterScaleEditionOne = 0.5f;
constexpr float kBoosterScale = 0.6f;
constexpr float kBoosterRayScale = 0.32f;
constexpr int kBoosterRayOpacity = 135;

// Rays behind a treasure bag or a booster: ray 1 turns back in 4 s, ray 2 forward in 3 s.
constexpr float kRayOneSeconds = 4.0f;
constexpr float kRayTwoSeconds = 3.0f;

// Treasure bags.
constexpr int kZTreasure = 16;
constexpr float kTreasureScale = 0.5f;
constexpr float kTreasureBreath = 0.55f;
constexpr float kTreasureBreathSeconds = 0.5f;
constexpr float kTreasureRayScale = 1.25f;
constexpr int kTreasureRayOpacity = 180;
constexpr float kTreasureTextSize = 19.5f;
constexpr int kTreasureFirstLevel = 2;
constexpr int kTreasureLastLevel = 800;

// Friend frames and their bubbles.
constexpr int kZFriendFrame = 14;
constexpr int kZBubble = 15;
constexpr int kBubbleTag = 2;
constexpr float kBubbleTextSize = 9.0f;
constexpr float kBubbleTextWidth = 115.0f;
constexpr int kBubbleShadowOpacity = 50;
constexpr float kBubbleFirstWait = 5.0f;
constexpr float kBubbleFade = 0.5f;
constexpr float kBubbleShown = 3.5f;
constexpr float kOffMap = -1000000000.0f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

bool atCell(int x, int y, const FixedAlternative& fixed) { return x == fixed.column && y == fixed.row; }

// The label hangs on the map and not on its node. It therefore does not pulse or hide with the
// node and needs its own position and opacity. Callers must expect null.
engine::Label* mapLabel(const std::string& text, float scale, engine::Node* map, int z) {
    engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", text);
    if (label == nullptr) return nullptr;
    label->setScale(scale);
    map->addChild(label, z);
    return label;
}

// The batch is optional; without it the sprite hangs directly on the fallback node.
void addTo(engine::Node* batch, engine::Node* fallback, engine::Node* child, int z) {
    (batch != nullptr ? batch : fallback)->addChild(child, z);
}

engine::Vec2 plus(const engine::Vec2& a, const engine::Vec2& b) { return engine::Vec2{a.x + b.x, a.y + b.y}; }

/// Two rays turning for ever behind something that shines.
void addRays(engine::Node* parent, const engine::Vec2& at, float scale, int opacity, int z) {
    for (int ray = 1; ray <= 2; ++ray) {
        engine::Sprite* sprite = gameSupport::pictureSprite(formatted("preview_effect%d.png", ray));
        if (sprite == nullptr) continue;
        sprite->setPosition(at);
        sprite->setScale(scale);
        sprite->setOpacity(static_cast<std::uint8_t>(opacity));
        const bool first = ray == 1;
        // A full turn ends at the angle it began with, so the repeat shows no jump.
        sprite->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(first ? kRayOneSeconds : kRayTwoSeconds, first ? -360.0f : 360.0f)));
        parent->addChild(sprite, z);
    }
}

// Writes both label pointers, null included, for the caller to keep. The shadow is added first so
// that the text, one unit up and to the left, is drawn over it. 754 seconds read as 12:34, and an
// hour as 60:00 because minutes do not roll over.
void addCountdown(engine::Node* bag, int seconds, float shadowDrop, engine::Label*& shadow, engine::Label*& text) {
    const std::string time = formatted("%02d:%02d", seconds / 60, seconds % 60);
    const engine::Size size = bag->getContentSize();
    shadow = engine::Label::createWithTTF(time, "baker book.ttf", kTreasureTextSize);
    if (shadow != nullptr) {
        shadow->setColor(engine::Color3B{0, 0, 0});
        shadow->setPosition(size.width / 2.0f + 1.0f, size.height / 2.0f - shadowDrop - 1.0f);
        bag->addChild(shadow);
    }
    text = engine::Label::createWithTTF(time, "baker book.ttf", kTreasureTextSize);
    if (text != nullptr) {
        text->setPosition(size.width / 2.0f, size.height / 2.0f - shadowDrop);
        bag->addChild(text);
    }
}

}  // namespace

// --- what a tap reads of a map sprite ----------------------------------------------------------

float MapScene::tapKindOf(const engine::Node* sprite) {
    // A sprite without a record reads as kind 0, so the lookup needs no check at the caller.
    const LevelObjectRecord* record = findObjectRecord(sprite);
    return record != nullptr ? record->kind : 0.0f;
}

float MapScene::popupVariantOf(const engine::Node* sprite) {
    const LevelObjectRecord* record = findObjectRecord(sprite);
    return record != nullptr ? record->param : 0.0f;
}

bool MapScene::isAlternativeNode(const engine::Node* sprite) {
    // switchA is set in labelNode, for the two fixed cells once their node is open; the "-A" nodes
    // do not carry it.
    const LevelObjectRecord* record = findObjectRecord(sprite);
    return record != nullptr && record->switchA;
}

// --- level arithmetic ---------------------------------------------------------------------------

int MapScene::spacing() const { return std::max(bonusSpacing, 1); }

// Division rounded up, with levels counted from 1: at a spacing of 15, level 15 gives 29 / 15 = 1
// and level 16 gives 30 / 15 = 2. spacing() is at least 1, which keeps this and the remainder
// below from dividing by zero.
int MapScene::worldOf(int level) const { return (level + spacing() - 1) / spacing(); }

// Runs from 1 to spacing(), not from 0: at a spacing of 15, level 15 is place 15 and level 16 is
// place 1.
int MapScene::placeInWorld(int level) const { return (level - 1) % spacing() + 1; }

engine::Vec2 MapScene::tileCentre(engine::Sprite* tile) const {
    const engine::Size size = tileMap != nullptr ? tileMap->getTileSize() : engine::Size{};
    // A missing divisor counts as 2, which cancels the factor 2 below and leaves a quarter of the
    // tile size.
    const float divisor = scaleDivisor > 0.0f ? scaleDivisor : 2.0f;
    return mapTiles::positionOr(tile, engine::Vec2{2.0f * size.height / divisor * 0.25f,
                                                   2.0f * size.width / divisor * 0.25f});
}

// Tutorial nodes are numbered from kTutorialLevels upwards, so the step is added to that base.
// Outside the tutorial (tutorialLevel 0) the answer is true for any level.
bool MapScene::tutorialNodeOpen(int level) const {
    return tutorialLevel == 0 || level <= tutorialLevel + mapTiles::kTutorialLevels;
}

// --- pot counters -------------------------------------------------------------------------------

void MapScene::buildPotCounter(int x, int y) {
    // On a counter's cell the information layer holds the world's number, not a level.
    const int world = static_cast<int>(gidAt(informationLayer, x, y));
    const int full = fullPotsOfWorld(world);
    const int pots = storedPotsOfWorld(world);
    // The stored count can exceed the full one; the text stops at full, and the excess is what
    // brings the lock further down.
    const int shown = std::min(pots, full);

    engine::Label* label = mapLabel(formatted("%02d", shown), kCounterTextScale, tileMap, kZCounterLabel);
    engine::Label* maximum = nullptr;
    engine::Sprite* tile = tileSprite(goldPotLayer, x, y);
    engine::Sprite* counter = gameSupport::pictureSprite("goldButton.png");
    if (counter != nullptr) {
        levelNodes.emplace_back(counter);
        // The tag is what a tap hands to pushBonusLevel: the world once its pots are complete,
        // otherwise 0.
        counter->setTag(shown == full ? world : 0);
        objectRecord(counter).kind = kTapPotCounter;
        counter->setPosition(mapTiles::positionOr(tile, ghoulTown ? kCounterOffsetGhoulTown : kCounterOffset));
        const engine::Size size = counter->getContentSize();
        // Bottom left corner of the counter; the text offsets are measured from here because the
        // labels are children of the map and not of the counter.
        const engine::Vec2 corner{counter->getPositionX() - size.width / 2.0f,
                                  counter->getPositionY() - size.height / 2.0f};
        if (label != nullptr) label->setPosition(plus(corner, ghoulTown ? kCounterLabelGhoulTown : kCounterLabel));
        if (ghoulTown) {
            maximum = mapLabel(formatted("%02d", full), kCounterTextScale, tileMap, kZCounterLabel);
            if (maximum != nullptr) maximum->setPosition(plus(corner, kCounterMaximumGhoulTown));
        }
        if (pots > full) {
            if (engine::Sprite* lock = gameSupport::pictureSprite("Lock.png")) {
                lock->setScale(kLockScale);
                lock->setPosition(edition == kEditionThree
                                      ? engine::Vec2{size.width / 2.0f, size.height / 2.0f - 7.0f}
                                      : engine::Vec2{size.width / 2.0f - 3.0f, size.height / 2.0f - 9.0f});
                counter->addChild(lock);
            }
        }
        addTo(levelButtons, tileMap, counter, kZCounter);
    }
    // placeHeadMarks writes the same field, so where both apply the cell built later decides.
    if (completedWorld == world && replayedLevel != 0)
        currentLevelPosition = mapTiles::positionOr(tile, kCounterOffset);

    const int opening = edition == 1 ? kOpeningLevelsEditionOne : kOpeningLevelsOther;
    // Worlds that are open keep their counter. With ten levels to a world, highestLevel 20 opens
    // 19 / 10 + 1 = 2 worlds and 21 opens 3; with eight, 17 already opens 3.
    if (world <= (std::max(highestLevel, 2) - 1) / opening + 1) return;
    // The labels must be faded one by one, as they do not belong to the counter. The hidden
    // counter stays in levelNodes, where tapNodeAt still takes a touch on it but opens nothing.
    gameSupport::setOpacity(label, 0);
    gameSupport::setOpacity(maximum, 0);
    gameSupport::setOpacity(counter, 0);
    gameSupport::setVisible(counter, false);
    // The counter's artwork in the tile layer covers two columns and three rows around the cell,
    // and it has to vanish together with the sprite.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) mapTiles::setTileOpacity(goldPotLayer, x + dx, y + dy, 0);
    if (ghoulTown) {
        for (int dx = 0; dx <= 1; ++dx) {
            // During the tutorial the path tiles keep their opacity here; the bridge tiles are
            // cleared either way.
            if (tutorialLevel == 0) mapTiles::setTileOpacity(pathLayer, x + dx, y + 1, 0);
            mapTiles::setTileOpacity(bridgeLayer, x + dx, y + 1, 0);
        }
    }
}

// --- level nodes --------------------------------------------------------------------------------

void MapScene::buildLevelNode(int x, int y) {
    const int level = static_cast<int>(gidAt(informationLayer, x, y));
    const std::uint32_t decoration = gidAt(decorationLayer, x, y);
    // The mark of an alternative node: city is true in ghoulTown mode alone, and it steers the
    // head, the friends, the label and the icons below.
    const bool city = ghoulTown && gidAt(cityLayer, x, y) == mapTiles::kAlternativeGid;

    const char* picture = decoration == mapTiles::kCaveGid     ? "LevelMapCave.png"
                          : decoration == mapTiles::kCastleGid ? "LevelMapCastle.png"
                                                               : "LevelMap.png";
    engine::Sprite* node = gameSupport::pictureSprite(picture);
    // Without a picture the cell gets nothing at all: no head mark, bag, friends or label.
    if (node == nullptr) return;
    levelNodes.emplace_back(node);
    const engine::Vec2 centre = tileCentre(tileSprite(pathLayer, x, y));
    node->setPosition(centre);
    node->setScale(1.0f);
    node->setOpacity(255);

    int tag = level;
    if (ghoulTown && atCell(x, y, kAlternativeA)) tag = kAlternativeA.tag;
    if (ghoulTown && atCell(x, y, kAlternativeB)) tag = kAlternativeB.tag;
    node->setTag(tag);

    // Between 2 and 3.98 seconds, drawn for this node, so that neighbours do not pulse in step.
    // After the first pulse the node rests at 1.05 and not at the 1.0 set above.
    const float wait = kNodePulseWait + static_cast<float>(engine::random() % 100) / 50.0f;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::ScaleTo::create(kNodePulseSeconds, kNodePulseBig),
        engine::ScaleTo::create(kNodePulseSeconds, kNodePulseRest))));

    LevelObjectRecord& record = objectRecord(node);
    record.param = 0.0f;
    const std::uint32_t variant = gidAt(goldPotLayer, x, y);
    if (ghoulTown && variant >= mapTiles::kFirstPopupVariantGid && variant <= mapTiles::kLastPopupVariantGid) {
        // Variants count from 1, since 0 means that the cell names none: the first variant gid
        // gives 1, the next one 2. tapNodeAt passes the number on to pushLevel.
        record.param = static_cast<float>(variant - mapTiles::kFirstPopupVariantGid + 1);
        // The gid was just a marker for the popup; cleared, it no longer shows up as a pot tile.
        mapTiles::setGid(goldPotLayer, x, y, 0);
    }
    addTo(levelButtons, tileMap, node, kZNode);

    placeHeadMarks(x, y, level, city, centre);
    if (level == mapTiles::kTreasureLevelA || level == mapTiles::kTreasureLevelB) {
        // An alternative node repeats the level number of a normal one, so without this test level
        // A could get a second bag that takes over treasureBagA and its labels.
        if (!(level == mapTiles::kTreasureLevelA && city)) buildTreasureBag(x, y, level);
    }
    if (!city) buildFriendFrames(x, y, level);
    // Last, because it may hide the node, and because the friend frames belong on the map even
    // where the level is still closed.
    labelNode(x, y, level, city, node);
}

// Decides whether this node is where the head stands (putHeadAt) and whether it is the current
// level's place (currentLevelPosition). The two differ while a newly reached level has not been
// animated yet. Both are simply overwritten, so with several matching nodes the last one built
// counts.
void MapScene::placeHeadMarks(int x, int y, int level, bool city, const engine::Vec2& centre) {
    if (tutorialLevel != 0) {
        // In the tutorial the stored steps are small numbers, while the nodes carry them on top of
        // kTutorialLevels.
        if (level == lastAnimatedLevel + mapTiles::kTutorialLevels) putHeadAt(centre);
        if (level == tutorialLevel + mapTiles::kTutorialLevels) currentLevelPosition = centre;
        return;
    }
    const bool fixedA = ghoulTown && atCell(x, y, kAlternativeA);
    const bool fixedB = ghoulTown && atCell(x, y, kAlternativeB);
    if (city && alternativeWon && (fixedA || fixedB)) {
        // A value of 2 brings the head here, while any value but 0 makes this the current place:
        // with 1 the head stays elsewhere and currentLevelPosition still moves to this node.
        const bool takesHead = fixedA ? alternative1B == 2 : alternative4B == 2;
        if (takesHead) putHeadAt(centre);
        // Keeps alternative nodes built after this one from pulling the head away through their
        // plain level number.
        fixedAlternativeDone = true;
        if (fixedA ? alternative1B != 0 : alternative4B != 0) currentLevelPosition = centre;
        return;
    }
    // In ghoulTown mode an alternative node stands for the level only right after its alternative was won.
    const bool qualifies = !ghoulTown || (city ? alternativeWon : !alternativeWon);
    if (!qualifies) return;
    // A replayed level takes precedence, so the head returns to where the player was and not to
    // the furthest level.
    const int headLevel = replayedLevel != 0 ? replayedLevel : lastAnimatedLevel;
    if (level == headLevel && !(city && fixedAlternativeDone)) putHeadAt(centre);
    if (level == highestLevel) currentLevelPosition = centre;
}

// The position is kept even without a hero sprite; pushLocate falls back on headPosition in that
// case.
void MapScene::putHeadAt(const engine::Vec2& at) {
    headPosition = at;
    headPlaced = true;
    if (heroHead != nullptr) heroHead->setPosition(at);
}

void MapScene::buildTreasureBag(int x, int y, int level) {
    engine::Sprite* bag = gameSupport::pictureSprite("treasureBag.png");
    if (bag == nullptr) return;
    const engine::Size tile = tileMap->getTileSize();
    const float divisor = scaleDivisor > 0.0f ? scaleDivisor : 2.0f;
    // Tile rows count from the top and map positions from the bottom, hence height minus y. With
    // tile size 64, divisor 2 and 100 rows, cell (10, 95) lands at 16 + 320 = 336 and 12 + 160 =
    // 172.
    bag->setPosition(16.0f + static_cast<float>(x) * (tile.width / divisor),
                     12.0f + (tileMap->getMapSize().height - static_cast<float>(y)) * (tile.height / divisor));
    bag->setScale(kTreasureScale);
    bag->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kTreasureBreathSeconds, kTreasureScale),
                                 engine::ScaleTo::create(kTreasureBreathSeconds, kTreasureBreath))));
    // The wide range for showing a bag; the checks after the countdown can hide it but do not show
    // it again.
    bag->setVisible(highestLevel >= kTreasureFirstLevel && highestLevel <= kTreasureLastLevel);
    const engine::Size size = bag->getContentSize();
    // Children of the bag at z -1: they lie behind it, breathe with it and vanish with it.
    addRays(bag, engine::Vec2{size.width / 2.0f, size.height / 2.0f}, kTreasureRayScale, kTreasureRayOpacity, -1);
    tileMap->addChild(bag, kZTreasure);

    const float drop = ghoulTown ? 21.0f : 11.0f;
    if (level == mapTiles::kTreasureLevelA) {
        treasureBagA = bag;
        // The seconds must be known before addCountdown, which writes them into the labels. Shadow
        // and text go to slots 0 and 1 here, and to 2 and 3 for the other bag.
        treasureSecondsA = treasureSecondsLeft("schatzDateA", mapTiles::kTreasureSecondsA);
        addCountdown(bag, treasureSecondsA, drop, treasureLabels[0], treasureLabels[1]);
        // A countdown that has run out shows no bag.
        if (highestLevel >= mapTiles::kTreasureLevelA || treasureSecondsA == 0) bag->setVisible(false);
    } else {
        treasureBagB = bag;
        treasureSecondsB = treasureSecondsLeft("schatzDateB", mapTiles::kTreasureSecondsB);
        addCountdown(bag, treasureSecondsB, drop, treasureLabels[2], treasureLabels[3]);
        if (highestLevel >= mapTiles::kTreasureLevelB || treasureSecondsB == 0) bag->setVisible(false);
    }
    // The tick looks after whichever bags the map has.
    if (!isScheduled("sekundenTickSchatz"))
        schedule([this](float dt) { sekundenTickSchatz(dt); }, "sekundenTickSchatz", 1.0f);
}

void MapScene::buildFriendFrames(int x, int y, int level) {
    const std::string friends = settings().getString("ultFriendsArray");
    engine::Sprite* information = tileSprite(informationLayer, x, y);
    for (int k = 1; k <= kFriends; ++k) {
        // Three digits for a friend, hundreds first: digits 1 to 3 belong to friend 1 and 4 to 6
        // to friend 2. With "012105" friend 1 is on level 12 and friend 2 on level 105.
        const int friendLevel = 100 * LevelDigitString::digitOf(friends, 3 * k - 2) +
                                10 * LevelDigitString::digitOf(friends, 3 * k - 1) +
                                LevelDigitString::digitOf(friends, 3 * k);
        if (friendLevel == 0 || friendLevel != level) continue;
        friendCounters[static_cast<std::size_t>(k - 1)] = 0;
        // Counts the friends met on this level so far, across calls. It drives both the order of
        // depth and the offset, and goes up even if the picture below is missing.
        const int n = ++friendsOnLevel[level];
        engine::Sprite* frame = gameSupport::pictureSprite(formatted("friendsFrame%d.png", k));
        if (frame == nullptr) continue;
        levelNodes.emplace_back(frame);
        zoomCompensated.emplace_back(frame);
        objectRecord(frame).kind = kTapFriendFrame;
        // The second friend on a level lies one step behind the first, and its offset of 3 units
        // per friend lets its edge show.
        addTo(levelButtons, tileMap, frame, kZFriendFrame - (n - 1));
        const float step = 3.0f * static_cast<float>(n);
        const engine::Vec2 offset = level > highestLevel ? engine::Vec2{35.0f + step, 35.0f + step}
                                                         : engine::Vec2{47.0f + step, 52.0f + step};
        // An information tile at x 0 is treated like a missing one. The frame is hidden and also
        // parked far away, because tapNodeAt would otherwise still take touches at its place.
        if (information == nullptr || information->getPositionX() == 0.0f) {
            frame->setVisible(false);
            frame->setPosition(kOffMap, kOffMap);
        } else {
            frame->setPosition(plus(information->getPosition(), offset));
        }
        // After the frame has its final position, since the bubble is placed relative to it.
        buildFriendBubble(frame, x, level, n == 1);
    }
}

// The bubble is a child of the map, so its place is computed from the frame's bottom left corner.
// It starts hidden and transparent, and the first friend's bubble alone gets the action that shows
// it.
void MapScene::buildFriendBubble(engine::Sprite* frame, int x, int level, bool first) {
    engine::Sprite* bubble = gameSupport::pictureSprite("NPCBubble.png");
    if (bubble == nullptr) return;
    const engine::Size frameSize = frame->getContentSize();
    bubble->setPosition(frame->getPositionX() + 88.0f - frameSize.width / 2.0f,
                        frame->getPositionY() + 24.0f - frameSize.height / 2.0f);
    // Without this the fades below would act on the bubble's picture but leave its text as it is.
    bubble->setCascadeOpacityEnabled(true);
    bubble->setOpacity(0);
    bubble->setVisible(false);
    const bool ahead = level >= highestLevel;
    LevelObjectRecord& record = objectRecord(bubble);
    // Keeps the three values that getNPCText is called with further down: column less one, level,
    // and whether the level lies at or beyond the player's progress.
    record.startX = static_cast<float>(x - 1);
    record.startY = static_cast<float>(level);
    record.state = ahead ? 1 : 0;
    tileMap->addChild(bubble, kZBubble, kBubbleTag);

    const std::string text = getNPCText(x - 1, level, ahead);
    const engine::Size size = bubble->getContentSize();
    const engine::Size box{kBubbleTextWidth, 0.0f};
    if (engine::Label* label = engine::Label::createWithTTF(text, "baker book.ttf", kBubbleTextSize, box)) {
        label->setColor(engine::Color3B{0, 0, 0});
        label->setPosition(size.width / 2.0f + 9.0f, size.height / 2.0f);
        bubble->addChild(label, 1, 1);
    }
    // The same text once more, a quarter unit off and faint, under the main label at z 0.
    if (engine::Label* copy = engine::Label::createWithTTF(text, "baker book.ttf", kBubbleTextSize, box)) {
        copy->setColor(engine::Color3B{0, 0, 0});
        copy->setOpacity(kBubbleShadowOpacity);
        copy->setPosition(size.width / 2.0f + 9.25f, size.height / 2.0f - 0.25f);
        bubble->addChild(copy, 0, 2);
    }
    if (!first) return;
    // Between 5 and 24.9 seconds, so bubbles on different levels do not open together. The wait is
    // drawn once and then repeats unchanged with the sequence.
    const float wait = kBubbleFirstWait + static_cast<float>(engine::random() % 200) / 10.0f;
    bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::Show::create(), engine::FadeIn::create(kBubbleFade),
        engine::DelayTime::create(kBubbleShown), engine::FadeOut::create(kBubbleFade), engine::Hide::create())));
}

void MapScene::labelNode(int x, int y, int level, bool city, engine::Sprite* node) {
    const bool tutorial = level >= mapTiles::kTutorialLevels;
    // Three ways to be open: reached by progress, the one alternative level whose stored value is
    // not 0, or a tutorial node up to the current step.
    const bool opened = level <= highestLevel || (level == mapTiles::kAlternativeInfoA && alternative1B != 0) ||
                        (tutorial && tutorialNodeOpen(level));
    if (!opened) {
        // A closed node stays in levelNodes, so it still takes a touch at its place, but it gets
        // no label or icons.
        node->setVisible(false);
        node->setOpacity(0);
        return;
    }
    const int place = placeInWorld(level);
    const bool fixed = ghoulTown && (atCell(x, y, kAlternativeA) || atCell(x, y, kAlternativeB));
    std::string text;
    engine::Vec2 offset;
    if (tutorial) {
        text = formatted("%d", place);
        offset = engine::Vec2{-3.0f, 28.0f};
        showTutorialBooster(level, node);
    } else {
        if (city) {
            // World 3 of a map with 15 levels to a world: level 32 reads "3-2" on the normal node,
            // and "3-A" or "3-B" on an alternative one.
            text = formatted(fixed ? "%d-B" : "%d-A", worldOf(level));
            if (fixed) objectRecord(node).switchA = true;
        } else {
            text = formatted("%d-%d", worldOf(level), place);
        }
        // Text with a two-digit place is wider and is moved further right, by 3 units, or by 7 in
        // ghoulTown mode.
        if (place >= 10) offset = engine::Vec2{ghoulTown ? 8.5f : 1.5f, 23.0f};
        else offset = engine::Vec2{ghoulTown ? 1.5f : -1.5f, 23.0f};
    }
    engine::Label* label = mapLabel(text, tutorial ? kTutorialTextScale : kNodeTextScale, tileMap, kZNodeLabel);
    if (label != nullptr) label->setPosition(plus(node->getPosition(), offset));

    const std::array<engine::Sprite*, 4> icons = createNodeIcons(level, node->getPosition());
    dimNodeIcons(x, y, level, city, icons);

    const bool fresh = tutorialLevel == 0 ? level == highestLevel
                                          : level == tutorialLevel + mapTiles::kTutorialLevels;
    // A level that is reached but not yet animated starts with label and icons invisible, held in
    // newNodeParts. This must follow dimNodeIcons, which would otherwise lift icons back to
    // kDimmed.
    if (fresh && highestLevel != lastAnimatedLevel && !city) {
        newNodeParts = {label, icons[0], icons[1], icons[2], icons[3]};
        for (engine::Node* part : newNodeParts) gameSupport::setOpacity(part, 0);
    }
}

void MapScene::showTutorialBooster(int level, engine::Sprite* node) {
    const int step = level - mapTiles::kTutorialLevels;
    // One node at most shows a booster: the one whose step equals the stored tutorialVar. Step 1
    // has none, and steps from 5 up share the last picture with other values outside 2 to 4.
    if (step != settings().getInt("tutorialVar") || level == mapTiles::kTutorialLevels + 1) return;
    const char* picture = step == 2 ? "Boost1.png" : step == 3 ? "Boost2.png" : step == 4 ? "Boost3.png" : "Boost4.png";
    engine::Sprite* booster = engine::Sprite::create(picture);
    if (booster == nullptr) return;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at{node->getPositionX() + size.width / 2.0f - 15.0f,
                          node->getPositionY() + size.height / 2.0f - 15.0f};
    booster->setPosition(at);
    booster->setScale(edition == 1 ? kBoosterScaleEditionOne : kBoosterScale);
    // Added to the map instead of the node, so the booster does not pulse with it; the rays lie
    // one z step below.
    tileMap->addChild(booster, kZBooster);
    addRays(tileMap, at, kBoosterRayScale, kBoosterRayOpacity, kZBoosterRays);
}

// Returns pots in slots 0 to 2 and the medal in slot 3. Slots stay null without the strip's
// texture, and slot 3 also stays null outside ghoulTown mode and on tutorial nodes.
std::array<engine::Sprite*, 4> MapScene::createNodeIcons(int level, const engine::Vec2& at) {
    std::array<engine::Sprite*, 4> icons{};
    if (goldChest == nullptr || goldChest->getTexture() == nullptr) return icons;
    const bool withMedal = ghoulTown && level < mapTiles::kTutorialLevels;
    // Cells are square and lie side by side: with a tileUnit of 32 in ghoulTown mode a cell
    // measures 48, and the medal is cut from x 48 on.
    const float side = tileUnit * (ghoulTown ? kGhoulTownCellScale : 1.0f);
    auto cell = [&](int index, const engine::Vec2& offset, float scale) -> engine::Sprite* {
        engine::Sprite* icon = engine::Sprite::createWithTexture(
            goldChest->getTexture(), engine::Rect{{side * static_cast<float>(index), 0.0f}, {side, side}});
        if (icon == nullptr) return nullptr;
        icon->setScale(scale);
        icon->setPosition(plus(at, offset));
        goldChest->addChild(icon, 0);
        return icon;
    };
    const auto& pots = withMedal ? kPotsWithMedal : kPots;
    for (std::size_t i = 0; i < pots.size(); ++i) icons[i] = cell(0, pots[i], withMedal ? kPotScaleWithMedal : kPotScale);
    if (withMedal) icons[3] = cell(1, kMedal, kMedalScale);
    return icons;
}

int MapScene::alternativeCode(int x, int y, int level) const {
    int slot = 0;
    // The fixed cells are tested by position first, because they have slots of their own whatever
    // their level number says. Slot 0 means no entry and yields code 0.
    if (atCell(x, y, kAlternativeA)) slot = kAlternativeA.slot;
    else if (atCell(x, y, kAlternativeB)) slot = kAlternativeB.slot;
    else
        for (const auto& row : kAlternativeSlots)
            if (row.level == level) slot = row.slot;
    return slot != 0 ? PotCount::slotValue(settings().getString("ultAltLevelArray"), slot) : 0;
}

// Dims the pots not yet taken and a medal not yet won. The stored code comes from one of three
// places: a setting per tutorial step, a slot for alternative nodes, or one digit per level.
void MapScene::dimNodeIcons(int x, int y, int level, bool city, const std::array<engine::Sprite*, 4>& icons) {
    engine::SettingsStore& store = settings();
    int code = 0;
    int alternative = city ? alternativeCode(x, y, level) : 0;
    if (level >= mapTiles::kTutorialLevels) {
        constexpr std::string_view kKeys[] = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD", "tutLevelE"};
        // Step 1 maps to index 0; the clamp keeps steps outside 1 to 5 within the five keys.
        const int index = std::clamp(level - mapTiles::kTutorialLevels - 1, 0, 4);
        code = store.getInt(std::string(kKeys[index]));
    } else if (city) {
        code = PotCount::slotCode(alternative);
    } else {
        code = LevelDigitString::digitOf(store.getString("ultGoldtoepfe"), level);
    }
    // A code that yields no pot set leaves the pots at full opacity. Otherwise the set is a bit
    // mask: with the first and third bit present, just the second pot is dimmed.
    if (const std::optional<int> taken = GoldPotCode::potsOf(code)) {
        constexpr std::array<int, 3> kBits = {GoldPotCode::kFirstPot, GoldPotCode::kSecondPot, GoldPotCode::kThirdPot};
        for (std::size_t i = 0; i < kBits.size(); ++i)
            if ((*taken & kBits[i]) == 0) gameSupport::setOpacity(icons[i], kDimmed);
    }
    if (icons[3] == nullptr) return;
    // For an alternative node pots and medal share one stored value, where 10 or more stands for
    // the medal.
    const bool medal = city ? alternative >= 10 : LevelDigitString::digitOf(store.getString("ultMedalArray"), level) == 1;
    if (!medal) icons[3]->setOpacity(kDimmed);
}

// --- paths --------------------------------------------------------------------------------------

void MapScene::hidePathTile(int x, int y, std::uint32_t decoration, bool withDecoration) {
    mapTiles::setTileOpacity(pathLayer, x, y, 0);
    mapTiles::setTileOpacity(bridgeLayer, x, y, 0);
    // The bridge reaches into the row below the path, so both of its tiles have to go.
    mapTiles::setTileOpacity(bridgeLayer, x, y + 1, 0);
    if (mapTiles::isPathBackground(gidAt(backgroundLayer, x, y))) mapTiles::setTileOpacity(backgroundLayer, x, y, 0);
    if (!withDecoration) return;
    if (decoration == mapTiles::kCastleGid || decoration == mapTiles::kCaveGid) {
        mapTiles::setTileOpacity(decorationLayer, x, y, 0);
        // Castle and cave are two tiles high, with the upper half in the row above.
        mapTiles::setTileOpacity(decorationLayer, x, y - 1, 0);
    }
    if (decoration == mapTiles::kPathDecorationGid) mapTiles::setTileOpacity(decorationLayer, x, y, 0);
}

void MapScene::showPathByProgress(int x, int y) {
    const int level = static_cast<int>(gidAt(informationLayer, x, y));
    const std::uint32_t decoration = gidAt(decorationLayer, x, y);
    const int b = spacing();
    // Levels ahead but in the same world as the player are previewed, not hidden. At a spacing of
    // 15 and highestLevel 20, level 25 has 24 / 15 = 1 = 19 / 15 and is previewed, while level 31
    // has 30 / 15 = 2 and is hidden.
    if (level > highestLevel && level != 1 && (level - 1) / b == (highestLevel - 1) / b) {
        if (!ghoulTown) {
            mapTiles::setTileOpacity(pathLayer, x, y, kPreviewPath);
            return;
        }
        mapTiles::setTileOpacity(pathLayer, x, y, 0);
        if (decoration == mapTiles::kPathDecorationGid) mapTiles::setTileOpacity(decorationLayer, x, y, 0);
        return;
    }
    const bool locked = level > highestLevel && tutorialLevel == 0;
    const bool tutorial = level >= mapTiles::kTutorialLevels && tutorialNodeOpen(level);
    if (locked || tutorial) hidePathTile(x, y, decoration, true);
}

void MapScene::showBonusPath(int x, int y) {
    const int world = static_cast<int>(gidAt(informationLayer, x, y));
    const int b = spacing();
    const int reached = std::max(highestLevel, 2) - 1;
    // Counts in half worlds, so edition three opens bonus paths sooner: at a spacing of 15 and
    // highestLevel 20 this is 19 / 7 + 1 = 3, against 19 / 15 + 1 = 2 below. The inner maximum
    // avoids a division by zero at a spacing of 1.
    const int halfWorlds = reached / std::max(b / 2, 1) + 1;
    const int worlds = reached / b + 1;
    // A complete world keeps its path tile as it is; with 15 levels that takes 45 pots.
    const bool complete =
        storedPotsOfWorld(world) >= kPotsPerLevel * levelsPerWorld;
    if (edition == kEditionThree && world <= halfWorlds) {
        if (!complete) mapTiles::setTileOpacity(pathLayer, x, y, kPreviewPath);
    } else if (world > worlds) {
        hidePathTile(x, y, 0, false);
    } else if (!complete) {
        mapTiles::setTileOpacity(pathLayer, x, y, kPreviewPath);
    }
}

void MapScene::showTutorialPath(int x, int y) {
    const int level = static_cast<int>(gidAt(informationLayer, x, y));
    // Sets full opacity outright, so it also brings back a tile that an earlier step faded.
    if (tutorialNodeOpen(level)) mapTiles::setTileOpacity(pathLayer, x, y, 255);
    else mapTiles::setTileOpacity(pathLayer, x, y, ghoulTown ? 0 : kPreviewPath);
}
