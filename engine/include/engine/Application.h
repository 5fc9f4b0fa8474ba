#pragma once

#include <string>

namespace engine {

/// The app as the platform sees it: the object the platform glue hands the app's life to. The
/// app derives its own class, the glue makes one and calls run() once the app has launched, and
/// the background and foreground callbacks as the app leaves and comes back. At most one is
/// alive; engine thread only.
class Application {
public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// The application object alive now, or null. Any thread.
    [[nodiscard]] static Application* getInstance();

    /// Asked before the drawing surface is made: the app sets the director's context attributes.
    virtual void initContextAttributes() {}
    /// Runs once, when the platform reports that the app has finished launching. False ends the
    /// app.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// The window's new size in pixels.
    virtual void applicationScreenSizeChanged(int width, int height) {
        (void)width;
        (void)height;
    }

    /// What the platform glue does once the app has launched: asks for the context attributes,
    /// then hands over to applicationDidFinishLaunching() and gives its answer. Only the first
    /// call launches; later ones are refused with a warning and give false.
    bool run();
    [[nodiscard]] bool hasLaunched() const { return m_launched; }

    /// The system language as the platform reports it, a lower-case ISO 639 code such as "de";
    /// "en" until the platform has set one. Kept as given: the app checks what it uses.
    [[nodiscard]] static std::string getCurrentLanguageCode();
    /// For the platform glue (and tests): the system language.
    static void setCurrentLanguageCode(std::string code);

protected:
    /// Becomes the live application object; one made while another lives replaces it, warned.
    Application();

private:
    bool m_launched = false;
};

}  // namespace engine
