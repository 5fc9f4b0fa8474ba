#pragma once

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Layer.h>
#include <engine/Ref.h>

#include <array>
#include <vector>

namespace engine {
class Event;
class LayerColor;
class Menu;
class MenuItemSprite;
class Sprite;
class Touch;
}  // namespace engine

/// One of the six story comics, laid over the screen that opened it (the main menus, the world
/// map, the level interface). Its panels slide in one after another; a touch places them all at
/// once. The close button calls the opener back, and the opener removes the layer.
class StoryLayer final : public engine::Layer {
public:
    /// The states besides the comic numbers 1 to 6.
    static constexpr int kFirstPageDone = 12;  ///< comic 1's first page ended, continue shown
    static constexpr int kSecondPage = 24;     ///< comic 1's second page, from continue on
    static constexpr int kPanels = 8;
    /// The layer's node name, by which an opener finds it among its children.
    static constexpr const char* kNodeName = "StoryLayer";

    /// Comic `state` (autoreleased); null when it cannot be made. The caller adds it.
    [[nodiscard]] static StoryLayer* newStoryLayerWithState(int state);

    /// Builds the comic and starts its first panel; false only when the layer cannot initialise.
    virtual bool initWithState(int askedState);
    ~StoryLayer() override;

    /// The close button: calls the opener's close routine.
    void pushBack(engine::Ref* sender);
    /// Comic 1's continue button: its second page.
    void pushContinue(engine::Ref* sender);
    /// End of comic 1's first page: the continue button.
    void finished();
    /// End of every other page: the close button.
    void finished2();
    void setzeAllesAufNULL();

    // menu/storyMoves.cpp: the step chain and the skipping touch
    void movePart2();
    void movePart3();
    void movePart4();
    void movePart5();
    void movePart6();
    void movePart7();
    void movePart8();
    /// A touch skips the rest of the page: every panel at its place, the end button shown.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    /// How the comic looks: the edition and the sibling switch pick pictures and places.
    enum class Look { Plain, GhoulTown, EditionTwo };
    /// How panel 1 and the start places of a page are laid out.
    enum class Layout { None, Comic1, Comic2, Comic3, Comic4, Comic5And6, EditionTwoFallback };

    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;
    engine::MenuItemSprite* closeItem = nullptr;
    engine::MenuItemSprite* continueItem = nullptr;
    engine::Menu* menu = nullptr;
    engine::LayerColor* backdrop = nullptr;
    /// Panels 1 to 8 at indexes 0 to 7, in the order they enter; null where the comic has fewer.
    std::array<engine::Sprite*, kPanels> panels{};

    int state = 0;    ///< the comic played, or kFirstPageDone, or kSecondPage
    int edition = 0;  ///< "QX_Version"
    float rightEdge = 0.0f;
    float topEdge = 0.0f;
    bool ghoulTown = false;
    bool firstComic = false;  ///< made for comic 1 itself
    bool wide = false;        ///< width over height is 2 or more
    Look look = Look::Plain;
    Layout layout = Layout::None;

    /// Panel k (1 to 8) or null.
    [[nodiscard]] engine::Sprite* panel(int k) const;
    /// Where panel 1 settles on the page the state shows; `skipping` for a touch's placement.
    [[nodiscard]] engine::Vec2 panelOneTarget(bool skipping) const;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    StoryLayer() = default;
    using Layer::init;
    bool init(int askedState) { return initWithState(askedState); }

private:
    // menu/StoryLayer.cpp
    void buildPanels(int askedState);
    void placeCommonTail();
    void showEndButton(bool continueButton);

    // menu/storyMoves.cpp
    void runStep(int step);
    /// finished() at the end of comic 1's first page, finished2() at every other.
    void endPage();
    void placeAllAtOnce();
};
