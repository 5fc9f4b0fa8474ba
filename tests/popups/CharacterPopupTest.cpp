// The character shop: what unlocks by progress, the cards, buying and selecting, the marker and
// the strip.
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/View.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/ObjCppInterface.h"
#include "popups/PopupTest.h"
#include "popups/characterPopup.h"
#include "popups/coinPopup.h"
#include "popups/subscriptionPopup.h"

namespace {

using popup_testing::PopupTest;

// Indexed by tag minus one, in step with kSelected: tag 4 is IAPKidPim here and IAPKidPimEnabled
// there. The two lists must keep the same order.
constexpr const char* kOwned[] = {"IAPOriginalPim", "IAPGirlPim",  "IAPSuperPim",  "IAPKidPim",
                                  "IAPRoboterPim",  "IAPAngelPim", "IAPZombiePim", "IAPPiratPim"};
constexpr const char* kSelected[] = {"IAPOriginalPimEnabled", "IAPGirlPimEnabled",    "IAPSuperPimEnabled",
                                     "IAPKidPimEnabled",      "IAPRoboterPimEnabled", "IAPAngelPimEnabled",
                                     "IAPZombiePimEnabled",   "IAPPiratPimEnabled"};

// The shop works out unlocks, ownership and the selection as it opens, so the tests write the
// settings first, open it, and compare the cards and settings afterwards. Tags run from 1 to 8,
// while the arrays start at 0.
class CharacterPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The first start's defaults: the default character owned and selected, nothing else.
        for (int i = 0; i < 8; ++i) {
            settings().setBool(kOwned[i], i == 0);
            settings().setBool(kSelected[i], i == 0);
        }
        // No levels and no pot codes, so a test that wants progress has to set it itself.
        settings().setInt("maxLevels", 0);
        settings().setString("ultGoldtoepfe", "");
    }

    // Settings that affect unlocking must be written before this call. The wait lets the entry
    // finish, so positions and opacity can be compared with their final values.
    characterPopup* shop() {
        characterPopup* shop = open(characterPopup::newCharacterPopup());
        stepSeconds(0.35f);  // the pictures have come in
        return shop;
    }

    // The shop is removed after its fade, so the time must pass before another is opened, and the
    // pointer is not to be used afterwards.
    void closeShop(characterPopup* shop) {
        shop->pushClosePopup(shop);
        stepSeconds(0.4f);
    }

    /// The tags whose selected key is true.
    static std::vector<int> selectedTags() {
        std::vector<int> tags;
        for (int i = 0; i < 8; ++i)
            if (settings().getBool(kSelected[i])) tags.push_back(i + 1);
        return tags;
    }

    // The button lies in a menu and the menu in the card, hence two steps up. A tag without a
    // button gives null.
    static engine::Node* cardOf(characterPopup* shop, int tag) {
        engine::MenuItem* button = shop->characterButtons[static_cast<std::size_t>(tag - 1)];
        return button != nullptr ? button->getParent()->getParent() : nullptr;
    }

    // An empty string means there is no button or it is not a sprite item, so a comparison with a
    // picture name fails instead of crashing.
    static std::string buttonPicture(characterPopup* shop, int tag) {
        const auto* item = dynamic_cast<const engine::MenuItemSprite*>(
            shop->characterButtons[static_cast<std::size_t>(tag - 1)]);
        return item != nullptr ? pictureOf(item->getNormalImage()) : std::string{};
    }

    // The card is locked for as long as it has a child with tag 10; unlocking or buying takes that
    // child away.
    static bool locked(characterPopup* shop, int tag) {
        return cardOf(shop, tag)->getChildByTag(10) != nullptr;
    }

    // Calls the handler directly, without a touch, so where the strip stands does not matter. The
    // drag test uses real touches instead.
    static void press(characterPopup* shop, int tag) {
        shop->pushCharacter(shop->characterButtons[static_cast<std::size_t>(tag - 1)]);
    }

    /// Gold pots: `threes` levels with all three pots, tutorial level A with `tutorial`.
    static void givePots(int threes, int tutorial) {
        settings().setString("ultGoldtoepfe", std::string(static_cast<std::size_t>(threes), '3'));
        settings().setInt("maxLevels", threes);
        settings().setInt("tutLevelA", tutorial);
    }
};

