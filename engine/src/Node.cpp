#include <engine/Node.h>

#include <engine/Action.h>
#include <engine/ActionManager.h>
#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Renderer.h>
#include <engine/Scheduler.h>

#include "BlockPool.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
/// How many siblings ahead a draw walk asks for a node's memory, so long child lists (tile
/// layers, crowds of sprites) do not wait on each node in turn.
constexpr std::size_t kVisitPrefetchAhead = 6;
/// How many children ahead the enter, exit and clean-up walks ask for a child's memory.
constexpr std::size_t kWalkPrefetchAhead = 8;
/// Cache lines fetched of each node: enough for a sprite, whose own fields follow the node's.
constexpr std::uintptr_t kVisitPrefetchLines = 5;
constexpr std::uintptr_t kCacheLine = 64;

/// A hint only: the lines may lie past the node's end, which is why the address is worked out
/// as a number.
void prefetchNode(const Node* node) {
    const auto address = reinterpret_cast<std::uintptr_t>(node);
    for (std::uintptr_t line = 0; line < kVisitPrefetchLines; ++line)
        __builtin_prefetch(reinterpret_cast<const void*>(address + line * kCacheLine));
}

ActionManager& actions() { return Director::getInstance().getActionManager(); }
Scheduler& scheduler() { return Director::getInstance().getScheduler(); }

/// The retained children of the enter, exit and clean-up walks under way (engine thread only).
std::vector<Node*>& walkSnapshots() {
    static std::vector<Node*> snapshots;
    return snapshots;
}

std::uint8_t multiplyOpacity(std::uint8_t own, std::uint8_t parent) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(own) * parent / 255U);
}

/// Marks what one node draws with its global z on the way to the frame's renderer.
class GlobalZStamp final : public Renderer {
public:
    GlobalZStamp(Renderer& target, float globalZOrder) : m_target(target), m_globalZOrder(globalZOrder) {}
    void submit(const DrawCommand& command) override {
        DrawCommand stamped = command;
        stamped.globalZOrder = m_globalZOrder;
        m_target.submit(stamped);
    }

private:
    Renderer& m_target;
    float m_globalZOrder;
};

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

void* Node::operator new(std::size_t size) { return detail::allocateOrThrow(detail::nodePool(), size); }

void* Node::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return detail::nodePool().allocate(size);
}

void Node::operator delete(void* block, std::size_t size) noexcept {
    detail::nodePool().release(block, size);
}

void Node::operator delete(void* block, const std::nothrow_t&) noexcept {
    // Only reached when a constructor throws, which no node's does.
    (void)block;
}

Node::Node() = default;

Node::~Node() {
    if (m_watcher != nullptr) m_watcher->nodeGone(*this);
    // Anything still scheduled or running for this node must not outlive it.
    if (m_actionEntry != nullptr) actions().removeAllActionsFromTarget(this);
    if (m_usedScheduler) scheduler().unscheduleAllForTarget(this);
    if (m_listenersInTree != 0)
        Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// --- placement -------------------------------------------------------------------------------

namespace {

/// Bit for bit, so that -0 is not 0 and a NaN is never the same: setting what a node already
/// holds changes nothing it shows or reports, and needs no new transform and no word to its
/// watcher (the ticker and the walkers set the same size and turn every frame).
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

void Node::setAnchorPoint(const Vec2& anchor) {
    if (same(anchor.x, m_anchorPoint.x) && same(anchor.y, m_anchorPoint.y)) return;
    m_anchorPoint = anchor;
    m_transformDirty = true;
    if (m_watcher != nullptr) m_watcher->nodeReshaped(*this);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_ignoreAnchorPointForPosition) return;
    m_ignoreAnchorPointForPosition = ignore;
    m_transformDirty = true;
    if (m_watcher != nullptr) m_watcher->nodeReshaped(*this);
}

void Node::setContentSize(const Size& size) {
    if (same(size.width, m_contentSize.width) && same(size.height, m_contentSize.height)) return;
    m_contentSize = size;
    m_transformDirty = true;
    if (m_watcher != nullptr) {
        m_watcher->nodeMoved(*this);
        m_watcher->nodeReshaped(*this);
    }
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (same(scaleX, m_scaleX) && same(scaleY, m_scaleY)) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
    if (m_watcher != nullptr) m_watcher->nodeReshaped(*this);
}

void Node::setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
void Node::setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    if (same(degrees, m_rotation)) return;
    m_rotation = degrees;
    m_transformDirty = true;
    if (m_watcher != nullptr) m_watcher->nodeReshaped(*this);
}

