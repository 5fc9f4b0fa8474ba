// The character part of both hubs: the character button opens the shop over the hub, the hero's
// picture follows the selected character, and what the shop asks of the hub after a choice and
// when it closes.
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Texture2D.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "map/MapTest.h"
#include "map/dailyChallengeScene.h"
#include "popups/characterPopup.h"
#include "popups/subscriptionPopup.h"

namespace {

using map_testing::MapTest;

// Indexed by character tag minus 1, in the same order as kOwned, so tag 4 is "IAPKidPimEnabled"
// here and "IAPKidPim" there. An entry moved in one array has to move in the other. Tag order is
// not letter order: tag 2 (Girl) has the pictures with C and tag 3 (Super) those with B.
constexpr const char* kSelected[] = {"IAPOriginalPimEnabled", "IAPGirlPimEnabled",    "IAPSuperPimEnabled",
                                     "IAPKidPimEnabled",      "IAPRoboterPimEnabled", "IAPAngelPimEnabled",
                                     "IAPZombiePimEnabled",   "IAPPiratPimEnabled"};
// Ownership is stored apart from selection, so a test can select a character that has not been
// bought.
constexpr const char* kOwned[] = {"IAPOriginalPim", "IAPGirlPim",  "IAPSuperPim",  "IAPKidPim",
                                  "IAPRoboterPim",  "IAPAngelPim", "IAPZombiePim", "IAPPiratPim"};

// The heads and lobby pictures of the eight letters, the lobby's buttons and the shop's pictures.
constexpr std::string_view kPictures[] = {"Map-Head.png",       "Map-HeadA.png",
                                          "Map-HeadB.png",      "Map-HeadC.png",
                                          "Map-HeadD.png",      "Map-HeadE.png",
                                          "Map-HeadF.png",      "Map-HeadG.png",
                                          "Map-HeadH.png",      "Char_A_Daily.png",
                                          "Char_B_Daily.png",   "Char_C_Daily.png",
                                          "Char_D_Daily.png",   "Char_E_Daily.png",
                                          "Char_F_Daily.png",   "Char_G_Daily.png",
                                          "Char_H_Daily.png",   "Char_D_Daily_2.png",
                                          "CharShadow.png",     "CharButtonGreenAll.png",
                                          "freeSpinsBG.png",    "button_gem.png",
                                          "button_heart.png",   "PopUpMapBig.png",
                                          "ButtonXMap.png",     "Button_Play.png",
                                          "BlackButton.png",    "popupCoinsA.png",
                                          "large_popup.png",    "characters_txt.png",
                                          "characterBack.png",  "Char_A.png",
                                          "Char_B.png",         "Char_C.png",
                                          "Char_D.png",         "Char_E.png",
                                          "Char_F.png",         "Char_G.png",
                                          "Char_H.png",         "buttonCharEna.png",
                                          "buttonCharDis.png",  "buttonCharGem.png",
                                          "buttonCharPots.png", "buttonCharVIP.png",
                                          "LockPlayer.png",     "GoldKiste.png",
                                          "Loading.png",        "progressBack.png",
                                          "progressYellow.png", "progressBack_black.png"};

// A null node, a node that is no sprite and a sprite without a texture all give an empty string. A
// missing picture therefore fails the comparison with a file name instead of crashing the test.
std::string pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) return {};
    return sprite->getTexture()->getFileName();
}

std::string itemPicture(const engine::MenuItemSprite* item) {
    return item != nullptr ? pictureOf(item->getNormalImage()) : std::string{};
}

