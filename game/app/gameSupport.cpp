/*
 * Builds sprites, menu items and endless scale actions for the screens, and reads and writes the
 * small lists and flushes kept in the settings store. Picture names go through pictureSprite() or
 * the same frame-before-file test, so one name works whether the picture sits in a loaded sheet or
 * in its own file. The node helpers accept null, which lets callers pass on a field that is not
 * filled yet. Effects take their volume from the application's sound switch unless the caller
 * brings its own.
 */
#include "app/gameSupport.h"

#include "app/GameApplication.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

namespace gameSupport {
namespace {

constexpr float kPulseSeconds = 0.75f;
constexpr int kPulseSpread = 100;  // hundredths of 0.5 s
constexpr char kListSeparator = ',';

}  // namespace

engine::Sprite* pictureSprite(const std::string& name) {
    // The cache is asked first, so a name that is only a file never goes through the frame lookup;
    // where both exist, the frame wins.
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name)) {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    return engine::Sprite::create(name);
}

engine::Sprite* frameOrBlank(const std::string& name) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    return engine::Sprite::create();
}

engine::Sprite* fileOrBlank(const std::string& file) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
    return engine::Sprite::create();
}

void showPicture(engine::Sprite* sprite, const std::string& name) {
    if (sprite == nullptr) return;
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name)) {
        sprite->setSpriteFrame(name);
    } else {
        sprite->setTexture(name);
    }
}

engine::MenuItemSprite* imageItem(const std::string& picture, std::function<void(engine::Ref*)> handler) {
    engine::Sprite* normal = pictureSprite(picture);
    if (normal == nullptr) return nullptr;
    // The item gets two separate sprites of one picture, one for each state, instead of sharing a
    // node between them.
    auto* item = engine::MenuItemSprite::create(normal, pictureSprite(picture), std::move(handler));
    if (item != nullptr) item->setCascadeOpacityEnabled(true);
    return item;
}

void setItemPicture(engine::MenuItem* item, const std::string& picture) {
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    engine::Sprite* normal = pictureSprite(picture);
    // Both checks come before the first change, so an item of another kind, a null item or a
    // missing picture leaves the old pictures in place. The cast gives null for the first two.
    if (sprite == nullptr || normal == nullptr) return;
    sprite->setNormalImage(normal);
    sprite->setSelectedImage(pictureSprite(picture));
}

float effectsVolume() {
    // Without an application object the effects are silent.
    const GameApplication* app = GameApplication::sharedInstance();
    return app != nullptr && app->soundOn != 0 ? 1.0f : 0.0f;
}

void playEffect(const std::string& name) { playEffect(name, effectsVolume() > 0.0f); }

void playEffect(std::string_view name, bool soundOn) {
    // With the sound off the effect is still started, at volume 0, so the audio engine gets the
    // call either way.
    engine::AudioEngine::shared().play(std::string(name) + ".mp3", false, soundOn ? 1.0f : 0.0f);
}

float pulseSeconds() { return kPulseSeconds + static_cast<float>(engine::random() % kPulseSpread) / 200.0f; }

engine::Action* pulse(float a, float b) {
    // Both lengths are drawn once and then repeat. With 0.9 s and 1.1 s, every round takes 2.0 s,
    // while another node draws its own lengths and drifts out of step.
    const float first = pulseSeconds();
    const float second = pulseSeconds();
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(first, a), engine::ScaleTo::create(second, b)));
}

engine::Action* breathe(float ax, float ay, float bx, float by) {
    const float first = pulseSeconds();
    const float second = pulseSeconds();
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(first, ax, ay),
                                                                  engine::ScaleTo::create(second, bx, by)));
}

void runOn(engine::Node* node, engine::Action* action) {
    if (node != nullptr && action != nullptr) node->runAction(action);
}

void restartOn(engine::Node* node, engine::Action* action) {
    if (node == nullptr) return;
    // The old actions stop even when the new action is null, so a null action simply halts the
    // node.
    node->stopAllActions();
    runOn(node, action);
}

engine::FiniteTimeAction* fadeAfter(float delay, float seconds, int opacity) {
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::FadeTo::create(seconds, opacity));
}

void showLater(engine::Node* node, float delay, float seconds, int opacity) {
    if (node == nullptr) return;
    // The node is hidden before the delay starts; otherwise it would stand at its old opacity
    // until the fade began.
    node->setOpacity(0);
    node->runAction(fadeAfter(delay, seconds, opacity));
}

std::string languageName() {
    const std::string language = engine::SettingsStore::shared().getString("Language");
    // The comparison is exact, so "ger" in lower case also ends in French.
    if (language == "GER") return "German";
    if (language == "ENG") return "English";
    return "French";
}

void setVisible(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void setOpacity(engine::Node* node, int opacity) {
    // The value has to be within 0 to 255, since the cast keeps only the low eight bits: 256 would
    // turn into 0.
    if (node != nullptr) node->setOpacity(static_cast<std::uint8_t>(opacity));
}

void detach(engine::Node* node) {
    if (node != nullptr) node->removeFromParent();
}

std::vector<std::string> storedList(const engine::SettingsStore& store, const char* key) {
    std::vector<std::string> entries;
    const std::string text = store.getString(key);
    std::size_t begin = 0;
    // For "a,,b" the loop takes "a" at 0, finds begin and end both at 2 and skips the gap, takes
    // "b" at 3, and stops with begin at 5, past the size of 4.
    while (begin < text.size()) {
        std::size_t end = text.find(kListSeparator, begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) entries.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return entries;
}

// An entry must not contain a comma, because "x,y" would come back from storedList() as two
// entries.
void storeList(engine::SettingsStore& store, const char* key, const std::vector<std::string>& entries) {
    if (entries.empty()) {
        store.removeKey(key);
        return;
    }
    std::string text;
    for (const std::string& entry : entries) {
        if (!text.empty()) text += kListSeparator;
        text += entry;
    }
    store.setString(key, text);
}

void saveNow(const char* who, const char* what) {
    // The caller is not told of a failure; the log line is the only trace.
    if (!engine::SettingsStore::shared().flush()) engine::logError(who, "%s could not be saved yet", what);
}

}  // namespace gameSupport