void Node::setSkewX(float degrees) {
    if (same(degrees, m_skewX)) return;
    m_skewX = degrees;
    m_transformDirty = true;
    if (m_watcher != nullptr) m_watcher->nodeReshaped(*this);
}

void Node::setSkewY(float degrees) {
    if (same(degrees, m_skewY)) return;
    m_skewY = degrees;
    m_transformDirty = true;
    if (m_watcher != nullptr) m_watcher->nodeReshaped(*this);
}

// --- colour and opacity ----------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    m_realOpacity = opacity;
    updateDisplayedOpacity(m_parent ? m_parent->opacityForChildren() : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    m_displayedOpacity = multiplyOpacity(m_realOpacity, parentOpacity);
    const std::uint8_t passed = opacityForChildren();
    for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateDisplayedColor(m_parent ? m_parent->colorForChildren() : Color3B::kWhite);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = {multiplyOpacity(m_realColor.r, parentColor.r),
                        multiplyOpacity(m_realColor.g, parentColor.g),
                        multiplyOpacity(m_realColor.b, parentColor.b)};
    const Color3B passed = colorForChildren();
    for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    const std::uint8_t passed = opacityForChildren();
    for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    const Color3B passed = colorForChildren();
    for (Node* child : m_children) child->updateDisplayedColor(passed);
}

std::uint8_t Node::opacityForChildren() const { return m_cascadeOpacity ? m_displayedOpacity : 255; }

Color3B Node::colorForChildren() const { return m_cascadeColor ? m_displayedColor : Color3B::kWhite; }

// --- tree ------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_localZOrder : 0, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        logError("node", "addChild: null child ignored");
        return;
    }
    if (child->m_parent != nullptr) {
        logError("node", "addChild: child already has a parent, ignored");
        return;
    }
    for (const Node* p = this; p != nullptr; p = p->m_parent) {
        if (p == child) {
            logError("node", "addChild: a node cannot be its own descendant, ignored");
            return;
        }
    }
    child->m_tag = tag;
    child->retain();
    insertChild(child, localZOrder);
    linkChild(child);
    child->updateDisplayedOpacity(opacityForChildren());
    child->updateDisplayedColor(colorForChildren());
    if (m_running) {
        // Entering may take the child away again, and free it.
        const RefPtr<Node> keep(child);
        child->onEnter();
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr || child->m_parent != nullptr) {
        addChild(child, localZOrder, kInvalidTag);  // logs why it is ignored
        return;
    }
    child->m_name = name;
    addChild(child, localZOrder, child->m_tag);
}

void Node::insertChild(Node* child, int localZOrder) {
    static std::uint32_t arrivals = 0;
    child->m_localZOrder = localZOrder;
    child->m_arrival = ++arrivals;
    // After every sibling of the same or lower z: equal z keeps the order of arrival.
    const auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                     [](int z, const Node* other) { return z < other->m_localZOrder; });
    m_children.insert(at, child);
    if (m_shownChildren != nullptr && child->m_visible) noteChildShown(child);
}

void Node::setKeepsShownChildren(bool keeps) {
    if (!keeps) {
        m_shownChildren.reset();
        return;
    }
    if (m_shownChildren != nullptr) return;
    m_shownChildren = std::make_unique<std::vector<Node*>>();
    for (Node* child : m_children)
        if (child->m_visible) m_shownChildren->push_back(child);
}

void Node::noteChildShown(Node* child) {
    std::vector<Node*>& shown = *m_shownChildren;
    const auto at = std::lower_bound(shown.begin(), shown.end(), child, drawsBefore);
    if (at == shown.end() || *at != child) shown.insert(at, child);
}

void Node::noteChildHidden(Node* child) {
    std::vector<Node*>& shown = *m_shownChildren;
    const auto at = std::lower_bound(shown.begin(), shown.end(), child, drawsBefore);
    if (at != shown.end() && *at == child) shown.erase(at);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

std::vector<Node*>::iterator Node::childPlace(const Node* child) {
    // The children stay in draw order, so a child is found by halves: a map holds thousands.
    const auto at = std::lower_bound(m_children.begin(), m_children.end(), child, drawsBefore);
    return at != m_children.end() && *at == child ? at : m_children.end();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->m_parent != this) return;
    const auto it = childPlace(child);
    if (it == m_children.end()) return;
    if (m_shownChildren != nullptr) noteChildHidden(child);
    m_children.erase(it);
    insertChild(child, localZOrder);
    child->noteListenerPathChange();
}

