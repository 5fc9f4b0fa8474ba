/*
 * Implements buttons: a base item with a handler and a press effect, one that shows node pictures,
 * and one that loads those pictures from files. The base item keeps selected, enabled and darkened
 * flags and calls updateLook after changing one; the sprite item then shows the fitting child
 * picture. A touch runs through press or slideOnto, then letGo or dropPress, while activate runs
 * the handler separately.
 */
#include <engine/MenuItem.h>

#include <engine/ActionTransform.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

namespace engine {
namespace {

constexpr const char* kTag = "menu";

/// The picture, or null for an empty name or a missing file (the loader logs that).
Node* pictureFromFile(const std::string& file) {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
}

}  // namespace

// --- MenuItem --------------------------------------------------------------------------------

MenuItem* MenuItem::create(Handler handler) {
    MenuItem* item = createAutoreleased<MenuItem>();
    if (item != nullptr) item->setCallback(std::move(handler));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    // Lets the tint and opacity set on the item reach its child pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::activate() {
    if (!m_enabled || !m_handler) return;
    const RefPtr<MenuItem> keep(this);  // the handler may remove the item
    const Handler handler = m_handler;  // and may replace itself
    handler(this);
}

void MenuItem::selected() {
    m_selected = true;
    updateLook();
}

void MenuItem::unselected() {
    m_selected = false;
    updateLook();
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    updateLook();
}

void MenuItem::setDarkened(bool darkened) {
    m_darkened = darkened;
    updateLook();
}

// Tests in the item's own coordinates, where its area runs from (0, 0) to the content size.
bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return false;  // an item with no picture
    return Rect{0, 0, size.width, size.height}.containsPoint(convertToNodeSpace(worldPoint));
}

// Selects the item and, if it has the press feel, eases it to a smaller scale and tints it. The
// scale before the press is remembered for letGo and dropPress.
void MenuItem::press() {
    selected();
    if (!hasPressFeel()) return;
    // Pressed again while the last press still eases back: the scale to return to stays, so
    // quick taps never make the button creep.
    if (getActionByTag(kPressActionTag) == nullptr) {
        m_restScaleX = getScaleX();
        m_restScaleY = getScaleY();
    }
    // Stopped only after the check above, which relies on finding a press animation that is still
    // running. Shrinking and growing share this tag, so the two never compete for the scale.
    stopActionByTag(kPressActionTag);
    Action* shrink = ScaleTo::create(kPressSeconds, m_restScaleX / kPressShrink, m_restScaleY / kPressShrink);
    if (shrink != nullptr) {
        shrink->setTag(kPressActionTag);
        runAction(shrink);
    }
    setColor(kPressTint);
    // Tells letGo and dropPress that there is something to undo. Without it, releasing an item
    // that was merely slid onto would set a scale never recorded by this press and reset its
    // colour to white.
    m_pressFeelShown = true;
}

// Selects without shrinking or tinting; that effect belongs to the item where the finger went
// down.
void MenuItem::slideOnto() { selected(); }

// Undoes a press with an animation back to the remembered scale. A second call finds the flag
// cleared and only repeats the deselection.
void MenuItem::letGo() {
    unselected();
    if (!m_pressFeelShown) return;
    m_pressFeelShown = false;
    stopActionByTag(kPressActionTag);
    Action* grow = ScaleTo::create(kPressSeconds, m_restScaleX, m_restScaleY);
    if (grow != nullptr) {
        grow->setTag(kPressActionTag);
        runAction(grow);
    }
    setColor(Color3B::kWhite);
}

// Like letGo, but restores the scale at once instead of through an action, for a press cut off
// midway.
void MenuItem::dropPress() {
    unselected();
    if (!m_pressFeelShown) return;
    m_pressFeelShown = false;
    stopActionByTag(kPressActionTag);
    setScale(m_restScaleX, m_restScaleY);
    setColor(Color3B::kWhite);
}