// The thresholds are 100, 220 and 380 pots, each tried one below and exactly on it: 33 * 3 = 99
// falls short, 126 * 3 + 2 = 380 is enough.
TEST_F(CharacterPopupTest, GoldPotsUnlockAtEachThreshold) {
    const struct {
        int threes;
        int tutorial;
        int count;
        bool super, roboter, zombie;
    } rows[] = {
        {33, 0, 99, false, false, false}, {33, 1, 100, true, false, false}, {33, 2, 101, true, false, false},
        {73, 0, 219, true, false, false}, {73, 1, 220, true, true, false},  {126, 1, 379, true, true, false},
        {126, 2, 380, true, true, true},  {133, 1, 400, true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        // An unlock is stored in the settings, so without this the characters gained in one row
        // would still be owned in the next.
        for (const char* key : {"IAPSuperPim", "IAPRoboterPim", "IAPZombiePim"})
            settings().setBool(key, false);
        givePots(row.threes, row.tutorial);
        // Any value other than 0 would do; opening the shop has to bring it back to 0.
        settings().setInt("characterInfoUpdate", 4);
        characterPopup* chars = shop();
        EXPECT_EQ(chars->progress, row.count);
        EXPECT_EQ(settings().getBool("IAPSuperPim"), row.super);
        EXPECT_EQ(settings().getBool("IAPRoboterPim"), row.roboter);
        EXPECT_EQ(settings().getBool("IAPZombiePim"), row.zombie);
        EXPECT_EQ(settings().getInt("characterInfoUpdate"), 0);
        EXPECT_EQ(locked(chars, 3), !row.super);
        EXPECT_EQ(buttonPicture(chars, 3), row.super ? "buttonCharDis.png" : "buttonCharPots.png");
        if (!row.zombie) {
            char count[8];
            // The count is shown with three digits, so 99 pots read "099" beside the 380 still to
            // be reached.
            std::snprintf(count, sizeof count, "%03d", row.count);
            EXPECT_EQ(labelTexts(chars->characterButtons[6]), (std::vector<std::string>{count, "380"}));
        }
        closeShop(chars);
    }
}

// In the third row "17" is worth 3 pots and the tutorial's code 3 adds 3 more, which makes 6. In
// the first, "33" gives 6 and the two codes after it give nothing.
TEST_F(CharacterPopupTest, OnlyRealPotCodesCountAndShortStringsCountNothingMore) {
    const struct {
        const char* pots;
        int levels;
        int tutorial;
        int count;
    } rows[] = {
        {"3389", 4, 0, 6},  // '8' and '9' are no pot codes
        {"33", 100, 0, 6},  // the string is shorter than the level count
        {"17", 2, 3, 6},    // a tutorial level's code 3 adds 3 pots, as the digit does
        {"", 5, 9, 0},      // a tutorial value that is no code adds nothing
        {"3", 1, -4, 3},    // nor does a negative one
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pots);
        settings().setString("ultGoldtoepfe", row.pots);
        settings().setInt("maxLevels", row.levels);
        settings().setInt("tutLevelA", row.tutorial);
        // Asked directly, with no shop open, so the count is tested apart from the unlocking that
        // follows from it.
        EXPECT_EQ(characterPopup::progressCount(false), row.count);
    }
}

// The alt string is read in slots of two digits: "101009100000" is 10, 10, 09, 10, 00, 00, so
// three slots reach 10 and 14 medals become 17. In this look the third character unlocks at 15.
TEST_F(CharacterPopupTest, GhoulTownCountsMedalsAndAnEarlierGameGivesTheAngel) {
    settings().setBool("ghoulTownEnabled", true);
    const struct {
        const char* medals;
        const char* alt;
        int count;
        bool super;
    } rows[] = {
        {"11111111111111", "", 14, false},
        {"11111111111111", "101009100000", 17, true},  // three slots of 10 or more
        {"111111111111111", "1", 15, true},            // a slot cut short counts nothing
        {"9", "", 0, false},                           // beyond the levels counted: nothing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.alt);
        settings().setBool("IAPSuperPim", false);
        settings().setString("ultMedalArray", row.medals);
        settings().setString("ultAltLevelArray", row.alt);
        // Comparing with a std::string compares the text; two plain char pointers would compare
        // addresses. The "9" row counts no levels, so its medal must not be read.
        settings().setInt("maxLevels", row.medals == std::string("9") ? 0 : 15);
        characterPopup* chars = shop();
        EXPECT_EQ(chars->progress, row.count);
        EXPECT_EQ(settings().getBool("IAPSuperPim"), row.super);
        if (!row.super) {
            const std::vector<std::string> texts = labelTexts(chars->characterButtons[2]);
            // Unlike the pot count, this one is not padded: 14 of 15 reads "14" and "15".
            EXPECT_EQ(texts, (std::vector<std::string>{std::to_string(row.count), "15"}));
        }
        closeShop(chars);
    }
    EXPECT_FALSE(settings().getBool("IAPAngelPim"));
    // Sets the reply to the platform call that takes a string and returns a boolean. Ownership is
    // written as the shop opens, so opening and closing it once is enough.
    answer("isOnDevice", "(Ljava/lang/String;)Z", 1);
    closeShop(shop());
    EXPECT_TRUE(settings().getBool("IAPAngelPim"));
}

