/*
 * Loads sheets from a temporary folder into the shared frame cache and checks which frames can be
 * found, who owns a name, and when frames and textures are let go. Most tests follow the same
 * path: write a plist and its picture, load the plist by name, then look frames up and compare
 * pixels or pointers. Pointer identity matters throughout, since it tells a frame that was kept
 * from one that was built again. Held references and the autorelease pool decide what counts as
 * unused, so some tests must run a frame or drain the pool before they purge.
 */
#include <engine/Director.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TextureCache.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "support/TestSupport.h"

namespace {

using engine::RefPtr;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using testing_support::LogCapture;
using testing_support::SheetSpec;

// Shares no frame name with the hero's sheet, so loading both gives 3 + 2 = 5 frames.
const SheetSpec kGui{
    .frames = {{"button.png", 30, 30}, {"heart.png", 20, 18}},
    .textureFileName = "GameGui.png",
};

class SpriteFrames : public SpriteFixture {
protected:
    // Looks the shared cache up on each call, so no test keeps a reference to it.
    static SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrames, SheetFramesAreFoundByName) {
    const auto layout = putSheet("Pim.plist", kHero);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Pim.plist"));
    // Names are expected in the order of the sheet. The extra parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(frames().getSpriteFrameNames("Pim.plist"),
              (std::vector<std::string>{"Pim_Idle.png", "Pim_Run.png", "Pim_Jump.png"}));
    for (const engine::SheetFrame& want : layout.frames) {
        SCOPED_TRACE(want.name);
        SpriteFrame* frame = frames().getSpriteFrameByName(want.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRectInPixels(), want.rect);
        EXPECT_EQ(frame->isRotated(), want.rotated);
        EXPECT_EQ(frame->getOffsetInPixels(), want.offset);
        EXPECT_EQ(frame->getOriginalSizeInPixels(), want.sourceSize);
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), static_cast<int>(layout.textureSize.width));
        // Asking the texture cache for the same picture has to return the same object, which shows
        // that the frames share one texture and do not load their own.
        EXPECT_EQ(frame->getTexture(), engine::TextureCache::getInstance().addImage("Pim.png"));
    }
}

// The InPixels getters ignore the scale, while the plain ones divide by it. At a factor of 2 the
// untrimmed 42 by 66 becomes 21 by 33, the offset 1.5 becomes 0.75 and the trimmed height 60
// becomes 30.
TEST_F(SpriteFrames, DesignUnitsFollowTheContentScale) {
    putSheet("Pim.plist", kHero);
    engine::Director::getInstance().setContentScaleFactor(2.0f);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Pim.plist"));
    SpriteFrame* jump = frames().getSpriteFrameByName("Pim_Jump.png");
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->getOriginalSize().width, 21.0f);
    EXPECT_FLOAT_EQ(jump->getOriginalSize().height, 33.0f);
    EXPECT_FLOAT_EQ(jump->getOffset().x, 0.75f);
    EXPECT_FLOAT_EQ(jump->getRect().size.height, 30.0f);
}

