#pragma once

#include <engine/Layer.h>

/// The modal tutorial picture laid over a level; its pages come with the interface subsystem.
class gameTutorial final : public engine::Layer {
public:
    /// The picture of number `type` (autoreleased); the caller adds it over the level.
    [[nodiscard]] static gameTutorial* createGameTutorial(int type);

    int tutorialType = 0;  ///< the picture's number

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameTutorial() = default;
};
