/*
 * Moves the loose pieces in `effects` on by one frame: calcStoneEffekt picks the ones to move and
 * movePiece does the rest. startX and startY in a piece's record serve here as its speed in points
 * per frame, and the helpers change that speed before movePiece adds it to the position. Water is
 * dealt with first, then the slope at the piece's centre; the tiles around it count when the slope
 * gives no answer. Gravity is added after the move, so it is felt in the next frame.
 */
#include "level/gameEngine.h"

#include "level/levelFacts.h"
#include "objects/gameWater.h"
#include "objects/slopeLines.h"
#include "play/heroPhysics.h"

#include <engine/Sprite.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr std::int32_t kStillState = 1;  // pieces in this state are not moved
constexpr std::int32_t kBlockPieceState = 0;
constexpr float kNearProbe = 5.0f;  // points from the piece to its tile probes
constexpr float kFarProbe = 10.0f;  // for popped pickups and dropped coins
constexpr float kLeftMargin = 3.0f;
constexpr float kBottomMarginTiles = 0.5f;
constexpr float kTopMarginTiles = 2.0f;
constexpr float kSlowestSink = -1.0f;  // points per frame, in water
constexpr std::uint8_t kInWaterOpacity = 200;
constexpr float kWaterDrag = 0.94f;
constexpr float kFirstSplashKind = 1.0f;  // a piece that has not touched water yet
constexpr float kSplashedKind = 2.0f;
constexpr float kSplashPush = 50.0f;  // times the piece's vertical speed
constexpr float kSlopeRaise = 2.0f;
constexpr float kSlopeBounce = -0.4f;
constexpr float kSlopeTurnSpeed = 0.5f;
constexpr float kSteepPush = 0.5f;
constexpr float kGentlePush = 0.35f;
constexpr float kCeilingBounce = -0.05f;
constexpr float kFloorSlide = 0.8f;
constexpr float kFloorBounce = -0.4f;
constexpr float kRestingSpeed = 0.05f;
constexpr float kBlockGravity = 0.15f;
constexpr float kOtherGravity = 0.2f;
constexpr float kFastestFallTiles = 0.25f;
constexpr float kSpinUnderWater = 3.0f;  // degrees per unit of sideways speed, per 27 points
constexpr float kSpin = 9.0f;
constexpr float kSpinGhoul = 5.0f;
constexpr float kUnderWaterSpinDrag = 0.97f;
constexpr float kTileReference = 27.0f;

/// How a piece sits in a slope tile it is inside of.
enum class SlopeFit {
    // The piece still has to be under the slope's line to count as hit.
    Unchanged,  // left where it is
    OnLine,     // raised onto the slope's line
    Raised,     // inside wherever it is, raised by two points
};

/// A slope tile as the pieces meet it: the way it pushes them and whether it is steep.
struct PieceSlopeRow {
    std::initializer_list<int> gids;
    SlopeFit fit;
    bool steep;
    float push;  // +1 towards +x, -1 towards -x
};
const PieceSlopeRow kPieceSlopes[] = {
    {{97, 100}, SlopeFit::Unchanged, true, 1.0f},         {{101, 131}, SlopeFit::Unchanged, true, -1.0f},
    {{115, 118}, SlopeFit::Raised, true, 1.0f},           {{119, 149}, SlopeFit::Raised, true, -1.0f},
    {{28, 111}, SlopeFit::OnLine, false, -1.0f},          {{29, 112}, SlopeFit::OnLine, false, -1.0f},
    {{46, 47, 129, 130}, SlopeFit::Raised, false, -1.0f}, {{64, 109}, SlopeFit::OnLine, false, 1.0f},
    {{65, 110}, SlopeFit::OnLine, false, 1.0f},           {{82, 83, 127, 128}, SlopeFit::Raised, false, 1.0f},
};

