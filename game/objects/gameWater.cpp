/*
 * Models a strip of water as two arrays of column heights and draws it as a row of point sprites.
 * initWater sizes the arrays, makes the bubbles and points, and schedules the frame callback only
 * when a surface is really built; otherwise the column count stays 0, which hasSurface reads as
 * "empty". Each frame the points take the current heights first, then vertlet, diffuse and
 * moveBubbles prepare the next ones. Splashes, from callers or from bursting bubbles, are added to
 * the current heights alone, so the gap to the previous heights becomes the speed that the next
 * vertlet carries on.
 */
#include "objects/gameWater.h"

#include "app/GameApplication.h"

#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kSurfaceMemoryLevel = 3;  // devices below it get no surface
// Sizes are in the fixed tile unit of 27 design units, so they need no scaling here.
constexpr float kUnit = 27.0f;
constexpr float kLargestSurface = 100000.0f;  // design units; larger areas are bad data
constexpr float kColumnSpacing = 2.0f;        // design units per spring column
constexpr std::size_t kMinColumns = 2;        // the spacing and the smoothing need two ends
constexpr float kBubbleArea = 5000.0f;        // square units of water per bubble
constexpr float kBubbleInset = 15.0f;
constexpr float kBubbleBelow = 5.0f;
constexpr std::uint8_t kBubbleStartOpacity = 25;
constexpr std::uint8_t kBubbleFullOpacity = 100;
constexpr float kBubbleSmallest = 0.4f;
constexpr float kBubbleScaleStep = 0.1f;
constexpr int kBubbleSizes = 4;
constexpr float kBubbleRiseDivisor = 1.5f;  // a bubble rises by its scale over this, per frame
constexpr float kBubbleTop = -21.0f;        // where a bubble reaches the surface
constexpr float kBubbleSplash = 120.0f;
constexpr float kPointX = 5.0f;
constexpr int kPointColumnShift = 2;
constexpr float kPointDepth = 0.4f;  // tiles below the surface line
constexpr float kViewTopFactor = 1.5f;
constexpr engine::Color3B kLightPoint{245, 252, 255};
constexpr engine::Color3B kDarkPoint{0, 0, 0};
constexpr int kZBubbles = -1;

// A splash pushes nine columns: from c to c + 8, strongest in the middle.
constexpr float kSplashShape[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
constexpr int kSplashCentre = 4;
constexpr int kSplashLowestCentre = 6;
constexpr int kSplashEndZone = 5;  // columns at the far end a centre may not reach
constexpr float kSplashScale = 120.0f;
constexpr float kWeakestDownPush = -2.0f;
constexpr float kStrongestDownPush = -4.5f;
constexpr float kStrongestUpPush = 2.0f;

[[nodiscard]] int memoryLevel() {
    const GameApplication* app = GameApplication::sharedInstance();
    // Without an application object the level is 0, so the water stays empty.
    return app != nullptr ? app->graphicsLevel : 0;
}

/// rand() modulo the whole part of `span`; 0 (no draw) when that is below 1.
[[nodiscard]] int randomBelow(float span) {
    // The negated test also catches NaN, and it keeps the modulo below from dividing by zero.
    if (!(span >= 1.0f)) return 0;
    return engine::random() % static_cast<int>(span);
}

[[nodiscard]] float bubbleScale() {
    return kBubbleSmallest + kBubbleScaleStep * static_cast<float>(engine::random() % kBubbleSizes);
}

}  // namespace

gameWater* gameWater::createWavesWithBounds(const engine::Rect& bounds) {
    auto* water = engine::createAutoreleased<gameWater>();
    return water != nullptr && water->initWater(bounds, kDamping, kSpread) ? water : nullptr;
}