// Ownership by subscription and by purchase are kept apart. The test goes through subscribed,
// lapsed, bought, and then subscribed and lapsed once more, reopening the shop after each change
// of the subscription because that is when the cards are worked out.
TEST_F(CharacterPopupTest, TheSubscriptionCharacterIsOwnedOnlyWhileSubscribedUnlessBought) {
    settings().setBool("PremiumSub", true);
    characterPopup* chars = shop();
    EXPECT_FALSE(locked(chars, 8));
    EXPECT_EQ(buttonPicture(chars, 8), "buttonCharDis.png");
    EXPECT_TRUE(labelTexts(chars->characterButtons[7]).empty()) << "no price";
    press(chars, 8);
    EXPECT_EQ(selectedTags(), std::vector<int>{8});
    // If the subscription were written as a purchase, the character would stay owned after it
    // ended.
    EXPECT_FALSE(settings().getBool("IAPPiratPim")) << "the subscription does not write it bought";
    closeShop(chars);

    // The subscription ends: the card is for sale again and the hero goes back to the default.
    settings().setBool("PremiumSub", false);
    chars = shop();
    EXPECT_TRUE(locked(chars, 8));
    EXPECT_EQ(buttonPicture(chars, 8), "buttonCharGem.png");
    // The selection was left on tag 8 when the shop closed, so it is the opening of the shop that
    // moves it back to 1.
    EXPECT_EQ(selectedTags(), std::vector<int>{1});
    EXPECT_EQ(buttonPicture(chars, 1), "buttonCharEna.png");

    // Bought, it stays after a subscription too.
    settings().setInt("tempGems", 299);
    press(chars, 8);
    EXPECT_TRUE(settings().getBool("IAPPiratPim"));
    closeShop(chars);
    // The shop is opened once while subscribed, so the lapse that follows has a chance to take the
    // character away, which it must not do to a bought one.
    settings().setBool("PremiumSub", true);
    closeShop(shop());
    settings().setBool("PremiumSub", false);
    chars = shop();
    EXPECT_FALSE(locked(chars, 8));
    EXPECT_EQ(selectedTags(), std::vector<int>{8});
}

// Case and a trailing space both matter: "True" and "true " leave the ordinary gem price in place.
TEST_F(CharacterPopupTest, TheSubscriptionButtonOnlyForTheExactTrue) {
    const struct {
        const char* update;
        bool offer;
    } rows[] = {{"true", true}, {"True", false}, {"true ", false}, {"", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.update);
        settings().setString("subscriptionUpdate", row.update);
        // Far below the price of 299, so a press in the rows without an offer cannot buy and leads
        // to the gem shop.
        settings().setInt("tempGems", 10);
        characterPopup* chars = shop();
        EXPECT_EQ(buttonPicture(chars, 8), row.offer ? "buttonCharVIP.png" : "buttonCharGem.png");
        const engine::Label* price = nullptr;
        // The label is looked up itself because its visibility is needed as well as its text:
        // under an offer the price is still there but hidden.
        for (const engine::Node* child : chars->characterButtons[7]->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) price = label;
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), "299");
        EXPECT_EQ(price->isVisible(), !row.offer);
        clearSounds();
        press(chars, 8);
        EXPECT_EQ(subscriptionPopup::sharedInstance() != nullptr, row.offer);
        if (row.offer) {
            EXPECT_EQ(subscriptionPopup::sharedInstance()->getParent(), chars)
                << "the offer lies inside the shop";
            EXPECT_EQ(soundsPlayed("purchase_successful"), 0) << "nothing was bought";
            subscriptionPopup::sharedInstance()->removeFromParent();
        }
        EXPECT_EQ(settings().getInt("tempGems"), 10);
        EXPECT_FALSE(settings().getBool("IAPPiratPim"));
        // The gem shop hangs on the map and not in this shop, so closing the shop would leave it
        // open for the next row.
        if (coinPopup* gems = coinPopup::sharedInstance()) gems->removeFromParent();
        closeShop(chars);
    }
}