const PieceSlopeRow* findPieceSlope(int gid) {
    for (const PieceSlopeRow& row : kPieceSlopes) {
        if (std::find(row.gids.begin(), row.gids.end(), gid) != row.gids.end()) return &row;
    }
    return nullptr;
}

[[nodiscard]] bool isWater(int gid) { return gid == 150 || gid == 168; }

/// The gids the piece's probes read this frame.
struct PieceProbes {
    int above = 0;
    int below = 0;
    int right = 0;
    int left = 0;
    int centre = 0;
    int water = 0;
};

}  // namespace

void gameEngine::calcStoneEffekt() {
    effects.forEach([&](engine::Sprite* piece) {
        if (!piece->isVisible()) return;
        if (objectRecord(piece).state == kStillState) return;
        movePiece(piece);
    });
}

void gameEngine::movePiece(engine::Sprite* piece) {
    LevelObjectRecord& record = objectRecord(piece);
    const float t = hero::tile(*this);
    const engine::Vec2 at = piece->getPosition();
    // Pieces in states 2 and 3 look ten points ahead, the others five.
    const float d = record.state == 2 || record.state == 3 ? kFarProbe : kNearProbe;
    PieceProbes probes;
    const float top = (hero::mapRows(*this) - kTopMarginTiles) * t;
    // Outside these bounds the map is not read and the probes stay 0, which is neither a slope gid
    // nor a water gid. With t = 27 the piece must be higher than y = 13.5.
    if (at.x > kLeftMargin && at.y > kBottomMarginTiles * t && at.y < top) {
        const auto gidAt = [this](const engine::Vec2& p) {
            return hero::itemsGid(*this, hero::cellOfMapPoint(*this, p));
        };
        probes.above = gidAt({at.x, at.y + d});
        probes.below = gidAt({at.x, at.y - d});
        probes.right = gidAt({at.x + d, at.y});
        probes.left = gidAt({at.x - d, at.y});
        probes.centre = gidAt(at);
        probes.water = hero::waterGid(*this, hero::cellOfMapPoint(*this, at));
    }
    // Gravity takes a block piece from -1 to -1.15 after the move; the cut back to -1 here keeps
    // its sinking steady.
    if (levelType == levelFacts::kUnderwaterLevel) record.startY = std::max(record.startY, kSlowestSink);
    if (isWater(probes.water)) pieceInWater(piece);
    if (!pieceOnSlope(piece, probes.centre))
        pieceAgainstTiles(record, probes.above, probes.below, probes.right, probes.left);

    // Ends the bouncing on a floor: a block piece arriving at -0.15 bounces to 0.06, falls back at
    // -0.09, and the next bounce of 0.036 becomes 0.
    if (std::fabs(record.startY) < kRestingSpeed) record.startY = 0.0f;
    piece->setPosition(piece->getPosition() + engine::Vec2{record.startX, record.startY});
    const float gravity = record.state == kBlockPieceState ? kBlockGravity : kOtherGravity;
    // With t = 27 the fall stops growing at 6.75 points a frame, a quarter of a tile.
    record.startY = std::max(record.startY - gravity, -kFastestFallTiles * t);
    // Pieces in other states do not spin and skip the underwater drag below.
    if (record.state != kBlockPieceState) return;
    // Fits the turn to the tile size: at t = 54 a block piece with startX = 2 turns 2 * 9 * 0.5 =
    // 9 degrees a frame, outside ghoul town and underwater levels.
    const float perTile = kTileReference / t;
    if (levelType == levelFacts::kUnderwaterLevel) {
        piece->setRotation(piece->getRotation() + record.startX * kSpinUnderWater * perTile);
        record.startX *= kUnderWaterSpinDrag;
    } else {
        piece->setRotation(piece->getRotation() +
                           record.startX * (ghoulTownEnabled ? kSpinGhoul : kSpin) * perTile);
    }
}