bool gameWater::initWater(const engine::Rect& bounds, float damping, float spread) {
    if (!Layer::init()) return false;
    const engine::Size size = bounds.size;
    // Written as negated comparisons so that a NaN size fails too.
    if (!(size.width > 0.0f) || !(size.height > 0.0f) || !std::isfinite(size.width) ||
        !std::isfinite(size.height)) {
        engine::logWarn("water", "surface without a finite width and depth left out");
        return false;
    }
    m_bounds = bounds;
    m_width = size.width;
    setContentSize(size);
    // True with no columns: the node is valid and its bounds and width can be read, but it has no
    // surface and no frame callback.
    if (memoryLevel() < kSurfaceMemoryLevel) return true;
    if (m_width > kLargestSurface || size.height > kLargestSurface) {
        engine::logWarn("water", "surface of %.0f x %.0f left empty", static_cast<double>(m_width),
                        static_cast<double>(size.height));
        return true;
    }

    m_damping = damping;
    m_spread = spread;
    // Signed on purpose: a width under 27 can give a negative count, which an unsigned type would
    // turn into a huge one. A width of 270 gives 243 / 2 = 121 whole steps, so 122 columns; 29 is
    // the narrowest width that gives two.
    const auto columns = static_cast<long long>((m_width - kUnit) / kColumnSpacing) + 1;
    // Too narrow for a spring chain: the water keeps no surface rather than a broken one.
    if (columns < static_cast<long long>(kMinColumns)) return true;
    m_columnCount = static_cast<std::size_t>(columns);
    const engine::Director& director = engine::Director::getInstance();
    m_visibleTop = director.getVisibleSize().height + director.getVisibleOrigin().y;
    m_visibleRight = director.getVisibleSize().width + director.getVisibleOrigin().x;
    createBubbles();
    // Both arrays start equal, so the surface begins flat and at rest. They must keep
    // m_columnCount entries, because the loops index them by that count.
    m_previous.assign(m_columnCount, 0.0f);
    m_current.assign(m_columnCount, 0.0f);
    m_dark = false;
    createPoints();
    scheduleUpdate();
    return true;
}

gameWater::~gameWater() {
    // Gives back the retain taken when each sprite was stored.
    for (engine::Sprite* point : m_points) point->release();
    for (engine::Sprite* bubble : m_bubbles) bubble->release();
}

void gameWater::createBubbles() {
    m_bubbleBatch = engine::SpriteBatchNode::create("bubble.png");
    if (m_bubbleBatch == nullptr) return;
    addChild(m_bubbleBatch, kZBubbles);
    const float height = m_bounds.size.height;
    const float area = std::floor(m_width * height);
    // Water of 270 x 100 has 27000 square units, so 5.4 rounds up to 6 bubbles.
    const auto count = static_cast<int>(std::ceil(area / kBubbleArea));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* bubble = engine::Sprite::createWithTexture(m_bubbleBatch->getTexture());
        if (bubble == nullptr) return;
        const auto x = static_cast<float>(randomBelow(m_width - kBubbleInset));
        // Heights are negative, measured down from the layer's origin: a depth of 100 gives whole
        // values from -105 to -6. A bubble that starts at -21 or above bursts on its first move.
        const auto y = static_cast<float>(randomBelow(height)) - height - kBubbleBelow;
        bubble->setPosition(x, y);
        bubble->setOpacity(kBubbleStartOpacity);
        bubble->setScale(bubbleScale());
        bubble->retain();
        m_bubbles.push_back(bubble);
        m_bubbleBatch->addChild(bubble, 0);
    }
}

void gameWater::createPoints() {
    m_pointBatch = engine::SpriteBatchNode::create("WaterPoint.png");
    if (m_pointBatch == nullptr) return;
    addChild(m_pointBatch);
    m_points.reserve(m_columnCount);
    for (std::size_t i = 0; i < m_columnCount; ++i) {
        engine::Sprite* point = engine::Sprite::createWithTexture(m_pointBatch->getTexture());
        // Points made so far stay in use. The list may then be shorter than the column arrays,
        // which is why placePoints loops over the points.
        if (point == nullptr) return;
        point->setVisible(true);
        point->setColor(m_dark ? kDarkPoint : kLightPoint);
        point->retain();
        m_points.push_back(point);
        m_pointBatch->addChild(point);
    }
}

void gameWater::setDark(bool dark) {
    m_dark = dark;
    for (engine::Sprite* point : m_points) point->setColor(dark ? kDarkPoint : kLightPoint);
}

float gameWater::get_h2() const { return m_current.empty() ? 0.0f : m_current.front(); }

float gameWater::dx() const {
    // n columns have n - 1 gaps: 270 / 121 is about 2.23 for 122 columns.
    return m_columnCount >= kMinColumns ? m_width / static_cast<float>(m_columnCount - 1) : 0.0f;
}

void gameWater::update(float dt) {
    (void)dt;
    if (!hasSurface()) return;
    placePoints();
    // A hidden surface still has its points placed, but its heights and bubbles stand still until
    // it is shown again.
    if (!isVisible()) return;
    vertlet();
    diffuse();
    moveBubbles();
}

