/*
 * Drives the level popup of the lobby and of the world map through taps, handler calls and stepped
 * time, then checks the booster slots, the side frame and the boost shop. The settings store is
 * the shared state: a test writes stock, unlock flags, hero state or edition there first and then
 * opens the popup, which has to reflect them. Two fixtures wrap the hubs' own ones, add pictures
 * and stocked boosters, and each offers an openPopup() that enters the hub, pushes a level and
 * lets time pass. The helpers above the fixtures read the result back from the node tree by
 * picture name, child tag or position, so the checks lean on how the popup is laid out. Tables of
 * rows reopen the popup in one test body, which is why some loops put settings back at their end.
 */
#include "map/levelPopupSide.h"

#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/Texture2D.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/EloScoreCheck.h"
#include "app/ObjCppInterface.h"
#include "map/LobbyTest.h"
#include "map/MapTest.h"
#include "popups/boostPopup.h"

namespace {

using levelPopupSide::kTagCheckMark;
using levelPopupSide::kTagCount;
using levelPopupSide::kTagCountBack;
using levelPopupSide::kTagPlus;

/// Whether the sprite shows the picture file `picture`.
bool shows(const engine::Node* node, std::string_view picture) {
    // A null node needs no check of its own: dynamic_cast turns it into a null sprite, just as it
    // does for a node that is no sprite.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) return false;
    // Only the end of the file name has to match, so a folder in front does no harm:
    // "x/Diffi_C.png" counts as "Diffi_C.png".
    const std::string& file = sprite->getTexture()->getFileName();
    // The length test comes first because the sizes are unsigned: with a file name shorter than
    // the picture, the subtraction would wrap round to a huge offset and compare() would throw.
    return file.size() >= picture.size() &&
           file.compare(file.size() - picture.size(), picture.size(), picture) == 0;
}

/// The node and all below it, parents first.
void collect(engine::Node* node, std::vector<engine::Node*>& into) {
    // Adding the node before its children gives the parents-first order that findPicture() relies
    // on to return the topmost match.
    into.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, into);
}

// A null node gives an empty list, so the searches built on this find nothing instead of crashing.
// The pointers are borrowed from the tree and hold only while their nodes live; collect them again
// after stepping time.
std::vector<engine::Node*> below(engine::Node* node) {
    std::vector<engine::Node*> nodes;
    if (node != nullptr) collect(node, nodes);
    return nodes;
}

// The root is searched too, so a hit may be the root itself. With several matches the first in
// parents-first order wins.
engine::Node* findPicture(engine::Node* root, std::string_view picture) {
    for (engine::Node* node : below(root))
        if (shows(node, picture)) return node;
    return nullptr;
}

/// What a slot's children show: which are visible, the count's text and the mark's opacity.
struct SlotShown {
    bool countBack = false;
    bool count = false;
    bool mark = false;
    bool plus = false;
    std::string countText;
    // Stays -1 when the slot has no mark child at all, which keeps that case apart from 0, a mark
    // that is there but fully transparent.
    int markOpacity = -1;
};

// Takes a snapshot: later taps or purchases don't change it, so it has to be taken again after
// each step. A null slot gives the defaults, with nothing visible and opacity -1.
SlotShown shownOn(const engine::MenuItem* slot) {
    SlotShown shown;
    if (slot == nullptr) return shown;
    // A missing child and a hidden one both count as not shown.
    auto visible = [slot](int tag) {
        const engine::Node* child = slot->getChildByTag(tag);
        return child != nullptr && child->isVisible();
    };
    shown.countBack = visible(kTagCountBack);
    shown.count = visible(kTagCount);
    shown.mark = visible(kTagCheckMark);
    shown.plus = visible(kTagPlus);
    // The text and the opacity are read even from hidden children, so a count text alone doesn't
    // prove that the player sees it; check the flags as well.
    if (const auto* count = slot->getChildByTag<engine::Label>(kTagCount))
        shown.countText = count->getString();
    if (const engine::Node* mark = slot->getChildByTag(kTagCheckMark)) shown.markOpacity = mark->getOpacity();
    return shown;
}

// The pictures of the side parts, besides those the hubs' own fixtures have.
constexpr std::string_view kSidePictures[] = {"highscoreDailyChallenge.png",
                                              "highscoreFake.png",
                                              "chooseBoost.png",
                                              "Diffi_C.png",
                                              "BoostBackButtonMapDis.png",
                                              "BoostCountBG.png",
                                              "BoostSelect.png",
                                              "BoostAdd.png",
                                              "Boost5.png",
                                              "boosterLockedText.png",
                                              "GC_more_Android.png",
                                              "changeCharMap.png",
                                              "friendsFramePlayer.png",
                                              "friendsFrame1.png",
                                              "friendsFrame2.png",
                                              "friendsFrame3.png",
                                              "friendsFrame4.png",
                                              "friendsFrame5.png",
                                              "friendsFrame6.png",
                                              "friendsFrame7.png",
                                              "GUI_shamrock_01_Map.png",
                                              "GUI_pinecone_01_Map.png",
                                              "Cow_Idle2_01_Map.png",
                                              "Arm_Idle2_01_Map.png",
                                              "Mili_Idle2_01_Map.png",
                                              "Schwarz_Idle2_01_Map.png",
                                              "PopUpMapBigHard.png",
                                              "3x.png",
                                              "buyBoostButtonGem.png"};