// Each test starts with character 1 as the only one owned and selected. The tests then write the
// settings first, build a hub with liveMap() or lobby(), and drive the shop by calling its
// handlers directly, without touches.
class HubCharacter : public MapTest {
protected:
    // The base set-up runs first, since the row, the pictures and the settings are laid on top of
    // it. All sixteen flags are written, so no test depends on what a key holds by default.
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
        usePictureFiles(kPictures);
        for (int tag = 1; tag <= 8; ++tag) {
            settings().setBool(kOwned[tag - 1], tag == 1);
            settings().setBool(kSelected[tag - 1], tag == 1);
        }
    }

    /// Only the characters of `tags` selected.
    static void select(std::initializer_list<int> tags) {
        // Clearing all eight first makes the list exact: select({}) leaves nobody selected, and
        // select({2, 3}) gives the damaged store with two. Ownership is not touched.
        for (const char* key : kSelected) settings().setBool(key, false);
        for (int tag : tags) settings().setBool(kSelected[tag - 1], true);
    }

    // Settings have to be written before this call for the map to see them as it is entered. The
    // checks here do not stop the test, so the map is returned even when one fails.
    MapScene& liveMap() {
        enter();
        EXPECT_TRUE(m_map->ready);
        EXPECT_EQ(MapScene::sharedInstance(), m_map);
        return *m_map;
    }

    static dailyChallengeScene& lobby() {
        auto* lobby = static_cast<dailyChallengeScene*>(dailyChallengeScene::scene());
        engine::Director::getInstance().replaceScene(lobby);
        // replaceScene() only queues the new scene; the director switches to it on the next frame,
        // so one frame is run before the hub is used.
        stepFrames(1);
        EXPECT_EQ(dailyChallengeScene::sharedInstance(), lobby);
        return *lobby;
    }

    // Takes the tag, counted from 1, while characterButtons counts from 0: tag 4 presses
    // characterButtons[3].
    static void press(characterPopup* shop, int tag) {
        shop->pushCharacter(shop->characterButtons[static_cast<std::size_t>(tag - 1)]);
    }

    static void close(characterPopup* shop) {
        shop->pushClosePopup(shop);
        // Closing takes time, so frames are run before the caller looks at the hub. Callers should
        // not use the shop pointer after this.
        stepSeconds(0.4f);
    }
};

TEST_F(HubCharacter, BothHubsShowTheSelectedCharacterByItsLetter) {
    const struct {
        std::initializer_list<int> selected;
        const char* head;
        const char* lobby;
    } rows[] = {
        {{1}, "Map-HeadA.png", "Char_A_Daily.png"},
        {{3}, "Map-HeadB.png", "Char_B_Daily.png"},
        {{2}, "Map-HeadC.png", "Char_C_Daily.png"},
        {{4}, "Map-HeadD.png", "Char_D_Daily.png"},
        {{5}, "Map-HeadE.png", "Char_E_Daily.png"},
        {{6}, "Map-HeadF.png", "Char_F_Daily.png"},
        {{7}, "Map-HeadG.png", "Char_G_Daily.png"},
        {{8}, "Map-HeadH.png", "Char_H_Daily.png"},
        // None selected: the map takes the last letter, the lobby the first.
        {{}, "Map-HeadH.png", "Char_A_Daily.png"},
        // A damaged store with two: the map asks Super before Girl, the lobby Girl before Super.
        {{2, 3}, "Map-HeadB.png", "Char_C_Daily.png"},
    };
    // Without this the row {8} would show the default character: the map and the lobby both take
    // the Pirat back when it is neither bought nor covered by a subscription.
    settings().setBool("IAPPiratPim", true);  // bought, so it stays selected
    for (const auto& row : rows) {
        SCOPED_TRACE(row.head);
        select(row.selected);
        MapScene& map = liveMap();
        ASSERT_NE(map.heroHead, nullptr);
        EXPECT_EQ(pictureOf(map.heroHead), row.head);
        // Selected afresh, so that the lobby is judged on the row's own flags even if entering the
        // map has rewritten them.
        select(row.selected);
        dailyChallengeScene& hub = lobby();
        EXPECT_EQ(itemPicture(hub.characterPicture), row.lobby);
    }
}

