#pragma once

#include <engine/Geometry.h>
#include <engine/Node.h>

#include <functional>
#include <string>

namespace engine {

class Menu;

/// A button in a Menu. The menu selects it while a finger presses it and activates it when the
/// finger lifts; activating an enabled item calls its handler with the item itself. Its anchor is
/// its centre and its content size is the box that takes touches.
///
/// The press feel (run by the menu): a pressed item shrinks to its scale divided by 1.1 over
/// 0.07 s, one action tagged kPressActionTag that replaces a running one, and is tinted
/// (195, 195, 195); when the finger lifts or leaves it, it grows back to that scale over 0.07 s
/// and turns white, and a cancelled touch does the same. An item in the normal-dark style has no
/// press feel: it only shows its pressed picture.
class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;
    enum class PressStyle {
        /// Shrinks and greys while pressed.
        Default,
        /// No press feel (full-screen backdrops that only keep touches away).
        NormalDark,
    };

    static constexpr int kPressActionTag = 0x7A55;
    static constexpr float kPressSeconds = 0.07f;
    static constexpr float kPressShrink = 1.1f;
    static constexpr Color3B kPressTint{195, 195, 195};
    /// The pressed picture of a darkened item.
    static constexpr Color3B kDarkenedTint{225, 225, 225};

    /// Autoreleased item with no picture; give it a content size to make it touchable.
    [[nodiscard]] static MenuItem* create(Handler handler = {});

    void setCallback(Handler handler) { m_handler = std::move(handler); }
    /// Calls the handler when the item is enabled.
    virtual void activate();
    /// The pressed look; the menu calls these.
    virtual void selected();
    virtual void unselected();
    [[nodiscard]] bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// The touchable box in the parent's space.
    [[nodiscard]] Rect rect() const { return getBoundingBox(); }
    /// Whether a point of the world lies in the touchable box.
    [[nodiscard]] bool containsWorldPoint(const Vec2& worldPoint) const;

    void setPressStyle(PressStyle style) { m_pressStyle = style; }
    [[nodiscard]] PressStyle getPressStyle() const { return m_pressStyle; }
    [[nodiscard]] bool hasPressFeel() const { return m_pressStyle == PressStyle::Default; }
    /// A darkened item shows its pressed picture tinted kDarkenedTint.
    void setDarkened(bool darkened);
    [[nodiscard]] bool isDarkened() const { return m_darkened; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItem();
    /// Pictures follow the selected, enabled and darkened state.
    virtual void updateLook() {}

private:
    friend class Menu;

    /// A finger went down on it: select, and shrink and grey when it has the press feel.
    void press();
    /// A finger slid onto it: select only.
    void slideOnto();
    /// The finger lifted, left it or was cancelled: unselect and undo the press feel.
    void letGo();
    /// Its menu left the scene mid-press: back to rest at once.
    void dropPress();

    Handler m_handler;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_darkened = false;
    PressStyle m_pressStyle = PressStyle::Default;
    bool m_pressFeelShown = false;
    float m_restScaleX = 1.0f;
    float m_restScaleY = 1.0f;
};

/// A menu item shown by pictures: the normal one, and optionally one while selected and one
/// while disabled (the normal one stands in for a missing one). The pictures are its children,
/// fill its box from the lower-left corner, and can be replaced at any time.
class MenuItemSprite : public MenuItem {
public:
    /// Autoreleased; null (with a log line) without a normal picture.
    [[nodiscard]] static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                                Handler handler = {});
    [[nodiscard]] static MenuItemSprite* create(Node* normal, Node* selected, Handler handler);

    [[nodiscard]] Node* getNormalImage() const { return m_normal; }
    [[nodiscard]] Node* getSelectedImage() const { return m_selectedImage; }
    [[nodiscard]] Node* getDisabledImage() const { return m_disabled; }
    /// The old picture is removed; the item takes the new one's size. Null is refused.
    void setNormalImage(Node* image);
    /// Null removes the picture.
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    /// The picture on show now.
    [[nodiscard]] Node* getShownImage() const;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItemSprite() = default;
    void updateLook() override;

private:
    void replaceImage(Node*& slot, Node* image);
    void undoDarkening();

    Node* m_normal = nullptr;  // children of this item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
    Node* m_darkenedImage = nullptr;
    Color3B m_colorBeforeDarkening;
};

/// A sprite item whose pictures are files (through the texture cache). A missing normal picture
/// leaves an empty sprite in its place (nothing to see or touch); a missing or empty-named
/// selected or disabled picture is left out.
class MenuItemImage final : public MenuItemSprite {
public:
    [[nodiscard]] static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                               Handler handler);
    [[nodiscard]] static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                               const std::string& disabledFile = {}, Handler handler = {});

    /// Replace a picture by another file; the normal one keeps its old picture when the file is missing.
    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItemImage() = default;
};

}  // namespace engine
