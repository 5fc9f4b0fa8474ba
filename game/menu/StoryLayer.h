#pragma once

#include <engine/Layer.h>

/// A story comic laid over the screen that opened it. For now only what the won level uses of
/// it: creation for one comic; its pages and its closing come with the menu subsystem, and the
/// closing calls gameGUI::removeStoryLayer when it lies over a level.
class StoryLayer final : public engine::Layer {
public:
    /// Comic `state` (autoreleased); null when it cannot be made. The caller adds it.
    [[nodiscard]] static StoryLayer* newStoryLayerWithState(int state);

    bool init() override;

    int comic = 0;  ///< the comic's number

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    StoryLayer() = default;
};
