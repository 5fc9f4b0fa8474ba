#pragma once

#include <engine/Node.h>

/// A swaying decoration of the level (grass, flowers, chains), chosen by its Info gid, the level
/// type and the Items gid of its cell. It carries its half width and half height for the
/// visibility test; its sway comes with the scenery effects.
class gameDecoration final : public engine::Node {
public:
    /// Autoreleased; null when the Info gid is no decoration.
    [[nodiscard]] static gameDecoration* createGameDecoration(int infoGid, int levelType, int itemsGid);

    [[nodiscard]] int getInfoGid() const { return m_infoGid; }
    [[nodiscard]] int getLevelType() const { return m_levelType; }
    [[nodiscard]] int getItemsGid() const { return m_itemsGid; }

    float halfWidth = 0.0f;   ///< design units
    float halfHeight = 0.0f;  ///< design units

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameDecoration() = default;

private:
    using Node::init;
    bool init(int infoGid, int levelType, int itemsGid);

    int m_infoGid = 0;
    int m_levelType = 0;
    int m_itemsGid = 0;
};
