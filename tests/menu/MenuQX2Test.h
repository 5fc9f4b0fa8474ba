#pragma once

#include "menu/MenuTest.h"

class MenuSceneQX2;

namespace menu_testing {

/// The main menu's resources plus the second layout's, the quit confirmation's and the promotion
/// screen's pictures, all as files of known sizes.
class MenuQX2Test : public MenuTest {
protected:
    void SetUp() override;

    /// A launched game in edition 2 whose player has given consent and whose start gems were
    /// granted; "realStart" says whether the layout shows its title.
    void launchConsented(bool realStart = false);
    /// A new second layout as the running scene, on its first frame.
    MenuSceneQX2& openSecondLayout();
    /// A second layout whose loading has finished (2.5 s after it ran).
    MenuSceneQX2& loadedSecondLayout();
    /// Writes a picture file of `width` x `height` design units into the resources.
    void putPicture(const std::string& name, int width, int height);
};

}  // namespace menu_testing
