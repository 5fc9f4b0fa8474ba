#pragma once

#include <engine/Layer.h>

namespace engine {
class Event;
class EventListenerKeyboard;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

/// The question whether to quit the app, laid over a main menu: Yes quits through the menu, No
/// (or the back key) fades the popup out and hands the menu back. Its opener adds it over the
/// menu's content and keeps it in the menu's quit-popup field; the menu removes it on No.
/// Nothing opens it today.
class CloseAppPopUp final : public engine::Layer {
public:
    /// The answers the menu is told, carried by the items' tags.
    static constexpr int kYesTag = 100;
    static constexpr int kNoTag = 200;

    /// Autoreleased; null when it cannot be made.
    [[nodiscard]] static CloseAppPopUp* createCloseAppPopUp();
    /// The live popup or null.
    [[nodiscard]] static CloseAppPopUp* sharedInstance();
    ~CloseAppPopUp() override;

    bool init() override;
    void pushBuy(engine::Ref* sender);
    void pushCancel(engine::Ref* sender);
    void FadeInEffect();
    void FadeAllOut(engine::Node* answer);
    /// Tells the live main menu the answer the node's tag carries: by edition the second layout
    /// first (edition 2) or the main menu first, else the other one. routing/closeAppAnswer.cpp.
    void removePopUp(engine::Node* answer);
    /// The back key counts as No.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    engine::LayerColor* shade = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* question = nullptr;  ///< a child of the panel
    engine::MenuItemSprite* yesItem = nullptr;
    engine::MenuItemSprite* noItem = nullptr;
    engine::Menu* menu = nullptr;
    int unit = 1;  ///< "tileSize" in units of 27, never below 1
    float visibleHeight = 0.0f;
    float visibleWidth = 0.0f;
    engine::EventListenerKeyboard* keyListener = nullptr;  ///< not owned

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    CloseAppPopUp() = default;

private:
    void placeByScreen();
    void quieten();
};
