/*
 * Breaks a block: scores it, knocks out enemies touching it, sets off pickups at it, clears its
 * tile and throws four pieces from its place. breakBlock leads and destroyEnemiethroughWall does
 * the collision work, handing each enemy it meets to knockOutByWall and the pickups to
 * popHiddenPickups. All of this reads the block's position or box, so it has to run before
 * breakBlock moves the sprite out of play. Enemies are compared in scene coordinates, pickups in
 * map coordinates. Pieces and popped pickups get their starting speeds through their object
 * records and are appended to effects.
 */
#include "level/gameEngine.h"

#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"
#include "objects/effectSprites.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionInterval.h>
#include <engine/OrbitCamera.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kItemBlockStyle = 0;
constexpr int kRandomBlockStyle = 4;
constexpr float kPieceScale = 1.1f;
constexpr float kPieceKind = 1.0f;
constexpr int kPieceTag = 100;
constexpr float kPieceSeconds = 5.0f;  // before a piece fades
constexpr float kPieceFade = 0.4f;
constexpr int kPieceSpeedDraws = 5;
constexpr float kPieceSpeedStep = 10.0f;  // a draw of r adds r over this to the upward speed
constexpr float kUnderWaterSideways = 0.5f;
constexpr float kUnderWaterUpwards = 0.75f;

/// Where each of the four pieces starts from the block's position and how it is thrown.
struct PieceRow {
    // Added to the block's position on the map, since the pieces become children of tileMap.
    engine::Vec2 offset;
    float speedX;
    float speedY;  // before the random part
};
constexpr std::array<PieceRow, 4> kPieces = {{
    {{-6.0f, 6.5f}, -0.7f, 4.4f},
    {{6.0f, 6.5f}, 0.8f, 4.3f},
    {{-5.0f, -2.5f}, -1.5f, 3.8f},
    {{5.0f, -2.5f}, 1.4f, 3.7f},
}};

// Kinds that a block broken under them knocks out; shells (1000 and above) too.
constexpr float kKnockedOutKinds[] = {2, 3, 4, 7, 8, 11, 12, 20, 21};
constexpr float kKnockedOut = 215.0f;
constexpr float kKnockOutHalfWidth = 0.75f;  // tiles: an enemy's knock-out box about its position
constexpr int kWallDeath = 4;
constexpr int kKnockOutPoints = 100;
constexpr int kZRaised = 2;
constexpr float kItemBlockKind = 1.0f;
constexpr float kPickupKind = 7.0f;
constexpr float kPopSeconds = 0.5f;
constexpr float kPopRise = 0.25f;  // tiles
constexpr float kPopSpeed = 1.5f;
constexpr float kPopUpwards = 5.5f;
constexpr int kPopSidewaysDraws = 50;
constexpr float kPopSidewaysStep = 20.0f;
constexpr float kPopSidewaysShift = 1.25f;
constexpr std::int32_t kPopped = 2;
constexpr float kOutOfPlay = 90000.0f;  // points to the right

/// The frame pattern of a block's pieces, "%02d" the piece number.
std::string pieceFrame(int pieceStyle, int colour, bool ghoul) {
    // Style 4 comes first and ignores the colour; style 0 uses the colour in ghoul mode only;
    // other styles share the stone pieces.
    if (pieceStyle == kRandomBlockStyle) {
        return ghoul ? "Item_block_random_pieces_%02da.png" : "Item_block_random_pieces_%02d.png";
    }
    if (pieceStyle == kItemBlockStyle) {
        if (ghoul && colour >= 1 && colour <= 4) {
            // The doubled percent sign survives this first formatting, so the result is itself a
            // pattern. Colour 2 gives "Item_block_Color_B_pieces_%02d.png", which startStoneeffekt
            // then fills with the piece number.
            return formatted("Item_block_Color_%c_pieces_%%02d.png", static_cast<char>('A' + colour - 1));
        }
        return "Item_block_normal_pieces_%02d.png";
    }
    return "stone_normal_damaged_pieces_%02d.png";
}

// Kinds are small whole numbers held as floats, so the exact comparison works. The chaser counts
// in edition 1 only.
[[nodiscard]] bool knockedOutByWall(float kind, int edition) {
    for (float listed : kKnockedOutKinds) {
        if (kind == listed) return true;
    }
    return kind >= enemyKinds::kShell || (kind == enemyKinds::kChaser && edition == 1);
}

}  // namespace

