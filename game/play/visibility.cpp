/*
 * Decides on each call of checkVisibility which level nodes are shown, by testing their positions
 * against a view box with a tolerance per kind of object. The box carries the map's origin because
 * children of the map need it added, while nodes in the scene are compared as they stand. Items
 * and enemies are first narrowed down through a position index; the other groups are walked whole.
 * The enemy pass does more than hide and show: it plays appearance sounds, can close the boss
 * arena and removes spent ghoul rockets.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/levelFacts.h"
#include "level/objectKinds.h"
#include "objects/gameDecoration.h"
#include "objects/gameWater.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/Audio.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

namespace {

// Used when the screen is not wide. A wide one with a margin of 20 gets 568 + 4 * 20 = 648
// instead.
constexpr float kCullWidth = 628.0f;
constexpr float kCullWidthWideBase = 568.0f;  // plus four wide-screen margins
constexpr float kGoalReach = 100.0f;
constexpr float kArenaScrollBack = 25.0f;  // tiles the view may no longer scroll back
constexpr float kArenaFade = 0.25f;
constexpr std::uint32_t kArenaGid = 161;

constexpr float kPlatformKindShown = 5.0f;
constexpr float kPlatformKindShownGhoul = 7.0f;

// Both ends are excluded: a node exactly on a limit counts as outside.
[[nodiscard]] bool within(float value, float low, float high) { return value > low && value < high; }

[[nodiscard]] float kindOf(const engine::Node* node) {
    const LevelObjectRecord* record = findObjectRecord(node);
    // A node without a record reads as kind 0, so callers can compare without a null check.
    return record != nullptr ? record->kind : 0.0f;
}

/// The culling box: the view widened on both sides, the same on every screen of one shape.
struct Box {
    float width = 0.0f;   // W
    float height = 0.0f;  // the visible height
    engine::Vec2 map;     // where the map stands: children of the map add it
};

// Each node is tested on one side only: the goal against the right edge, the rainbow against the
// left. With a box of 628 and a goal 80 wide the limit is 628 + 40 + 100 = 768, or 628 + 160 = 788
// in ghoul mode.
void cullGoalAndRainbow(gameEngine& s, const Box& box) {
    const auto width = [](const engine::Node* node) { return node->getContentSize().width; };
    if (s.ghoulTownEnabled) {
        if (s.ropeEndSprite != nullptr) s.ropeEndSprite->setVisible(s.onRope);
        if (s.goal != nullptr) s.goal->setVisible(s.goal->getPositionX() < box.width + 2.0f * width(s.goal));
        if (s.rainbowSprite != nullptr) {
            s.rainbowSprite->setVisible(s.rainbowSprite->getPositionX() >= -2.0f * width(s.rainbowSprite));
        }
        return;
    }
    if (s.goal != nullptr) {
        s.goal->setVisible(s.goal->getPositionX() < box.width + 0.5f * width(s.goal) + kGoalReach);
    }
    if (s.rainbowSprite != nullptr) {
        s.rainbowSprite->setVisible(s.rainbowSprite->getPositionX() >= -0.5f * width(s.rainbowSprite));
    }
}

void cullWaters(gameEngine& s, const Box& box) {
    s.waters.forEach([&](engine::Node* node) {
        auto* water = dynamic_cast<gameWater*>(node);
        if (water == nullptr) return;
        const float x = water->getPositionX() + box.map.x;
        water->setVisible(x < box.width && x > -water->getBounds().size.width);
        // Called for hidden water as well, so the water gets the map's position on every pass.
        water->getPlayerPos(box.map);
    });
}

void cullItems(gameEngine& s, const Box& box) {
    // Only what may be near the view, or shows now, can change: the rest stays hidden.
    std::vector<engine::Node*> gathered = s.takeGathered();
    // The index works in map coordinates, so the view is shifted back by the origin: with the map
    // at -1000 and a width of 628 the range is 1000 to 1628.
    s.itemsIndex.gather(-box.map.x, box.width - box.map.x, gathered);
    for (engine::Node* node : gathered) {
        // An unchecked cast: itemsIndex must hold nothing but sprites.
        auto* item = static_cast<engine::Sprite*>(node);
        const engine::Size size = item->getContentSize();
        const engine::Vec2 at = item->getPosition() + box.map;
        const bool near = within(at.x, -size.width, box.width + size.width) &&
                          within(at.y, -size.height, 2.0f * box.height + 0.5f * size.height);
        // A rider coin shows whenever it is gathered, even outside the limits above.
        item->setVisible(near || kindOf(item) == itemKinds::kRiderCoin);
    }
    // The list was borrowed from the engine and has to go back for the next pass to take;
    // cullEnemies does the same.
    s.giveBackGathered(std::move(gathered));
}

void cullDecorations(gameEngine& s, const Box& box) {
    for (engine::Node* node : s.decorations) {
        auto* decoration = dynamic_cast<gameDecoration*>(node);
        // Entries of another type are skipped and keep the visibility they have.
        if (decoration == nullptr) continue;
        const engine::Vec2 at = decoration->getPosition() + box.map;
        const float dw = decoration->halfWidth;
        const float dh = decoration->halfHeight;
        decoration->setVisible(within(at.x, -dw, box.width + dw) && within(at.y, -dh, box.height + dh));
    }
}

void cullPortals(gameEngine& s, const Box& box) {
    for (engine::Sprite* portal : s.portals) {
        if (portal == nullptr) continue;
        const float w = portal->getContentSize().width;
        portal->setVisible(within(portal->getPositionX(), -w, box.width + w));
    }
}

/// The first sight of the ghoul-mode boss: its music, and the arena closes behind the hero.
void closeArena(gameEngine& s) {
    auto& store = engine::SettingsStore::shared();
    auto& audio = engine::AudioEngine::shared();
    // With music switched off the track still plays, at volume 0, so there is an id to store.
    // touchStarts reads the same key to resume the sound after an idle spell.
    const int music = audio.play("music_boss.mp3", true, store.getBool("Music") ? 1.0f : 0.0f);
    store.setInt("BackgroundVariable", music);
    hero::playEffect(s, "explosion");
    // Makes this run once: enemyShows checks the flag before calling. It is set ahead of the early
    // return below, so a missing map does not bring the music back each frame.
    s.bossMusicStarted = true;
    // With a tileUnit of 32 this moves the start by 25 * 32 = 800.
    s.scrollStartX -= kArenaScrollBack * s.tileUnit;
    if (s.itemsLayer == nullptr || s.tileMap == nullptr) return;
    const engine::Size size = s.tileMap->getMapSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = static_cast<int>(size.height); y >= 0; --y) {
            const TileCell cell{x, y};
            if (hero::itemsGid(s, cell) != static_cast<int>(kArenaGid)) continue;
            const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            // Each marked cell takes the gid that the info data holds for the same cell. The swap
            // comes before getTileAt so that the fade runs on the new tile.
            s.itemsLayer->setTileGID(static_cast<std::uint32_t>(hero::infoGid(s, cell)), at);
            if (engine::Sprite* tile = s.itemsLayer->getTileAt(at)) {
                tile->setOpacity(0);
                tile->runAction(engine::FadeIn::create(kArenaFade));
            }
        }
    }
}

/// Whether an enemy shows this frame; false for a ghoul rocket that is gone for good.
bool enemyShows(gameEngine& s, engine::Sprite& enemy, const Box& box, bool bossArena) {
    const LevelObjectRecord* record = findObjectRecord(&enemy);
    const float kind = record != nullptr ? record->kind : 0.0f;
    const engine::Size size = enemy.getContentSize();
    engine::Vec2 at = enemy.getPosition();
    if (enemy.getParent() == s.tileMap) at += box.map;  // an effect on the map
    // Ignores the height and the extra reach to the right; spiders and rocks go by this test
    // alone.
    const bool acrossView = within(at.x, -size.width, box.width + size.width);
    bool shown = within(at.x, -size.width, box.width + size.width + s.enemyCullExtra) &&
                 within(at.y, -size.height, box.height + size.height);
    if (s.ghoulTownEnabled && kind == enemyKinds::kGuardian) {
        if (s.bossMusicStarted) {
            // Once the music has started the guardian stays shown wherever it stands.
            shown = true;
        } else if (shown) {
            closeArena(s);
        }
    }
    if (kind == enemyKinds::kSpider || kind == enemyKinds::kRock) shown = acrossView;
    if (kind == enemyKinds::kMarker) shown = record->param == 0.0f;
    // Last on purpose of order: it overrides every rule above, the marker's included.
    if (bossArena) shown = true;
    return shown;
}

void cullEnemies(gameEngine& s, const Box& box) {
    const bool bossArena = s.bossTransition && s.edition == 2 && gameGUI::sharedInstance() != nullptr &&
                           gameGUI::sharedInstance()->levelNumber == levelFacts::kWizardLevel;
    const float heroX = hero::position(s).x;
    const auto cull = [&](engine::Sprite* enemy) {
        // Must be read before setVisible, or the change from hidden to shown, which the sounds
        // below depend on, would be lost.
        const bool wasShown = enemy->isVisible();
        const bool shown = enemyShows(s, *enemy, box, bossArena);
        enemy->setVisible(shown);
        const LevelObjectRecord* record = findObjectRecord(enemy);
        if (record == nullptr) return;
        // Only enemies to the right of the hero announce themselves; one coming into view from
        // behind stays silent.
        const bool appears = shown && !wasShown && enemy->getPositionX() > heroX;
        if (appears && record->kind == enemyKinds::kPiranha) hero::playEffect(s, "rocketSubSonar");
        if (appears && record->kind == enemyKinds::kWasp && s.ghoulTownEnabled)
            hero::playEffect(s, "RocketAppears");
        // A ghoul rocket out of sight is done; it leaves the list too, so it is not met again.
        if (s.ghoulTownEnabled && record->kind == enemyKinds::kWasp && record->switchA && !shown) {
            enemy->removeFromParentAndCleanup(true);
            s.enemies.remove(enemy);
        }
    };
    // Here every enemy has to be shown, so the whole list is walked and not just those near the
    // view. Nothing is removed during this walk, because `shown` is always true.
    if (bossArena) {
        s.enemies.forEach(cull);
        return;
    }
    // Only what may be near the view, shows now or is walked always can change.
    std::vector<engine::Node*> gathered = s.takeGathered();
    s.enemiesIndex.gather(0.0f, box.width + s.enemyCullExtra, gathered);  // enemies stand in the scene
    walkGathered(s.enemies, s.enemiesIndex, gathered, cull);
    s.giveBackGathered(std::move(gathered));
}

void cullPlatforms(gameEngine& s, const Box& box) {
    for (engine::Node* platform : s.platforms) {
        if (platform == nullptr) continue;
        const engine::Size size = platform->getContentSize();
        const engine::Vec2 at = platform->getPosition();
        // Positions are taken as centres, with room above the view: for a height of 320 and a
        // platform 40 high, y may lie between -20 and 480 + 20 = 500.
        bool shown = within(at.x, -0.5f * size.width, box.width + 0.5f * size.width) &&
                     within(at.y, -0.5f * size.height, 1.5f * box.height + 0.5f * size.height);
        const float kind = kindOf(platform);
        if (kind == kPlatformKindShown && s.edition != 1) shown = true;
        if (kind == kPlatformKindShownGhoul && s.ghoulTownEnabled) shown = true;
        platform->setVisible(shown);
    }
}

void cullWaterLayers(gameEngine& s, const Box& box) {
    for (engine::Node* layer : s.waterLayers) {
        if (layer == nullptr) continue;
        float x = layer->getPositionX();
        if (layer->getParent() == s.tileMap) x += box.map.x;  // the layers at the surface ride on the map
        // Shown from the moment the right edge enters on the left until x reaches the box width,
        // which treats x as the layer's left edge.
        layer->setVisible(within(x, -layer->getContentSize().width, box.width));
    }
}

}  // namespace

void gameEngine::checkVisibility() {
    Box box;
    box.width = wideScreen ? kCullWidthWideBase + 4.0f * wideScreenMargin : kCullWidth;
    box.height = visibleHeight;
    // Taken once, so all the passes below judge by the same map position, even if one of them
    // changes the scroll start.
    box.map = hero::mapOrigin(*this);
    cullGoalAndRainbow(*this, box);
    cullWaters(*this, box);
    cullItems(*this, box);
    cullDecorations(*this, box);
    cullPortals(*this, box);
    cullEnemies(*this, box);
    cullPlatforms(*this, box);
    cullWaterLayers(*this, box);
}
