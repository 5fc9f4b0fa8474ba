/*
 * Builds one decoration from its type, the level type and the gid under it, and sets its pictures
 * moving. initDeco stores the settings first, because the build methods choose pictures, layout
 * and movement by them. A picture that is to move gets its starting skew and then a delayed call
 * through armEffect, which ends in effektDecoration, where the endless loop is chosen. The cull
 * size is set along the way from the pictures' sizes.
 */
#include "objects/gameDecoration.h"

#include "app/LivePointer.h"
#include "app/gameSupport.h"
#include "level/levelFacts.h"

#include <engine/Actions.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <array>

namespace {

using Live = LivePointer<gameDecoration>;

constexpr float kCommonStart = 3.5f;  // seconds before the plants of the common rule move
constexpr float kGrassSkew = 4.0f;    // degrees
constexpr float kFlowerSkew = 7.5f;
constexpr float kStackTopSkew = 1.0f;
constexpr float kStackSkew = 2.0f;
constexpr float kEaseRate = 2.0f;
constexpr float kTallCull = 320.0f;  // tiles of height the stacks keep shown
constexpr float kTallerCull = 520.0f;

/// Seconds until an effect starts: rand() % 200 divided by `divisor`.
[[nodiscard]] float randomStart(float divisor) {
    return static_cast<float>(engine::random() % 200) / divisor;
}

[[nodiscard]] bool oneOf(int value, std::initializer_list<int> values) {
    for (const int v : values)
        if (v == value) return true;
    return false;
}

[[nodiscard]] bool isFlower(int type) { return type >= 199 && type <= 201; }
[[nodiscard]] bool isGrass(int type) { return type == 184 || type == 185; }

/// A slope under the decoration turns it and lifts it (tiles).
struct SlopeRow {
    int gid;
    float turn;
    float lift;
};
// The steeper a slope turns the picture, the larger the angle here; gids missing from the table
// leave it upright.
constexpr SlopeRow kSlopes[] = {{97, 45.0f, 0.5f},    {131, -45.0f, 0.5f}, {109, 25.0f, 0.75f},
                                {112, -25.0f, 0.75f}, {110, 25.0f, 0.25f}, {111, -25.0f, 0.25f}};

/// One piece of the stack: its picture, scale x or scale and offset in tiles for the three
/// layouts (level type 3, play mode 2, the others).
struct StackPiece {
    const char* picture;
    std::array<engine::Vec2, 3> offset;
    std::array<float, 3> scale;  ///< 0: as it comes
};
// The first piece is the still base: its offset is not read and its scale applies to the width
// alone. For the others the offset places the centre, and 1.9 tiles means 51.3 points at 27 a
// tile.
constexpr std::array<StackPiece, 5> kStack = {{
    {"Deko_15.png", {{{0, 0}, {0, 0}, {0, 0}}}, {1.3f, 0.0f, 1.3f}},
    {"Deko_16.png", {{{-0.83f, 6.8f}, {0, 2}, {0, 1.9f}}}, {0.0f, 0.8f, 0.9f}},
    {"Deko_17.png", {{{0.84f, 6.2f}, {0, 3}, {0, 3.2f}}}, {0.0f, 0.95f, 0.9f}},
    {"Deko_18.png", {{{-1.23f, 4.85f}, {0, 5}, {0, 4.6f}}}, {0.0f, 0.0f, 0.0f}},
    {"Deko_19.png", {{{0.32f, 4.75f}, {0.32f, 4.75f}, {0.32f, 4.75f}}}, {0.0f, 0.0f, 0.0f}},
}};

engine::FiniteTimeAction* eased(engine::ActionInterval* action) {
    return engine::EaseInOut::create(action, kEaseRate);
}

/// For ever from `there` to `back` and again.
engine::Action* loop(engine::FiniteTimeAction* there, engine::FiniteTimeAction* back) {
    return engine::RepeatForever::create(engine::Sequence::create(there, back));
}

}  // namespace

gameDecoration* gameDecoration::createGameDecoration(int type, int levelType, int groundGid) {
    return engine::createAutoreleased<gameDecoration>(type, levelType, groundGid);
}

gameDecoration* gameDecoration::sharedInstance() { return Live::get(); }

gameDecoration::~gameDecoration() {
    Live::clearIfMine(this);
}

void gameDecoration::setzeAllesAufNULL() {
    Live::clearIfMine(this);
}

bool gameDecoration::init(int newType, int newLevelType, int newGroundGid) {
    if (!Layer::init()) return false;
    Live::set(this);
    return initDeco(newType, newLevelType, newGroundGid);
}

