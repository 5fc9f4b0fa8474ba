#include "hud/hudSupport.h"

#include "app/GameApplication.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

namespace hud {

namespace {

constexpr const char* kCounterFont = "Jump_GUI_font.fnt";
constexpr float kBounceTop = 1.0f;
constexpr float kBounceRest = 0.8f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kPulseSeconds = 0.75f;
constexpr int kPulseSpread = 100;  // hundredths of 0.5 s

float pulseSeconds() { return kPulseSeconds + static_cast<float>(engine::random() % kPulseSpread) / 200.0f; }

}  // namespace

engine::Sprite* pictureSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name)) {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    return engine::Sprite::create(name);
}

void showPicture(engine::Sprite* sprite, const std::string& name) {
    if (sprite == nullptr) return;
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(name)) {
        sprite->setSpriteFrame(name);
    } else {
        sprite->setTexture(name);
    }
}

engine::Label* counterLabel(const std::string& text) {
    return engine::Label::createWithBMFont(kCounterFont, text);
}

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void playEffect(const std::string& name) {
    const GameApplication* app = GameApplication::sharedInstance();
    const float volume = app != nullptr && app->soundOn != 0 ? 1.0f : 0.0f;
    engine::AudioEngine::shared().play(name + ".mp3", false, volume);
}

void runOn(engine::Node* node, engine::Action* action) {
    if (node != nullptr && action != nullptr) node->runAction(action);
}

void restartOn(engine::Node* node, engine::Action* action) {
    if (node == nullptr) return;
    node->stopAllActions();
    runOn(node, action);
}

engine::FiniteTimeAction* bounce() {
    return engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, kBounceTop),
                                    engine::ScaleTo::create(kBounceSeconds, kBounceRest));
}

engine::FiniteTimeAction* pop(float peak, float up, float hold, float rest, float down) {
    return engine::Sequence::create(engine::ScaleTo::create(up, peak), engine::DelayTime::create(hold),
                                    engine::ScaleTo::create(down, rest));
}

engine::Action* pulse(float a, float b) {
    const float first = pulseSeconds();
    const float second = pulseSeconds();
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(first, a), engine::ScaleTo::create(second, b)));
}

engine::FiniteTimeAction* fadeAfter(float delay, float seconds, int opacity) {
    return engine::Sequence::create(engine::DelayTime::create(delay),
                                    engine::FadeTo::create(seconds, opacity));
}

engine::Action* breathe(float ax, float ay, float bx, float by) {
    const float first = pulseSeconds();
    const float second = pulseSeconds();
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(first, ax, ay),
                                                                  engine::ScaleTo::create(second, bx, by)));
}

engine::FiniteTimeAction* wiggle(float first, float second, float rest) {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::ScaleTo::create(0.1f, first));
    if (second > 0.0f) steps.push_back(engine::ScaleTo::create(0.1f, second));
    steps.push_back(engine::RotateBy::create(0.3f, 10.0f));
    steps.push_back(engine::RotateBy::create(0.6f, -20.0f));
    steps.push_back(engine::RotateBy::create(0.3f, 10.0f));
    steps.push_back(engine::ScaleTo::create(0.3f, rest));
    return engine::Sequence::create(steps);
}

void setVisible(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void setOpacity(engine::Node* node, int opacity) {
    if (node != nullptr) node->setOpacity(static_cast<std::uint8_t>(opacity));
}

}  // namespace hud
