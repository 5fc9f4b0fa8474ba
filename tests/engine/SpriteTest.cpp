/*
 * Checks sprites, sprite batches and clipping nodes by what reaches the recording renderer, so no
 * real drawing is needed. A test usually builds a node from a picture or a sheet frame, puts it in
 * the running scene, steps one frame and reads the draw commands. A command holds the texture
 * rectangle in pixels, while its size and transform are in design units, and many of the expected
 * numbers come from converting between the two. Failed lookups are tested as closely as successful
 * ones: factories give null, whereas setters leave the sprite as it was.
 */
#include <engine/ClippingRectangleNode.h>
#include <engine/Director.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TextureCache.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "support/TestSupport.h"

namespace {

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
using testing_support::LogCapture;

class Sprites : public SpriteFixture {
protected:
    // The fatal check returns from this helper alone and does not stop the calling test, which is
    // why tests still check the sprite they create before using it.
    void loadHero() {
        putSheet("Pim.plist", kHero);
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Pim.plist"));
    }
    // Gives null for a name the cache does not have, and the cache logs such a name the first
    // time.
    static SpriteFrame* frame(const std::string& name) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    /// Adds the sprite to the scene at `position` and draws a frame; the one command it drew.
    engine::DrawCommand drawn(Sprite* sprite, const Vec2& position = {100, 100}) {
        // Set on every call, so calling the helper again without a position moves the sprite back
        // to (100, 100).
        sprite->setPosition(position);
        // A sprite that already has a parent stays where it is, so the helper can be called
        // repeatedly on one sprite and also works for a child of another node.
        if (sprite->getParent() == nullptr) scene->addChild(sprite);
        const auto& commands = drawFrame();
        // Not a fatal check, because those can be used just in functions that return void. An
        // empty list gives a default command, and the command is copied out, so later frames do
        // not alter it.
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? engine::DrawCommand{} : commands.front();
    }
};

TEST_F(Sprites, PictureFileGivesItsSizeAndDrawsTheWholeTexture) {
    putPng("hero.png", 48, 54);
    Sprite* sprite = Sprite::create("hero.png");
    ASSERT_NE(sprite, nullptr);
    // With a content scale of 1, pixels and design units are the same number.
    EXPECT_EQ(sprite->getContentSize(), (Size{48, 54}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));

    const engine::DrawCommand command = drawn(sprite);
    EXPECT_EQ(command.texture, engine::TextureCache::getInstance().addImage("hero.png"));
    EXPECT_EQ(command.textureRect, (Rect{0, 0, 48, 54}));
    EXPECT_EQ(command.size, (Size{48, 54}));
    EXPECT_EQ(command.transform.apply(Vec2{0, 0}), (Vec2{76, 73}));  // centred on (100, 100)
    EXPECT_FALSE(command.texture->arePixelsLoaded());                // headless never decodes
}

TEST_F(Sprites, MissingPicturesGiveNoSprite) {
    testing_support::writeFile(state().dir().file("broken.png"), std::string_view("not a picture"));
    // The sheet is loaded so that the missing frame fails for its name and not because the cache
    // is empty.
    loadHero();
    const struct {
        const char* what;
        Sprite* (*make)();
    } rows[] = {
        {"missing file", [] { return Sprite::create("missing.png"); }},
        {"broken file", [] { return Sprite::create("broken.png"); }},
        {"missing file with a rectangle",
         [] {
             return Sprite::create("gone.png", Rect{0, 0, 4, 4});
         }},
        {"missing frame", [] { return Sprite::createWithSpriteFrameName("Pim_Dead.png"); }},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        // Whichever way a sprite is made, failure has to be a null result with exactly one log
        // line, so that the cause is reported once and not again by each layer it passes through.
        EXPECT_EQ(row.make(), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(Sprites, TrimmedSheetFrameKeepsItsUntrimmedBox) {
    loadHero();
    Sprite* sprite = Sprite::createWithSpriteFrameName("Pim_Jump.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{42, 66}));
    // The offset is measured between centres, so the spare room is halved first: (42 - 38) / 2 +
    // 1.5 = 3.5 across and (66 - 60) / 2 - 2 = 1 up.
    EXPECT_EQ(sprite->getOffsetPosition(), (Vec2{3.5f, 1.0f}));

    const engine::DrawCommand command = drawn(sprite);
    EXPECT_EQ(command.textureRect, frame("Pim_Jump.png")->getRectInPixels());
    // Just the trimmed picture is drawn. The content size of 42 by 66 affects placement, not the
    // size of the quad.
    EXPECT_EQ(command.size, (Size{38, 60}));
    // Box lower-left at (79, 67), the trimmed picture 3.5 right and 1 up inside it.
    EXPECT_EQ(command.transform.apply(Vec2{0, 0}), (Vec2{82.5f, 68}));
}

// The frame lies on its side in the texture, but the sprite and the command both keep the upright
// 44 by 50. The command's flag tells the renderer to turn the texture coordinates, so nothing else
// has to know about the packing.
TEST_F(Sprites, RotatedFrameIsDrawnUpright) {
    loadHero();
    Sprite* sprite = Sprite::createWithSpriteFrameName("Pim_Run.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{44, 50}));
    const engine::DrawCommand command = drawn(sprite);
    EXPECT_TRUE(command.textureRotated);
    EXPECT_EQ(command.size, (Size{44, 50}));
}

TEST_F(Sprites, TextureRectCanBeCutAndRecut) {
    putPng("fog.png", 270, 27);
    // The ninth 27-pixel cell of the strip, which starts at 8 * 27 = 216.
    Sprite* sprite = Sprite::create("fog.png", Rect{8 * 27, 0, 27, 27});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{27, 27}));
    EXPECT_EQ(drawn(sprite).textureRect, (Rect{216, 0, 27, 27}));

    sprite->setTextureRect(Rect{2 * 27, 0, 27, 27});
    EXPECT_EQ(drawn(sprite).textureRect, (Rect{54, 0, 27, 27}));

    // A cut of another size changes the content size and so the box the node covers.
    sprite->setTextureRect(Rect{0, 0, 54, 20});
    EXPECT_EQ(sprite->getContentSize(), (Size{54, 20}));
    // The sprite still stands at (100, 100) with a centred anchor, so the box starts at 100 - 27 =
    // 73 and 100 - 10 = 90.
    EXPECT_EQ(sprite->getBoundingBox(), (Rect{73, 90, 54, 20}));
    EXPECT_EQ(drawn(sprite).size, (Size{54, 20}));
}

TEST_F(Sprites, CutFromAnotherSpritesTexture) {
    putPng("pineCones.png", 81, 27);
    Sprite* sheet = Sprite::create("pineCones.png");
    ASSERT_NE(sheet, nullptr);
    Sprite* cone = Sprite::createWithTexture(sheet->getTexture(), Rect{27, 0, 27, 27});
    ASSERT_NE(cone, nullptr);
    // The sprites share one texture object, and cutting from it does not load the picture again.
    EXPECT_EQ(cone->getTexture(), sheet->getTexture());
    EXPECT_EQ(cone->getContentSize(), (Size{27, 27}));

    // A copy from a texture and rectangle looks like the original.
    Sprite* copy = Sprite::createWithTexture(cone->getTexture(), cone->getTextureRect());
    ASSERT_NE(copy, nullptr);
    // The copy was made without the original's frame, so the comparison has to go by texture and
    // rectangle and not by frame pointer.
    EXPECT_TRUE(copy->isFrameDisplayed(cone->getSpriteFrame()));
}

TEST_F(Sprites, SwappingTheTexture) {
    putPng("createLevelScreenA.png", 100, 50);
    putPng("createLevelScreenB.png", 80, 40);
    putPng("strip.png", 200, 20);
    putPng("strip2.png", 200, 20);

    Sprite* whole = Sprite::create("createLevelScreenA.png");
    ASSERT_NE(whole, nullptr);
    // A sprite that shows a whole picture takes over the size of the new one, here from 100 by 50
    // to 80 by 40.
    whole->setTexture("createLevelScreenB.png");
    EXPECT_EQ(whole->getContentSize(), (Size{80, 40}));
    const engine::DrawCommand command = drawn(whole);
    EXPECT_EQ(command.texture, engine::TextureCache::getInstance().addImage("createLevelScreenB.png"));
    EXPECT_EQ(command.textureRect, (Rect{0, 0, 80, 40}));

    // A cut keeps its rectangle on the new texture.
    Sprite* cut = Sprite::create("strip.png", Rect{20, 0, 20, 20});
    ASSERT_NE(cut, nullptr);
    // Both strips measure 200 by 20, so the kept rectangle still lies inside the new texture.
    cut->setTexture(engine::TextureCache::getInstance().addImage("strip2.png"));
    EXPECT_EQ(cut->getTextureRect(), (Rect{20, 0, 20, 20}));
    EXPECT_EQ(cut->getTexture(), engine::TextureCache::getInstance().addImage("strip2.png"));

    // A missing picture leaves the sprite as it was.
    engine::Texture2D* before = whole->getTexture();
    whole->setTexture("missing.png");
    // The cast names the texture overload, so the null pointer case is tested apart from the
    // missing file name above.
    whole->setTexture(static_cast<engine::Texture2D*>(nullptr));
    EXPECT_EQ(whole->getTexture(), before);
    EXPECT_EQ(whole->getContentSize(), (Size{80, 40}));
}

TEST_F(Sprites, FrameSwapsOnALiveSpriteAndAMissingFrameKeepsTheOld) {
    loadHero();
    Sprite* hero = Sprite::createWithSpriteFrameName("Pim_Idle.png");
    ASSERT_NE(hero, nullptr);
    // Put into the scene before the swaps, so that they act on a sprite that is already being
    // drawn.
    scene->addChild(hero);

    hero->setSpriteFrame("Pim_Jump.png");
    EXPECT_EQ(hero->getContentSize(), (Size{42, 66}));
    // Both the frame and the untrimmed size must change together, or the anchor would place the
    // new picture by the old box.
    EXPECT_TRUE(hero->isFrameDisplayed(frame("Pim_Jump.png")));
    EXPECT_FALSE(hero->isFrameDisplayed(frame("Pim_Idle.png")));

    hero->setSpriteFrame(frame("Pim_Idle.png"));
    EXPECT_EQ(hero->getSpriteFrame(), frame("Pim_Idle.png"));
    EXPECT_EQ(hero->getContentSize(), (Size{40, 52}));

    LogCapture log;
    for (int i = 0; i < 30; ++i) {  // a walk cycle asking every frame
        hero->setSpriteFrame("Pim_Dead.png");
        stepFrames(1);
    }
    // Whatever this null logs does not disturb the next check, which counts lines by the missing
    // frame's name.
    hero->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(log.count("Pim_Dead.png"), 1);
    EXPECT_TRUE(hero->isFrameDisplayed(frame("Pim_Idle.png")));
    // The hero is the one thing in the scene that draws, so the first command is its own.
    EXPECT_EQ(drawFrame().front().textureRect, frame("Pim_Idle.png")->getRectInPixels());
}

TEST_F(Sprites, SettingTheFrameItShowsAgainKeepsItsLook) {
    loadHero();
    Sprite* hero = Sprite::createWithSpriteFrameName("Pim_Idle.png");
    ASSERT_NE(hero, nullptr);
    scene->addChild(hero);
    // Flipping belongs to the sprite and not to the frame, so setting a frame must leave it alone.
    hero->setFlippedX(true);
    // Setting the frame already shown may be cut short, but comparing the frame alone would not be
    // enough. The two cases that follow change the size or the cut behind the frame's back, and
    // both have to be put right.
    hero->setSpriteFrame(frame("Pim_Idle.png"));
    EXPECT_TRUE(hero->isFlippedX());
    EXPECT_EQ(hero->getSpriteFrame(), frame("Pim_Idle.png"));
    // A size set by hand is put right again by the frame, as any new frame would.
    hero->setContentSize({5, 5});
    hero->setSpriteFrame(frame("Pim_Idle.png"));
    EXPECT_EQ(hero->getContentSize(), (Size{40, 52}));
    // A cut made after the frame is not the frame: setting it shows the frame again.
    hero->setTextureRect({0, 0, 4, 4});
    hero->setSpriteFrame(frame("Pim_Idle.png"));
    EXPECT_TRUE(hero->isFrameDisplayed(frame("Pim_Idle.png")));
    EXPECT_EQ(drawFrame().front().textureRect, frame("Pim_Idle.png")->getRectInPixels());
}

TEST_F(Sprites, ShownFrameOutlivesItsSheetAndMatchesItsReload) {
    loadHero();
    Sprite* hero = Sprite::createWithSpriteFrameName("Pim_Run.png");
    ASSERT_NE(hero, nullptr);
    scene->addChild(hero);
    // From here the sprite's own reference is what keeps the frame, and through it the texture,
    // alive.
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("Pim.plist");
    engine::Director::getInstance().purgeCachedData();
    stepFrames(2);
    ASSERT_EQ(renderer.commands().size(), 1u);  // still drawn from the frame it holds
    EXPECT_EQ(renderer.commands().front().texture->getPixelsWide(), hero->getTexture()->getPixelsWide());

    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("Pim.plist"));
    // The old frame is still held, so the reloaded one cannot have the same address. The next
    // check must therefore succeed by comparing the pictures.
    EXPECT_NE(hero->getSpriteFrame(), frame("Pim_Run.png"));
    EXPECT_TRUE(hero->isFrameDisplayed(frame("Pim_Run.png")));
    // Null matches nothing, so a failed lookup can be passed in directly.
    EXPECT_FALSE(hero->isFrameDisplayed(nullptr));
}

TEST_F(Sprites, CurrentLookCopiesIntoANewSprite) {
    loadHero();
    Sprite* hero = Sprite::createWithSpriteFrameName("Pim_Jump.png");
    ASSERT_NE(hero, nullptr);
    // The cut replaces the sheet frame, including its trim offset and untrimmed size, so the
    // sprite no longer shows Pim_Jump.png.
    hero->setTextureRect(Rect{2, 3, 30, 40});
    // Describes what the sprite shows now and not the frame it was created with, which is what
    // makes it usable for a copy.
    SpriteFrame* look = hero->getSpriteFrame();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getRect(), (Rect{2, 3, 30, 40}));

    Sprite* afterImage = Sprite::createWithSpriteFrame(look);
    ASSERT_NE(afterImage, nullptr);
    EXPECT_EQ(afterImage->getTextureRect(), hero->getTextureRect());
    EXPECT_EQ(afterImage->getContentSize(), hero->getContentSize());
    EXPECT_FALSE(afterImage->isFrameDisplayed(frame("Pim_Jump.png")));
}

TEST_F(Sprites, FlippingMirrorsThePictureWithinItsBox) {
    loadHero();
    Sprite* hero = Sprite::createWithSpriteFrameName("Pim_Jump.png");
    ASSERT_NE(hero, nullptr);
    hero->setFlippedX(true);
    // Flipping is not done through a negative scale, so the node's scale, and with it its
    // children, is unaffected.
    EXPECT_EQ(hero->getScaleX(), 1.0f);
    EXPECT_EQ(hero->getContentSize(), (Size{42, 66}));
    EXPECT_EQ(hero->getOffsetPosition(), (Vec2{0.5f, 1.0f}));  // the trim offset mirrored
    engine::DrawCommand command = drawn(hero);
    EXPECT_TRUE(command.flippedX);
    EXPECT_FALSE(command.flippedY);

    hero->setFlippedY(true);
    // The picture's far margin becomes its near one: 66 - 60 - 1 = 5 upwards, just as 42 - 38 -
    // 3.5 = 0.5 across.
    EXPECT_EQ(hero->getOffsetPosition(), (Vec2{0.5f, 5.0f}));
    command = drawn(hero);
    EXPECT_TRUE(command.flippedY);
    hero->setFlippedX(false);
    EXPECT_FALSE(drawn(hero).flippedX);
}

TEST_F(Sprites, DrawsWithItsDisplayedColourAndOpacity) {
    putPng("coin.png", 10, 10);
    engine::Node* parent = engine::Node::create();
    // Opacity reaches the children just when the parent passes it on, so this has to be switched
    // on for the check below.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* coin = Sprite::create("coin.png");
    ASSERT_NE(coin, nullptr);
    parent->addChild(coin);
    coin->setColor({195, 195, 195});
    // The coin already has a parent, so the helper leaves it there. The coin sets no opacity
    // itself, which means the 128 in the command comes from the parent.
    const engine::DrawCommand command = drawn(coin);
    EXPECT_EQ(command.color.r, 195);
    EXPECT_EQ(command.color.a, 128);
}

TEST_F(Sprites, ContentScaleMapsPixelsToDesignUnits) {
    // Set before the picture is loaded, so the sprite takes its size at the new factor: 96 / 2 =
    // 48 and 108 / 2 = 54.
    engine::Director::getInstance().setContentScaleFactor(2.0f);
    putPng("hd.png", 96, 108);
    Sprite* sprite = Sprite::create("hd.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{48, 54}));
    engine::DrawCommand command = drawn(sprite);
    EXPECT_EQ(command.textureRect, (Rect{0, 0, 96, 108}));
    EXPECT_EQ(command.size, (Size{48, 54}));

    // The rectangle is given in design units and doubled on its way to the renderer, giving (20,
    // 0, 40, 40) in texture pixels.
    sprite->setTextureRect(Rect{10, 0, 20, 20});
    EXPECT_EQ(drawn(sprite).textureRect, (Rect{20, 0, 40, 40}));
}

TEST_F(Sprites, EmptySpriteDrawsNothingButItsChildren) {
    putPng("dot.png", 2, 2);
    // A sprite without a picture is valid, unlike one whose picture is missing, for which the
    // factories give null.
    Sprite* holder = Sprite::create();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getTexture(), nullptr);
    EXPECT_EQ(holder->getSpriteFrame(), nullptr);
    scene->addChild(holder);
    holder->addChild(Sprite::create("dot.png"));
    // The one command belongs to the child. The empty holder must skip its own drawing without
    // stopping the visit to its children.
    EXPECT_EQ(drawFrame().size(), 1u);
}

/// A game-side sprite with fields of its own, made like the game's own classes.
class Platform final : public Sprite {
public:
    // Allocation and initialisation are separate steps, and either may fail. The object is
    // autoreleased before it is initialised, so a failed one is left to the pool and must not be
    // deleted here.
    static Platform* create(const std::string& frameName) {
        Platform* platform = engine::createAutoreleased<Platform>();
        return platform != nullptr && platform->initWithSpriteFrameName(frameName) ? platform : nullptr;
    }
    float speed = 0.0f;
};

TEST_F(Sprites, GameClassesDeriveFromSprite) {
    loadHero();
    Platform* platform = Platform::create("Pim_Idle.png");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->getContentSize(), (Size{40, 52}));
    // The centred anchor comes from the sprite's initialisation, so a derived class gets it
    // without setting it.
    EXPECT_EQ(platform->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Platform::create("nothing.png"), nullptr);
}

// --- batches ---------------------------------------------------------------------------------

using SpriteBatch = SpriteFixture;

TEST_F(SpriteBatch, LendsItsTextureToTheSpritesItHolds) {
    putPng("Coins.png", 270, 27);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("Coins.png", 29);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), engine::TextureCache::getInstance().addImage("Coins.png"));
    // The capacity is kept as given, but it is a hint and not a limit, as the 40 children below
    // show.
    EXPECT_EQ(batch->getCapacity(), 29u);
    scene->addChild(batch, 14);

    // More children than the capacity are fine.
    for (int i = 0; i < 40; ++i) {
        // The strip has 270 / 27 = 10 cells, so the remainder keeps the cut inside the texture
        // while the 40 coins go round it four times. The cast is needed because braces do not
        // allow a variable int to narrow to float.
        Sprite* coin =
            Sprite::createWithTexture(batch->getTexture(), Rect{static_cast<float>(i % 10) * 27, 0, 27, 27});
        ASSERT_NE(coin, nullptr);
        coin->setPosition(static_cast<float>(i) * 30, 0);
        batch->addChild(coin);
    }
    const auto& commands = drawFrame();
    ASSERT_EQ(commands.size(), 40u);  // the batch itself draws nothing
    for (const engine::DrawCommand& command : commands) EXPECT_EQ(command.texture, batch->getTexture());
    // Children with equal z are drawn in the order they were added, so the fourth command is the
    // fourth coin, cut at 3 * 27 = 81.
    EXPECT_EQ(commands[3].textureRect, (Rect{81, 0, 27, 27}));
}

