#pragma once

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Label.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "app/LaunchedAppTest.h"
#include "map/dailyChallengeScene.h"
#include "support/Fixtures.h"

namespace map_testing {

/// A launched game in edition 1 whose lobby finds the pictures it is built from, with a mission
/// period that has just begun.
class Lobby : public app_testing::LaunchedAppTest {
protected:
    void SetUp() override {
        LaunchedAppTest::SetUp();
        engine::FileUtils::shared().addResourceRoot(state().dir().file("res"));
        writeIcons({"button_gem.png",
                    "event_marker.png",
                    "pimEloBackgroundBar.png",
                    "pimEloBackgroundBarFull.png",
                    "1PE.png",
                    "-10PE.png",
                    "-15PE.png",
                    "MissionsBG.png",
                    "Gem.png",
                    "Boost1.png",
                    "Boost2.png",
                    "Boost3.png",
                    "dailyCheck.png",
                    "PopUpMapBig.png",
                    "ButtonXMap.png",
                    "Button_Play.png",
                    "BackMap.png",
                    "Button_Play_Tournament.png",
                    "changeToCampaignMode.png",
                    "dailyProgress.png",
                    "popupHeadlineTournament.png",
                    "BoostBackButtonMap.png",
                    "Cloud_1.png",
                    "Cloud_2.png",
                    "Cloud_3.png"});
        // A mission period that has just begun, so entering draws nothing new.
        stampDate("resetTime", kNoon);
        settings().setInt("QX_Version", 1);
    }

    /// Pictures of 40 x 40 the game finds in its "Icons" folder.
    void writeIcons(std::initializer_list<std::string_view> names) const { writeIcons(std::span(names)); }
    void writeIcons(std::span<const std::string_view> names) const {
        const auto bytes = testing_support::makePngHeader(40, 40);
        for (const std::string_view name : names)
            (void)state().dir().write("res/Icons/" + std::string(name),
                                      std::string(bytes.begin(), bytes.end()));
        engine::FileUtils::shared().purgeCachedEntries();
    }

    dailyChallengeScene& enter() {
        auto* lobby = static_cast<dailyChallengeScene*>(dailyChallengeScene::scene());
        engine::Director::getInstance().replaceScene(lobby);
        stepFrames(1);
        return *lobby;
    }

    /// Leaves the lobby as the app's death would: a new process reads only the flushed store.
    void killAndReopenStore() { ASSERT_TRUE(relaunch()); }

    static int gemsShown(const dailyChallengeScene& lobby) { return std::stoi(lobby.gemLabel->getString()); }
};

}  // namespace map_testing
