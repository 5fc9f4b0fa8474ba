/*
 * Picks the next picture for the enemies on show, and plays the sounds tied to certain pictures.
 * animateEnemies reads one shared phase for all, gathers the visible enemies and sends each by its
 * kind to a helper. Some kinds follow the shared phase and so move in step; others count in their
 * own record through aux, state or the ticker helpers, and keep their own rhythm. The list may
 * change during the walk, so each entry is checked again before use.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "play/heroPhysics.h"
#include "play/tickerSupport.h"

#include <engine/Random.h>
#include <engine/Sprite.h>

namespace {

constexpr float kToadWakes = 51.0f;  // a toad animates only above this `param`
constexpr float kSpikeToadWakes = 100.0f;
constexpr int kToadPass = 6;
constexpr int kDripCycle = 38;
constexpr int kDripSoundStep = 18;
constexpr int kShellPass = 5;
constexpr float kShellKindFrom = 1055.0f;  // snails into their shell, ghoul mode
constexpr float kShellKindTo = 1535.0f;
constexpr int kBirdTurnPhase = 6;
constexpr int kSpiderPass = 6;
constexpr int kSpiderPassGhoul = 17;
constexpr int kRockFrames = 4;
constexpr int kRockRolls = 3;  // frames a rolling rock rolls before it rests
constexpr int kTreeBeetleCycle = 108;
constexpr int kTreeBeetleShown = 28;
constexpr int kTreeBeetleOut = 25;
constexpr int kTreeBeetleTurnPhase = 7;

// The bound must not be 0, as it is the divisor.
[[nodiscard]] int randomBelow(int bound) { return engine::random() % bound; }

[[nodiscard]] bool interfacePaused() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr && gui->busyFlag;
}

// Tied to one phase, so a cry isn't drawn for on every picture: a chance of one in four there,
// then an even pick between the two sounds.
void zombieCry(const gameEngine& s, int phase) {
    if (phase == 1 && randomBelow(4) == 0)
        hero::playEffect(s, randomBelow(2) == 0 ? "zombieSchrei_a" : "zombieSchrei_b");
}

void snail(const gameEngine& s, engine::Sprite& e, const char* pattern, int phase) {
    if (s.ghoulTownEnabled) {
        ticker::show(e, pattern, phase + 1);
        zombieCry(s, phase);
    } else {
        // Outside ghoul mode the walk has four pictures, so phases 0 and 4 both show number 1.
        ticker::show(e, pattern, phase % 4 + 1);
    }
}

void bird(const gameEngine& s, engine::Sprite& e, LevelObjectRecord& r, int phase) {
    const bool ghoul = s.ghoulTownEnabled;
    ticker::show(e, ghoul ? "Bird_000%da.png" : "Bird_000%d.png", ticker::cycle(r, ghoul ? 9 : 8));
    if (phase != kBirdTurnPhase) return;
    // The state flips at each turn phase, so the call is heard on every second one. While the
    // interface is busy the flip still happens, silently.
    r.state = r.state == 1 ? 0 : 1;
    if (r.state == 1 && !interfacePaused()) hero::playEffect(s, "Bird");
}

void bee(const gameEngine& s, engine::Sprite& e, LevelObjectRecord& r) {
    const int n = s.ghoulTownEnabled ? 12 : 6;
    // State 1 counts up and any other counts down. With n = 6 and aux starting at 1, the way up
    // shows 2 to 6 and the way down 5 to 1, so neither end picture is shown twice. The sound marks
    // the start of each way up.
    ticker::show(e, "BumbleBee_00%02d.png", r.state == 1 ? r.aux + 1 : n - r.aux);
    r.aux += 1;
    if (r.aux < n) return;
    r.state = r.state == 1 ? 0 : 1;
    r.aux = 1;
    if (r.state == 1 && !interfacePaused()) hero::playEffect(s, "Bee");
}

void spider(const gameEngine& s, engine::Sprite& e, LevelObjectRecord& r) {
    if (s.ghoulTownEnabled) {
        // Sets the state to 1 before each step in ghoul mode, whatever an earlier step left there.
        r.state = 1;
        ticker::show(e, "Spider_00%02d.png", ticker::pingPong(r, kSpiderPassGhoul, kSpiderPassGhoul, false));
        return;
    }
    // Read before pingPong, which gets the record to write to and may turn the state. Both
    // patterns name the same file for a one-digit frame: 3 gives Spider_0003.png either way.
    const bool forward = r.state == 1;
    const int frame = ticker::pingPong(r, kSpiderPass, kSpiderPass);
    ticker::show(e, forward ? "Spider_00%02d.png" : "Spider_000%d.png", frame);
}

void rock(engine::Sprite& e, LevelObjectRecord& r) {
    const char* pattern = r.variant == 2   ? "rockEnemySmall_%d.png"
                          : r.variant == 3 ? "rockEnemyBig_%d.png"
                                           : "rockEnemy_%d.png";
    // A big rock with a `param` of 0 stays on its present picture.
    if (r.variant == 3 && r.param == 0.0f) return;
    if (r.state == 1) {
        // A roll that starts at aux 0 shows 1, 2 and 3, then one call shows the resting picture
        // and starts the next roll: a cycle of four calls. The cap keeps a larger aux from asking
        // for a picture past the fourth.
        ticker::show(e, pattern, std::min(r.aux + 1, kRockFrames));
        r.aux += 1;
        if (r.aux >= kRockRolls) {
            r.state = 0;
            r.aux = 0;
        }
        return;
    }
    ticker::show(e, pattern, r.param != 0.0f ? 2 : 1);
    r.state = 1;
    r.aux = 0;
}

void fireball(const gameEngine& s, engine::Sprite& e, LevelObjectRecord& r, int phase) {
    if (!s.ghoulTownEnabled) {
        ticker::show(e, "fireball_0%d.png", phase % 4 + 1);
    } else if (r.switchB) {
        // This variant hands over `group` and `state` themselves in place of the whole record.
        ticker::show(e, "Fish_%04d.png", ticker::pingPong(r.group, r.state, 13, 13));
    } else {
        ticker::show(e, "fireball_%02da.png", ticker::cycle(r, 6));
    }
}

void treeBeetle(const gameEngine& s, engine::Sprite& e, LevelObjectRecord& r, int phase, int h) {
    if (!s.ghoulTownEnabled) {
        ticker::show(e, "TreeBeetle_000%d.png", r.aux == 1 ? phase + 1 : h - phase);
        // Flipping at phase 7 reverses the run: with h = 8, pictures 1 to 8 are followed by 8 to
        // 1.
        if (phase == kTreeBeetleTurnPhase) r.aux = r.aux == 1 ? 0 : 1;
        return;
    }
    // Counts 1 to 108 and starts over. The first 28 counts show pictures, with a sound at 1 and at
    // 25; for the other 80 the last picture stays. Moving the count on first means a record
    // starting at 0 begins with picture 1 and its sound.
    r.aux = r.aux >= kTreeBeetleCycle ? 1 : r.aux + 1;
    if (r.aux == 1) hero::playEffect(s, "BowlBeetleIn");
    if (r.aux == kTreeBeetleOut) hero::playEffect(s, "BowlBeetleOut");
    if (r.aux <= kTreeBeetleShown) ticker::show(e, "TreeBeetle_00%02d.png", r.aux);
}

void beetle(const gameEngine& s, engine::Sprite& e, const LevelObjectRecord& r, int kind, int phase, int h) {
    if (!s.ghoulTownEnabled) {
        // `h - phase` plays the pictures backwards: with h = 8, phase 0 shows 8 and phase 7 shows
        // 1.
        ticker::show(e, kind == 28 ? "Special_Beetle_000%d.png" : "Beetle_000%d.png", h - phase);
        return;
    }
    if (!r.switchA) {
        ticker::show(e, "Beetle_000%d.png", phase + 1);
        zombieCry(s, phase);
        return;
    }
    ticker::show(e, "SpikeBeetle_000%d.png", phase + 1);
    // Three draws in ten give a step sound, picked from four numbered 1 to 4.
    if (phase == 1 && randomBelow(10) < 3) hero::playEffect(s, formatted("dogStep%d", randomBelow(4) + 1));
}

void dripFrames(const gameEngine& s, engine::Sprite& e, LevelObjectRecord& r) {
    if (!s.ghoulTownEnabled) {
        ticker::show(e, "DrippingPlant_000%d.png", ticker::pingPong(r, 7));
        return;
    }
    // Halving the count holds each picture for two calls: counts 0 to 37 give pictures 1 to 19.
    // The sound at count 18 falls on the first call of picture 10.
    ticker::show(e, "DrippingPlant_00%02da.png", r.aux / 2 + 1);
    if (r.aux == kDripSoundStep) hero::playEffect(s, "blobCreateDrop");
    r.aux = (r.aux + 1) % kDripCycle;
}

}  // namespace

void gameEngine::animateEnemies() {
    const int phase = ticker::phase(*this);
    const int h = ticker::modulus(*this);
    const bool ghoul = ghoulTownEnabled;
    // Has to live until the loop is over, as it marks the list as being walked.
    auto guard = enemies.walk();
    const std::size_t count = enemies.size();
    // Hidden enemies keep their pictures: only the shown ones are walked.
    std::vector<engine::Node*> shown = takeGathered();
    enemiesIndex.gatherShown(shown);
    // A changed list size ends the loop at once; enemies not reached yet get their picture on a
    // later call.
    for (std::size_t i = 0; i < shown.size() && enemies.size() == count; ++i) {
        // The gathered pointers may have gone stale through an earlier step, so ask the index
        // before touching one. The cast below relies on this as well.
        if (!enemiesIndex.holds(shown[i])) continue;
        auto* enemy = static_cast<engine::Sprite*>(shown[i]);
        if (!enemy->isVisible()) continue;
        LevelObjectRecord* record = findObjectRecord(enemy);
        if (record == nullptr) continue;
        LevelObjectRecord& r = *record;
        engine::Sprite& e = *enemy;
        // Checked before the switch, which works on the kind cut to a whole number. Both ends of
        // the range are excluded, and `continue` keeps these snails from getting a second picture.
        if (ghoul && r.kind > kShellKindFrom && r.kind < kShellKindTo) {
            const int frame = ticker::pingPong(r, kShellPass, kShellPass);
            ticker::show(
                e, r.param == 2.0f ? "Snail_blue_IntoShell_0001_%d.png" : "Snail_red_IntoShell_0001_%d.png",
                frame);
            continue;
        }
        const int kind = static_cast<int>(r.kind);
        switch (kind) {
            case 20:
                if (r.param > kToadWakes)
                    ticker::show(e, ghoul ? "Toad_000%da.png" : "Toad_000%d.png",
                                 ticker::pingPong(r, kToadPass));
                break;
            case 21:
                if (r.param > kSpikeToadWakes) {
                    ticker::show(e, ghoul ? "SpikeToad_000%da.png" : "SpikeToad_000%d.png",
                                 ticker::pingPong(r, kToadPass));
                }
                break;
            case 22:
                if (!ghoul) ticker::show(e, "SpikeBeetle_000%d.png", 8 - phase);
                break;
            case 8: {
                const int n = edition == 1 ? 4 : 6;
                ticker::show(e, r.switchB ? "Rocket_0%d.png" : "Wasp_00%02d.png",
                             ticker::pingPong(r, n, n, edition != 1));
                break;
            }
            case 23:
                dripFrames(*this, e, r);
                break;
            case 24:
                ticker::show(e, "PufferFish_00%02d.png", ticker::pingPong(r, 7));
                break;
            case 3:
                // Any other state leaves the snail's picture alone, here and for the blue one.
                if (r.state == 0) snail(*this, e, "Snail_red_Move_000%d.png", phase);
                break;
            case 4:
                if (r.state == 0) snail(*this, e, "Snail_blue_Move_000%d.png", phase);
                break;
            case 10:
                bird(*this, e, r, phase);
                break;
            case 11:
                bee(*this, e, r);
                break;
            case 12:
                ticker::show(e, "Fish_%04d.png", ticker::pingPong(r, ghoul ? 13 : 7));
                break;
            case 13:
                ticker::show(e, "JellyFish_%04d.png", ghoul ? ticker::pingPong(r, 11) : ticker::cycle(r, h));
                break;
            case 18:
                ticker::show(e, "Piranha_00%02d.png", ghoul ? ticker::cycle(r, 4) : ticker::pingPong(r, 7));
                break;
            case 14:
                // The boss is animated only during its fight, by its own method, which gets the
                // sprite and the shared phase.
                if (bossTransition) calcEndGegner(enemy, phase);
                break;
            case 19:
                spider(*this, e, r);
                break;
            case 29:
                rock(e, r);
                break;
            case 9:
                fireball(*this, e, r, phase);
                break;
            case 6:
                treeBeetle(*this, e, r, phase, h);
                break;
            case 7:
                ticker::show(e, "StingBeetle_000%d.png", h - phase);
                break;
            case 2:
            case 28:
                beetle(*this, e, r, kind, phase, h);
                break;
            default:
                break;
        }
    }
    // Returns the borrowed vector so that its storage can be used again. An early return added
    // above would have to do this too.
    giveBackGathered(std::move(shown));
}