// A subscription or a purchase is enough to keep the Pirat. With neither, the hub changes the
// stored selection as well as the picture, clearing the Pirat's flag and setting that of the
// default character.
TEST_F(HubCharacter, AnEndedSubscriptionGivesTheDefaultCharacterBackAtEveryHub) {
    const struct {
        bool subscribed;
        bool bought;
        const char* head;
    } rows[] = {
        {true, false, "Map-HeadH.png"}, {false, true, "Map-HeadH.png"}, {false, false, "Map-HeadA.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.head);
        settings().setBool("PremiumSub", row.subscribed);
        settings().setBool("IAPPiratPim", row.bought);
        select({8});
        EXPECT_EQ(pictureOf(liveMap().heroHead), row.head);
        EXPECT_EQ(settings().getBool("IAPPiratPimEnabled"), row.subscribed || row.bought);
        EXPECT_EQ(settings().getBool("IAPOriginalPimEnabled"), !row.subscribed && !row.bought);
        // In the last row the map has just moved the selection to character 1. Selecting 8 again
        // makes the lobby do the same correction itself instead of inheriting the map's result.
        select({8});
        const std::string lobbyPicture = itemPicture(lobby().characterPicture);
        EXPECT_EQ(lobbyPicture, row.subscribed || row.bought ? "Char_H_Daily.png" : "Char_A_Daily.png");
        // Matters for the rows that were not bought: a subscription lets the character be used,
        // but the hubs must not record it as owned. With bought set, the check passes whatever is
        // stored.
        EXPECT_FALSE(settings().getBool("IAPPiratPim") && !row.bought) << "never written owned";
    }
}

TEST_F(HubCharacter, TheMapsButtonOpensTheShopOverTheMapAndAChoiceChangesTheHead) {
    settings().setBool("IAPKidPim", true);
    MapScene& map = liveMap();
    map.pushRedChar(nullptr);
    characterPopup* shop = characterPopup::sharedInstance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), &map);
    EXPECT_EQ(shop->getLocalZOrder(), 99);
    EXPECT_EQ(MapScene::newCharPopup, shop);
    EXPECT_TRUE(map.busy);
    EXPECT_FALSE(map.touchListener->isEnabled()) << "the map does not scroll under the shop";
    stepSeconds(0.35f);

    press(shop, 4);
    EXPECT_EQ(pictureOf(map.heroHead), "Map-HeadD.png") << "the head follows the choice at once";
    press(shop, 4);  // the selected Kid again: back to the default
    EXPECT_EQ(pictureOf(map.heroHead), "Map-HeadA.png");
    press(shop, 2);  // too few gems: the gem shop opens, the head stays
    EXPECT_EQ(pictureOf(map.heroHead), "Map-HeadA.png");
    // Selects the Kid once more, so the head differs from the default when the shop closes. Left
    // at "Map-HeadA.png", the check after the close could not tell a kept choice from a lost one.
    press(shop, 4);

    close(shop);
    EXPECT_EQ(MapScene::newCharPopup, nullptr);
    EXPECT_EQ(characterPopup::sharedInstance(), nullptr);
    EXPECT_EQ(pictureOf(map.heroHead), "Map-HeadD.png");
    EXPECT_FALSE(map.busy) << "the map is given back";
    EXPECT_TRUE(map.touchListener->isEnabled());
}

// Being busy does not block the button here, because the tutorial's finger is present. The press
// has to clear away the finger and show the hearts before the shop takes over, so busy is true
// before and after, for different reasons.
TEST_F(HubCharacter, PressedDuringTheMapTutorialTheButtonEndsItAndOpensTheShop) {
    MapScene& map = liveMap();
    // The tutorial's finger points at the button and owns the map; the hearts are out of sight.
    engine::Sprite* finger = engine::Sprite::create();
    map.addChild(finger, 100);
    map.tutorialFinger = finger;
    map.heartsRow = engine::Node::create();
    map.addChild(map.heartsRow, 10);
    map.heartsRow->setVisible(false);
    map.busy = true;
    map.pushRedChar(nullptr);
    EXPECT_EQ(map.tutorialFinger, nullptr);
    EXPECT_EQ(finger->getParent(), nullptr) << "the finger has gone";
    EXPECT_TRUE(map.heartsRow->isVisible());
    ASSERT_NE(characterPopup::sharedInstance(), nullptr);
    EXPECT_TRUE(map.busy) << "now the shop owns the map";
}

