#pragma once

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Geometry.h>
#include <engine/Layer.h>
#include <engine/MenuItem.h>

#include <functional>

#include "app/LivePointer.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}  // namespace engine

/// The frame every popup lives in. While the popup is open a bool settings key with its name is
/// true; a dark item over the whole screen takes every touch meant for the screen below; the
/// close item starts one closing (one sound, the buttons off, a 0.3 s fade of the picture, then
/// the popup removes itself), and from the first moment of closing the popup counts as gone:
/// its flag is false and its live pointer null, so another one may open during the fade.
class PopupFrame : public engine::Layer {
public:
    /// The settings key that is true while the popup is open.
    [[nodiscard]] const char* openFlag() const { return m_openFlag; }
    /// True from the start of closing: the popup only fades out and goes.
    [[nodiscard]] bool isClosing() const { return m_closing; }

    // Nodes of the frame, null until built; the scene graph owns them.
    engine::Node* popupPicture = nullptr;  ///< what the rest hangs from; the closing fade runs on it
    engine::MenuItem* backdropItem = nullptr;
    engine::MenuItem* closeItem = nullptr;

    bool ghoulTown = false;     ///< "ghoulTownEnabled" when built
    int edition = 0;            ///< "QX_Version" when built
    float visibleWidth = 0.0f;  ///< visible origin plus visible size
    float visibleHeight = 0.0f;

protected:
    using Handler = engine::MenuItem::Handler;

    /// What a class says of its opening.
    struct Opening {
        const char* openFlag = nullptr;
        bool hidesBanner = false;       ///< the banner ad hides while the popup is open
        bool editionTwoIsThree = true;  ///< the stored edition 2 counts as 3
    };

    /// What a class says of its closing.
    struct Closing {
        const char* sound = nullptr;           ///< played once at the start; null plays none
        std::function<void()> refreshBelow{};  ///< the screen below hears of the change
        std::function<void()> atRemoval{};     ///< after the popup has left its parent
    };

    PopupFrame() = default;

    /// The frame's part of building, before the class's own contents: the layer, the edition,
    /// the look, the open flag and the visible size. False when the layer cannot be made.
    bool initFrame(const Opening& opening);
    /// The full-screen dark item that keeps touches from the screen below, in a menu of its own
    /// at (0, 0) on `parent`; no press feel. Null when its picture is missing.
    engine::MenuItem* addBackdrop(engine::Node* parent, int z, const engine::Vec2& at, float scale,
                                  int opacity, Handler handler);
    /// The close item in a menu of its own on `parent`; with `breathing` it pulses for ever
    /// between (0.92, 0.96) and (0.96, 0.92).
    engine::MenuItem* addCloseItem(engine::Node* parent, int z, const engine::Vec2& at, Handler handler,
                                   const char* picture = "ButtonXMap.png", bool breathing = true);
    /// An item of one picture in a menu of its own at (0, 0) on `parent`; null when the picture
    /// or the parent is missing.
    static engine::MenuItem* addButton(engine::Node* parent, int z, const char* picture, const engine::Vec2& at,
                                       Handler handler);
    /// A picture (frame, else file) on `parent` at `at`, its children fading with it; null when
    /// the parent or the picture is missing.
    static engine::Sprite* addPicture(engine::Node* parent, const char* picture, const engine::Vec2& at,
                                      int z);
    /// An all-at-once touch listener on this popup, off until the popup enables it; a handler
    /// left empty is not called.
    engine::EventListenerTouchAllAtOnce* makeTouchListener(
        engine::EventListenerTouchAllAtOnce::Handler began,
        engine::EventListenerTouchAllAtOnce::Handler moved,
        engine::EventListenerTouchAllAtOnce::Handler ended = {});
    /// The shop entry: comes down 50 from where it was put while fading in over 0.3 s.
    static void comeIn(engine::Node* node);
    /// The middle of a box of `size`, from its lower-left corner.
    [[nodiscard]] static engine::Vec2 halfOf(const engine::Size& size) {
        return {size.width / 2, size.height / 2};
    }
    /// "close" in the ghoulTown look, else "Button".
    [[nodiscard]] const char* buttonSound() const { return ghoulTown ? "close" : "Button"; }

    /// Starts closing: false (nothing done) when closing has started already.
    bool closeFrame(const Closing& closing);
    /// The flag false and the live pointer null; the destructor of a popup that never closed does it.
    void forgetOpen();
    void forgetFrameNodes();

private:
    /// Clears the class's live pointer when it points here.
    virtual void forgetLive() = 0;
    void removeNow(std::function<void()> atRemoval);

    const char* m_openFlag = nullptr;
    bool m_closing = false;
};

/// One popup class on the frame: its live instance through the one live-pointer template.
/// `setSharedHelperToNULL()` is public only in the classes that have it (`using`).
template <class T>
class LivePopup : public PopupFrame {
public:
    [[nodiscard]] static T* sharedInstance() { return LivePointer<T>::get(); }

    /// The live pointer and the frame's node fields null; a class with nodes of its own adds its
    /// fields and calls this.
    void setzeAllesAufNULL() {
        LivePointer<T>::clear();
        forgetFrameNodes();
    }
    /// The backdrop's handler in most popups: a tap beside the picture does nothing.
    void pushClosePopupBig(engine::Ref* sender) { (void)sender; }

protected:
    LivePopup() = default;
    ~LivePopup() override {
        // Gone with its scene while still open: its flag must not send answers to nothing. A
        // newer popup of the class that is live keeps its own flag.
        if (LivePointer<T>::get() == nullptr || liveHere()) forgetOpen();
    }

    static void setSharedHelperToNULL() { LivePointer<T>::clear(); }
    /// The last step of building.
    void goLive(T* self) { LivePointer<T>::set(self); }

private:
    [[nodiscard]] bool liveHere() const {
        return static_cast<const void*>(LivePointer<T>::get()) == static_cast<const void*>(this);
    }
    void forgetLive() final {
        if (liveHere()) LivePointer<T>::clear();
    }
};
