/*
 * Opens the level popup on the map and checks its title, pictures, pots and boosters, when it may
 * open or close, and what it leaves in the settings. A test stores its state, gets a scene from
 * enter(), calls one of the push methods and steps time where an animation must end before the
 * next action counts. The helpers read the result back from the node tree through picture file
 * names and label texts. Opening depends on the scene's ready and busy flags, and BonusLevel in
 * the store tells a bonus level's popup from an ordinary one.
 */
#include "map/MapTest.h"

#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using map_testing::MapTest;

class MapLevelPopup : public MapTest {
protected:
    // Five nodes make level 5 the newest, which the tests of the automatic popup rely on.
    // BonusLevel starts at 0, the value for no bonus level.
    void SetUp() override {
        MapTest::SetUp();
        useRow("1..2..3..4..5", "", {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}});
        settings().setInt("BonusLevel", 0);
    }

    // Null, a node that is not a sprite and a sprite without a texture all give an empty name, so
    // the callers can pass any child without checking it first.
    static std::string pictureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite == nullptr || sprite->getTexture() == nullptr) return {};
        return sprite->getTexture()->getFileName();
    }
    /// The texts of the popup's labels.
    [[nodiscard]] std::vector<std::string> titles() const {
        // Reads through levelPopup, so a test has to assert that the popup is open before calling
        // this or the pot helpers.
        std::vector<std::string> texts;
        for (engine::Node* child : m_map->levelPopup->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child))
                texts.push_back(label->getString());
        return texts;
    }
    /// The popup's children showing `picture`.
    [[nodiscard]] std::vector<engine::Node*> childrenShowing(const engine::Node* parent,
                                                             const std::string& picture) const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (pictureOf(child) == picture) found.push_back(child);
        return found;
    }
    /// The three gold pots, in the order they were added.
    [[nodiscard]] std::vector<engine::Node*> pots() const {
        // Matches by the start of the file name, because the pots use numbered, map and "A"
        // pictures depending on edition and look. dimmedPots() depends on the child order being
        // kept.
        std::vector<engine::Node*> found;
        for (engine::Node* child : m_map->levelPopup->getChildren())
            if (pictureOf(child).rfind("CompleteGold", 0) == 0) found.push_back(child);
        return found;
    }
    /// Which pots are dimmed, as "d" (dimmed) and "." per pot.
    [[nodiscard]] std::string dimmedPots() const {
        std::string marks;
        // An opacity of 100 is the dimmed state; any other value counts as lit, so "..d" means
        // that only the third pot is missing.
        for (const engine::Node* pot : pots()) marks += pot->getOpacity() == 100 ? 'd' : '.';
        return marks;
    }
    /// The castle mark on the Play button: its picture, or "" with none.
    [[nodiscard]] std::string castle() const {
        // Finding the text at position 0 means the name starts with it, which covers the small and
        // the big castle.
        for (engine::Node* child : m_map->popupPlay->getChildren())
            if (pictureOf(child).rfind("hardCastle", 0) == 0) return pictureOf(child);
        return {};
    }
    // One filled slot is enough for true, so a false result means that no slot was built.
    [[nodiscard]] bool slotsBuilt() const {
        for (const engine::MenuItem* slot : m_map->boosterSlots)
            if (slot != nullptr) return true;
        return false;
    }
    /// The pictures floating on the map layer.
    [[nodiscard]] std::vector<std::string> floating() const {
        // Other pictures on the map layer, such as the nodes, are ignored, so an empty list means
        // that neither of the two texts is floating.
        std::vector<std::string> names;
        for (engine::Node* child : m_map->tileMap->getChildren()) {
            const std::string picture = pictureOf(child);
            if (picture == "notEnoughText.png" || picture == "onlyOneText.png") names.push_back(picture);
        }
        return names;
    }
};