// Every row tries one gem too few and then the exact price in the same open shop. With 48 gems tag
// 2 is refused; with 49 it is bought and the balance ends at 0.
TEST_F(CharacterPopupTest, APurchaseNeedsThePriceAndReachesTheFileWithItsSpend) {
    const struct {
        int tag;
        int price;
    } rows[] = {{2, 49}, {4, 129}, {6, 199}, {8, 299}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        const char* owned = kOwned[row.tag - 1];
        settings().setInt("tempGems", row.price - 1);
        characterPopup* chars = shop();
        clearSounds();
        press(chars, row.tag);
        EXPECT_EQ(settings().getInt("tempGems"), row.price - 1) << "one gem short";
        EXPECT_FALSE(settings().getBool(owned));
        ASSERT_NE(coinPopup::sharedInstance(), nullptr) << "the gem shop opens";
        // It opens over the map, outside the character shop, which stays open and usable below it.
        EXPECT_EQ(coinPopup::sharedInstance()->getParent(), map);
        EXPECT_EQ(soundsPlayed("purchase_successful"), 0);
        coinPopup::sharedInstance()->removeFromParent();

        settings().setInt("tempGems", row.price);  // credited by the gem shop
        press(chars, row.tag);
        EXPECT_EQ(settings().getInt("tempGems"), 0);
        EXPECT_TRUE(settings().getBool(owned));
        EXPECT_EQ(selectedTags(), std::vector<int>{row.tag});
        EXPECT_FALSE(locked(chars, row.tag));
        EXPECT_EQ(buttonPicture(chars, row.tag), "buttonCharEna.png");
        EXPECT_EQ(labelTexts(chars->characterButtons[static_cast<std::size_t>(row.tag - 1)]),
                  std::vector<std::string>{std::to_string(row.price)})
            << "the price stays on the button";
        EXPECT_EQ(soundsPlayed("purchase_successful"), 1);
        EXPECT_EQ(chars->star1->getParent(), cardOf(chars, row.tag));
        // A separate store read from the file, so values that exist only in memory cannot satisfy
        // the checks. Spend and character must both be there, or a restart could keep one without
        // the other.
        engine::SettingsStore onDisk;
        ASSERT_TRUE(onDisk.load(state().settingsPath()));
        EXPECT_EQ(onDisk.getInt("tempGems"), 0) << "the spend is in the file";
        EXPECT_TRUE(onDisk.getBool(owned)) << "and the character with it";

        press(chars, row.tag);  // owned now: a second press deselects, nothing is spent
        EXPECT_EQ(settings().getInt("tempGems"), 0);
        EXPECT_EQ(selectedTags(), std::vector<int>{1});
        closeShop(chars);
    }
}

// Each press starts from the selection the last one left, so the order of the table matters.
// Pressing the selected character falls back to 1, as the second {4, 1} shows, and pressing 1
// while it is selected changes nothing.
TEST_F(CharacterPopupTest, ExactlyOneCharacterIsSelectedAfterEveryPress) {
    for (const char* key : kOwned) settings().setBool(key, true);
    characterPopup* chars = shop();
    const struct {
        int tag;
        int selected;
    } presses[] = {{4, 4}, {4, 1}, {1, 1}, {3, 3}, {8, 8}, {2, 2},
                   {1, 1}, {7, 7}, {7, 1}, {6, 6}, {5, 5}, {1, 1}};
    for (const auto& step : presses) {
        SCOPED_TRACE(step.tag);
        clearSounds();
        press(chars, step.tag);
        EXPECT_EQ(selectedTags(), std::vector<int>{step.selected});
        // All eight are owned, so a button can show just one of two pictures, and exactly one may
        // show the enabled one.
        for (int tag = 1; tag <= 8; ++tag)
            EXPECT_EQ(buttonPicture(chars, tag),
                      tag == step.selected ? "buttonCharEna.png" : "buttonCharDis.png");
        EXPECT_EQ(chars->star1->getParent(), cardOf(chars, step.selected));
        EXPECT_EQ(chars->star2->getParent(), cardOf(chars, step.selected));
        EXPECT_EQ(soundsPlayed("purchase_successful"), 0) << "a selection buys nothing";
    }
}