// The offer needs three things together: the tutorial's skip menu still on the map, no
// subscription, and "subscriptionUpdate" being exactly "true". The setting is a string and its
// case counts, so "True" gives no offer.
TEST_F(HubCharacter, AShopOpenedFromTheMapTutorialOffersTheSubscriptionAsItCloses) {
    const struct {
        const char* why;
        bool fromTutorial;
        bool subscribed;
        const char* update;
        bool offered;
    } rows[] = {
        {"from the tutorial", true, false, "true", true},
        {"not from the tutorial", false, false, "true", false},
        {"subscribed", true, true, "true", false},
        {"the offer is not on", true, false, "True", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        settings().setBool("PremiumSub", row.subscribed);
        settings().setString("subscriptionUpdate", row.update);
        MapScene& map = liveMap();
        // Holds its own reference to the menu. The map drops the menu while the shop is opened and
        // closed over many frames, and the test still asks for its parent afterwards.
        engine::RefPtr<engine::Menu> skip;
        if (row.fromTutorial) {
            // The tutorial's skip button in its menu, as the tutorial leaves it once skipped.
            map.skipButton = engine::MenuItemSprite::create(engine::Sprite::create(),
                                                            engine::Sprite::create(), [](engine::Ref*) {});
            skip.reset(engine::Menu::create({map.skipButton}));
            map.addChild(skip.get(), 100);
            map.skipMenu = skip.get();
        }
        map.pushRedChar(nullptr);
        characterPopup* shop = characterPopup::sharedInstance();
        ASSERT_NE(shop, nullptr);
        close(shop);
        EXPECT_EQ(map.skipMenu, nullptr);
        EXPECT_EQ(map.skipButton, nullptr);
        if (skip) {
            EXPECT_EQ(skip->getParent(), nullptr) << "the skip has gone";
        }
        subscriptionPopup* offer = subscriptionPopup::sharedInstance();
        EXPECT_EQ(offer != nullptr, row.offered);
        if (offer == nullptr) continue;
        EXPECT_EQ(offer->getParent(), &map);
        EXPECT_EQ(offer->getLocalZOrder(), 99);
        EXPECT_TRUE(map.busy) << "the offer owns the map";
        // Removed before the next row, which expects no offer and would otherwise find this one
        // through sharedInstance().
        offer->removeFromParent();
    }
}

// Unlike the map, whose head changes at the press, the lobby keeps the old picture until the shop
// has closed. Its name, its picture and the blink picture then all have to follow the choice.
TEST_F(HubCharacter, TheLobbysPictureChangesWhenTheShopCloses) {
    settings().setBool("IAPKidPim", true);
    settings().setInt("characterInfoUpdate", 2);
    dailyChallengeScene& hub = lobby();
    ASSERT_NE(hub.characterInfoBadge, nullptr);
    hub.pushRedChar(nullptr);
    characterPopup* shop = characterPopup::sharedInstance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), &hub);
    EXPECT_EQ(newCharPopupDC, shop);
    EXPECT_TRUE(hub.busy);
    EXPECT_EQ(hub.characterInfoBadge, nullptr) << "the news badge goes as the shop opens";
    ASSERT_NE(hub.gemButton, nullptr);
    EXPECT_EQ(hub.gemButton->getParent()->getLocalZOrder(), 100) << "the gem button stays over the shop";
    stepSeconds(0.35f);

    press(shop, 4);
    EXPECT_EQ(itemPicture(hub.characterPicture), "Char_A_Daily.png") << "the lobby waits for the close";
    close(shop);
    EXPECT_EQ(newCharPopupDC, nullptr);
    EXPECT_FALSE(hub.busy) << "the lobby is given back";
    EXPECT_EQ(hub.characterName, "D");
    EXPECT_EQ(itemPicture(hub.characterPicture), "Char_D_Daily.png");
    // Puts the counter just short of the blink, so that a single frame brings the second picture
    // and the test need not run hundreds of them.
    hub.blinkCounter = 299;
    stepFrames(1);
    EXPECT_EQ(itemPicture(hub.characterPicture), "Char_D_Daily_2.png") << "the blink shows the new character";
}

// Any one of busy, not ready or an open level popup is enough to refuse the press. Only with
// ghoulTown on does an open level popup give way to the shop.
TEST_F(HubCharacter, TheButtonOpensNothingWhileTheHubIsNotFree) {
    const struct {
        const char* why;
        bool busy;
        bool ready;
        bool popupOpen;
        bool ghoulTown;
        bool opens;
    } rows[] = {
        {"free", false, true, false, false, true},
        {"busy", true, true, false, false, false},
        {"not ready", false, false, false, false, false},
        {"level popup open", false, true, true, false, false},
        {"level popup open, ghoulTown: it closes first", false, true, true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        dailyChallengeScene& hub = lobby();
        if (row.popupOpen) {
            hub.pushLevel(1, 0);
            stepSeconds(0.5f);
            ASSERT_NE(hub.levelPopup, nullptr);
        }
        // Set after the level popup has opened, so nothing done by pushLevel() or the frames since
        // can alter the row's values. In the popup rows the hub is thus free and ready, and the
        // open popup alone decides.
        hub.busy = row.busy;
        hub.ready = row.ready;
        hub.pushRedChar(nullptr);
        characterPopup* shop = characterPopup::sharedInstance();
        EXPECT_EQ(shop != nullptr, row.opens);
        if (shop == nullptr) continue;
        // With ghoulTown on the shop sits one layer higher, at 100 instead of 99.
        EXPECT_EQ(shop->getLocalZOrder(), row.ghoulTown ? 100 : 99);
        hub.pushRedChar(nullptr);
        EXPECT_EQ(characterPopup::sharedInstance(), shop) << "one shop at a time";
        // The shop opens at once, but the level popup is only expected to be gone after this half
        // second.
        stepSeconds(0.5f);
        if (row.popupOpen) {
            EXPECT_EQ(hub.levelPopup, nullptr) << "the level popup has closed";
        }
        // Leaves no shop behind: the "free" row opens one, and the "busy" row after it expects
        // sharedInstance() to be null.
        close(shop);
    }
}

}  // namespace