/// Every booster unlocked with two in stock and none chosen, the hero at his first state.
void stockBoosters(engine::SettingsStore& store) {
    // E gets no flags of its own here: in ghoulTown it sits in the third slot and is chosen
    // through "BoostCSelected".
    for (const char* boost : {"A", "B", "C"}) {
        store.setBool(std::string("Boost") + boost + "available", true);
        store.setBool(std::string("Boost") + boost + "Selected", false);
    }
    // A, B and C together hold 2 + 2 + 2 = 6, the sum that a later test uses to show that choosing
    // spends nothing. Changing the 2 also breaks the totals expected after purchases.
    for (const char* stock : {"BoostA", "BoostB", "BoostC", "BoostE"}) store.setInt(stock, 2);
    store.setInt("1tempState", 1);
}

/// The 3-pack's buy button of an open boost shop, or null.
engine::MenuItem* threePackOf(boostPopup* shop) {
    // The button is recognised by its horizontal skew of exactly 1.0, not by a name or a picture.
    // If the shop lays its buttons out differently, this returns null and the callers stop at
    // their ASSERT.
    for (engine::Node* node : below(shop))
        if (auto* item = dynamic_cast<engine::MenuItem*>(node); item != nullptr && item->getSkewX() == 1.0f)
            return item;
    return nullptr;
}

/// The rows of the ranking on the side frame, top to bottom, as "rank name score".
std::vector<std::string> rankingRows(engine::Node* frame) {
    // Keeps the height next to the text, because the three columns are gathered apart and only the
    // height tells which cells share a row.
    struct Cell {
        float y;
        std::string text;
    };
    std::vector<Cell> ranks;
    std::vector<Cell> names;
    std::vector<Cell> scores;
    for (engine::Node* child : frame->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        // Black labels are left out before the columns are sorted, so they can't add a second cell
        // to a row.
        if (label == nullptr || label->getColor() == engine::Color3B::kBlack) continue;
        const float x = label->getPositionX();
        // The column is told by the exact x of the label. Comparing floats with == works since 25,
        // 31.5 and 91 have exact binary forms, but moving a column in the layout by any amount
        // empties it here.
        if (x == 25.0f) ranks.push_back({label->getPositionY(), label->getString()});
        if (x == 31.5f) names.push_back({label->getPositionY(), label->getString()});
        if (x == 91.0f) scores.push_back({label->getPositionY(), label->getString()});
    }
    // Greater y sorts first because y grows upwards, so the topmost row ends up at index 0.
    auto topFirst = [](std::vector<Cell>& cells) {
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.y > b.y; });
    };
    topFirst(ranks);
    topFirst(names);
    topFirst(scores);
    std::vector<std::string> rows;
    // Cells are joined by index, for example "2", "Player" and "950" to "2 Player 950". The loop
    // ends with the shortest column, so a label missing from one column shortens the result and a
    // frame without a ranking gives an empty list.
    for (std::size_t i = 0; i < ranks.size() && i < names.size() && i < scores.size(); ++i)
        rows.push_back(ranks[i].text + " " + names[i].text + " " + scores[i].text);
    return rows;
}

/// A hub's fixture with the side parts' pictures and stocked boosters.
template <class Hub>
class PopupSideTest : public Hub {
protected:
    /// A finger taps the middle of the node, as a player would.
    static void tapOn(const engine::Node* node) {
        // ASSERT leaves only this helper, not the test that called it; the test runs on with a
        // failure recorded. Callers that use the node afterwards assert it themselves.
        ASSERT_NE(node, nullptr);
        // A node's position is given in its parent's space, so the parent does the conversion, and
        // the node must have one. Hub:: is required because names from a base class that depends
        // on a template parameter aren't looked up otherwise.
        Hub::tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
};

/// The lobby, its popup opened for the daily level.
class LobbyPopupSide : public PopupSideTest<map_testing::Lobby> {
protected:
    // The hub's own fixture is set up first, then the pictures and the stock are added, all before
    // any test enters the lobby. Tests override single settings after this.
    void SetUp() override {
        Lobby::SetUp();
        writeIcons(kSidePictures);
        stockBoosters(settings());
    }

    /// The lobby entered and its popup open and fully shown.
    dailyChallengeScene& openPopup(int variant = 0) {
        // Settings for the popup belong before this call. The 1.2 seconds let the opening run out,
        // so tests that look at the first moment call enter() and pushLevel() themselves.
        dailyChallengeScene& lobby = enter();
        lobby.pushLevel(1, variant);
        stepSeconds(1.2f);
        return lobby;
    }
};

/// The world map on a row of three levels, the popup opened for one of them.
class MapPopupSide : public PopupSideTest<map_testing::MapTest> {
protected:
    void SetUp() override {
        MapTest::SetUp();
        usePictureFiles(kSidePictures);
        // Level 3, the last of the row, is the one that openPopup() pushes.
        useRow("1..2..3", "", {{'1', 1}, {'2', 2}, {'3', 3}});
        settings().setInt("BonusLevel", 0);
        stockBoosters(settings());
    }