// Tag order does not decide: 3 comes before 2, while 2 comes before 4 and 1 before 8. With nothing
// selected the star goes to the default.
TEST_F(CharacterPopupTest, TheStarGoesToTheFirstSelectedInItsOrder) {
    const struct {
        std::vector<int> selected;
        int star;
    } rows[] = {{{2, 3}, 3}, {{2, 4}, 2}, {{8, 1}, 1}, {{}, 1}, {{7}, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.star);
        for (int i = 0; i < 8; ++i) {
            settings().setBool(kOwned[i], true);
            settings().setBool(kSelected[i], false);
        }
        // Written straight to the settings, since presses in the shop do not leave two characters
        // selected.
        for (int tag : row.selected) settings().setBool(kSelected[tag - 1], true);
        characterPopup* chars = shop();
        ASSERT_NE(chars->star1, nullptr);
        EXPECT_EQ(chars->star1->getParent(), cardOf(chars, row.star));
        EXPECT_EQ(chars->star2->getParent(), cardOf(chars, row.star));
        closeShop(chars);
    }
}

// The balance must be read at the press and not remembered from the opening; a remembered 10 would
// wipe out the 50 gems that came in between.
TEST_F(CharacterPopupTest, GemsCreditedWhileTheShopIsOpenSurviveASelection) {
    settings().setBool("IAPKidPim", true);
    settings().setInt("tempGems", 10);
    characterPopup* chars = shop();
    settings().setInt("tempGems", 60);  // a late video reward, routed elsewhere
    press(chars, 4);
    EXPECT_EQ(settings().getInt("tempGems"), 60);
    press(chars, 2);  // and they count for a purchase at once
    EXPECT_TRUE(settings().getBool("IAPGirlPim"));
    // 60 - 49 = 11.
    EXPECT_EQ(settings().getInt("tempGems"), 11);
}

// The 1000 gems are there to show that a locked progress card is not for sale: the press is heard,
// but ownership, selection and balance stay as they were.
TEST_F(CharacterPopupTest, AProgressCardDoesNothingUntilUnlocked) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setInt("tempGems", 1000);
    characterPopup* chars = shop();
    clearSounds();
    press(chars, 5);
    EXPECT_EQ(soundsPlayed("heroEnableDisable"), 1);
    EXPECT_FALSE(settings().getBool("IAPRoboterPim"));
    EXPECT_EQ(selectedTags(), std::vector<int>{1});
    EXPECT_EQ(settings().getInt("tempGems"), 1000);
}

// The strip moves between half the visible width and 419 points left of that. A drag past either
// end stops there: 40 to the right moves nothing, and 600 to the left ends at -419.
TEST_F(CharacterPopupTest, TheStripFollowsADragWithinItsRangeAndADragPressesNothing) {
    // Owned beforehand, so a press that gets through shows as a selection of tag 4 and needs no
    // gems.
    settings().setBool("IAPKidPim", true);
    characterPopup* chars = shop();
    const float right = chars->visibleWidth / 2;
    EXPECT_FLOAT_EQ(chars->strip->getPositionX(), right);
    const engine::Vec2 start = middleOf(chars->characterButtons[0]);
    drag(start, {start.x + 40, start.y});
    EXPECT_FLOAT_EQ(chars->strip->getPositionX(), right) << "it starts at its right end";
    drag(start, {start.x - 20, start.y});
    EXPECT_FLOAT_EQ(chars->strip->getPositionX(), right - 20);
    EXPECT_EQ(selectedTags(), std::vector<int>{1}) << "the drag did not press the button";
    // Measured after the strip has moved by 20; a point taken earlier would be off by that much.
    const engine::Vec2 kid = middleOf(chars->characterButtons[3]);
    drag(kid, {kid.x - 10, kid.y});
    // The offset adds up over drags: 20 from the one before and 10 from this one.
    EXPECT_FLOAT_EQ(chars->strip->getPositionX(), right - 30);
    EXPECT_EQ(selectedTags(), std::vector<int>{4}) << "a short drag still presses";
    drag(kid, {kid.x - 600, kid.y}, 12);
    EXPECT_FLOAT_EQ(chars->strip->getPositionX(), right - 419);
}