// In edition 3 a world has twice levelPerBonus levels: with 10, level 23 is 20 + 3, so world 2,
// place 3. Editions 1 and 2 use the value as it is: with 8, level 16 is the last of world 2.
// Levels from 800 on belong to the tutorial and show just the rest, 805 as "5". The big castle
// marks a world's last level and the small one its middle.
TEST_F(MapLevelPopup, TitlePotsAndCastleByEdition) {
    const struct {
        const char* name;
        int edition;
        int levelsPerWorld;
        bool ghoulTown;
        int level;
        bool alternative;
        const char* title;
        const char* pot;  ///< the first pot's picture; "1..3": the three numbered pictures
        const char* castle;
    } rows[] = {
        {"edition 3: world 2, place 3", 3, 10, false, 23, false, "02 - 03", "CompleteGold_1.png", ""},
        {"edition 3: the last of world 2", 3, 10, false, 40, false, "02 - 20", "CompleteGold_1.png",
         "hardCastleBig.png"},
        {"edition 3: the middle of world 1", 3, 10, false, 10, false, "01 - 10", "CompleteGold_1.png",
         "hardCastleSmall.png"},
        {"edition 1: the middle of world 1", 1, 8, false, 4, false, "01 - 04", "1..3", "hardCastleSmall.png"},
        {"edition 2, folded into 1: the last of world 2", 2, 8, false, 16, false, "02 - 08",
         "CompleteGoldMap.png", "hardCastleBig.png"},
        {"a tutorial level", 3, 10, false, 805, false, "5", "CompleteGold_1.png", "hardCastleSmall.png"},
        {"ghoulTown: the alternative level 3", 3, 10, true, 3, true, "1 - B", "CompleteGold_1A.png", ""},
        {"ghoulTown: the alternative level 14", 3, 10, true, 14, true, "2 - A", "CompleteGold_1A.png", ""},
        {"ghoulTown: the last of world 1", 3, 10, true, 10, false, "01 - 10", "CompleteGold_1A.png",
         "hardCastleBig.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setInt("levelPerBonus", row.levelsPerWorld);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        MapScene& map = enter();
        // pushLevel reads this flag while it runs, so it is raised just before the call and
        // lowered after it to keep the request to that one popup.
        map.alternativeRequest = row.alternative;
        map.pushLevel(row.level, 0.0f);
        map.alternativeRequest = false;
        ASSERT_NE(map.levelPopup, nullptr);
        EXPECT_EQ(map.popupLevel, row.level);
        EXPECT_EQ(titles(), std::vector<std::string>{row.title});
        EXPECT_EQ(settings().getBool("alternativeLevel"), row.alternative);
        ASSERT_EQ(pots().size(), 3u);
        // For "1..3" the expected name is built from the index, so pot 0 has to show
        // CompleteGold_1.png and pot 2 CompleteGold_3.png. Otherwise all three share one picture.
        for (std::size_t k = 0; k < pots().size(); ++k)
            EXPECT_EQ(pictureOf(pots()[k]), std::string(row.pot) == "1..3"
                                                ? "CompleteGold_" + std::to_string(k + 1) + ".png"
                                                : std::string(row.pot));
        EXPECT_EQ(castle(), row.castle);
        // The medal belongs to the ghoul town look and is left out for tutorial levels.
        EXPECT_EQ(childrenShowing(map.levelPopup, "pushLevelMedal.png").size(),
                  row.ghoulTown && row.level < 800 ? 1u : 0u);
        EXPECT_EQ(slotsBuilt(), row.level < 800) << "a tutorial level has no boosters";
        EXPECT_FALSE(map.potsPanel->isVisible()) << "the hub's elements give way to the popup";
        // The popup slides in, so its place is final only after this step.
        stepSeconds(0.4f);
        // The popup rests 25 right of the centre, 56 in the ghoul town look, and exactly in the
        // centre for a tutorial level.
        const float right = row.level >= 800 ? 0.0f : row.ghoulTown ? 56.0f : 25.0f;
        EXPECT_FLOAT_EQ(map.levelPopup->getPositionX(), map.screenWidth / 2.0f + right);
        EXPECT_FLOAT_EQ(map.levelPopup->getPositionY(), map.screenHeight / 2.0f - 15.0f) << "slid into place";
        EXPECT_EQ(map.levelPopup->getLocalZOrder(), row.ghoulTown ? 100 : 10);
    }
}

// The hard panel needs both conditions: variant 3 without the ghoul town look, or the look with
// variant 2, gives the ordinary panel.
TEST_F(MapLevelPopup, AHardLevelOfTheGhoulTownLookHasItsOwnPanel) {
    const struct {
        bool ghoulTown;
        float variant;
        const char* panel;
    } rows[] = {{true, 3.0f, "PopUpMapBigHard.png"},
                {true, 2.0f, "PopUpMapBig.png"},
                {false, 3.0f, "PopUpMapBig.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.panel) + (row.ghoulTown ? ", ghoulTown" : ""));
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        MapScene& map = enter();
        // Level 9 has no node here, so the variant given is the one shown.
        map.pushLevel(9, row.variant);
        ASSERT_NE(map.levelPopup, nullptr);
        EXPECT_EQ(pictureOf(map.levelPopup), row.panel);
    }
}

// Each level has one digit, and level 4 reads the fourth. The codes are not a bit mask: 3 lights
// all three pots, while 7 lights the first and the third. A digit outside the known codes dims
// nothing, whereas an unreadable or missing one counts as 0 and dims all.
TEST_F(MapLevelPopup, PotsAreDimmedByTheLevelsCode) {
    const struct {
        const char* name;
        std::string pots;  ///< "ultGoldtoepfe"
        const char* dimmed;
    } rows[] = {
        {"code 0", "0000", "ddd"},
        {"code 1: the first", "0001", ".dd"},
        {"code 3: all three", "0003", "..."},
        {"code 6: the second and third", "0006", "d.."},
        {"code 7: the first and third", "0007", ".d."},
        {"code 8 is no code", "0008", "..."},
        {"a character that is no digit reads as 0", "000x", "ddd"},
        {"a string too short for the level reads as 0", "00", "ddd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setString("ultGoldtoepfe", row.pots);
        MapScene& map = enter();
        map.pushLevel(4, 0.0f);
        ASSERT_NE(map.levelPopup, nullptr);
        EXPECT_EQ(dimmedPots(), row.dimmed);
    }
}

TEST_F(MapLevelPopup, TheMedalAndTheAlternativeEntryOfTheGhoulTownLook) {
    settings().setBool("ghoulTownEnabled", true);
    // Slot 2 (level 3): medal won, pots code 2; the medal string marks level 4 won.
    settings().setString("ultAltLevelArray", "0012000000");
    std::string medals(100, '0');
    // The medal string has one character per level counted from 0, so index 3 is level 4.
    medals[3] = '1';
    settings().setString("ultMedalArray", medals);
    const struct {
        const char* name;
        int level;
        bool alternative;
        bool medalWon;
        const char* dimmed;
    } rows[] = {
        {"the alternative level 3", 3, true, true, "..d"},
        {"level 4 from the medal string", 4, false, true, "ddd"},
        {"level 5, nothing won", 5, false, false, "ddd"},
        {"an alternative request for a level without an entry", 5, true, false, "ddd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MapScene& map = enter();
        map.alternativeRequest = row.alternative;
        map.pushLevel(row.level, 0.0f);
        map.alternativeRequest = false;
        ASSERT_NE(map.levelPopup, nullptr);
        const std::vector<engine::Node*> medal = childrenShowing(map.levelPopup, "pushLevelMedal.png");
        ASSERT_EQ(medal.size(), 1u);
        EXPECT_EQ(medal[0]->getOpacity(), row.medalWon ? 255 : 100);
        EXPECT_EQ(dimmedPots(), row.dimmed);
    }
}

// The popup's opacity doubles as its state: below 255 it is still fading in and ignores the close
// button, 255 accepts it, and 254 marks a close under way.
TEST_F(MapLevelPopup, ClosingWaitsForTheFullyShownPopupAndGivesTheHubBack) {
    MapScene& map = enter();
    map.pushLevel(4, 0.0f);
    ASSERT_NE(map.levelPopup, nullptr);
    map.pushLevel(5, 0.0f);
    EXPECT_EQ(map.popupLevel, 4) << "a second popup does not open over the first";

    map.popupClose->activate();
    stepSeconds(0.5f);
    ASSERT_NE(map.levelPopup, nullptr) << "a popup still fading in does not close";
    EXPECT_EQ(map.levelPopup->getOpacity(), 255);

    // Any value other than 0 would do; it makes the reset by the close visible.
    settings().setInt("BonusLevel", 3);
    map.popupClose->activate();
    ASSERT_NE(map.levelPopup, nullptr);
    EXPECT_EQ(map.levelPopup->getOpacity(), 254) << "marked as closing";
    // Holds a reference of its own, so the sprite can still be asked for its parent after the map
    // has let go of it.
    const engine::RefPtr<engine::Sprite> closing(map.levelPopup);
    map.pushClosePopupDelay(nullptr);
    stepSeconds(0.4f);
    // The pointers to the popup and its parts have to be cleared with it, because pushLevel must
    // not take the closed popup for an open one.
    EXPECT_EQ(map.levelPopup, nullptr);
    EXPECT_EQ(map.popupClose, nullptr);
    EXPECT_EQ(map.boosterSlots[0], nullptr);
    EXPECT_EQ(closing->getParent(), nullptr) << "gone from the map";
    EXPECT_EQ(settings().getInt("BonusLevel"), 0);
    EXPECT_TRUE(map.potsPanel->isVisible());

    map.pushLevel(5, 0.0f);
    EXPECT_EQ(map.popupLevel, 5) << "the map takes the next popup";
}

// Two taps are needed to show that the button flips the flag and does not merely set it.
TEST_F(MapLevelPopup, TheRecordToggleFlipsTheStoredFlag) {
    MapScene& map = enter();
    map.pushLevel(4, 0.0f);
    ASSERT_NE(map.recordToggle, nullptr);
    EXPECT_FALSE(settings().getBool("recording"));
    map.recordToggle->activate();
    EXPECT_TRUE(settings().getBool("recording"));
    map.recordToggle->activate();
    EXPECT_FALSE(settings().getBool("recording"));
}

// Either flag alone is enough to refuse the popup; busy is cleared before ready is lowered so that
// the second case tests ready by itself.
TEST_F(MapLevelPopup, AMapThatIsNotReadyOrBusyOpensNoPopup) {
    MapScene& map = enter();
    map.busy = true;
    map.pushLevel(4, 0.0f);
    EXPECT_EQ(map.levelPopup, nullptr);
    map.busy = false;
    map.ready = false;
    map.pushLevel(4, 0.0f);
    EXPECT_EQ(map.levelPopup, nullptr);
}

// The string has two digits per world, starting at offset 2 * world - 2. With 10 levels of three
// pots, 30 means complete and 31 means that the bonus level has been played, so just the exact
// value 30 opens it.
TEST_F(MapLevelPopup, ABonusLevelOpensOnlyOnceItsWorldsPotsAreComplete) {
    std::string perWorld(70, '0');
    perWorld.replace(2, 2, "30");  // world 2: all 30 pots
    perWorld.replace(4, 2, "31");  // world 3: its bonus level played
    settings().setString("ultPotsPerWorldArray", perWorld);
    // With no hearts left, both the bonus popup and the ordinary one below still open.
    settings().setInt("iHerzLifes", 0);
    const engine::Vec2 at{100.0f, 80.0f};

    MapScene& map = enter();
    // World 0 has no pair of digits in the string and is treated as not complete.
    map.pushBonusLevel(0, at);
    EXPECT_EQ(map.levelPopup, nullptr);
    EXPECT_EQ(floating(), std::vector<std::string>{"notEnoughText.png"});
    EXPECT_FALSE(map.ready) << "the map takes no taps while the text floats";
    // World 2 is complete, so this tap fails only because the first text is still floating and
    // ready is false.
    map.pushBonusLevel(2, at);
    EXPECT_EQ(map.levelPopup, nullptr);
    // Outlasts the floating text, after which ready is true again and the next tap counts.
    stepSeconds(2.1f);
    EXPECT_TRUE(floating().empty());
    EXPECT_TRUE(map.ready);

    map.pushBonusLevel(3, at);
    EXPECT_EQ(floating(), std::vector<std::string>{"onlyOneText.png"});
    EXPECT_EQ(settings().getInt("BonusLevel"), 0);
    stepSeconds(2.1f);

    map.pushBonusLevel(2, at);
    ASSERT_NE(map.levelPopup, nullptr);
    // The marker holds the world's number, not a level, and the title shows the same number with
    // two digits.
    EXPECT_EQ(settings().getInt("BonusLevel"), 2);
    EXPECT_EQ(titles(), std::vector<std::string>{"02"});
    EXPECT_EQ(childrenShowing(map.levelPopup, "bonusLevelText.png").size(), 1u);
    for (const engine::Node* pot : pots()) EXPECT_FALSE(pot->isVisible());
    EXPECT_FALSE(slotsBuilt()) << "a bonus level has no boosters";
    EXPECT_EQ(map.sideFrame, nullptr);

    // The close button works only on a fully shown popup, so the fade-in has to end first; the
    // second step lets the closing finish.
    stepSeconds(0.4f);
    map.popupClose->activate();
    stepSeconds(0.4f);
    EXPECT_EQ(settings().getInt("BonusLevel"), 0) << "a bonus level opened but not played leaves no marker";
    map.pushLevel(4, 0.0f);
    // The boosters and the ordinary title come back, so nothing of the bonus state carries over
    // into the next popup.
    EXPECT_TRUE(slotsBuilt());
    EXPECT_EQ(titles(), std::vector<std::string>{"01 - 04"});
}

// The pots needed are three per level: 33 for the 11 levels of world 2 and 36 for 12 levels in
// world 7. One more than that means the bonus level has been played and keeps the popup shut.
TEST_F(MapLevelPopup, TheGhoulTownWorldsHaveTheirOwnLevelCounts) {
    settings().setBool("ghoulTownEnabled", true);
    const struct {
        const char* name;
        int world;
        const char* entry;
        bool opens;
    } rows[] = {{"world 2 has 11 levels: 33 pots", 2, "33", true},
                {"world 2: its bonus level played", 2, "34", false},
                {"world 7 keeps the map's 12 levels", 7, "36", true},
                {"world 7: its bonus level played", 7, "37", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string perWorld(70, '0');
        // World 7 writes at offset 12, the seventh pair of digits.
        perWorld.replace(static_cast<std::size_t>(2 * row.world - 2), 2, row.entry);
        settings().setString("ultPotsPerWorldArray", perWorld);
        MapScene& map = enter();
        // Set on the scene after enter(). World 2 still needs 33 and not 36, which shows that its
        // own count wins over this value.
        map.levelsPerWorld = 12;
        map.pushBonusLevel(row.world, {50.0f, 50.0f});
        EXPECT_EQ(map.levelPopup != nullptr, row.opens);
        EXPECT_EQ(settings().getInt("BonusLevel"), row.opens ? row.world : 0);
    }
}

// Three outcomes are checked in turn, each on a newly entered scene: the newest level, the bonus
// level of a world just completed, and no popup while a new mode is announced.
TEST_F(MapLevelPopup, TheNewestLevelsPopupOpensByItself) {
    MapScene& map = enter();
    settings().setInt("selectedLevel", 0);
    map.pushPlaySofort(nullptr);
    ASSERT_NE(map.levelPopup, nullptr);
    EXPECT_EQ(map.popupLevel, 5);
    EXPECT_EQ(settings().getInt("selectedLevel"), 5);

    // A world whose pots were just completed opens its bonus level instead.
    std::string perWorld(70, '0');
    perWorld.replace(0, 2, "30");
    settings().setString("ultPotsPerWorldArray", perWorld);
    MapScene& again = enter();
    // The stored 30 pots make the bonus level available; this field makes the automatic popup
    // choose it over the newest level.
    again.completedWorld = 1;
    again.pushPlaySofort(nullptr);
    ASSERT_NE(again.levelPopup, nullptr);
    EXPECT_EQ(settings().getInt("BonusLevel"), 1);

    // A newly unlocked tournament mode is announced first; no popup opens.
    settings().setInt("BonusLevel", 0);
    // The steps above left 5 here and 1 in BonusLevel. Without the reset, the last check could not
    // tell an untouched value from an old one.
    settings().setInt("selectedLevel", 0);
    MapScene& announced = enter();
    announced.newModeUnlocked = true;
    announced.pushPlaySofort(nullptr);
    EXPECT_EQ(announced.levelPopup, nullptr);
    EXPECT_EQ(settings().getInt("selectedLevel"), 0);
}

// The hub returns at once, but the popup follows after a delay. The busy flag has to be cleared
// before that, since pushLevel refuses to open while it is set.
TEST_F(MapLevelPopup, TheTutorialsSkipGivesTheHubBackThenOpensTheNewestLevel) {
    MapScene& map = enter();
    map.potsPanel->setVisible(false);
    map.busy = true;
    map.pushSkipMap(nullptr);
    EXPECT_TRUE(map.potsPanel->isVisible());
    EXPECT_EQ(map.levelPopup, nullptr);
    // Steps past the delay; before it, the check above finds no popup yet.
    stepSeconds(1.1f);
    EXPECT_FALSE(map.busy);
    ASSERT_NE(map.levelPopup, nullptr);
    EXPECT_EQ(map.popupLevel, 5);
}

}  // namespace
