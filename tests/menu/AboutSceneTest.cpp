/*
 * Opens the credits overlay in a test scene and checks where its column stands as frames, touches
 * and the closing animation move it. The fixture registers picture frames of known sizes, since
 * the expected places and widths are derived from them. Each test calls open() first, which builds
 * the overlay into the member that columnY() reads, then steps frames or seconds and compares
 * positions and opacities. Device kind, edition and host answers have to be in place before
 * open(), because opening already acts on them.
 */
#include "menu/OverlayTest.h"

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "menu/AboutScene.h"

#include <engine/LayerColor.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class AboutSceneTest : public overlay_testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        settings().setBool("iPhoneV", true);
        settings().setInt("QX_Version", 3);
        // A title twice the unit high: the column's places are measured in it.
        addFrame("About_HeadAll.png", 200, 172);
        addFrame("About_English.png", 300, 1200);
        for (const char* heading : {"Head_About_English.png", "Head_About_German.png", "Head_About_French.png"})
            addFrame(heading, 150, 40);
        for (int n = 1; n <= 8; ++n) {
            addFrame(formatted("Pim_Run_%04d.png", n), 30, 30);
            // Each beetle frame has its own width, 20 + n, so a test can tell from the content
            // size which frame is showing: 28 wide means frame 0008.
            addFrame(formatted("Beetle_%04d.png", n), 20 + static_cast<float>(n), 20);
        }
        for (int n = 1; n <= 4; ++n) addFrame(formatted("Pim_Idle_%04d.png", n), 30, 30);
        addFile("scrollDeko.png", 100, 20);
    }

    // Keeps the overlay in m_about as well as in the scene. A fatal ASSERT_NE would not compile
    // here, since gtest allows it only in functions returning void.
    AboutScene& open() {
        m_about.reset(AboutScene::newAboutScene());
        EXPECT_NE(m_about.get(), nullptr);
        scene()->addChild(m_about.get(), 4);
        return *m_about;
    }

    // Dereferences m_about, so open() must have run first.
    [[nodiscard]] float columnY() const { return m_about->contentLayer->getPositionY(); }

    engine::RefPtr<AboutScene> m_about;
};

TEST_F(AboutSceneTest, TheColumnStartsByTheDeviceAndDriftsAFixedStepEachFrame) {
    const struct {
        const char* name;
        bool phone;
        float height;
        float start;
    } rows[] = {{"phone, 320 high", true, 320, -240}, {"tablet, 384 high", false, 384, -144}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("iPhoneV", row.phone);
        useScreen(512, row.height);
        AboutScene& about = open();
        EXPECT_FLOAT_EQ(columnY(), row.start);
        EXPECT_TRUE(about.active);
        // Ten frames of 0.3 units give 3.0, although they last a third of a second. A drift
        // measured in time would give another sum for this frame length.
        stepFrames(10, 1.0f / 30);  // per frame, whatever the frame's length
        EXPECT_NEAR(columnY(), row.start + 3.0f, 1e-3f);
        about.removeFromParent();
    }
}

TEST_F(AboutSceneTest, TheColumnIsLaidOutInTitleUnitsAndFadesIn) {
    AboutScene& about = open();
    EXPECT_FLOAT_EQ(about.titlePicture->getPositionY(), 520);
    EXPECT_FLOAT_EQ(about.creditsText->getPositionY(), -660);
    EXPECT_FLOAT_EQ(about.endDecoration->getPositionY(), -1680);
    EXPECT_FLOAT_EQ(about.beetle->getPositionX(), 300);
    EXPECT_FLOAT_EQ(about.runningHero->getScaleX(), 1.2f);
    EXPECT_EQ(about.creditsText->getOpacity(), 0);
    EXPECT_FLOAT_EQ(about.heading->getPositionY(), 375);
    // The entrance has ended by 1.6 seconds: the heading has come down 90 units, from 375 to 285,
    // and the text is fully opaque.
    stepSeconds(1.6f);
    EXPECT_EQ(about.creditsText->getOpacity(), 255);
    EXPECT_FLOAT_EQ(about.heading->getPositionY(), 285);
    EXPECT_FLOAT_EQ(about.topBand->getPositionY(), 250);
    EXPECT_FLOAT_EQ(about.bottomBand->getPositionY(), -40);
    EXPECT_EQ(about.overlay->getOpacity(), 120);
    // The beetle walks backwards outside the ghoulTown look: its first frame after 0001 is 0008.
    stepSeconds(0.05f);
    EXPECT_FLOAT_EQ(about.beetle->getContentSize().width, 28);
}