bool gameWater::inView(const engine::Sprite& sprite) const {
    // Adds the sprite's place in the layer, the map's position and the layer's own position; half
    // the sprite's size is allowed as a margin on each side.
    const engine::Vec2 p = sprite.getPosition() + m_viewOffset + getPosition();
    const engine::Size s = sprite.getContentSize();
    return p.x < m_visibleRight + 0.5f * s.width && p.x > -0.5f * s.width &&
           p.y < kViewTopFactor * m_visibleTop + 0.5f * s.height && p.y > -0.5f * s.height;
}

void gameWater::placePoints() {
    const float spacing = dx();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        engine::Sprite* point = m_points[i];
        point->setPosition(kPointX + spacing * static_cast<float>(i + kPointColumnShift),
                           m_baseHeight + m_current[i] - kPointDepth * kUnit);
        point->setVisible(inView(*point));
    }
}

void gameWater::vertlet() {
    // New height = current + (current - previous): a column that went from 0.8 to 1.0 goes on to
    // 1.2. The result overwrites the older array, and the swap then makes it the current one
    // without copying.
    for (std::size_t i = 0; i < m_columnCount; ++i) m_previous[i] = 2.0f * m_current[i] - m_previous[i];
    std::swap(m_previous, m_current);
}

void gameWater::diffuse() {
    const std::size_t n = m_columnCount;
    if (n < kMinColumns) return;
    std::vector<float>& h = m_current;
    const float neighbours = 1.0f - m_spread;
    // Every column reads its neighbours as they were before this step.
    float left = h[0];
    // An end column stands in for its own missing neighbour. With damping 0.985 and spread 0.7, a
    // lone height of 1 inside the row keeps 0.6895 and gives 0.14775 to each side.
    h[0] = m_damping * (neighbours * (h[0] + h[1]) / 2.0f + m_spread * h[0]);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float own = h[i];
        h[i] = m_damping * (neighbours * (left + h[i + 1]) / 2.0f + m_spread * own);
        left = own;
    }
    h[n - 1] = m_damping * (neighbours * (left + h[n - 1]) / 2.0f + m_spread * h[n - 1]);
}

void gameWater::moveBubbles() {
    for (engine::Sprite* bubble : m_bubbles) {
        bubble->setVisible(inView(*bubble));
        if (bubble->getPositionY() >= kBubbleTop) {
            // 120 / 120 is an upward push of 1 at the middle column. The splash starts half a tile
            // to the left because its shape extends to the right of the given x.
            makeSplashAt(bubble->getPositionX() - 0.5f * kUnit, kBubbleSplash);
            rebirth(*bubble);
            continue;
        }
        // Scales of 0.4 to 0.7 rise about 0.27 to 0.47 units a frame, so larger bubbles are
        // faster.
        bubble->setPositionY(bubble->getPositionY() + bubble->getScale() / kBubbleRiseDivisor);
        if (bubble->getOpacity() < kBubbleFullOpacity) bubble->setOpacity(bubble->getOpacity() + 1);
    }
}

void gameWater::rebirth(engine::Sprite& bubble) {
    const float x = kBubbleBelow + static_cast<float>(randomBelow(m_width));
    bubble.setPosition(x, -m_bounds.size.height - kBubbleBelow);
    bubble.setScale(bubbleScale());
    bubble.setOpacity(kBubbleStartOpacity);
}

void gameWater::makeSplashAt(float x, float velocity) {
    // Recorded before the checks, so the last splash can be read even when the surface refuses it.
    m_splashX = std::clamp(x, 0.0f, m_width);
    m_splashStrength = velocity;
    if (!hasSurface() || !isVisible() || !(x > 0.0f && x < m_width) || !std::isfinite(velocity)) return;
    const auto last = static_cast<long long>(m_columnCount) - 1;
    const long long c = std::clamp(static_cast<long long>(x / dx()), 0LL, last);
    const long long centre = c + kSplashCentre;
    float v = velocity / kSplashScale;
    // Downward pushes are raised to at least 2 and capped at 4.5: -60 gives -0.5 and becomes -2,
    // while -600 gives -5 and becomes -4.5. Upward ones have only the cap of 2.
    if (v > kWeakestDownPush && v < 0.0f) v = kWeakestDownPush;
    v = std::clamp(v, kStrongestDownPush, kStrongestUpPush);
    // Keeps the unchecked writes below inside the array: c is at least 2 and c + 8 at most the
    // last column but one. With 122 columns c runs from 2 to 112; with fewer than 12 no splash
    // fits.
    if (centre < kSplashLowestCentre || centre >= last + 1 - kSplashEndZone) return;
    for (std::size_t k = 0; k < std::size(kSplashShape); ++k) {
        m_current[static_cast<std::size_t>(c) + k] += kSplashShape[k] * v;
    }
}
