#pragma once

#include <engine/Node.h>

namespace engine {

/// A full-screen group of nodes (interfaces, popups). Like a scene, its position places its
/// lower-left corner and its content size is the visible size when it is made.
class Layer : public Node {
public:
    /// Autoreleased; add it to a parent or retain it.
    [[nodiscard]] static Layer* create();
    bool init() override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Layer();
};

}  // namespace engine