void Node::setVisible(bool visible) {
    if (visible == m_visible) return;
    if (m_watcher != nullptr) m_watcher->nodeShowing(*this, visible);
    if (m_parent != nullptr && m_parent->m_shownChildren != nullptr) {
        if (visible) {
            m_parent->noteChildShown(this);
        } else {
            m_parent->noteChildHidden(this);
        }
    }
    m_visible = visible;
    noteListenerPathChange();
}

void Node::linkChild(Node* child) {
    child->m_parent = this;
    if (child->m_listenersInTree == 0) return;
    countListeners(static_cast<int>(child->m_listenersInTree));
    child->noteListenerPathChange();
}

void Node::unlinkChild(Node* child) {
    if (child->m_listenersInTree != 0) {
        countListeners(-static_cast<int>(child->m_listenersInTree));
        child->noteListenerPathChange();
    }
    child->m_parent = nullptr;
}

void Node::countListeners(int delta) {
    for (Node* node = this; node != nullptr; node = node->m_parent)
        node->m_listenersInTree =
            static_cast<std::uint32_t>(static_cast<int>(node->m_listenersInTree) + delta);
}

void Node::noteListenerPathChange() const {
    if (m_listenersInTree != 0) Director::getInstance().getEventDispatcher().noteSceneGraphChange();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->m_parent == this && childPlace(child) != m_children.end())
        detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const RefPtr<Node> self(this);  // a child's exit may remove this node too
    std::vector<Node*> children;
    children.swap(m_children);
    if (m_shownChildren != nullptr) m_shownChildren->clear();
    for (Node* child : children) {
        child->leave(cleanup);
        unlinkChild(child);
        child->release();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Removing a child again from its own exit or clean-up leaves the first removal to finish it.
    if (child->m_detaching) return;
    const RefPtr<Node> self(this);
    const RefPtr<Node> keep(child);
    child->m_detaching = true;
    child->leave(cleanup);
    child->m_detaching = false;
    // onExit may have changed the list; find the child again.
    const auto it = child->m_parent == this ? childPlace(child) : m_children.end();
    if (it == m_children.end()) return;
    if (m_shownChildren != nullptr) noteChildHidden(child);
    m_children.erase(it);
    unlinkChild(child);
    child->release();
}

// --- life in the running scene ---------------------------------------------------------------

void Node::leave(bool withCleanup) {
    // A node still running leaves the scene, even when its parent left it first; one that was
    // already told its exit started (its parent is leaving) is not told again.
    if (m_running) {
        if (!m_leaving) onExitTransitionDidStart();
        onExit();
    }
    if (withCleanup) cleanup();
}

template <class Visit>
void Node::walkChildren(Visit visit) {
    if (m_children.empty()) return;
    const RefPtr<Node> self(this);
    // Snapshots of nested walks stack up in one buffer, so a walk allocates nothing once it has
    // grown; read by index, as a nested walk may move it.
    std::vector<Node*>& stack = walkSnapshots();
    const std::size_t begin = stack.size();
    const std::size_t count = m_children.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kWalkPrefetchAhead < count) __builtin_prefetch(m_children[i + kWalkPrefetchAhead]);
        m_children[i]->retain();
        stack.push_back(m_children[i]);
    }
    // Each child is let go as soon as the walk is past it; the rest stay held if it stops early.
    const std::size_t end = begin + count;
    bool walking = true;
    for (std::size_t i = begin; i < end; ++i) {
        if (i + kWalkPrefetchAhead < end) prefetchNode(stack[i + kWalkPrefetchAhead]);
        Node* child = stack[i];
        if (walking && child->m_parent == this) walking = visit(*child);
        child->release();
    }
    stack.resize(begin);
}

void Node::onEnter() {
    m_running = true;
    m_leaving = false;
    resume();
    // Children added while entering are entered by addChild itself; once this node has left
    // the scene again, the rest stay out.
    walkChildren([this](Node& child) {
        if (!m_running) return false;
        if (!child.m_running) child.onEnter();
        return true;
    });
}

void Node::onEnterTransitionDidFinish() {
    walkChildren([this](Node& child) {
        if (!m_running) return false;
        child.onEnterTransitionDidFinish();
        return true;
    });
}

void Node::onExitTransitionDidStart() {
    m_leaving = true;
    walkChildren([](Node& child) {
        child.onExitTransitionDidStart();
        return true;
    });
}

