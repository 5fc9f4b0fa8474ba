#pragma once

#include <engine/Layer.h>

namespace engine {
class Sprite;
}

/// A swaying decoration of the level (grass, flowers, a stack of ornaments), chosen by its Info
/// gid, the level type and the Items gid of its cell, which tilts it on a slope. Its pictures
/// breathe or sway for ever, each started by a delayed call. It carries the extent the view
/// culling allows it beyond the screen's edges.
class gameDecoration final : public engine::Layer {
public:
    /// Autoreleased; null when the Info gid is no decoration.
    [[nodiscard]] static gameDecoration* createGameDecoration(int type, int levelType, int groundGid);
    /// The last decoration made, or null.
    [[nodiscard]] static gameDecoration* sharedInstance();
    ~gameDecoration() override;

    /// Builds the pictures of `type` and arms their effects; true (a type without pictures
    /// leaves the node empty).
    virtual bool initDeco(int type, int levelType, int groundGid);
    /// Starts the endless sway or breathing of one picture.
    void effektDecoration(engine::Node* node);
    void setzeAllesAufNULL();

    [[nodiscard]] int getInfoGid() const { return type; }
    [[nodiscard]] int getLevelType() const { return levelType; }
    [[nodiscard]] int getItemsGid() const { return groundGid; }

    float unit = 27.0f;  ///< design units per tile
    int type = 0;
    int levelType = 0;
    int groundGid = 0;
    int playMode = 0;
    bool ghoulTownMode = false;
    /// The cull width and height: how far beyond the screen's edges it still shows.
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameDecoration() = default;

private:
    using Layer::init;
    bool init(int type, int levelType, int groundGid);

    /// A picture of the loaded sheets at z order `z`, anchored at its bottom centre; null when
    /// the picture is missing.
    engine::Sprite* addPicture(const char* name, int z = 0);
    /// The picture's effect starts after `seconds`.
    void armEffect(engine::Sprite* picture, float seconds);
    void buildCommon(engine::Sprite* picture);
    void buildGrass(engine::Sprite* picture);
    void buildStack();
    void tiltOnSlope(engine::Sprite* picture) const;
    void setCullSize(float width, float height);
};