// --- MenuItemSprite --------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    if (normal == nullptr) {
        logError(kTag, "sprite item without a normal picture not made");
        return nullptr;
    }
    MenuItemSprite* item = createAutoreleased<MenuItemSprite>();
    if (item == nullptr) return nullptr;
    item->setCallback(std::move(handler));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Handler handler) {
    return create(normal, selected, nullptr, std::move(handler));
}

// Swaps one of the three pictures, where slot refers to the member itself. The new picture becomes
// a child of the item, so it must not have a parent yet. Null empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // Passing one node as both normal and selected picture ends here the second time: it is
    // already a child, the selected slot stays empty and the normal picture is shown instead.
    if (image != nullptr && image->getParent() != nullptr) {
        logError(kTag, "picture already has a parent, not used");
        return;
    }
    // The picture about to leave may be the darkened one. It gets its own colour back, and
    // m_darkenedImage no longer points to a removed node.
    undoDarkening();
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        // Anchored at its lower left corner and placed at the origin, the picture fills the item's
        // area from (0, 0).
        image->setAnchorPoint({0.0f, 0.0f});
        image->setPosition(0.0f, 0.0f);
        addChild(image);
    }
    updateLook();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == nullptr) {
        logError(kTag, "null normal picture ignored");
        return;
    }
    replaceImage(m_normal, image);
    // True only if the picture was accepted. The normal picture alone sets the item's size, and
    // with it the area that reacts to touches.
    if (m_normal == image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image); }

// Disabled takes precedence over selected, and a missing picture falls through: a disabled item
// without its own picture shows the selected one if it is selected, else the normal one.
Node* MenuItemSprite::getShownImage() const {
    if (!isEnabled() && m_disabled != nullptr) return m_disabled;
    if (isSelected() && m_selectedImage != nullptr) return m_selectedImage;
    return m_normal;
}

void MenuItemSprite::undoDarkening() {
    if (m_darkenedImage == nullptr) return;
    m_darkenedImage->setColor(m_colorBeforeDarkening);
    m_darkenedImage = nullptr;
}

// Brings visibility and darkening in line with the current flags and pictures. At most one picture
// is darkened at a time, with its earlier colour kept in m_colorBeforeDarkening.
void MenuItemSprite::updateLook() {
    Node* shown = getShownImage();
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image != nullptr) image->setVisible(image == shown);
    Node* darken = isDarkened() && isSelected() && isEnabled() ? shown : nullptr;
    if (darken == m_darkenedImage) return;
    // Comes before the colour is saved, as there is room for one saved colour only; a picture
    // darkened earlier would otherwise keep the tint.
    undoDarkening();
    if (darken != nullptr) {
        m_colorBeforeDarkening = darken->getColor();
        darken->setColor(kDarkenedTint);
        m_darkenedImage = darken;
    }
}

// --- MenuItemImage ---------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Handler handler) {
    return create(normalFile, selectedFile, std::string(), std::move(handler));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Handler handler) {
    MenuItemImage* item = createAutoreleased<MenuItemImage>();
    if (item == nullptr) return nullptr;
    item->setCallback(std::move(handler));
    Node* normal = pictureFromFile(normalFile);
    if (normal == nullptr) {
        logWarn(kTag, "button picture \"%s\" missing, the button shows nothing", normalFile.c_str());
        // An empty sprite stands in, so callers still get an item whose handler and other pictures
        // are set.
        normal = Sprite::create();
    }
    item->setNormalImage(normal);
    item->setSelectedImage(pictureFromFile(selectedFile));
    item->setDisabledImage(pictureFromFile(disabledFile));
    return item;
}

void MenuItemImage::setNormalImageFile(const std::string& file) {
    // A file that gives no picture leaves the current normal picture in place, since an item needs
    // one.
    if (Node* picture = pictureFromFile(file)) setNormalImage(picture);
}

// Here an empty name or a failed load removes the picture, and the item falls back to the normal
// one. The disabled picture below follows the same rule.
void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(pictureFromFile(file)); }

void MenuItemImage::setDisabledImageFile(const std::string& file) { setDisabledImage(pictureFromFile(file)); }

}  // namespace engine