void Node::onExit() {
    pause();
    m_running = false;
    m_leaving = false;
    walkChildren([](Node& child) {
        if (child.m_running) child.onExit();
        return true;
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    walkChildren([](Node& child) {
        child.cleanup();
        return true;
    });
}

// --- space -----------------------------------------------------------------------------------

const AffineTransform& Node::rebuildTransform() const {
    m_transformDirty = false;
    if (m_rotation != 0.0f || m_skewX != 0.0f || m_skewY != 0.0f) {
        m_transform = turnedTransform();
        return m_transform;
    }
    // Scale about the anchor, then move: turnedTransform's product with its unit factors left
    // out, which gives the same values.
    const float anchorX = m_anchorPoint.x * m_contentSize.width;
    const float anchorY = m_anchorPoint.y * m_contentSize.height;
    float x = m_position.x;
    float y = m_position.y;
    if (m_ignoreAnchorPointForPosition) {
        x += anchorX;
        y += anchorY;
    }
    m_transform = {m_scaleX, 0, 0, m_scaleY, m_scaleX * -anchorX + x, m_scaleY * -anchorY + y};
    return m_transform;
}

AffineTransform Node::turnedTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 translation = m_position;
    if (m_ignoreAnchorPointForPosition) translation += anchor;
    // Clockwise rotation in a y-up space.
    const float radians = m_rotation * kDegreesToRadians;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    const AffineTransform rotation{cosR, -sinR, sinR, cosR, 0, 0};
    const AffineTransform skew{
        1.0f, std::tan(m_skewY * kDegreesToRadians), std::tan(m_skewX * kDegreesToRadians), 1.0f, 0, 0};
    const AffineTransform scale{m_scaleX, 0, 0, m_scaleY, 0, 0};
    const AffineTransform toAnchor{1, 0, 0, 1, -anchor.x, -anchor.y};
    const AffineTransform move{1, 0, 0, 1, translation.x, translation.y};
    return move.after(rotation.after(skew.after(scale.after(toAnchor))));
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) t = p->getNodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, m_contentSize.width, m_contentSize.height});
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logError("node", "runAction: null action ignored");
        return nullptr;
    }
    actions().addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions() {
    if (m_actionEntry != nullptr) actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) { actions().removeAction(action, this); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    m_usedScheduler = true;
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, m_paused);
}

void Node::unscheduleUpdate() {
    if (m_usedScheduler) scheduler().unscheduleUpdate(this);
}

void Node::schedule(Callback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    m_usedScheduler = true;
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    m_usedScheduler = true;
    scheduler().schedule(std::move(callback), this, key, 0.0f, 0, delay, m_paused);
}

void Node::unschedule(const std::string& key) {
    if (m_usedScheduler) scheduler().unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    if (m_usedScheduler) scheduler().unscheduleAllForTarget(this);
}
bool Node::isScheduled(const std::string& key) const {
    return m_usedScheduler && scheduler().isScheduled(key, this);
}

// The scheduler learns the paused state with a node's first callback, so a node that never
// scheduled one need not tell it.
void Node::pause() {
    m_paused = true;
    if (m_actionEntry != nullptr) actions().pauseTarget(this);
    if (m_usedScheduler) scheduler().pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    if (m_actionEntry != nullptr) actions().resumeTarget(this);
    if (m_usedScheduler) scheduler().resumeTarget(this);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!m_visible) return;
    const AffineTransform transform = parentTransform.after(getNodeToParentTransform());
    // Most nodes drawn are leaves (tiles, sprites): they go straight to their own draw.
    if (m_children.empty() || (m_shownChildren != nullptr && m_shownChildren->empty())) {
        drawWithGlobalZ(renderer, transform);
        return;
    }
    visitWithChildren(renderer, transform);
}

void Node::drawWithGlobalZ(Renderer& renderer, const AffineTransform& transform) {
    if (m_globalZOrder == 0.0f) {
        draw(renderer, transform);
        return;
    }
    GlobalZStamp stamp(renderer, m_globalZOrder);
    draw(stamp, transform);
}

void Node::visitWithChildren(Renderer& renderer, const AffineTransform& transform) {
    // Hidden children draw nothing: a node that keeps its shown ones walks only those.
    const std::vector<Node*>& children = m_shownChildren != nullptr ? *m_shownChildren : m_children;
    // Children below zero draw behind this node, the rest in front.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) children[i]->visit(renderer, transform);
    drawWithGlobalZ(renderer, transform);
    const std::size_t count = children.size();
    for (; i < count; ++i) {
        if (i + kVisitPrefetchAhead < count) prefetchNode(children[i + kVisitPrefetchAhead]);
        children[i]->visit(renderer, transform);
    }
}

}  // namespace engine
