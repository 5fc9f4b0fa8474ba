/*
 * Picks the Tiled map a starting level is played on and leaves it in `tileMap`, or leaves null
 * there when nothing could be built. A daily level is put together from four pieces: the first
 * three go only into `joinedLayers`, as text with three digits per tile, and the fourth is built
 * as the map with those tiles in front of its own. Bonus, tutorial and ordinary levels take one
 * file, named from the interface's numbers and the settings. The choice also sets the part count
 * and, for a daily level, its type, so it belongs after the interface is made and the level
 * settings are read.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/gameGUI.h"

#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kTag = "level";

constexpr int kPieceRows = 18;     // every daily piece is this many tiles high
constexpr int kDigitsPerTile = 3;  // hundreds, tens, units
// The most three digits can hold; `joinDailyLayer` stores a larger tile number as empty, since a
// fourth digit would shift the tiles after it.
constexpr int kLargestStoredGid = 999;
constexpr int kHighestClass = 9;
constexpr int kTutorialMapBase = 799;  // tutorial n plays "Level<799 + n>.tmx"
constexpr int kSwapUpToLevel = 63;

// Joined layers of a daily level: these keep the pieces before them.
constexpr std::array<std::string_view, 16> kJoinedLayerNames = {
    "Info",      "Bonus",     "Items",     "Waterbridge", "BackCol1",  "BackCol2",  "BackCol3",  "TileMap_1",
    "TileMap_2", "TileMap_3", "TileMap_4", "TileMap_5",   "TileMap_6", "TileMap_7", "TileMap_8", "TileMap_9"};
// Layers whose tiles are carried on to the next piece, whatever the day's level type.
// `isStoredJoinedLayer` adds the one "TileMap_n" of that type.
constexpr std::array<std::string_view, 7> kStoredLayerNames = {
    "Info", "Bonus", "Items", "Waterbridge", "BackCol1", "BackCol2", "BackCol3"};

/// Number of piece files of each kind for one difficulty class.
struct PieceCounts {
    int a;
    int b;
    int c;
};
constexpr std::array<PieceCounts, kHighestClass + 1> kPieceCounts = {{
    {20, 18, 14},
    {24, 18, 12},
    {18, 12, 12},
    {18, 12, 12},
    {18, 12, 12},
    {12, 12, 12},
    {12, 12, 12},
    {12, 12, 12},
    {12, 12, 12},
    {12, 12, 12},
}};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

int rnd() { return engine::random(); }

bool mapFileExists(const std::string& file) {
    // Asked quietly first: a missing part file is the usual case, not worth a log line.
    auto& files = engine::FileUtils::shared();
    return files.isFileExist(file) &&
           objcppwrapper::ObjCppInterface::existFile(files.fullPathForFilename(file));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

/// Difficulty class of one piece from the tournament score.
int drawPieceClass(int score) {
    // A score of 450 has base 4: 51 draws in 100 raise it to 5, and then one in five sets it to 3
    // whatever the first draw gave. From 900 on that second chance is 35 in 100, and the clamp
    // keeps a raised 9 from becoming row 10, which the count table lacks.
    const int base = score / 100;
    int pieceClass = base;
    if (rnd() % 100 <= score % 100) ++pieceClass;
    const int lowerChance = base > 8 ? 3500 : 2000;
    if (rnd() % 10000 < lowerChance) pieceClass = std::max(base, 1) - 1;
    return std::clamp(pieceClass, 0, kHighestClass);
}

/// Tiles of a joined text, three digits each; missing digits read as empty tiles.
std::vector<std::uint32_t> readStoredTiles(const std::string& text, std::size_t count) {
    std::vector<std::uint32_t> tiles(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * kDigitsPerTile;
        if (at + kDigitsPerTile > text.size()) break;
        std::uint32_t gid = 0;
        for (std::size_t d = 0; d < kDigitsPerTile; ++d) {
            const char c = text[at + d];
            gid = gid * 10 + static_cast<std::uint32_t>(c >= '0' && c <= '9' ? c - '0' : 0);
        }
        tiles[i] = gid;
    }
    return tiles;
}

}  // namespace

void gameEngine::chooseLevelMap() {
    // Cleared first, so a branch that builds nothing leaves null, which `loadWithProgressBarD`
    // later takes as an unplayable level.
    tileMap = nullptr;
    // The order decides when several apply: a daily level wins over a bonus level, and that over a
    // tutorial.
    if (mergedDailyLevel) {
        chooseDailyPieces();
    } else if (bonusLevel != 0) {
        chooseBonusMap();
    } else if (gameGUI* gui = gameGUI::sharedInstance(); gui != nullptr && gui->tutorialNumber != 0) {
        const int n = gui->tutorialNumber;
        // Tutorial 3 plays "Level802.tmx"; a number outside 1 to 5 plays the first tutorial's map.
        tileMap = buildTileMap(formatted("Level%d.tmx", n >= 1 && n <= 5 ? n + kTutorialMapBase : 800));
    } else {
        chooseOrdinaryMap();
    }
}

void gameEngine::chooseDailyPieces() {
    joinedLayers.clear();
    for (auto name : kJoinedLayerNames) joinedLayers[std::string(name)] = std::string();
    mapSizeTiles = 0;

    // Draws 1 to 5 or 7, as type 6 is the underwater one. The type is saved before a piece is
    // joined because `isStoredJoinedLayer` reads it back from the settings.
    levelType = rnd() % 6 + 1;
    if (levelType == 6) levelType = 7;
    settings().setInt("tempLevelType", levelType);
    fadeInFirstColumns = true;

    eloScore = settings().getInt("pimEloScore");
    // A score of 1000 passes -25 to the clock and, being 100 over 900, gives the enemies a bonus
    // of about 0.018.
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->addTime(-(eloScore / 40));
    if (eloScore > 900) enemySpeedBonus = static_cast<float>(eloScore - 900) / 5500.0f;

    int firstB = 0;
    for (int piece = 1; piece <= 4; ++piece) {
        const PieceCounts& counts = kPieceCounts[static_cast<std::size_t>(drawPieceClass(eloScore))];
        // `counts` refers into the table, so its distance from the start is the class just drawn;
        // drawing again could name a class the count doesn't belong to.
        const auto pieceClass = static_cast<int>(&counts - kPieceCounts.data());
        std::string file;
        switch (piece) {
            case 1:
                file = formatted("LevelA_%d_%d.tmx", pieceClass, rnd() % counts.a + 1);
                break;
            case 2:
                firstB = rnd() % counts.b + 1;
                file = formatted("LevelB_%d_%d.tmx", pieceClass, firstB);
                break;
            case 3: {
                int secondB = rnd() % counts.b + 1;
                // The two B pieces never share a number: a repeated 1 becomes 2, a repeated 7
                // becomes 6. Both stay within the row's count.
                if (secondB == firstB) secondB = firstB == 1 ? 2 : firstB - 1;
                file = formatted("LevelB_%d_%d.tmx", pieceClass, secondB);
                break;
            }
            default:
                file = formatted("LevelC_%d_%d.tmx", pieceClass, rnd() % counts.c + 1);
                break;
        }
        // `buildTileMap` joins the fourth piece too, since it finds "mergeTileMaps" set, and so
        // returns the whole level.
        if (piece < 4) {
            joinPiece(file);
        } else {
            tileMap = buildTileMap(file);
        }
    }
}

void gameEngine::joinPiece(const std::string& file) {
    // The first pieces only add their tiles to the joined store; no node is made for them.
    std::optional<engine::TmxMap> map = engine::TMXTiledMap::readMapFile(file);
    if (!map) return;
    for (engine::TmxLayer& layer : map->layers) joinDailyLayer(layer);
}

engine::TMXTiledMap* gameEngine::buildTileMap(const std::string& file) {
    if (!settings().getBool("mergeTileMaps")) return engine::TMXTiledMap::create(file);
    std::optional<engine::TmxMap> map = engine::TMXTiledMap::readMapFile(file);
    if (!map) return nullptr;
    int columns = map->width;
    for (engine::TmxLayer& layer : map->layers) {
        joinDailyLayer(layer);
        columns = std::max(columns, layer.width);
    }
    // The joined map is as wide as its joined layers, in columns.
    map->width = columns;
    return engine::TMXTiledMap::createWithMap(
        std::move(*map), folderOf(engine::FileUtils::shared().fullPathForFilename(file)));
}

void gameEngine::joinDailyLayer(engine::TmxLayer& layer) {
    // The joined size counts tiles, and 18 rows make a column: after a piece 40 wide it is 720, so
    // a next piece 30 wide gives a layer 70 wide with its tiles from column 40. The size moves on
    // at "Info", so a layer that follows "Info" in a file would already count the new width.
    const int joinedBefore = getMapSizeTiles();
    const int columnsBefore = joinedBefore / kPieceRows;
    std::string& stored = joinedLayers[layer.name];

    engine::TmxLayer joined;
    joined.name = layer.name;
    joined.visible = layer.visible;
    joined.opacity = layer.opacity;
    joined.clear(columnsBefore + layer.width, kPieceRows);
    if (!stored.empty() && joinedBefore >= kPieceRows) {
        // A layer missing from a middle piece stored fewer columns; its gap stays empty.
        const int storedColumns = std::min(
            columnsBefore,
            static_cast<int>(stored.size() / (kDigitsPerTile * static_cast<std::size_t>(kPieceRows))));
        const auto before = readStoredTiles(stored, static_cast<std::size_t>(storedColumns) * kPieceRows);
        for (int y = 0; y < kPieceRows; ++y) {
            for (int x = 0; x < storedColumns; ++x) {
                // The text was written row by row at the stored width, so that width and not the
                // new one is the step between rows.
                joined.setGid(x, y, before[static_cast<std::size_t>(y * storedColumns + x)]);
            }
        }
        joined.paste(layer, columnsBefore, 0);
    } else {
        joined.paste(layer, 0, 0);
    }
    layer = std::move(joined);

    if (isStoredJoinedLayer(layer.name)) {
        std::string text;
        text.reserve(layer.gids.size() * kDigitsPerTile);
        char digits[8];
        bool warned = false;
        for (std::uint32_t gid : layer.gids) {
            if (gid > kLargestStoredGid) {
                if (!warned)
                    engine::logWarn(kTag, "joined layer \"%s\": tile %u kept as empty", layer.name.c_str(),
                                    gid);
                warned = true;
                gid = 0;
            }
            // Padding turns 7 into "007", so tile i is found at character 3 * i when the text is
            // read back.
            std::snprintf(digits, sizeof digits, "%03u", gid);
            text.append(digits, kDigitsPerTile);
        }
        stored = std::move(text);
    }
    if (layer.name == "Info") setMapSizeTiles(layer.width * kPieceRows);
}

bool gameEngine::isStoredJoinedLayer(const std::string& name) const {
    for (auto stored : kStoredLayerNames) {
        if (name == stored) return true;
    }
    return name == formatted("TileMap_%d", settings().getInt("tempLevelType"));
}

void gameEngine::chooseBonusMap() {
    markBonusPots();
    const gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr || gui->levelNumber < 1) {
        tileMap = buildTileMap("Bonus1.tmx");
    } else if (gui->levelNumber <= maxLevels) {
        tileMap = buildTileMap(formatted("Bonus%d.tmx", selectedLevel));
    }
}

void gameEngine::markBonusPots() {
    if (selectedLevel < 1) {
        engine::logWarn(kTag, "bonus level %d has no place in \"ultPotsPerWorldArray\", left as it is",
                        selectedLevel);
        return;
    }
    const char* pair = edition == 1 || edition == 2 ? "25" : ghoulTownEnabled ? "37" : "31";
    std::string pots = settings().getString("ultPotsPerWorldArray");
    // Each world owns two characters: world 3 writes positions 4 and 5, and a string of 4 is first
    // filled with '0' up to 6.
    const auto end = static_cast<std::size_t>(selectedLevel) * 2;
    // A world past the string's end gets its place instead of a write beyond it.
    if (pots.size() < end) pots.resize(end, '0');
    pots[end - 2] = pair[0];
    pots[end - 1] = pair[1];
    settings().setString("ultPotsPerWorldArray", pots);
}

void gameEngine::chooseOrdinaryMap() {
    gameGUI* gui = gameGUI::sharedInstance();
    int level = gui != nullptr ? gui->levelNumber : 0;

    // Levels 2 and 3 trade files outside ghoul town. This return, like the next, skips the part
    // search, so the counts stay at the 1 of 1 that `createInterface` set.
    if (!ghoulTownEnabled && (level == 2 || level == 3)) {
        tileMap = buildTileMap(formatted("Level%d.tmx", level == 2 ? 3 : 2));
        return;
    }
    if (edition == 3 && !ghoulTownEnabled && (level == 5 || level == 6)) {
        tileMap = buildTileMap(formatted("Level%d.tmx", level == 5 ? 6 : 5));
        return;
    }
    int fileLevel = level;
    if (level <= kSwapUpToLevel && (edition == 1 || edition == 2)) {
        // Neighbours with remainders 2 and 3 trade places: 6 and 7 in edition 1, 10 and 11 in
        // edition 2.
        const int period = edition == 1 ? 4 : 8;
        if (level % period == 3) fileLevel = level - 1;
        if (level % period == 2) fileLevel = level + 1;
        if (edition == 1) {
            // Edition 1 also renumbers the level in the interface, so a second call for the same
            // start would swap it back.
            level = fileLevel;
            if (gui != nullptr) gui->levelNumber = level;
        }
    }
    // Past this test the interface is known to exist, which the uses of `gui` below rely on.
    if (gui == nullptr || level < 1 || level > maxLevels) {
        tileMap = buildTileMap("Level1.tmx");
        return;
    }

    const bool secondFamily = settings().getBool("alternativeLevel") && ghoulTownEnabled;
    const char* part2 = secondFamily ? "Level%d-1b.tmx" : "Level%db.tmx";
    const char* part3 = secondFamily ? "Level%d-1c.tmx" : "Level%dc.tmx";
    // A "c" file needs its "b" file beside it, as a count of 2 is later read as part b.
    levelPartCount = 1 + (mapFileExists(formatted(part2, level)) ? 1 : 0) +
                     (mapFileExists(formatted(part3, level)) ? 1 : 0);

    const int part = settings().getInt("levelPart");
    if (part == 1 || levelPartCount == 1) {
        levelPartCurrent = 1;
        if (edition == 2) {
            tileMap = buildTileMap(formatted("Level%d.tmx", fileLevel));
        } else if (edition == 1 || !secondFamily) {
            std::string file = formatted("Level%d.tmx", level);
            if (!mapFileExists(file)) {
                engine::logWarn(kTag, "\"%s\" is missing, playing level 1", file.c_str());
                gui->levelNumber = 1;
                file = "Level1.tmx";
            }
            tileMap = buildTileMap(file);
        } else {
            std::string file = formatted("Level%d-1.tmx", level);
            if (!mapFileExists(file)) {
                engine::logWarn(kTag, "\"%s\" is missing, playing level 2", file.c_str());
                gui->levelNumber = 2;
                file = "Level2-1.tmx";
            }
            tileMap = buildTileMap(file);
        }
    } else {
        // With two parts a saved 3 still plays the second; with three, a value other than 1 or 2
        // plays the third.
        levelPartCurrent = part == 2 || levelPartCount == 2 ? 2 : 3;
        tileMap = buildTileMap(formatted(levelPartCurrent == 2 ? part2 : part3, level));
        if (ghoulTownEnabled) invincibleFrames = settings().getInt("1tempImmortalTime");
    }
    if (ghoulTownEnabled) gui->createLevelProgressParts(levelPartCount, levelPartCurrent);
}
