// The lobby's level popup: the tournament headline, the close and Play buttons, the side frame
// and booster slots, and its start.
#include "map/dailyChallengeScene.h"

#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"
#include "map/levelPopupCommon.h"
#include "map/levelPopupSide.h"

namespace {

using objcppwrapper::ObjCppInterface;

using hubScreens::kFirstTutorialLevel;
using hubScreens::kStartedLevel;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

// Shows or hides the lobby's own buttons as one group: pushLevel clears them away for the popup
// and pushClosePopup brings them back. promoButton is not in the group, so those two methods
// switch it themselves, and only in ghoulTown mode.
void dailyChallengeScene::setHubVisible(bool visible) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(backButton), static_cast<engine::Node*>(playButton),
          static_cast<engine::Node*>(wheelButton), static_cast<engine::Node*>(characterButton),
          static_cast<engine::Node*>(backShade), static_cast<engine::Node*>(playShade)})
        gameSupport::setVisible(node, visible);
    // In ghoulTown mode the gift stays hidden while highestLevel is below 7, even when the rest of
    // the hub appears: 6 hides it, 7 shows it.
    gameSupport::setVisible(giftButton, visible && !(ghoulTown && highestLevel < 7));
    // Copies the state the loop has just given characterButton, so this has to come after the
    // loop. Without a characterButton the mode button is hidden.
    gameSupport::setVisible(gameModeButton, characterButton != nullptr && characterButton->isVisible());
}

void dailyChallengeScene::pushLevel(int level, int variant) {
    // busy stays true while score pictures are still flying, so no level opens until the score has
    // settled. The levelPopup test keeps a second tap from stacking another popup.
    if (!ready || levelPopup != nullptr || busy) return;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    popupLevel = level;
    const float x = ghoulTown ? 56.0f : wide ? 42.0f : 25.0f;
    if (ghoulTown) gameSupport::setVisible(promoButton, false);
    const bool hard = ghoulTown && variant == levelPopupSide::kHardVariant;
    levelPopup = levelPopupCommon::open(this, hard ? "PopUpMapBigHard.png" : "PopUpMapBig.png",
                                        {rightEdge / 2.0f + x, topEdge / 2.0f - 15.0f}, ghoulTown ? 100 : 10,
                                        {rightEdge, topEdge});
    const engine::Vec2 c = levelPopupCommon::centreOf(levelPopup);
    // A plain popup gets no side frame and no booster slots, so its buttons and record toggle use
    // offsets of -45 and -108 instead of -72 and -138.
    const bool plain = settings().getInt("BonusLevel") != 0 || level >= kFirstTutorialLevel;
    levelPopupCommon::addButtons(
        levelPopup, plain ? -45.0f : -72.0f, [this](engine::Ref* s) { pushClosePopupDelay(s); },
        [this](engine::Ref* s) { pushStartLevel(s); }, popupClose, popupPlay);
    if (engine::Sprite* headline = gameSupport::pictureSprite("popupHeadlineTournament.png")) {
        headline->setScale(0.95f);
        headline->setPosition(c.x - 2.0f, c.y + 121.0f);
        levelPopup->addChild(headline, 0);
    }
    recordToggle = levelPopupCommon::addRecordToggle(levelPopup, plain ? -108.0f : -138.0f, recording, wide,
                                                     [this](engine::Ref* s) { pushRecord(s); });
    // The rivals' frames come from the level-buttons sheet the lobby loaded at entry.
    if (!plain)
        levelPopupSide::buildOn(*this, levelPopupSide::kLobbyPlacement, edition == 1, true, variant);
    setHubVisible(false);
    levelPopupCommon::slideIn(levelPopup);
}

// Common path of the three booster handlers. slot indexes boosterSlots directly, so it must be 0,
// 1 or 2.
void dailyChallengeScene::tapBooster(int slot) {
    const levelPopupSide::TapTarget target{this, ghoulTown, wide ? 42.0f : 25.0f};
    levelPopupSide::tapSlot(target, boosterSlots[static_cast<std::size_t>(slot)], slot, ready);
}

void dailyChallengeScene::pushBoostA(engine::Ref* sender) {
    (void)sender;
    tapBooster(0);
}

void dailyChallengeScene::pushBoostB(engine::Ref* sender) {
    (void)sender;
    tapBooster(1);
}

void dailyChallengeScene::pushBoostC(engine::Ref* sender) {
    (void)sender;
    tapBooster(2);
}

void dailyChallengeScene::pushRecord(engine::Ref* sender) {
    (void)sender;
    levelPopupCommon::flipRecord(recordToggle, recording);
}

void dailyChallengeScene::pushClosePopupDelay(engine::Ref* sender) {
    (void)sender;
    levelPopupCommon::closeOn(*this);
}

// Undoes what pushLevel did to the hub. levelPopup is left alone here, and pushLevel refuses to
// open while it is set. Clearing BonusLevel matters for the next popup, which a leftover value
// would make plain at any level.
void dailyChallengeScene::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!ready) return;
    gameSupport::playEffect(ghoulTown ? "close" : "Button");
    if (ghoulTown) gameSupport::setVisible(promoButton, true);
    setHubVisible(true);
    characterChangeLevel = 0;
    settings().setInt("BonusLevel", 0);
}

void dailyChallengeScene::pushStartLevel(engine::Ref* sender) {
    (void)sender;
    if (!levelPopupCommon::startAccepted(*this)) return;
    engine::SettingsStore& store = settings();
    if (store.getInt("currentLevel") >= kFirstTutorialLevel) store.setInt("currentLevel", 1);
    gameSupport::playEffect("Button");
    // From here on updateEloAfterTwoWeeks returns early for this scene, because its LivePointer
    // test fails, so a late score refresh cannot touch a lobby that is being left.
    LivePointer<dailyChallengeScene>::clearIfMine(this);
    // Shuts off input so a second tap cannot start the level again. The null tests are needed
    // because a plain popup builds no side parts.
    for (engine::MenuItem* item :
         {promoButton, gemButton, recordToggle, heartButton, popupClose, popupPlay, frameButton})
        if (item != nullptr) item->setEnabled(false);
    for (engine::MenuItem* slot : boosterSlots)
        if (slot != nullptr) slot->setEnabled(false);
    store.setBool("mergeTileMaps", true);
    unscheduleAllCallbacks();
    ObjCppInterface::startInterstitial();
    popupLevel = kStartedLevel;
}