TEST_F(AboutSceneTest, AFingerHoldsTheColumnAndLeavesNoMomentum) {
    open();
    stepFrames(1);
    input().touchDown(0, {240, 100});
    const float held = columnY();
    // Without the finger, 20 frames would have added 20 * 0.3 = 6 units.
    stepFrames(20);
    EXPECT_FLOAT_EQ(columnY(), held) << "a finger held still stops the drift";
    input().touchMove(0, {240, 160});
    EXPECT_FLOAT_EQ(columnY(), held + 60);
    input().touchMove(0, {240, 150});
    EXPECT_FLOAT_EQ(columnY(), held + 50);
    input().touchUp(0, {240, 150});
    stepFrames(1);
    EXPECT_NEAR(columnY(), held + 50.3f, 1e-3f) << "lifting resumes the drift with no jump";
}

TEST_F(AboutSceneTest, TheColumnWrapsBothWays) {
    open();
    // From -240 up past 320 + 850 jumps to the bottom limit.
    drag({240, 0}, {240, 1411}, 1);
    EXPECT_FLOAT_EQ(columnY(), -265);
    // Below the bottom limit it jumps to the top one.
    drag({240, 300}, {240, 299}, 1);
    EXPECT_FLOAT_EQ(columnY(), 1170);
    // Drifting across the top limit wraps as well.
    drag({240, 300}, {240, 299.9f}, 1);
    stepFrames(1);
    EXPECT_FLOAT_EQ(columnY(), -265);
}

TEST_F(AboutSceneTest, ClosingStopsTheColumnAndTakesTheFrameAway) {
    AboutScene& about = open();
    stepSeconds(1.6f);
    about.pushBack3();
    EXPECT_FALSE(about.active);
    const float stopped = columnY();
    drag({240, 100}, {240, 200});
    stepFrames(10);
    EXPECT_FLOAT_EQ(columnY(), stopped) << "neither the finger nor the drift moves it";
    // Closing undoes the entrance: heading and top band go up 90 units and the bottom band goes
    // down 90, from -40 to -130.
    stepSeconds(0.9f);
    EXPECT_EQ(about.creditsText->getOpacity(), 0);
    EXPECT_EQ(about.overlay->getOpacity(), 0);
    EXPECT_FLOAT_EQ(about.heading->getPositionY(), 375);
    EXPECT_FLOAT_EQ(about.topBand->getPositionY(), 340);
    EXPECT_FLOAT_EQ(about.bottomBand->getPositionY(), -130);
}

TEST_F(AboutSceneTest, OpeningHidesTheBannerAndReportsTheCreditsAchievement) {
    // The answers are registered before open() because both host calls are made while the overlay
    // opens.
    answerHost(objcppwrapper::AppActivityClassName, "hideAds", "()V", 0);
    answerHost(objcppwrapper::AppActivityClassName, "postAchievement", "(Ljava/lang/String;I)V", 0);
    open();
    const std::vector<std::string> called = hostMethodsCalled();
    EXPECT_NE(std::find(called.begin(), called.end(), "hideAds"), called.end());
    EXPECT_NE(std::find(called.begin(), called.end(), "postAchievement"), called.end());
}

}  // namespace
