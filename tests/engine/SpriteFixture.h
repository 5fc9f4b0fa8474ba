#pragma once

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Scene.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

/// The hero's sheet: a plain frame, a turned one and a trimmed one with an offset.
inline const testing_support::SheetSpec kHero{
    .frames = {{"Pim_Idle.png", 40, 52},
               {"Pim_Run.png", 44, 50, true},
               {"Pim_Jump.png", 38, 60, false, {1.5f, -2.0f}, 42, 66}},
    .textureFileName = "Pim.png",
    .maxRowWidth = 100,
};

/// Pictures and sheets written to a temp folder on the search paths, and a running scene drawn
/// into a recording renderer.
class SpriteFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::FileUtils::shared().addSearchPath(state().dir().path());
        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(&renderer);
        director.runWithScene(engine::Scene::create());
        stepFrames(1);
        scene = director.getRunningScene();
    }
    void TearDown() override { engine::Director::getInstance().setRenderer(nullptr); }

    /// A picture of that size (its header only: enough for sizes), at `name` in the temp folder.
    std::string putPng(const std::string& name, int width, int height) const {
        const std::vector<std::uint8_t> bytes = testing_support::makePngHeader(
            static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        return state().dir().write(name, std::string(bytes.begin(), bytes.end()));
    }

    /// The sheet at `plist` and, unless told not to, its texture beside it.
    testing_support::SheetLayout putSheet(const std::string& plist, const testing_support::SheetSpec& spec,
                                          bool withTexture = true) const {
        const testing_support::SheetLayout layout = testing_support::layoutSheet(spec);
        (void)state().dir().write(plist, testing_support::buildPlist(spec));
        if (withTexture) {
            const std::string folder =
                plist.find('/') == std::string::npos ? std::string() : plist.substr(0, plist.rfind('/') + 1);
            putPng(folder + spec.textureFileName, static_cast<int>(layout.textureSize.width),
                   static_cast<int>(layout.textureSize.height));
        }
        return layout;
    }

    /// Draws one frame and returns what reached the renderer.
    const std::vector<engine::DrawCommand>& drawFrame() {
        stepFrames(1);
        return renderer.commands();
    }

    testing_support::RecordingRenderer renderer;
    engine::Scene* scene = nullptr;
};