TEST_F(SpriteBatch, MissingPictureGivesNoBatch) {
    LogCapture log;
    EXPECT_EQ(engine::SpriteBatchNode::create("fog.png"), nullptr);
    EXPECT_EQ(engine::SpriteBatchNode::createWithTexture(nullptr), nullptr);
    // One line for each of the two failures, the missing file and the null texture.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SpriteBatch, KeepsItsTextureAfterThePurge) {
    putPng("mountains.png", 64, 64);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("mountains.png");
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);
    // Gives the autorelease pool a chance to let go, so that the batch's own reference is what the
    // purges below are tested against.
    stepFrames(1);
    engine::Director::getInstance().removeUnusedCachedData();
    engine::Director::getInstance().purgeCachedData();
    stepFrames(1);
    ASSERT_NE(batch->getTexture(), nullptr);
    EXPECT_EQ(batch->getTexture()->getPixelsWide(), 64);
    // The texture must still be good for cutting new sprites, and not merely be a pointer that is
    // not null.
    Sprite* cloud = Sprite::createWithTexture(batch->getTexture(), Rect{0, 0, 32, 16});
    ASSERT_NE(cloud, nullptr);
    batch->addChild(cloud);
    // The batch adds no command of its own, so the single one is the cloud.
    EXPECT_EQ(drawFrame().size(), 1u);
}

