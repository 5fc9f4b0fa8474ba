// The story comic's close button calls back the screen that opened it; that screen removes the
// comic. Edition 2's first comic over a main menu starts the level itself, and so does the first
// comic over the second menu layout in every edition: that layout has no way back from it.

#include "menu/StoryLayer.h"

#include <engine/Director.h>
#include <engine/TransitionFade.h>

#include "app/gameSupport.h"
#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "menu/MenuScene.h"
#include "menu/MenuSceneQX2.h"

namespace {

constexpr float kLevelFadeSeconds = 0.2f;

}  // namespace

void StoryLayer::pushBack(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    // The map in any look: a comic over it has no other screen to close it.
    if (MapScene* map = MapScene::sharedInstance()) {
        map->removeStory();
        return;
    }
    if (MenuScene::sharedInstance() != nullptr || MenuSceneQX2::sharedInstance() != nullptr) {
        if (edition == 2 || MenuSceneQX2::sharedInstance() != nullptr) {
            if (touchListener.get() != nullptr) touchListener->setEnabled(false);
            unscheduleAllCallbacks();
            if (engine::Scene* level = gameEngine::scene())
                engine::Director::getInstance().replaceScene(
                    engine::TransitionFade::create(kLevelFadeSeconds, level));
        } else if (MenuScene* mainMenu = MenuScene::sharedInstance()) {
            mainMenu->removeStory();
        }
        return;
    }
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->removeStoryLayer();
}