// itemBlock is the block's kind and chooses only the sound; pieceStyle chooses the pictures and
// the mission counter.
void gameEngine::startStoneeffekt(const engine::Vec2& position, int pieceStyle, int colour, int itemBlock) {
    hero::playEffect(*this, itemBlock != 0 ? "DestroyItemBlock" : "DestroyBrickBlock");
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->addStone();
    lastBrokenColour = colour;
    if (mergedDailyLevel) {
        // Style 0 counts as an item block and any style but 0 and 4 as a brick. Style 4 raises
        // neither counter, yet still clears cleanNoBrick.
        if (pieceStyle == kItemBlockStyle) ++missionDestroyedItem;
        if (pieceStyle != kItemBlockStyle && pieceStyle != kRandomBlockStyle) ++missionDestroyedBlock;
        cleanNoBrick = 0;
    }
    // Sound, stone count and mission counters are done by now, so without a map just the pieces
    // are left out.
    if (tileMap == nullptr) return;
    const std::string frame = pieceFrame(pieceStyle, colour, ghoulTownEnabled);
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        engine::Sprite* piece =
            engine::Sprite::createWithSpriteFrameName(formatted(frame.c_str(), static_cast<int>(i + 1)));
        if (piece == nullptr) continue;
        const PieceRow& row = kPieces[i];
        piece->setScale(kPieceScale);
        piece->setTag(kPieceTag);
        LevelObjectRecord& record = objectRecord(piece);
        record.kind = kPieceKind;
        const auto r = static_cast<float>(engine::random() % kPieceSpeedDraws);
        piece->setPosition(position + row.offset);
        // For a piece, startX and startY hold its sideways and upward speed, not a place. A draw
        // of 3 makes the first piece rise at 4.4 + 0.3 = 4.7; under water that becomes 3.525, and
        // its sideways speed goes from -0.7 to -0.35.
        record.startX = row.speedX;
        record.startY = row.speedY + r / kPieceSpeedStep;
        if (levelType == levelFacts::kUnderwaterLevel) {
            record.startX *= kUnderWaterSideways;
            record.startY *= kUnderWaterUpwards;
        }
        tileMap->addChild(piece, 0);
        // The delay and the fade run one after the other, so a piece lasts 5.4 seconds.
        objects::runThenRemove(
            *this, piece, {engine::DelayTime::create(kPieceSeconds), engine::FadeOut::create(kPieceFade)});
        effects.append(piece);
    }
}

void gameEngine::destroyEnemiethroughWall(engine::Sprite* block) {
    if (block == nullptr) return;
    if (engine::Node* parent = block->getParent()) parent->reorderChild(block, kZRaised);
    const float t = hero::tile(*this);
    // The enemies stand in the scene, the block on the map.
    engine::Rect inScene = block->getBoundingBox();
    // The bounding box is in the map's coordinates; adding the map's origin makes it comparable
    // with enemy positions.
    inScene.origin += hero::mapOrigin(*this);
    // Only an enemy standing within its knock-out box's half width of the block can be met (the
    // index widens that by its boxes' reach, which covers the rounding and what stands nowhere).
    const float reach = std::abs(kKnockOutHalfWidth * t);
    // The list is borrowed and must be handed back after the walk. The returns inside the lambda
    // end the turn of one enemy, not the method, so giveBackGathered is still reached.
    std::vector<engine::Node*> gathered = takeGathered();
    enemiesIndex.gatherReaching(inScene.getMinX() - reach, inScene.getMaxX() + reach, gathered);
    walkGathered(enemies, enemiesIndex, gathered, [&](engine::Sprite* enemy) {
        const LevelObjectRecord& record = objectRecord(enemy);
        if (!knockedOutByWall(record.kind, edition)) return;
        const engine::Vec2 at = enemy->getPosition();
        // The box is one and a half tiles wide and one high, centred on the enemy's position: with
        // a tile of 32 it reaches 24 to each side and 16 up and down.
        if (!engine::Rect(at.x - kKnockOutHalfWidth * t, at.y - 0.5f * t, 2.0f * kKnockOutHalfWidth * t, t)
                 .intersectsRect(inScene))
            return;
        knockOutByWall(enemy);
    });
    giveBackGathered(std::move(gathered));
    // Pickups of kind 7 and coins get separate passes because popHiddenPickups treats visible ones
    // differently by kind.
    popHiddenPickups(*block, kPickupKind);
    popHiddenPickups(*block, itemKinds::kCoin);
}