// --- clipping --------------------------------------------------------------------------------

class ClippingRectangle : public SpriteFixture {
protected:
    void SetUp() override {
        // Has to come first, because it puts the temporary folder on the search paths and starts
        // the scene that the panels are added to.
        SpriteFixture::SetUp();
        putPng("panel.png", 20, 20);
    }
    /// A 20 x 20 picture centred on `position` under `parent`.
    static Sprite* addPanel(engine::Node* parent, const Vec2& position) {
        Sprite* panel = Sprite::create("panel.png");
        // The function returns a pointer, so a fatal check cannot be used here. The failure is
        // recorded and the early return avoids using the null sprite.
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        panel->setPosition(position);
        parent->addChild(panel);
        return panel;
    }
};

TEST_F(ClippingRectangle, RegionReachesTheRendererInWorldSpace) {
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(Rect{0, 0, 100, 50});
    ASSERT_NE(clip, nullptr);
    clip->setPosition(10, 20);
    // The high z puts the clip after the scene's own panel, although that panel is added last. The
    // indexes checked below depend on this order.
    scene->addChild(clip, 100);
    addPanel(clip, {50, 25});     // inside
    // Covers 90 to 110 against an edge at 100. It is sent whole with the clip attached, and
    // cutting it is left to the renderer.
    addPanel(clip, {100, 25});    // across the right edge
    addPanel(clip, {500, 500});   // wholly outside: not drawn
    addPanel(clip, {120, 25});    // touches the edge only: not drawn
    addPanel(scene, {300, 300});  // not under the clip

    const auto& commands = drawFrame();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_FALSE(commands[0].clip.has_value());  // the scene's own picture, drawn below z 100
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(commands[i].clip.has_value());
        // The region is given in the node's own space, so the position (10, 20) is added to it on
        // the way.
        EXPECT_EQ(*commands[i].clip, (Rect{10, 20, 100, 50}));
    }
}

