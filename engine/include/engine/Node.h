#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
namespace detail {
struct ActionEntry;
}

class Node;

/// Told when a node it watches moves or changes size, changes the shape of its box about its
/// position, is about to be shown or hidden, or goes: what an index of nodes by place needs to
/// follow them. One watcher a node. Engine thread only.
class NodeWatcher {
public:
    virtual void nodeMoved(Node& node) = 0;
    /// After its scale, rotation, skew, anchor or content size changed: its bounding box may
    /// reach further from its position than before.
    virtual void nodeReshaped(Node& node) = 0;
    /// Before the change: the node still has its old visibility.
    virtual void nodeShowing(Node& node, bool shown) = 0;
    /// From the node's destructor.
    virtual void nodeGone(Node& node) = 0;

protected:
    ~NodeWatcher() = default;
};

/// Base of everything in the scene graph. Children are retained by their parent and kept in draw
/// order: by local z, equal z in the order they were added. Engine thread only.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    /// Repeat count of a callback that fires until unscheduled.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEU;

    /// Autoreleased; retain it or add it to a parent to keep it past this frame.
    [[nodiscard]] static Node* create();
    ~Node() override;

    virtual bool init() { return true; }

    // Nodes come from a pool of their own, so a crowd of nodes made together lies together and a
    // draw walk over them reads memory in order.
    [[nodiscard]] static void* operator new(std::size_t size);
    [[nodiscard]] static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, std::size_t size) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

    // --- placement -------------------------------------------------------------------------
    [[nodiscard]] const Vec2& getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    // Not virtual, and inline: moves set it for every moving node every frame.
    void setPosition(const Vec2& position) {
        m_position = position;
        m_transformDirty = true;
        if (m_watcher != nullptr) [[unlikely]] m_watcher->nodeMoved(*this);
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    /// As setPosition, but the watcher is not told: for an owner that moves a crowd of watched
    /// nodes together and tells their watcher once.
    void setPositionUntold(const Vec2& position) {
        m_position = position;
        m_transformDirty = true;
    }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }

    /// Normalised anchor: (0, 0) lower-left, (1, 1) upper-right of the content box.
    [[nodiscard]] const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    /// When set, the position places the lower-left corner and the anchor is only the pivot
    /// (scenes and layers work this way).
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);

    /// Uniform scale reads as the x scale.
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    /// A negative scale mirrors along that axis.
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);

    /// Degrees, clockwise.
    [[nodiscard]] float getRotation() const { return m_rotation; }
    void setRotation(float degrees);
    /// Degrees.
    [[nodiscard]] float getSkewX() const { return m_skewX; }
    [[nodiscard]] float getSkewY() const { return m_skewY; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);

    [[nodiscard]] bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible);

    // --- colour and opacity ----------------------------------------------------------------
    /// Own opacity 0-255, before any parent's.
    [[nodiscard]] std::uint8_t getOpacity() const { return m_realOpacity; }
    /// Opacity as drawn: own times the cascading parents'.
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setOpacity(std::uint8_t opacity);
    [[nodiscard]] const Color3B& getColor() const { return m_realColor; }
    [[nodiscard]] const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setColor(const Color3B& color);
    /// When on, this node's displayed opacity (colour) multiplies into its children's.
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled);

    // --- identity and order ----------------------------------------------------------------
    [[nodiscard]] int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] int getLocalZOrder() const { return m_localZOrder; }
    /// Moves the node among its siblings as reorderChild does.
    void setLocalZOrder(int z);
    /// Draw order across the whole scene: what this node draws itself (not its children, which
    /// have their own) comes after everything of a lower global z and before everything of a
    /// higher one; at equal global z the scene graph decides. 0 by default.
    [[nodiscard]] float getGlobalZOrder() const { return m_globalZOrder; }
    void setGlobalZOrder(float z) { m_globalZOrder = z; }

    // --- tree ------------------------------------------------------------------------------
    [[nodiscard]] Node* getParent() const { return m_parent; }
    /// In draw order.
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return m_children; }
    [[nodiscard]] std::size_t getChildrenCount() const { return m_children.size(); }

    /// Retains the child; it keeps its own z and tag unless given.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    /// First child with the tag, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    template <class T>
    [[nodiscard]] T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    void reorderChild(Node* child, int localZOrder);

    /// A node with many children of which few show at a time (a long level's objects) keeps a
    /// list of the shown ones, so that drawing it walks only those. Off by default.
    void setKeepsShownChildren(bool keeps);
    [[nodiscard]] bool keepsShownChildren() const { return m_shownChildren != nullptr; }
    /// The children drawn, in draw order, while it keeps them; empty otherwise.
    [[nodiscard]] std::size_t getShownChildrenCount() const {
        return m_shownChildren != nullptr ? m_shownChildren->size() : 0;
    }

    /// `watcher` is told of this node's moves and visibility from now on; null stops it. `slot`
    /// is the watcher's own number for the node.
    void setWatcher(NodeWatcher* watcher, std::uint32_t slot = 0) {
        m_watcher = watcher;
        m_watchSlot = slot;
    }
    [[nodiscard]] NodeWatcher* getWatcher() const { return m_watcher; }
    [[nodiscard]] std::uint32_t getWatchSlot() const { return m_watchSlot; }

    /// With clean-up, the removed node's actions and callbacks stop for good.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // --- life in the running scene ---------------------------------------------------------
    [[nodiscard]] bool isRunning() const { return m_running; }
    /// Called when the node joins a running scene; resumes its actions and callbacks.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Called when it leaves; pauses its actions and callbacks.
    virtual void onExit();
    /// Stops actions and callbacks of this node and all its children.
    virtual void cleanup();

    // --- space -----------------------------------------------------------------------------
    /// This node's space into its parent's.
    [[nodiscard]] const AffineTransform& getNodeToParentTransform() const {
        return m_transformDirty ? rebuildTransform() : m_transform;
    }
    [[nodiscard]] AffineTransform getParentToNodeTransform() const;
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point rather than the lower-left corner.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content box in the parent's space.
    [[nodiscard]] Rect getBoundingBox() const;

    // --- actions ---------------------------------------------------------------------------
    /// Starts the action on this node (paused until the node runs). Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------------------------
    using Callback = std::function<void(float dt)>;
    /// Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    /// Calls `callback` every `interval` seconds (0: every frame) under `key`; scheduling a key
    /// again changes its timing instead of adding a second one. `repeat` counts the calls after
    /// the first; kRepeatForever keeps it going.
    void schedule(Callback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    /// Pauses (resumes) this node's actions and callbacks. A node starts paused and onEnter and
    /// onExit resume and pause it; the state holds for actions and callbacks started later.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return m_paused; }

    // --- the game's own record -------------------------------------------------------------
    /// A per-node record of the game's own fields, value-initialised (all zero) on first use and
    /// destroyed with the node. One record type per node.
    template <class T>
    T& userRecord() {
        static_assert(std::is_default_constructible_v<T>);
        if (m_userRecordType != &recordTypeTag<T>) {
            m_userRecord = RecordHolder(new T{}, [](void* p) { delete static_cast<T*>(p); });
            m_userRecordType = &recordTypeTag<T>;
        }
        return *static_cast<T*>(m_userRecord.get());
    }
    /// The record if one of type T was made, else null.
    template <class T>
    [[nodiscard]] T* findUserRecord() const {
        return m_userRecordType == &recordTypeTag<T> ? static_cast<T*>(m_userRecord.get()) : nullptr;
    }

    // --- drawing ---------------------------------------------------------------------------
    /// Draws this node and its children in order, skipping invisible subtrees.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {
        (void)renderer;
        (void)transform;
    }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Node();
    /// Recomputes displayed opacity/colour from the parent down.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void markTransformDirty() { m_transformDirty = true; }
    void insertChild(Node* child, int localZOrder);