// A missing name may be asked for on every drawn frame, so the cache has to remember which names
// it has already reported. The memory is per name: the repeated request stays silent, but a second
// missing name gets its own line.
TEST_F(SpriteFrames, MissingFrameIsNullAndLoggedOncePerName) {
    putSheet("Pim.plist", kHero);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Pim.plist"));
    LogCapture log;
    EXPECT_EQ(frames().getSpriteFrameByName("Pim_Dead.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("Pim_Dead.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("Pim_Hat.png"), nullptr);
    EXPECT_EQ(log.count("Pim_Dead.png"), 1);
    EXPECT_EQ(log.count("Pim_Hat.png"), 1);
    EXPECT_FALSE(frames().hasSpriteFrame("Pim_Dead.png"));
    EXPECT_EQ(log.lines().size(), 2u);  // asking whether one exists never logs
}

TEST_F(SpriteFrames, RemovingOneSheetKeepsTheOthers) {
    putSheet("Pim.plist", kHero);
    putSheet("GameGui.plist", kGui);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Pim.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    EXPECT_EQ(frames().getSpriteFrameCount(), 5u);

    frames().removeSpriteFramesFromFile("Pim.plist");
    EXPECT_FALSE(frames().hasSpriteFrame("Pim_Idle.png"));
    EXPECT_FALSE(frames().hasSpriteFrame("Pim_Jump.png"));
    EXPECT_TRUE(frames().hasSpriteFrame("button.png"));
    EXPECT_TRUE(frames().hasSpriteFrame("heart.png"));
    // The record of which names came from the sheet must go along with the frames.
    EXPECT_TRUE(frames().getSpriteFrameNames("Pim.plist").empty());

    // Loaded again, its frames come back.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Pim.plist"));
    EXPECT_TRUE(frames().hasSpriteFrame("Pim_Run.png"));
    // Removing a sheet that was not loaded changes nothing: the count is still 3 + 2.
    frames().removeSpriteFramesFromFile("never-loaded.plist");
    EXPECT_EQ(frames().getSpriteFrameCount(), 5u);
}

// A name belongs to the sheet that supplied it last. Removing a sheet therefore drops the names it
// still owns, here rock.png, and not all the names written in its plist.
TEST_F(SpriteFrames, ANameTakenByALaterSheetSurvivesRemovalOfTheFirst) {
    SheetSpec world1{.frames = {{"tree.png", 20, 40}, {"rock.png", 10, 10}}, .textureFileName = "W1.png"};
    SheetSpec world2{.frames = {{"tree.png", 22, 44}}, .textureFileName = "W2.png"};
    putSheet("W1.plist", world1);
    putSheet("W2.plist", world2);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("W1.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("W2.plist"));
    SpriteFrame* tree = frames().getSpriteFrameByName("tree.png");
    ASSERT_NE(tree, nullptr);
    EXPECT_FLOAT_EQ(tree->getRectInPixels().size.width, 22.0f);

    frames().removeSpriteFramesFromFile("W1.plist");
    // The same pointer as before, so the frame was left alone and not replaced by an equal one.
    EXPECT_EQ(frames().getSpriteFrameByName("tree.png"), tree);
    EXPECT_FALSE(frames().hasSpriteFrame("rock.png"));

    // Reloading the first sheet takes its name back.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("W1.plist"));
    EXPECT_FLOAT_EQ(frames().getSpriteFrameByName("tree.png")->getRectInPixels().size.width, 20.0f);
    // The second sheet had tree.png as its one frame, so losing that name leaves it with an empty
    // list.
    EXPECT_EQ(frames().getSpriteFrameNames("W2.plist"), std::vector<std::string>{});
}

TEST_F(SpriteFrames, ReloadingAnIntactSheetKeepsItsFrames) {
    putSheet("GameGui.plist", kGui);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    // The reference keeps the old frame alive after its sheet is removed. Without it the new frame
    // could be given the same address, and comparing the pointers below would prove nothing.
    RefPtr<SpriteFrame> before(frames().getSpriteFrameByName("heart.png"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    EXPECT_EQ(frames().getSpriteFrameByName("heart.png"), before.get());

    // Read again after removal, the new frame shows the same picture as the one still held.
    frames().removeSpriteFramesFromFile("GameGui.plist");
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    SpriteFrame* after = frames().getSpriteFrameByName("heart.png");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());
    // Compares what is shown and not the address, which is how a holder of an old frame can
    // recognise the reloaded one.
    EXPECT_TRUE(after->showsSamePictureAs(*before));
    EXPECT_FALSE(after->showsSamePictureAs(*frames().getSpriteFrameByName("button.png")));
}

TEST_F(SpriteFrames, GenerationChangesWithEveryFrameAddedOrRemoved) {
    putSheet("GameGui.plist", kGui);
    std::uint64_t seen = frames().generation();
    // Moves the remembered value forward on each call, so a check covers just the steps since the
    // previous check. Adding or dropping a call shifts what the next one measures.
    const auto changed = [&seen] {
        const bool moved = frames().generation() != seen;
        seen = frames().generation();
        return moved;
    };
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    EXPECT_TRUE(changed()) << "a sheet loaded";
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    EXPECT_FALSE(changed()) << "an intact sheet loaded again";
    (void)frames().getSpriteFrameByName("heart.png");
    (void)frames().getSpriteFrameByName("none.png");
    EXPECT_FALSE(changed()) << "lookups";
    frames().removeSpriteFrameByName("heart.png");
    EXPECT_TRUE(changed()) << "one frame removed";
    frames().removeSpriteFrameByName("heart.png");
    // Removing a name that is absent must not count as a change, or code that watches the number
    // would refresh for nothing.
    EXPECT_FALSE(changed()) << "a frame no longer there";
    engine::AutoreleasePool::current().drain();  // new frames are held by the pool until then
    // heart.png is already gone, so button.png is the frame that has to be dropped for the
    // generation to move.
    frames().removeUnusedSpriteFrames();
    EXPECT_TRUE(changed()) << "unused frames dropped";
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    EXPECT_TRUE(changed());
    frames().removeSpriteFramesFromFile("GameGui.plist");
    EXPECT_TRUE(changed()) << "a sheet removed";
    // The cache is already empty here, yet clearing it still moves the generation. A new number
    // therefore does not prove that a frame went away.
    frames().removeSpriteFrames();
    EXPECT_TRUE(changed()) << "all removed";
}

TEST_F(SpriteFrames, TextureIsFoundBesideTheSheet) {
    // The sheet's folder is not on the search paths; its picture sits next to it.
    putSheet("World/QX3_World01.plist",
             {.frames = {{"hill.png", 50, 20}}, .textureFileName = "QX3_World01.png"});
    ASSERT_TRUE(frames().addSpriteFramesWithFile("World/QX3_World01.plist"));
    SpriteFrame* hill = frames().getSpriteFrameByName("hill.png");
    ASSERT_NE(hill, nullptr);
    // A frame is made even when its picture cannot be found, so finding the frame is not enough:
    // the texture must have content too.
    EXPECT_FALSE(hill->getTexture()->isEmpty());
}

TEST_F(SpriteFrames, BadSheetsAreReportedAndLeaveTheCacheAlone) {
    testing_support::writeFile(state().dir().file("broken.plist"), std::string_view("<plist><dict>"));
    putSheet("GameGui.plist", kGui);
    // Loaded first, so there are frames that a failed load could damage.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));

    for (const char* plist : {"missing.plist", "broken.plist"}) {
        SCOPED_TRACE(plist);
        LogCapture log;
        EXPECT_FALSE(frames().addSpriteFramesWithFile(plist));
        EXPECT_GE(log.lines().size(), 1u);
        EXPECT_EQ(frames().getSpriteFrameCount(), 2u);
    }
}

TEST_F(SpriteFrames, SheetWithoutItsPictureStillGivesFrames) {
    // The last argument leaves the picture unwritten, so the plist names a file that does not
    // exist.
    putSheet("Boss.plist", {.frames = {{"boss.png", 64, 64}}, .textureFileName = "Boss.png"}, false);
    LogCapture log;
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Boss.plist"));
    SpriteFrame* boss = frames().getSpriteFrameByName("boss.png");
    ASSERT_NE(boss, nullptr);
    // The frame carries an empty texture in place of a null one, so code that asks for the
    // texture's size still has an object to ask.
    EXPECT_TRUE(boss->getTexture()->isEmpty());
    EXPECT_EQ(log.count("Boss.png"), 1);
}

TEST_F(SpriteFrames, UnusedFramesAndTheirTexturesGoTogether) {
    putSheet("Pim.plist", kHero);
    putSheet("GameGui.plist", kGui);
    ASSERT_TRUE(frames().addSpriteFramesWithFile("Pim.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("GameGui.plist"));
    RefPtr<SpriteFrame> held(frames().getSpriteFrameByName("heart.png"));
    // Lets the autorelease pool give up the newly made frames. Until then all five would still be
    // referenced and none would count as unused.
    stepFrames(1);

    // One call has to drop the frames before the textures, because a frame holds its texture and
    // Pim.png would otherwise still be in use.
    engine::Director::getInstance().removeUnusedCachedData();
    EXPECT_EQ(frames().getSpriteFrameCount(), 1u);
    EXPECT_EQ(frames().getSpriteFrameByName("heart.png"), held.get());
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    EXPECT_EQ(textures.getTextureForKey(state().dir().file("Pim.png")), nullptr);
    // One held frame is enough to keep the whole sheet's texture, although button.png from the
    // same sheet has been dropped.
    EXPECT_EQ(textures.getTextureForKey(state().dir().file("GameGui.png")), held->getTexture());
}

TEST_F(SpriteFrames, FramesAddedByHandAreKeptUntilRemoved) {
    putPng("fog.png", 270, 27);
    engine::Texture2D* fog = engine::TextureCache::getInstance().addImage("fog.png");
    frames().addSpriteFrame(SpriteFrame::create(fog, {27, 0, 27, 27}), "fog_1");
    LogCapture log;
    // A null frame is logged and not stored, so the name stays free.
    frames().addSpriteFrame(nullptr, "nothing");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(frames().hasSpriteFrame("nothing"));
    ASSERT_NE(frames().getSpriteFrameByName("fog_1"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("fog_1")->getRectInPixels(), (engine::Rect{27, 0, 27, 27}));
    frames().removeSpriteFrameByName("fog_1");
    EXPECT_FALSE(frames().hasSpriteFrame("fog_1"));
    EXPECT_EQ(SpriteFrame::create(nullptr, {0, 0, 1, 1}), nullptr);
}

}  // namespace