// `picture` is handed to the common ending for cull size and tilt. Grass and the stack leave it
// null, because they set their own cull size and are not tilted.
bool gameDecoration::initDeco(int newType, int newLevelType, int newGroundGid) {
    type = newType;
    levelType = newLevelType;
    groundGid = newGroundGid;
    unit = 27.0f;
    playMode = engine::SettingsStore::shared().getInt("QX_Version");
    ghoulTownMode = engine::SettingsStore::shared().getBool("ghoulTownEnabled");

    engine::Sprite* picture = nullptr;
    switch (type) {
        case 181:
            picture = addPicture("Deko_10.png");
            buildCommon(picture);
            break;
        case 182:
            picture = addPicture("Deko_11.png");
            buildCommon(picture);
            break;
        case 186:
            picture = addPicture("Deko_12.png");
            buildCommon(picture);
            break;
        case 184:
        case 185:
            // Grass stands as it is on a slope.
            if (engine::Sprite* grass = addPicture(type == 184 ? "Deko_1.png" : "Deko_2.png")) {
                setCullSize(grass->getContentSize().width, grass->getContentSize().height);
                buildGrass(grass);
            }
            break;
        case 199:
        case 200:
        case 201: {
            // In ghoul town the node stays empty and its cull size is not set.
            if (ghoulTownMode) break;
            static constexpr const char* kFlowers[] = {"Deko_5.png", "Deko_6.png", "Deko_7.png"};
            picture = addPicture(kFlowers[type - 199]);
            if (picture != nullptr && levelType != 4 && levelType != 7) {
                // The first swing starts from this skew; the loop itself runs between 15 and -15
                // degrees.
                picture->setSkewX(picture->getSkewX() - kFlowerSkew);
                armEffect(picture, randomStart(100.0f));
            }
            break;
        }
        case 183:
            buildStack();
            break;
        default:
            break;
    }
    if (picture != nullptr) {
        setCullSize(picture->getContentSize().width, picture->getContentSize().height);
        tiltOnSlope(picture);
    }
    return true;
}

engine::Sprite* gameDecoration::addPicture(const char* name, int z) {
    engine::Sprite* picture = gameSupport::pictureSprite(name);
    if (picture == nullptr) return nullptr;
    // With the anchor at the foot, a picture that stretches grows upwards and keeps standing on
    // the ground.
    picture->setAnchorPoint({0.5f, 0.0f});
    addChild(picture, z);
    return picture;
}

// The values are stored undivided, despite the members' names: a picture 40 wide sets halfWidth to
// 40.
void gameDecoration::setCullSize(float width, float height) {
    halfWidth = width;
    halfHeight = height;
}

// The callback holds a bare `this`, so the decoration must outlive the action. The pictures are
// its children and get their action from here.
void gameDecoration::armEffect(engine::Sprite* picture, float seconds) {
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFuncN::create([this](engine::Node* node) { effektDecoration(node); })));
}

// Which types move depends on the mode. Type 181 on level type 8, for example, moves in the normal
// mode and stands still in ghoul town. For level types 4 and 5 effektDecoration has the last word
// and starts nothing.
void gameDecoration::buildCommon(engine::Sprite* picture) {
    if (picture == nullptr) return;
    if (playMode == 2) picture->setScale(0.75f);
    const bool moves = ghoulTownMode
                           ? ((type == 182 || type == 186) && levelType == 8) ||
                                 ((type == 181 || type == 182) && (levelType == 3 || levelType == 7))
                           : ((type == 181 || type == 182) && !oneOf(levelType, {3, 5, 7, 9})) ||
                                 (type == 186 && levelType == 8);
    if (moves) armEffect(picture, kCommonStart);
}

void gameDecoration::buildGrass(engine::Sprite* picture) {
    if (picture == nullptr) return;
    // Done before the test below, so grass that stands still is shifted too, by 5.4 points.
    if (playMode == 2) picture->setPositionX(picture->getPositionX() - 0.2f * unit);
    // Level types 4, 6 and 9 have still grass; in ghoul town it moves on level type 7 alone.
    if (oneOf(levelType, {4, 6, 9}) || !(levelType == 7 || !ghoulTownMode)) return;
    picture->setSkewX(picture->getSkewX() - kGrassSkew);
    // One endless loop a picture: a second one would fight the first for its scale.
    armEffect(picture, randomStart(40.0f));
}