TEST_F(ClippingRectangle, FollowsItsOwnPlacementAndNests) {
    engine::Node* popup = engine::Node::create();
    popup->setScale(2.0f);
    scene->addChild(popup);
    engine::ClippingRectangleNode* outer = engine::ClippingRectangleNode::create(Rect{0, 0, 100, 100});
    popup->addChild(outer);
    engine::ClippingRectangleNode* inner = engine::ClippingRectangleNode::create(Rect{50, 50, 100, 100});
    outer->addChild(inner);
    // At twice the size the outer region covers 0 to 200 and the inner one 100 to 300, which
    // leaves 100 to 200 in common. The panel covers 130 to 170 in the world, inside that overlap,
    // so it is drawn.
    addPanel(inner, {75, 75});

    const auto& commands = drawFrame();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_TRUE(commands[0].clip.has_value());
    EXPECT_EQ(*commands[0].clip, (Rect{100, 100, 100, 100}));  // both scaled, cut to the overlap
}

TEST_F(ClippingRectangle, OffOrHiddenClipsNothingOrDrawsNothing) {
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(Rect{0, 0, 10, 10});
    scene->addChild(clip);
    // Lies far outside the region, so it is drawn just when clipping is off.
    addPanel(clip, {500, 500});
    clip->setClippingEnabled(false);
    // Copied and not bound by reference, unlike in the tests above, because more frames are drawn
    // before this one ends.
    auto commands = drawFrame();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_FALSE(commands[0].clip.has_value());

    clip->setClippingEnabled(true);
    clip->setVisible(false);
    // This panel overlaps the region and would be drawn if the node were visible, so the empty
    // result below is due to the hidden node and not to clipping.
    addPanel(clip, {5, 5});
    EXPECT_TRUE(drawFrame().empty());

    LogCapture log;
    clip->setVisible(true);
    // The negative width is reported when it is set. It must not be taken to mean no clipping,
    // since that would let both panels through.
    clip->setClippingRegion(Rect{0, 0, -5, 10});
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(drawFrame().empty());  // an unusable region shows nothing
}

}  // namespace