// Expects an enemy whose kind knockedOutByWall has accepted. The original kind drives the death
// call and the mission counters, so it is read before the record is marked as knocked out.
void gameEngine::knockOutByWall(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    const float kind = record.kind;
    if (ghoulTownEnabled) {
        enemy->setOpacity(0);
        enemydead(enemy->getPosition(), kWallDeath, static_cast<int>(kind), record.param);
    }
    if (mergedDailyLevel) {
        if (kind == 2.0f) ++missionKilledBeetle;
        // A shell's param tells its colour: 1 counts as a red snail, any other value as a blue
        // one.
        if (kind == enemyKinds::kRedSnail || (kind >= enemyKinds::kShell && record.param == 1.0f))
            ++missionKilledRedSnail;
        if (kind == enemyKinds::kBlueSnail || (kind >= enemyKinds::kShell && record.param != 1.0f))
            ++missionKilledBlueSnail;
        if (kind == 7.0f) ++missionKilledStachel;
        cleanNoKill = 0;
    }
    // 215 is not in kKnockedOutKinds and lies below the shells' 1000, so the listed kinds and
    // shells no longer match once marked. A second pass would flip the sprite upright again and
    // score it twice.
    record.kind = kKnockedOut;
    enemy->setScaleY(-enemy->getScaleY());
    enemy->setPositionY(enemy->getPositionY() + 0.5f * hero::tile(*this));
    Punkte(kKnockOutPoints, true);
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->kills += 1;
}

// Works on items of one kind whose box meets the block's. Hidden ones come out of item blocks
// only; visible ones of kind 7 are tossed upwards by any block, while visible coins are left
// alone.
void gameEngine::popHiddenPickups(const engine::Sprite& block, float kind) {
    const engine::Rect box = block.getBoundingBox();
    // The block may have no record; it then counts as no item block and nothing hidden comes out.
    const LevelObjectRecord* blockRecord = findObjectRecord(&block);
    const bool itemBlock = blockRecord != nullptr && blockRecord->kind == kItemBlockKind;
    // Only an item whose box may reach the block's can meet it; items stand on the map, as the
    // block does.
    std::vector<engine::Node*> gathered = takeGathered();
    itemsIndex.gatherReaching(box.getMinX(), box.getMaxX(), gathered);
    walkGathered(items, itemsIndex, gathered, [&](engine::Sprite* item) {
        LevelObjectRecord& record = objectRecord(item);
        if (record.kind != kind || !item->getBoundingBox().intersectsRect(box)) return;
        const bool hidden = item->getOpacity() == 0;
        // Both positions are cut to whole units before comparing, so 128.2 and 128.9 match. A
        // hidden item in a neighbouring column may touch the box but stays hidden.
        const bool underIt = static_cast<int>(item->getPositionX()) == static_cast<int>(block.getPositionX());
        if (itemBlock && hidden && underIt) {
            popOut(item);
        } else if (kind == kPickupKind && !hidden) {
            record.startY = kPopUpwards;
        }
    });
    giveBackGathered(std::move(gathered));
}

void gameEngine::popOut(engine::Sprite* item) {
    if (engine::Node* parent = item->getParent()) parent->reorderChild(item, kZRaised);
    item->runAction(engine::OrbitCamera::create(kPopSeconds, 1.0f, 100.0f, 0.0f, 360.0f, 0.0f, 0.0f));
    item->setPositionY(item->getPositionY() + kPopRise * hero::tile(*this));
    LevelObjectRecord& record = objectRecord(item);
    record.speed = kPopSpeed;
    record.startY = kPopUpwards;
    // A draw of 0 gives -1.25, to the left, and 49 gives 2.45 - 1.25 = 1.2, to the right. The cast
    // comes before the division so that fractions survive.
    record.startX =
        static_cast<float>(engine::random() % kPopSidewaysDraws) / kPopSidewaysStep - kPopSidewaysShift;
    record.state = kPopped;
    effects.append(item);
    // Full opacity also ends the hidden state that popHiddenPickups tests, so the item cannot pop
    // out twice.
    item->setOpacity(255);
}

// The block must not be null. Its sprite is kept, merely hidden and moved, and its record supplies
// the piece style, colour and kind for the show.
void gameEngine::breakBlock(engine::Sprite* block, int points) {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->addPunkte(points);
    destroyEnemiethroughWall(block);
    if (itemsLayer != nullptr) {
        // The block's position is already in map coordinates, so the map's origin is not added
        // here.
        const TileCell cell = hero::cellOfMapPoint(*this, block->getPosition());
        itemsLayer->removeTileAt({static_cast<float>(cell.column), static_cast<float>(cell.row)});
    }
    block->setVisible(false);
    const LevelObjectRecord& record = objectRecord(block);
    startStoneeffekt(block->getPosition(), static_cast<int>(record.param), record.variant,
                     static_cast<int>(record.kind));
    // Last, because the tile's cell, the collision box and the pieces' starting point all come
    // from the old position. From here on its box lies far from anything in play.
    block->setPositionX(block->getPositionX() + kOutOfPlay);
}
