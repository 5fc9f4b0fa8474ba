/*
 * Counts the gold pots kept in the settings store and derives from them the total, the per-world
 * sums, the world just completed, the news count and the tournament unlock. recountGoldPots turns
 * the stored strings into totalGoldPots and completedWorld; the panel, updateCharacterInfo and
 * unlockTournament read totalGoldPots, so the recount has to come first. The last two compare the
 * new total with the one they saved on their previous run, then save the new one, so a crossing is
 * not reported again while the total does not fall.
 */
#include "map/MapScene.h"

#include <engine/Label.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <array>
#include <string_view>

#include "app/GoldPotCode.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/PotCount.h"

namespace {

constexpr int kPotsPerLevel = 3;
// Characters of "ultGoldtoepfe" that make one world.
constexpr int kLevelsPerWorldEditionOne = 8;
constexpr int kLevelsPerWorldOther = 10;

constexpr std::string_view kTutorialPotKeys[] = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD", "tutLevelE"};

// The pots panel in the top left corner.
constexpr int kZPanel = 6;
constexpr float kPanelX = 50.0f;
constexpr float kPanelFromTop = 54.0f;
constexpr float kPanelTextScale = 0.8f;
constexpr int kBonusPotsGhoulTown = 30;
constexpr int kBonusPotsOther = 15;

struct SpecialTileRow {
    const char* key;
    const char* full;
    const char* empty;
    float y;
};
constexpr SpecialTileRow kSpecialTiles[] = {
    {"specialTileA", "mapSpecialTileA.png", "mapSpecialTileEmptyA.png", -22.0f},
    {"specialTileB", "mapSpecialTileB.png", "mapSpecialTileEmptyB.png", -42.0f},
    {"specialTileC", "mapSpecialTileC.png", "mapSpecialTileEmptyC.png", -62.0f},
    {"specialTileD", "mapSpecialTileD.png", "mapSpecialTileEmptyD.png", -82.0f}};
constexpr float kSpecialTileX = 20.0f;
constexpr float kSpecialTileScale = 0.82f;

// Totals at which the character button shows news.
constexpr std::array<int, 3> kNewsThresholdsGhoulTown = {30, 70, 130};
constexpr std::array<int, 3> kNewsThresholds = {100, 220, 380};

// The tournament opens once the total passes this.
constexpr int kTournamentPots = 24;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Returns null if the font label cannot be made. The position is in the panel's own coordinates,
// because the label becomes its child.
engine::Label* panelLabel(const std::string& text, engine::Node* panel, float x, float y) {
    engine::Label* label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", text);
    if (label == nullptr) return nullptr;
    label->setScale(kPanelTextScale);
    label->setPosition(x, y);
    panel->addChild(label, kZPanel);
    return label;
}

}  // namespace

// A world counts as just completed when its fresh sum is full but the stored one was not. With 10
// levels the full count is 30: stored 28 and fresh 30 set completedWorld, while the next recount
// finds 30 already stored and does not.
void MapScene::recountGoldPots() {
    engine::SettingsStore& store = settings();
    if (ghoulTown) {
        store.setBool("tempMedal", false);
        medalArrayCopy = store.getString("ultMedalArray");
    }
    const std::string pots = store.getString("ultGoldtoepfe");
    const std::string alternatives = store.getString("ultAltLevelArray");
    std::string perWorld = store.getString("ultPotsPerWorldArray");
    const std::string storedBefore = perWorld;
    const int perWorldCharacters = edition == 1 ? kLevelsPerWorldEditionOne : kLevelsPerWorldOther;

    completedWorld = 0;
    for (int world = 1; world <= kWorlds; ++world) {
        // Level positions start at 1: with 8 characters per world, world 3 begins at 8 * 2 + 1 =
        // 17 and ends at 24.
        int sum = PotCount::potsOfLevels(pots, perWorldCharacters * (world - 1) + 1, perWorldCharacters);
        if (ghoulTown) sum += PotCount::ghoulTownSlotPots(alternatives, world);
        const int stored = PotCount::worldValue(perWorld, world);
        const int full = fullPotsOfWorld(world);
        if (sum == full && stored != full) completedWorld = world;
        if (stored > full) {
            // The world's bonus level is spent: its marker stays, and it was not just completed.
            if (completedWorld == world) completedWorld = 0;
            continue;
        }
        PotCount::setWorldValue(perWorld, world, sum);
    }
    if (perWorld != storedBefore) store.setString("ultPotsPerWorldArray", perWorld);
    // With replayedLevel at 0 the new sums are still stored, but no world is reported as
    // completed.
    if (replayedLevel == 0) completedWorld = 0;

    totalGoldPots = PotCount::potsOfLevels(pots, 1, store.getInt("maxLevels")) +
                    PotCount::potsOfAllSlots(alternatives);
    for (std::string_view key : kTutorialPotKeys) totalGoldPots += GoldPotCode::potCount(store.getInt(std::string(key)));
}