void gameEngine::pieceInWater(engine::Sprite* piece) {
    LevelObjectRecord& record = objectRecord(piece);
    if (engine::Node* parent = piece->getParent()) parent->reorderChild(piece, 0);
    // A piece that is already partly faded keeps its own opacity.
    if (piece->getOpacity() == 255) piece->setOpacity(kInWaterOpacity);
    record.startY = std::max(record.startY, kSlowestSink);
    record.startX *= kWaterDrag;
    // The change of kind lets a piece splash once, however long it stays in the water.
    if (record.kind != kFirstSplashKind) return;
    record.kind = kSplashedKind;
    const float x = piece->getPositionX();
    waters.forEach([&](engine::Node* node) {
        auto* water = dynamic_cast<gameWater*>(node);
        if (water == nullptr) return;
        const float left = water->getPositionX();
        // The right end is excluded, so a piece on the border of two adjoining waters splashes in
        // one of them. startY was limited above, so a fall gives a push of -50 at the strongest.
        if (x >= left && x < left + water->getweite())
            water->makeSplashAt(x - left, record.startY * kSplashPush);
    });
}

// True means the slope has dealt with the piece, and movePiece then skips the tile checks. In
// edition 1 the gentle slopes answer false, which leaves the piece to the tiles around it.
bool gameEngine::pieceOnSlope(engine::Sprite* piece, int centreGid) {
    const PieceSlopeRow* row = findPieceSlope(centreGid);
    if (row == nullptr || (!row->steep && edition == 1)) return false;
    const float t = hero::tile(*this);
    const objects::CellOffset in = objects::offsetInCell(piece->getPosition(), t);
    float lift = kSlopeRaise;
    if (row->fit != SlopeFit::Raised) {
        // A gid without a line gives 0, so a piece with fy of 0 or more is not on it.
        const float line = objects::slopeLine(centreGid, in.fx, t).value_or(0.0f);
        if (!(in.fy < line)) return false;
        lift = row->fit == SlopeFit::OnLine ? line - in.fy : 0.0f;
    }
    piece->setPositionY(piece->getPositionY() + lift);
    LevelObjectRecord& record = objectRecord(piece);
    // A piece that is not falling is lifted but keeps its speed.
    if (!(record.startY < 0.0f)) return true;
    record.startY *= kSlopeBounce;
    const float along = record.startX * row->push;  // > 0: moving the way the slope pushes
    // In ghoul town a slow piece moving against the push stops: push -1 and startX 0.6 give along
    // = -0.6, and both speeds become 0.
    if (ghoulTownEnabled && along > -1.0f && along < 0.0f) {
        record.startX = 0.0f;
        record.startY = 0.0f;
        return true;
    }
    // Turned round before the push is added: push -1 and startX 0.6 give -0.5 here, then -0.85 on
    // a gentle slope or -1 on a steep one.
    if (along < 0.0f) record.startX = kSlopeTurnSpeed * row->push;
    record.startX += (row->steep ? kSteepPush : kGentlePush) * row->push;
    return true;
}

// Gives at most one answer a frame, in the order ceiling, floor, walls. A piece that bounces off
// the floor therefore keeps its direction even beside a wall.
void gameEngine::pieceAgainstTiles(LevelObjectRecord& record, int above, int below, int right, int left) {
    if (gidCollision(above) != 0 && record.startY > 0.0f) {
        record.startY *= kCeilingBounce;
        return;
    }
    if (gidCollision(below) != 0 && record.startY < 0.0f) {
        record.startX *= kFloorSlide;
        record.startY *= kFloorBounce;
        return;
    }
    // Over these gids the side tiles do not turn the piece.
    const bool edge = below == 44 || (edition != 1 && below >= 146 && below <= 148);
    if (edge) return;
    // The test of direction keeps a turned piece from flipping back in the next frame, while its
    // probe may still read the same wall.
    if ((gidCollision(right) != 0 && record.startX > 0.0f) ||
        (gidCollision(left) != 0 && record.startX < 0.0f)) {
        record.startX = -record.startX;
    }
}