// At 480 the scale is 1, and at the wider sizes it is 1.05. The lift starts at exactly 640:
// pictures end at 160 - 15 = 145 for width 639 and at 158 for 640.
TEST_F(CharacterPopupTest, TheShopGrowsOffTheDesignWidthAndSitsHigherOnAWideScreen) {
    const struct {
        float width;
        float scale;
        float lift;
    } rows[] = {{480, 1.0f, 0}, {560, 1.05f, 0}, {639, 1.05f, 0}, {640, 1.05f, 13}, {700, 1.05f, 13}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        // The view is replaced before the shop is built, because the layout follows from its
        // width.
        engine::Director::getInstance().setView(engine::View::create("shop", {row.width, 320}));
        characterPopup* chars = shop();
        EXPECT_FLOAT_EQ(chars->getScale(), row.scale);
        // The three members are cast to a common base so that one list can hold them.
        for (const engine::Node* picture : {static_cast<engine::Node*>(chars->frame),
                                            static_cast<engine::Node*>(chars->background),
                                            static_cast<engine::Node*>(chars->strip)}) {
            EXPECT_FLOAT_EQ(picture->getPositionX(), row.width / 2);
            EXPECT_FLOAT_EQ(picture->getPositionY(), 160 - 15 + row.lift) << "where the entry ends";
            EXPECT_EQ(picture->getOpacity(), 255);
        }
        closeShop(chars);
    }
}

// The limit lies between 1.25 and 1.3, and 1.3 itself already gives full size.
TEST_F(CharacterPopupTest, OverANarrowMapTheShopIsSmaller) {
    const struct {
        float ratio;
        float scale;
    } rows[] = {{1.25f, 0.9f}, {1.3f, 1.0f}, {1.5f, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ratio);
        app()->aspectRatio = row.ratio;
        // Opened through the map's own handler instead of shop(), so the map's part in opening it
        // is included.
        map->pushRedChar(nullptr);
        characterPopup* chars = characterPopup::sharedInstance();
        ASSERT_NE(chars, nullptr);
        EXPECT_EQ(chars->getParent(), map);
        EXPECT_FLOAT_EQ(chars->getScale(), row.scale);
        closeShop(chars);
        map->busy = false;  // the map's gem refresh gives it back
    }
}

// Tag 2 costs 49, so the first purchase uses up the whole balance and the later press on tag 4
// must fail.
TEST_F(CharacterPopupTest, InTheGhoulTownLookABoughtCharacterLosesItsGrey) {
    settings().setBool("ghoulTownEnabled", true);
    settings().setInt("tempGems", 49);
    characterPopup* chars = shop();
    auto figureOf = [&](int tag) -> engine::Node* {
        // The portrait and the figure inside it both carry tag 32, so the search goes down one
        // level at a time; null means that either is missing.
        engine::Node* portrait = cardOf(chars, tag)->getChildByTag(32);
        return portrait != nullptr ? portrait->getChildByTag(32) : nullptr;
    };
    const engine::Color3B grey{65, 65, 65};
    ASSERT_NE(figureOf(2), nullptr);
    EXPECT_EQ(figureOf(2)->getColor(), grey);
    EXPECT_EQ(figureOf(4)->getColor(), grey);
    clearSounds();
    press(chars, 2);
    EXPECT_TRUE(settings().getBool("IAPGirlPim"));
    // White leaves the picture's own colours unchanged.
    EXPECT_EQ(figureOf(2)->getColor(), engine::Color3B::kWhite);
    EXPECT_EQ(figureOf(4)->getColor(), grey) << "the others stay as they were";
    // This look has its own sound for a purchase, and it replaces the usual one instead of playing
    // along with it.
    EXPECT_EQ(soundsPlayed("heroPurchase"), 1);
    EXPECT_EQ(soundsPlayed("purchase_successful"), 0);
    clearSounds();
    press(chars, 4);  // 129 gems short
    EXPECT_EQ(soundsPlayed("heroPurchaseFailed"), 1);
    EXPECT_EQ(figureOf(4)->getColor(), grey);
}

TEST_F(CharacterPopupTest, ClosingClearsTheFlagAndRemovesTheShop) {
    // Counted before the shop opens, so the same number at the end means that nothing of it is
    // left on the map.
    const std::size_t childrenBefore = map->getChildren().size();
    characterPopup* chars = shop();
    EXPECT_TRUE(settings().getBool("charPopup"));
    closeShop(chars);
    EXPECT_FALSE(settings().getBool("charPopup"));
    EXPECT_EQ(characterPopup::sharedInstance(), nullptr);
    EXPECT_EQ(map->getChildren().size(), childrenBefore) << "removed after its fade";
}

}  // namespace