// This is more than a query: for the counted ghoul town worlds it overwrites the member
// levelsPerWorld, which keeps that value after the call. Otherwise it multiplies whatever
// levelsPerWorld holds, so 10 levels give 30 pots.
int MapScene::fullPotsOfWorld(int world) {
    if (ghoulTown && world >= 1 && world <= PotCount::kGhoulTownCountedWorlds)
        levelsPerWorld = PotCount::ghoulTownLevels(world);
    return kPotsPerLevel * levelsPerWorld;
}

int MapScene::storedPotsOfWorld(int world) {
    return PotCount::worldValue(settings().getString("ultPotsPerWorldArray"), world);
}

void MapScene::createPotsPanel() {
    potsPanel = gameSupport::pictureSprite("mapAllPots.png");
    if (potsPanel == nullptr) return;
    potsPanel->setPosition(kPanelX + static_cast<float>(inset), screenHeight - kPanelFromTop);
    addChild(potsPanel, kZPanel);
    const engine::Size size = potsPanel->getContentSize();
    // Three pots per level plus a fixed bonus: a maxLevel of 100 gives 330 in ghoul town and 315
    // elsewhere.
    const int maximum = kPotsPerLevel * maxLevel + (ghoulTown ? kBonusPotsGhoulTown : kBonusPotsOther);
    potsTotalLabel = panelLabel(formatted("%03d", totalGoldPots), potsPanel, size.width / 2.0f - 8.0f,
                                size.height / 2.0f);
    potsMaximumLabel = panelLabel(formatted("%d", maximum), potsPanel, size.width / 2.0f + 32.0f,
                                  size.height / 2.0f);
    potsPanel->setVisible(tutorialLevel == 0);
}

void MapScene::createSpecialTiles() {
    // The icons are children of the panel, so createPotsPanel must have run and succeeded.
    if (!ghoulTown || potsPanel == nullptr) return;
    for (const SpecialTileRow& row : kSpecialTiles) {
        engine::Sprite* icon = gameSupport::pictureSprite(settings().getBool(row.key) ? row.full : row.empty);
        if (icon == nullptr) continue;
        icon->setScale(kSpecialTileScale);
        icon->setPosition(kSpecialTileX, row.y);
        potsPanel->addChild(icon, 0);
    }
}

// Adds one piece of news for each threshold passed since the last call. In ghoul town, going from
// 60 to 130 pots passes 70 and 130 and adds 2; a total equal to a threshold already counts.
void MapScene::updateCharacterInfo() {
    engine::SettingsStore& store = settings();
    const int before = store.getInt("savedPots");
    int news = 0;
    // The conditional needs both tables to have the same type, so they must keep the same length.
    for (int threshold : ghoulTown ? kNewsThresholdsGhoulTown : kNewsThresholds)
        if (before < threshold && threshold <= totalGoldPots) ++news;
    if (news > 0) store.setInt("characterInfoUpdate", store.getInt("characterInfoUpdate") + news);
    store.setInt("savedPots", totalGoldPots);
}

void MapScene::unlockTournament() {
    engine::SettingsStore& store = settings();
    // True just on the call that first sees the total above 24: stored 24 and now 25 unlocks,
    // stored 25 and now 26 does not. The total is stored in the other editions too.
    newModeUnlocked = totalGoldPots > kTournamentPots && store.getInt("potsUnlockedTournament") <= kTournamentPots &&
                      edition == 1 && !foldedEdition;
    store.setInt("potsUnlockedTournament", totalGoldPots);
}