    /// The map entered and the popup of level 3 open; fully shown after `shown` seconds.
    MapScene& openPopup(float shown = 1.2f) {
        // With `shown` at 0 the popup is caught at the start of its fades, which the tests of the
        // slots' and the frame's timing need; taps are made after the full 1.2 seconds.
        MapScene& map = enter();
        map.pushLevel(3, 0.0f);
        stepSeconds(shown);
        return map;
    }
};

// Taps each slot twice: the first tap must set the flag and show the mark, the second must clear
// both, without opening a shop or touching the stock.
TEST_F(LobbyPopupSide, ASlotTapChoosesItsBoosterAndATapMoreGivesItUp) {
    // The mark is dimmed to 100 only at a cap in ghoulTown. A at hero state 3 gives 255 in the
    // first row but 100 with ghoulTown on, and 255 again at state 2; B is dimmed at 36 pine cones.
    // The last row taps the third slot for E, yet the flag is C's.
    const struct {
        const char* name;
        bool ghoulTown;
        int slot;
        const char* selected;
        int heroState;
        int pineCones;
        int chosenMark;
    } rows[] = {
        {"A", false, 0, "BoostASelected", 3, 0, 255},
        {"B", false, 1, "BoostBSelected", 1, 0, 255},
        {"C", false, 2, "BoostCSelected", 1, 0, 255},
        {"A at its cap, ghoulTown", true, 0, "BoostASelected", 3, 10, 100},
        {"A below its cap, ghoulTown", true, 0, "BoostASelected", 2, 10, 255},
        {"B at its cap, ghoulTown", true, 1, "BoostBSelected", 1, 36, 100},
        {"E, ghoulTown", true, 2, "BoostCSelected", 4, 40, 255},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setInt("1tempState", row.heroState);
        settings().setInt("1tempZapfen", row.pineCones);
        // The tap toggles, so a flag left on would make the first tap give the booster up instead
        // of choosing it.
        settings().setBool(row.selected, false);
        dailyChallengeScene& lobby = openPopup();
        engine::MenuItem* slot = lobby.boosterSlots[static_cast<std::size_t>(row.slot)];
        ASSERT_NE(slot, nullptr);
        tapOn(slot);
        EXPECT_TRUE(settings().getBool(row.selected));
        EXPECT_EQ(shownOn(slot).markOpacity, row.chosenMark);
        tapOn(slot);
        EXPECT_FALSE(settings().getBool(row.selected));
        EXPECT_EQ(shownOn(slot).markOpacity, 0);
        EXPECT_EQ(boostPopup::sharedInstance(), nullptr);
        // E's stock isn't part of this sum; the 6 covers the two each of A, B and C.
        EXPECT_EQ(settings().getInt("BoostA") + settings().getInt("BoostB") + settings().getInt("BoostC"), 6)
            << "choosing spends nothing";
    }
}

TEST_F(LobbyPopupSide, TheSlotsShowTheStockAndTheMarksAsThePopupOpens) {
    settings().setInt("BoostA", 7);
    settings().setBool("BoostASelected", true);
    // B is marked as chosen but has no stock, which shows that the mark and the count depend on
    // the stock and not on the flag alone: only the plus is left.
    settings().setInt("BoostB", 0);
    settings().setBool("BoostBSelected", true);
    // C still has its two in stock from the fixture, so its empty slot comes from the lock and not
    // from a lack of stock.
    settings().setBool("BoostCavailable", false);
    dailyChallengeScene& lobby = openPopup();
    const SlotShown a = shownOn(lobby.boosterSlots[0]);
    EXPECT_TRUE(a.countBack && a.count && a.mark);
    EXPECT_FALSE(a.plus);
    EXPECT_EQ(a.countText, "7");
    EXPECT_EQ(a.markOpacity, 255);
    const SlotShown b = shownOn(lobby.boosterSlots[1]);
    EXPECT_FALSE(b.countBack || b.count || b.mark) << "nothing to count without stock";
    EXPECT_TRUE(b.plus);
    const SlotShown c = shownOn(lobby.boosterSlots[2]);
    EXPECT_FALSE(c.countBack || c.count || c.mark || c.plus) << "a locked booster shows nothing";
    EXPECT_EQ(lobby.boosterSlots[0]->getOpacity(), 255);
    // The locked slot is dimmed to 220, while the unlocked one beside it has the full 255.
    EXPECT_EQ(lobby.boosterSlots[2]->getOpacity(), 220);
    EXPECT_NE(findPicture(lobby.boosterSlots[2], "BoostBackButtonMapDis.png"), nullptr);
}

TEST_F(LobbyPopupSide, AnEmptyStockAsksForTheBoostShop) {
    // The shop's kind follows the booster and not the slot: the third slot asks for kind 3
    // normally and for kind 5 in ghoulTown. There the shop also lies higher, at 220 instead of 99,
    // and is shifted by 56 instead of 25.
    const struct {
        const char* name;
        bool ghoulTown;
        int slot;
        const char* stock;
        int kind;
        int z;
        float shift;
    } rows[] = {
        {"A", false, 0, "BoostA", 1, 99, 25.0f},
        {"B", false, 1, "BoostB", 2, 99, 25.0f},
        {"C", false, 2, "BoostC", 3, 99, 25.0f},
        {"E, ghoulTown", true, 2, "BoostE", 5, 220, 56.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setInt(row.stock, 0);
        dailyChallengeScene& lobby = openPopup();
        // The shifts in the table belong to the layout that isn't wide, so the row stops here if
        // the lobby was laid out otherwise.
        ASSERT_FALSE(lobby.wide);
        tapOn(lobby.boosterSlots[static_cast<std::size_t>(row.slot)]);
        boostPopup* shop = boostPopup::sharedInstance();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->boost, row.kind);
        EXPECT_EQ(shop->getParent(), &lobby);
        EXPECT_EQ(shop->getLocalZOrder(), row.z);
        EXPECT_FLOAT_EQ(shop->getPositionX(), row.shift);
        // All three flags are checked, C's in particular, since E in the third slot is chosen
        // through it.
        for (const char* selected : {"BoostASelected", "BoostBSelected", "BoostCSelected"})
            EXPECT_FALSE(settings().getBool(selected)) << "an empty booster is not chosen";
        // The shop is closed and given a second to go before the next row, which reads the same
        // sharedInstance() and must see its own shop there.
        shop->pushClosePopup(nullptr);
        stepSeconds(1.0f);
        // Restocking keeps one booster empty per row, so a shop that opens can be traced to the
        // tapped slot.
        settings().setInt(row.stock, 2);
    }
}

// A locked slot floats a text over the lobby, blocks further taps through `ready` while it shows,
// and must hand control back once the text is gone.
TEST_F(LobbyPopupSide, AnUnavailableSlotFloatsLockedAndOpensNothing) {
    const struct {
        const char* name;
        int inches;
        engine::Vec2 offset;
    } rows[] = {{"phone", 5, {135.0f, 10.0f}}, {"tablet", 10, {105.0f, 40.0f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The device size decides where the text floats, so it has to be set before the tap that
        // creates it.
        objcppwrapper::deviceInches = row.inches;
        settings().setBool("BoostBavailable", false);
        // The stock is emptied as well, so the row proves that the lock is looked at before the
        // stock: an unlocked empty slot would open the shop.
        settings().setInt("BoostB", 0);
        dailyChallengeScene& lobby = openPopup();
        engine::MenuItem* slot = lobby.boosterSlots[1];
        tapOn(slot);
        EXPECT_EQ(boostPopup::sharedInstance(), nullptr);
        EXPECT_FALSE(settings().getBool("BoostBSelected"));
        engine::Node* locked = nullptr;
        // The number found now is compared with the number after the extra taps, so the check is
        // that no text is added.
        int texts = 0;
        for (engine::Node* child : lobby.getChildren()) {
            if (!shows(child, "boosterLockedText.png")) continue;
            locked = child;
            ++texts;
        }
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->getLocalZOrder(), 100);
        EXPECT_FLOAT_EQ(locked->getPositionX(), slot->getPositionX() + row.offset.x);
        EXPECT_FALSE(lobby.ready) << "taps wait while the text shows";
        // The handlers are called directly, without a tap through the menu, so it is their own
        // look at `ready` that is tested. A has stock and is unlocked and would be chosen if its
        // handler went ahead.
        lobby.pushBoostB(slot);
        lobby.pushBoostA(lobby.boosterSlots[0]);
        EXPECT_FALSE(settings().getBool("BoostASelected")) << "no tap is taken meanwhile";
        int textsAfter = 0;
        for (engine::Node* child : lobby.getChildren())
            if (shows(child, "boosterLockedText.png")) ++textsAfter;
        EXPECT_EQ(textsAfter, texts);
        stepSeconds(0.5f);
        // Halfway through, the text has risen 12.5 above its start: on the phone that is 10 + 12.5
        // = 22.5 above the slot, on the tablet 52.5. The tolerance of 1 leaves room for the frame
        // steps.
        EXPECT_NEAR(locked->getPositionY(), slot->getPositionY() + row.offset.y + 12.5f, 1.0f) << "it rises";
        stepSeconds(0.6f);
        // By 1.1 seconds the text has been removed, so `locked` may point to a dead node; the tree
        // is searched again instead of reading through it.
        EXPECT_EQ(findPicture(&lobby, "boosterLockedText.png"), nullptr);
        EXPECT_TRUE(lobby.ready);
        settings().setBool("BoostBavailable", true);
    }
}

// Taps close twice: the first tap, made while the text floats, must be dropped and not remembered,
// and the second must close the popup and bring back the lobby's buttons.
TEST_F(LobbyPopupSide, TheCloseButtonWaitsForTheLockedTextSoTheLobbyComesBack) {
    settings().setBool("BoostBavailable", false);
    dailyChallengeScene& lobby = openPopup();
    tapOn(lobby.boosterSlots[1]);
    ASSERT_FALSE(lobby.ready);
    tapOn(lobby.popupClose);
    // Half a second is long enough for a close that was accepted, as the same wait after the
    // second tap shows. The popup still being there therefore means that the tap was refused.
    stepSeconds(0.5f);
    EXPECT_NE(lobby.levelPopup, nullptr) << "the popup stays while the text shows";
    // Together with the wait before, 1.2 seconds have passed since the slot was tapped, enough for
    // the text to go and `ready` to return.
    stepSeconds(0.7f);
    ASSERT_TRUE(lobby.ready);
    tapOn(lobby.popupClose);
    stepSeconds(0.5f);
    EXPECT_EQ(lobby.levelPopup, nullptr);
    EXPECT_TRUE(lobby.backButton->isVisible()) << "the lobby's buttons are given back";
    EXPECT_TRUE(lobby.playButton->isVisible());
}

TEST_F(LobbyPopupSide, ABoughtPackShowsOnItsSlotAndIsPaidForOnce) {
    settings().setInt("BoostB", 0);
    settings().setInt("tempGems", 100);
    dailyChallengeScene& lobby = openPopup();
    engine::MenuItem* slot = lobby.boosterSlots[1];
    tapOn(slot);
    boostPopup* shop = boostPopup::sharedInstance();
    ASSERT_NE(shop, nullptr);
    stepSeconds(0.5f);
    engine::MenuItem* threePack = threePackOf(shop);
    ASSERT_NE(threePack, nullptr);
    // The price is taken from the button's tag, so the test holds whatever the pack costs, as long
    // as 100 gems cover it. It is read before buying, while the button surely exists.
    const int price = threePack->getTag();
    shop->buyBoost(threePack);
    EXPECT_EQ(settings().getInt("BoostB"), 3);
    EXPECT_EQ(settings().getInt("tempGems"), 100 - price);
    EXPECT_FALSE(settings().isDirty()) << "the pack and its price reach the file together";
    // The slot is read while the same popup is still open, so the purchase itself has to refresh
    // the count, the mark and the plus.
    const SlotShown b = shownOn(slot);
    EXPECT_TRUE(b.countBack && b.count && b.mark);
    EXPECT_FALSE(b.plus);
    EXPECT_EQ(b.countText, "3");
    EXPECT_EQ(b.markOpacity, 255) << "the shop chose the booster it sold";
    stepSeconds(1.0f);
    // The purchase left B chosen, so this tap gives it up. It doesn't reopen the shop, because the
    // stock is now 3.
    tapOn(slot);
    EXPECT_FALSE(settings().getBool("BoostBSelected")) << "with stock the slot toggles again";
    EXPECT_EQ(settings().getInt("BoostB"), 3);
    // Reads the stock and the gems again through the reopened store, so both must have been saved
    // and not only held in memory.
    killAndReopenStore();
    EXPECT_EQ(settings().getInt("BoostB"), 3);
    EXPECT_EQ(settings().getInt("tempGems"), 100 - price);
}

// The frame shows five of eight places, with the player in the middle where possible. At 600 he is
// 5th and sees places 3 to 7; at 200 he is 7th, and the window stops at 4 to 8. A tie goes to the
// player: with 950 he stands 2nd, ahead of Blurgg with the same score.
TEST_F(LobbyPopupSide, TheRankingPutsThePlayerAmongTheRivals) {
    const struct {
        int score;
        std::vector<std::string> rows;
    } cases[] = {
        {950, {"1 John 1160", "2 Player 950", "3 Blurgg 950", "4 Angel 810", "5 SAM 690"}},
        {0, {"4 SAM 690", "5 Super 520", "6 Zare 340", "7 Vizurad 190", "8 Player 0"}},
        {600, {"3 Angel 810", "4 SAM 690", "5 Player 600", "6 Super 520", "7 Zare 340"}},
        {2000, {"1 Player 2000", "2 John 1160", "3 Blurgg 950", "4 Angel 810", "5 SAM 690"}},
        {200, {"4 SAM 690", "5 Super 520", "6 Zare 340", "7 Player 200", "8 Vizurad 190"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        (void)EloScoreCheck::writeScore(settings(), c.score);
        dailyChallengeScene& lobby = openPopup();
        ASSERT_NE(lobby.sideFrame, nullptr);
        EXPECT_EQ(rankingRows(lobby.sideFrame), c.rows);
        const engine::Node* player = findPicture(lobby.sideFrame, "friendsFramePlayer.png");
        ASSERT_NE(player, nullptr);
        EXPECT_FLOAT_EQ(player->getPositionX(), 46.5f);
        // Each rival has a numbered picture. Five rows less the player's own leave four of the
        // seven, whichever part of the ranking is shown.
        int rivals = 0;
        for (int n = 1; n <= 7; ++n)
            if (findPicture(lobby.sideFrame, "friendsFrame" + std::to_string(n) + ".png") != nullptr)
                ++rivals;
        EXPECT_EQ(rivals, 4);
    }
}

TEST_F(LobbyPopupSide, TheLobbysPopupSitsItsSlotsHigherAndRanksInEveryEditionOne) {
    for (const int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        settings().setInt("QX_Version", edition);
        // The popup is opened by hand and no time is stepped, because the slots must be opaque and
        // the frame button disabled at the very first moment.
        dailyChallengeScene& lobby = enter();
        lobby.pushLevel(1, 0);
        ASSERT_NE(lobby.levelPopup, nullptr);
        const engine::Size size = lobby.levelPopup->getContentSize();
        EXPECT_NE(findPicture(lobby.levelPopup, "popupHeadlineTournament.png"), nullptr);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(lobby.boosterSlots[i], nullptr);
            // The lobby's slots sit 12 above the popup's middle and the heading 66 above it; on
            // the map the same parts sit at -27 and +22.
            EXPECT_FLOAT_EQ(lobby.boosterSlots[i]->getPositionY(), size.height / 2.0f + 12.0f);
            EXPECT_EQ(lobby.boosterSlots[i]->getOpacity(), 255) << "shown at once";
        }
        const engine::Node* heading = findPicture(lobby.levelPopup, "chooseBoost.png");
        ASSERT_NE(heading, nullptr);
        EXPECT_FLOAT_EQ(heading->getPositionY(), size.height / 2.0f + 66.0f);
        ASSERT_NE(lobby.sideFrame, nullptr);
        EXPECT_TRUE(shows(lobby.sideFrame, "highscoreDailyChallenge.png"));
        EXPECT_EQ(rankingRows(lobby.sideFrame).size(), 5u);
        ASSERT_NE(lobby.frameButton, nullptr);
        EXPECT_FALSE(lobby.frameButton->isEnabled()) << "until the frame has faded in";
        // The start is noted before any time passes, since the frame slides 105 to the left as it
        // comes in.
        const float x = lobby.sideFrame->getPositionX();
        stepSeconds(0.7f);
        EXPECT_TRUE(lobby.frameButton->isEnabled());
        EXPECT_FLOAT_EQ(lobby.sideFrame->getPositionX(), x - 105.0f);
        registerQuietHost();
        // Calls are counted before and after the tap, so those from an earlier round don't matter.
        const std::size_t asked = callsOf("openDashboard").size();
        tapOn(lobby.frameButton);
        EXPECT_EQ(callsOf("openDashboard").size(), asked + 1) << "the leaderboard is asked for";
    }
}

// In ghoulTown the side frame holds leaves, pine cones and the hero in place of the ranking. One
// leaf is bright at 255 for each hero state and the rest are dimmed to 45, so state 2 gives 255,
// 255, 45. The robot adds a fourth leaf.
TEST_F(LobbyPopupSide, GhoulTownShowsTheHerosSupplies) {
    const struct {
        const char* name;
        int heroState;
        bool robot;
        std::vector<int> leaves;  ///< opacities, left to right
        const char* hero;
    } rows[] = {
        {"state 1", 1, false, {255, 45, 45}, "Cow_Idle2_01_Map.png"},
        {"state 2", 2, false, {255, 255, 45}, "Cow_Idle2_01_Map.png"},
        {"state 3", 3, false, {255, 255, 255}, "Cow_Idle2_01_Map.png"},
        {"state 3 with the robot", 3, true, {255, 255, 255, 45}, "Mili_Idle2_01_Map.png"},
        {"state 4 with the robot", 4, true, {255, 255, 255, 255}, "Mili_Idle2_01_Map.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", true);
        settings().setInt("QX_Version", 3);
        settings().setInt("1tempState", row.heroState);
        settings().setInt("1tempZapfen", 7);
        // Exactly one of these two flags is on per row, so the hero's picture can be traced to it.
        settings().setBool("IAPOriginalPimEnabled", !row.robot);
        settings().setBool("IAPRoboterPimEnabled", row.robot);
        dailyChallengeScene& lobby = openPopup();
        ASSERT_NE(lobby.sideFrame, nullptr);
        std::vector<engine::Node*> leaves;
        for (engine::Node* child : lobby.sideFrame->getChildren())
            if (shows(child, "GUI_shamrock_01_Map.png")) leaves.push_back(child);
        // The leaves are put in order by x because the order of the children needn't be the order
        // on screen.
        std::sort(leaves.begin(), leaves.end(), [](const engine::Node* a, const engine::Node* b) {
            return a->getPositionX() < b->getPositionX();
        });
        std::vector<int> opacities;
        for (const engine::Node* leaf : leaves) opacities.push_back(leaf->getOpacity());
        EXPECT_EQ(opacities, row.leaves);
        EXPECT_NE(findPicture(lobby.sideFrame, row.hero), nullptr);
        EXPECT_NE(findPicture(lobby.sideFrame, "GUI_pinecone_01_Map.png"), nullptr);
        // The label is looked for by its full text: 7 cones must read "07", and a plain "7" would
        // fail.
        bool cones = false;
        for (engine::Node* child : lobby.sideFrame->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child);
                label != nullptr && label->getString() == "07")
                cones = true;
        EXPECT_TRUE(cones) << "the pine cones, two digits";
        EXPECT_TRUE(rankingRows(lobby.sideFrame).empty());
        ASSERT_NE(lobby.frameButton, nullptr);
        EXPECT_NE(findPicture(lobby.frameButton, "changeCharMap.png"), nullptr);
        EXPECT_EQ(lobby.characterChangeLevel, 1);
    }
}

TEST_F(LobbyPopupSide, NoOwnedHeroShowsTheShadow) {
    settings().setBool("ghoulTownEnabled", true);
    // All of these flags have to be off: the shadow stands for owning no hero, so a single one
    // left on would test something else.
    for (const char* flag :
         {"IAPOriginalPimEnabled", "IAPGirlPimEnabled", "IAPSuperPimEnabled", "IAPKidPimEnabled",
          "IAPRoboterPimEnabled", "IAPAngelPimEnabled", "IAPZombiePimEnabled"})
        settings().setBool(flag, false);
    dailyChallengeScene& lobby = openPopup();
    EXPECT_NE(findPicture(lobby.sideFrame, "Schwarz_Idle2_01_Map.png"), nullptr);
}

TEST_F(LobbyPopupSide, AHardLevelInGhoulTownHasItsOwnHeading) {
    settings().setBool("ghoulTownEnabled", true);
    dailyChallengeScene& lobby = openPopup(3);
    // With the 1.2 seconds from openPopup() this makes 1.9, just past the start of the wobble.
    // Without the extra wait the rotation would still be 0.
    stepSeconds(0.7f);  // slot A wobbles from 1.8 s on
    // The big picture must be the popup's own texture, not that of a child, so shows() is used
    // here and the tree search for the headings.
    EXPECT_TRUE(shows(lobby.levelPopup, "PopUpMapBigHard.png"));
    EXPECT_NE(findPicture(lobby.levelPopup, "Diffi_C.png"), nullptr);
    EXPECT_EQ(findPicture(lobby.levelPopup, "chooseBoost.png"), nullptr);
    EXPECT_NE(lobby.boosterSlots[0]->getRotation(), 0.0f);
}

TEST_F(LobbyPopupSide, ClosingForgetsTheSideParts) {
    dailyChallengeScene& lobby = openPopup();
    lobby.pushClosePopupDelay(nullptr);
    stepSeconds(0.4f);
    EXPECT_EQ(lobby.sideFrame, nullptr);
    EXPECT_EQ(lobby.frameButton, nullptr);
    for (const engine::MenuItem* slot : lobby.boosterSlots) EXPECT_EQ(slot, nullptr);
    // The slots are already null here, so the purchase has to skip refreshing them and still add
    // its 3 to the 2 in stock.
    lobby.buyBoostA(3);
    EXPECT_EQ(settings().getInt("BoostA"), 5) << "a purchase with no popup open is still credited";
}

TEST_F(MapPopupSide, TheMapsSlotsSitLowerAndFadeInOneAfterAnother) {
    // Locking C gives the fade a second target: it must end at 220 and not run on to 255.
    settings().setBool("BoostCavailable", false);
    MapScene& map = openPopup(0.0f);
    ASSERT_NE(map.levelPopup, nullptr);
    const engine::Size size = map.levelPopup->getContentSize();
    for (const engine::MenuItem* slot : map.boosterSlots) {
        ASSERT_NE(slot, nullptr);
        EXPECT_FLOAT_EQ(slot->getPositionY(), size.height / 2.0f - 27.0f);
        EXPECT_EQ(slot->getOpacity(), 0);
    }
    const engine::Node* heading = findPicture(map.levelPopup, "chooseBoost.png");
    ASSERT_NE(heading, nullptr);
    EXPECT_FLOAT_EQ(heading->getPositionY(), size.height / 2.0f + 22.0f);
    stepSeconds(0.45f);
    // B is caught in the middle of its fade, so the check asks only for more than 0 and not for an
    // exact value.
    EXPECT_GT(map.boosterSlots[1]->getOpacity(), 0) << "B comes first";
    EXPECT_EQ(map.boosterSlots[0]->getOpacity(), 0);
    EXPECT_EQ(map.boosterSlots[2]->getOpacity(), 0);
    stepSeconds(0.6f);
    EXPECT_EQ(map.boosterSlots[0]->getOpacity(), 255);
    EXPECT_EQ(map.boosterSlots[1]->getOpacity(), 255);
    EXPECT_EQ(map.boosterSlots[2]->getOpacity(), 220) << "a locked booster stays dim";
}

// On the map only edition 1 has the frame with the ranking, while editions 2 and 3 get another
// picture and no rows. The lobby differs: it ranks the player in edition 2 as well.
TEST_F(MapPopupSide, OnlyTheFirstEditionsOwnLookRanksThePlayer) {
    const struct {
        int edition;
        const char* frame;
        std::size_t rows;
    } cases[] = {
        {1, "highscoreDailyChallenge.png", 5}, {2, "highscoreFake.png", 0}, {3, "highscoreFake.png", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        settings().setInt("QX_Version", c.edition);
        (void)EloScoreCheck::writeScore(settings(), 950);
        MapScene& map = openPopup(0.0f);
        ASSERT_NE(map.sideFrame, nullptr);
        EXPECT_TRUE(shows(map.sideFrame, c.frame));
        const std::vector<std::string> rows = rankingRows(map.sideFrame);
        EXPECT_EQ(rows.size(), c.rows);
        // Only edition 1 has rows to look into; for the others the list is empty and must not be
        // indexed.
        if (!rows.empty()) {
            EXPECT_EQ(rows[1], "2 Player 950");
        }
        ASSERT_NE(map.frameButton, nullptr);
        EXPECT_NE(findPicture(map.frameButton, "GC_more_Android.png"), nullptr);
        EXPECT_FALSE(map.frameButton->isEnabled());
        const float x = map.sideFrame->getPositionX();
        // The slide of 105 is over after half a second, but the button must still be off; it comes
        // on within the next tenth. Changing either duration in the popup breaks one of these
        // checks.
        stepSeconds(0.5f);
        EXPECT_NEAR(map.sideFrame->getPositionX(), x - 105.0f, 0.01f) << "a quicker slide than the lobby's";
        EXPECT_FALSE(map.frameButton->isEnabled()) << "until the frame has faded in";
        stepSeconds(0.1f);
        EXPECT_TRUE(map.frameButton->isEnabled());
        // The host's answer to the call, which takes nothing and returns nothing, is set up before
        // the tap that triggers it.
        answerHost(app_testing::kActivity, "openDashboard", "()V", 0);
        stepSeconds(1.0f);
        auto dashboards = [] {
            const std::vector<std::string> called = hostMethodsCalled();
            return std::count(called.begin(), called.end(), "openDashboard");
        };
        const auto asked = dashboards();
        tapOn(map.frameButton);
        EXPECT_EQ(dashboards(), asked + 1) << "the leaderboard is asked for";
    }
}

TEST_F(MapPopupSide, ASlotTapChoosesOpensTheShopOrFloatsLocked) {
    // `shopZ` does double duty: 0 means that no shop may open, any other value is the height it
    // must lie at. Outside ghoulTown the map's shop isn't shifted, unlike the lobby's shift of 25;
    // in ghoulTown both use 220 and 56.
    const struct {
        const char* name;
        bool ghoulTown;
        bool available;
        int stock;
        bool chosen;
        int shopZ;  ///< 0: no shop
        float shopShift;
        bool locked;
    } rows[] = {
        {"in stock", false, true, 2, true, 0, 0.0f, false},
        {"empty", false, true, 0, false, 99, 0.0f, false},
        {"empty, ghoulTown", true, true, 0, false, 220, 56.0f, false},
        {"unavailable", false, false, 0, false, 0, 0.0f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        settings().setBool("BoostAavailable", row.available);
        settings().setInt("BoostA", row.stock);
        MapScene& map = openPopup();
        tapOn(map.boosterSlots[0]);
        EXPECT_EQ(settings().getBool("BoostASelected"), row.chosen);
        boostPopup* shop = boostPopup::sharedInstance();
        EXPECT_EQ(shop != nullptr, row.shopZ != 0);
        if (shop != nullptr) {
            EXPECT_EQ(shop->boost, 1);
            EXPECT_EQ(shop->getParent(), &map);
            EXPECT_EQ(shop->getLocalZOrder(), row.shopZ);
            EXPECT_FLOAT_EQ(shop->getPositionX(), row.shopShift);
            shop->pushClosePopup(nullptr);
        }
        engine::Node* locked = findPicture(&map, "boosterLockedText.png");
        EXPECT_EQ(locked != nullptr, row.locked);
        // Only the floating text takes `ready` away; with the shop open it stays true.
        EXPECT_EQ(map.ready, !row.locked);
        if (locked != nullptr) {
            EXPECT_EQ(locked->getParent(), &map);
            EXPECT_FLOAT_EQ(locked->getPositionX(), map.boosterSlots[0]->getPositionX() + 135.0f);
        }
        // Enough time for the text to float away, so every row must end with `ready` true and no
        // text left, whatever its tap did.
        stepSeconds(1.1f);
        EXPECT_TRUE(map.ready);
        EXPECT_EQ(findPicture(&map, "boosterLockedText.png"), nullptr);
        // The first row leaves A chosen; without this the later rows, which expect it not chosen,
        // would read the old flag.
        settings().setBool("BoostASelected", false);
    }
}

TEST_F(MapPopupSide, TheCloseButtonWaitsForTheLockedTextSoTheMapComesBack) {
    settings().setBool("BoostAavailable", false);
    MapScene& map = openPopup();
    tapOn(map.boosterSlots[0]);
    ASSERT_FALSE(map.ready);
    // The close handler is called directly, so the refusal must come from the handler itself and
    // not from a disabled button.
    map.pushClosePopupDelay(map.popupClose);
    stepSeconds(0.5f);
    EXPECT_NE(map.levelPopup, nullptr) << "the popup stays while the text shows";
    stepSeconds(0.7f);
    ASSERT_TRUE(map.ready);
    map.pushClosePopupDelay(map.popupClose);
    stepSeconds(0.5f);
    EXPECT_EQ(map.levelPopup, nullptr);
    EXPECT_TRUE(map.backButton->isVisible()) << "the map's buttons are given back";
}

TEST_F(MapPopupSide, ABoughtPackShowsOnItsSlot) {
    settings().setInt("BoostC", 0);
    settings().setInt("tempGems", 500);
    MapScene& map = openPopup();
    // Before the purchase the empty slot shows the plus, so its absence afterwards is a change
    // made by buying.
    EXPECT_TRUE(shownOn(map.boosterSlots[2]).plus);
    tapOn(map.boosterSlots[2]);
    boostPopup* shop = boostPopup::sharedInstance();
    ASSERT_NE(shop, nullptr);
    stepSeconds(0.5f);
    engine::MenuItem* threePack = threePackOf(shop);
    ASSERT_NE(threePack, nullptr);
    const int price = threePack->getTag();
    shop->buyBoost(threePack);
    EXPECT_EQ(settings().getInt("BoostC"), 3);
    EXPECT_EQ(settings().getInt("tempGems"), 500 - price);
    EXPECT_FALSE(settings().isDirty());
    // Read from the slot of the popup that is still open: it must have been updated in place, from
    // the plus to a count of 3 with a full mark.
    const SlotShown c = shownOn(map.boosterSlots[2]);
    EXPECT_TRUE(c.countBack && c.count && c.mark);
    EXPECT_FALSE(c.plus);
    EXPECT_EQ(c.countText, "3");
    EXPECT_EQ(c.markOpacity, 255);
}

TEST_F(MapPopupSide, ClosingForgetsTheSideParts) {
    MapScene& map = openPopup();
    ASSERT_NE(map.sideFrame, nullptr);
    map.pushClosePopupDelay(nullptr);
    stepSeconds(0.4f);
    EXPECT_EQ(map.sideFrame, nullptr);
    EXPECT_EQ(map.frameButton, nullptr);
    for (const engine::MenuItem* slot : map.boosterSlots) EXPECT_EQ(slot, nullptr);
    // The popup and its slots are gone, yet the 9 must be added to the 2 in stock, giving 11.
    map.buyBoostB(9);
    EXPECT_EQ(settings().getInt("BoostB"), 11) << "a purchase with no popup open is still credited";
}

}  // namespace