// Builds nothing in ghoul town except on level type 8, where a single picture stands for the
// stack, and nothing on the underwater level type.
void gameDecoration::buildStack() {
    if (ghoulTownMode && levelType == 8) {
        engine::Sprite* top = addPicture("Deko_13.png");
        if (top == nullptr) return;
        top->setScale(0.85f);
        // Half of the sway: effektDecoration turns a skew of -1 into a loop between 2 and -2
        // degrees.
        top->setSkewX(top->getSkewX() - kStackTopSkew);
        armEffect(top, randomStart(100.0f));
        setCullSize(2.0f * top->getContentSize().width, kTallCull * unit);
        return;
    }
    if (ghoulTownMode || levelType == levelFacts::kUnderwaterLevel) return;
    int pieces = 4;
    if (levelType == 8 || levelType == 9) pieces = 1;
    // Comes after the general count because it replaces it; level type 3 keeps layout 0 even when
    // play mode 2 cuts it to one piece.
    if (levelType == 3) pieces = playMode == 2 ? 1 : 5;
    // Level type 3 has its own layout; play mode 2 the next; the rest share the last.
    const std::size_t layout = levelType == 3 ? 0 : playMode == 2 ? 1 : 2;
    for (int k = 0; k < pieces; ++k) {
        const StackPiece& piece = kStack[static_cast<std::size_t>(k)];
        // The base goes behind the other pieces.
        engine::Sprite* sprite = addPicture(piece.picture, k == 0 ? -1 : 0);
        if (sprite == nullptr) continue;
        const float width = sprite->getContentSize().width;
        const float scale = piece.scale[layout];
        // The base keeps its foot anchor and gets no effect; its cull size holds unless a later
        // piece replaces it.
        if (k == 0) {
            if (scale != 0.0f && !(layout == 2 && levelType == 8)) sprite->setScaleX(scale);
            setCullSize(2.0f * width, kTallCull * unit);
            continue;
        }
        // The upper pieces hang in the air, so they are placed and skewed about their centre.
        sprite->setAnchorPoint({0.5f, 0.5f});
        if (scale != 0.0f) sprite->setScale(scale);
        sprite->setPosition(piece.offset[layout] * unit);
        sprite->setSkewX(sprite->getSkewX() - kStackSkew);
        armEffect(sprite, randomStart(100.0f));
        if (k == 1) {
            if (layout == 0) setCullSize(2.0f * width, kTallerCull * unit);
            if (layout == 2) setCullSize(width, kTallCull * unit);
        } else {
            // From the third piece on, the last picture found decides the cull width; the height
            // set earlier stays.
            halfWidth = width;
        }
    }
}

// On gid 97 the picture turns 45 degrees and rises 13.5 points, half of a 27-point tile. Without
// the lift its foot would stay at the cell's height while the slope rises under it.
void gameDecoration::tiltOnSlope(engine::Sprite* picture) const {
    for (const SlopeRow& row : kSlopes) {
        if (row.gid != groundGid) continue;
        picture->setRotation(row.turn);
        picture->setPositionY(picture->getPositionY() + row.lift * unit);
        return;
    }
}

// Chooses the loop by type first, then by mode, with play mode 2 tested before ghoul town. The
// loops do not end, so one call for a picture is enough.
void gameDecoration::effektDecoration(engine::Node* node) {
    if (node == nullptr || levelType == 4 || levelType == 5) return;
    // Taken from the skew at the moment of the call, so the build methods must set it beforehand.
    // A stack piece at -2 gives k = 4 and sways between 4 and -4 degrees.
    const float k = -2.0f * node->getSkewX();
    engine::Action* effect = nullptr;
    if (isFlower(type)) {
        effect = loop(eased(engine::SkewTo::create(2.0f, 15.0f, 0.0f)),
                      eased(engine::SkewTo::create(2.0f, -15.0f, 0.0f)));
    } else if (type == 183) {
        effect =
            loop(eased(engine::SkewTo::create(3.0f, k, 1.0f)), eased(engine::SkewTo::create(3.0f, -k, 1.0f)));
    } else if (isGrass(type)) {
        // In play mode 2 grass sways; in the other modes it stretches and keeps its starting skew.
        if (playMode == 2) {
            effect = loop(eased(engine::SkewTo::create(5.0f, k, 1.0f)),
                          eased(engine::SkewTo::create(5.0f, -k, 1.0f)));
        } else if (ghoulTownMode) {
            effect =
                loop(engine::ScaleTo::create(2.0f, 1.0f, 1.25f), engine::ScaleTo::create(2.0f, 1.0f, 1.0f));
        } else {
            effect =
                loop(engine::ScaleTo::create(5.0f, 1.0f, 1.2f), engine::ScaleTo::create(5.0f, 1.0f, 1.0f));
        }
    } else if (playMode == 2) {
        // ScaleTo sets absolute scales, so the 0.75 from buildCommon gives way to a width of 0.8
        // and a height between 0.9 and 0.7.
        effect = loop(engine::ScaleTo::create(2.0f, 0.8f, 0.9f), engine::ScaleTo::create(2.0f, 0.8f, 0.7f));
    } else if (ghoulTownMode) {
        const float stretch = levelType == 8 ? 1.25f : 1.05f;
        effect =
            loop(engine::ScaleTo::create(2.0f, 1.0f, stretch), engine::ScaleTo::create(2.0f, 1.0f, 1.0f));
    } else {
        effect = loop(engine::ScaleTo::create(2.0f, 1.0f, 1.2f), engine::ScaleTo::create(2.0f, 1.0f, 1.0f));
    }
    node->runAction(effect);
}
