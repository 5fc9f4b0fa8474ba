#pragma once

#include <engine/Node.h>

namespace engine {

/// The root of what the director runs. Its position places its lower-left corner (the anchor is
/// only the pivot) and its content size is the visible size when it is made.
class Scene : public Node {
public:
    /// Autoreleased; hand it to the director or retain it.
    [[nodiscard]] static Scene* create();
    bool init() override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Scene();
};

}  // namespace engine
