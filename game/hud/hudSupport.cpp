/*
 * Builds the small pieces the HUD shares: labels, timed scale and turn actions, picture names, and
 * the numbers shown for a level. The functions keep no state of their own and read what they need
 * from the gameGUI passed in or from the shared settings store. Level numbering runs in a chain,
 * from levelsPerWorld through worldAndLevel to levelNumbers, so a change to the world size reaches
 * the counters too. For the life picture, lifePictureRow first picks a costume's row and
 * lifePicture then picks the column.
 */
#include "hud/hudSupport.h"

#include "app/GameApplication.h"
#include "app/formatted.h"
#include "hud/gameGUI.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/MenuItem.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>
#include <iterator>

namespace hud {

namespace {

constexpr const char* kCounterFont = "Jump_GUI_font.fnt";
constexpr float kBounceTop = 1.0f;
constexpr float kBounceRest = 0.8f;
constexpr float kBounceSeconds = 0.2f;

// Order is priority: the first row whose key is switched on wins, so with both the Kid and Angel
// keys set the Kid row is used. The row with the empty key matches unconditionally and must stay
// last, or it would hide the rows after it.
constexpr LifePictureRow kLifePictures[] = {
    {"IAPOriginalPimEnabled", "Life.png", "Life.png", "LifeCounterHead.png"},
    {"IAPKidPimEnabled", "LifeD.png", "LifeD.png", "LifeCounterHead_kid.png"},
    {"IAPGirlPimEnabled", "LifeC.png", "LifeC.png", "LifeCounterHead_Vizurad.png"},
    {"IAPSuperPimEnabled", "LifeB.png", "LifeB.png", "LifeCounterHead_Heroic.png"},
    {"IAPRoboterPimEnabled", "LifeE.png", "LifeCounterHead_Sam.png", "LifeCounterHead_Sam.png"},
    {"IAPAngelPimEnabled", "LifeF.png", "LifeCounterHead_Angel.png", "LifeCounterHead_Angel.png"},
    {"IAPZombiePimEnabled", "LifeG.png", "LifeCounterHead_Zombie.png", "LifeCounterHead_Zombie.png"},
    {"", "LifeH.png", "LifeCounterHead_Pirat.png", "LifeCounterHead_Pirat.png"},
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

engine::Label* counterLabel(const std::string& text) {
    return engine::Label::createWithBMFont(kCounterFont, text);
}

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

engine::FiniteTimeAction* bounce() {
    // ScaleTo targets are absolute, so a bounce started in the middle of another still ends at 0.8
    // instead of drifting.
    return engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, kBounceTop),
                                    engine::ScaleTo::create(kBounceSeconds, kBounceRest));
}

engine::FiniteTimeAction* pop(float peak, float up, float hold, float rest, float down) {
    return engine::Sequence::create(engine::ScaleTo::create(up, peak), engine::DelayTime::create(hold),
                                    engine::ScaleTo::create(down, rest));
}

engine::FiniteTimeAction* wiggle(float first, float second, float rest) {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::ScaleTo::create(0.1f, first));
    if (second > 0.0f) steps.push_back(engine::ScaleTo::create(0.1f, second));
    // The three relative turns add up to zero (10 - 20 + 10), so a wiggle that runs to its end
    // leaves the node at its starting angle.
    steps.push_back(engine::RotateBy::create(0.3f, 10.0f));
    steps.push_back(engine::RotateBy::create(0.6f, -20.0f));
    steps.push_back(engine::RotateBy::create(0.3f, 10.0f));
    steps.push_back(engine::ScaleTo::create(0.3f, rest));
    return engine::Sequence::create(steps);
}

void placeNow(engine::Node* node, engine::Vec2 place) {
    if (node == nullptr) return;
    // A slide left running would move the node away from its new place on the next frame. Actions
    // without this tag carry on.
    node->stopAllActionsByTag(kSlideTag);
    node->setPosition(place);
}

std::string looked(std::string_view base, bool ghoul, std::string_view suffix) {
    std::string name(base);
    if (ghoul) name += suffix;
    return name + ".png";
}

void saveNow(const char* what) { gameSupport::saveNow("gameGUI", what); }

bool musicSwitchedOn(int edition) { return settings().getBool(edition == 1 ? "Sound" : "Music"); }

int levelsPerWorld(const gameGUI& gui) {
    // The look outranks the edition: edition 3 in the ghoulTown look has 10 levels per world, not
    // 20.
    if (gui.ghoulTownLook) return 10;
    return gui.edition == 3 ? 20 : 8;
}

WorldAndLevel worldAndLevel(const gameGUI& gui) {
    if (gui.tutorialNumber != 0) return {0, gui.tutorialNumber};
    const int perWorld = levelsPerWorld(gui);
    // Zero and negative level numbers count as level 1, which keeps the division below at world 1
    // or higher.
    const int level = std::max(gui.levelNumber, 1);
    // Rounds up, so a world's last level stays in that world. With 8 per world, level 8 gives 15 /
    // 8 = 1 and place 8, while level 9 gives 16 / 8 = 2 and place 1.
    const int world = (level + perWorld - 1) / perWorld;
    return {world, level - perWorld * (world - 1)};
}

std::string tutorialTextPicture(const gameGUI& gui, int page) {
    const std::string language = settings().getString("Language");
    std::string name = "English";
    if (language == "GER") {
        if (gui.edition != 1) name = "German";
    } else if (language != "ENG" && gui.edition != 1 && !gui.ghoulTownLook) {
        name = "French";
    }
    return formatted("TutorialText_%d_", page) + name + ".png";
}

LevelNumbers levelNumbers(const gameGUI& gui) {
    const WorldAndLevel numbers = worldAndLevel(gui);
    if (gui.tutorialNumber != 0) return {formatted("%02d", 0), formatted("%02d", numbers.inWorld)};
    if (gui.alternativeLevel) {
        // "B" marks the third place of worlds 1 and 4; with 8 levels per world these are levels 3
        // and 27.
        const bool second = numbers.inWorld == 3 && (numbers.world == 1 || numbers.world == 4);
        return {formatted("%d", numbers.world), second ? "B" : "A"};
    }
    return {formatted("%02d", numbers.world), formatted("%02d", numbers.inWorld)};
}

std::string worldTitlePicture(const gameGUI& gui) {
    if (!gui.ghoulTownLook) return "Welt_" + languageName() + ".png";
    // Tutorial is tested before bonus, so it wins when both are set.
    if (gui.tutorialNumber != 0) return "Tutorial_English.png";
    if (gui.bonusLevel != 0) return "Bonus_English.png";
    return "Welt_" + languageName() + "A.png";
}

const LifePictureRow& lifePictureRow() {
    for (const LifePictureRow& row : kLifePictures) {
        if (row.key.empty() || settings().getBool(row.key)) return row;
    }
    return std::end(kLifePictures)[-1];
}

std::string_view lifePicture(const LifePictureRow& row, int edition, bool ghoul) {
    // Edition 2 is decided before the look, so its column applies even when ghoul is true.
    if (edition == 2) return row.editionTwo;
    return ghoul ? row.ghoul : row.other;
}

}  // namespace hud