private:
    friend class ActionManager;
    friend class EventDispatcher;
    template <class T>
    static inline const char recordTypeTag = 0;

    void detachChild(Node* child, bool cleanup);
    const AffineTransform& rebuildTransform() const;
    /// The transform of a node that is turned or skewed.
    [[nodiscard]] AffineTransform turnedTransform() const;
    void drawWithGlobalZ(Renderer& renderer, const AffineTransform& transform);
    /// Whether `a` draws before its sibling `b`: lower z, or equal z and added earlier.
    [[nodiscard]] static bool drawsBefore(const Node* a, const Node* b) {
        return a->m_localZOrder < b->m_localZOrder ||
               (a->m_localZOrder == b->m_localZOrder && a->m_arrival < b->m_arrival);
    }
    /// Where `child` stands among the children; end() when it is not one of them.
    [[nodiscard]] std::vector<Node*>::iterator childPlace(const Node* child);
    void noteChildShown(Node* child);
    void noteChildHidden(Node* child);
    [[gnu::noinline]] void visitWithChildren(Renderer& renderer, const AffineTransform& transform);
    /// Leaving its parent: the exit callbacks if still running, then the clean-up if asked.
    void leave(bool withCleanup);
    /// `child` (with the listeners under it) joins or leaves this node.
    void linkChild(Node* child);
    void unlinkChild(Node* child);
    /// Adds `delta` to the listener count of this node and every ancestor.
    void countListeners(int delta);
    /// Tells the event dispatcher when a change can move, hide or show a node with listeners.
    void noteListenerPathChange() const;
    /// Calls `visit(child)` for each child as the walk began, each kept alive for the walk, and
    /// this node too: a callback may remove a sibling or this node. A child that has left this
    /// node meanwhile is skipped (its removal dealt with it); `visit` returning false ends the walk.
    template <class Visit>
    void walkChildren(Visit visit);
    /// What the children multiply their own opacity and colour by: this node's, when it cascades.
    [[nodiscard]] std::uint8_t opacityForChildren() const;
    [[nodiscard]] Color3B colorForChildren() const;

    // What a frame reads and writes of every node comes first, so stepping and drawing a node
    // touch as few cache lines of it as they can.
    mutable bool m_transformDirty = true;
    bool m_visible = true;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_running = false;
    Vec2 m_position;
    NodeWatcher* m_watcher = nullptr;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Node* m_parent = nullptr;  // here, not with the rest: a scroll asks it of every enemy it moves
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    mutable AffineTransform m_transform;
    int m_localZOrder = 0;
    float m_globalZOrder = 0.0f;
    std::vector<Node*> m_children;
    // Colour, then opacity: side by side as a draw command's colour has them, read at once.
    Color3B m_displayedColor = Color3B::kWhite;
    std::uint8_t m_displayedOpacity = 255;
    bool m_paused = true;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_detaching = false;      // being taken from its parent: a second removal waits for the first
    bool m_leaving = false;        // told its exit transition started, not yet exited
    bool m_usedScheduler = false;  // has scheduled a callback: the scheduler knows this node
    std::uint8_t m_realOpacity = 255;
    Color3B m_realColor = Color3B::kWhite;
    int m_tag = kInvalidTag;
    detail::ActionEntry* m_actionEntry = nullptr;  // the action manager's record, while it has one
    /// Event listeners registered with this node or any node under it.
    std::uint32_t m_listenersInTree = 0;
    std::string m_name;
    using RecordHolder = std::unique_ptr<void, void (*)(void*)>;
    RecordHolder m_userRecord{nullptr, [](void*) {}};
    const void* m_userRecordType = nullptr;
    std::uint32_t m_watchSlot = 0;
    std::uint32_t m_arrival = 0;  // when it joined its parent: equal z draws in this order
    std::unique_ptr<std::vector<Node*>> m_shownChildren;  // while it keeps them, in draw order
};

}  // namespace engine
