/*
 * Prepares what the second menu layout's tests share: picture files of known sizes, settings for a
 * consented player, and a running layout. SetUp writes the pictures before a test body launches
 * anything. A test then calls launchConsented, changes the settings it cares about, and only
 * afterwards opens the layout, so that the loading steps read the changed values. openSecondLayout
 * also records the frame from which the later menu seconds are counted.
 */
#include "menu/MenuQX2Test.h"

#include "menu/MenuSceneQX2.h"
#include "support/Fixtures.h"

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/SettingsStore.h>

namespace menu_testing {
namespace {

// One picture file to write; the name is relative to the icons folder that putPicture adds.
struct Picture {
    const char* name;
    int width;  // design units; the files have twice as many pixels
    int height;
};

// The language variants of a picture differ by one unit in width (Play is 50, 51 and 52 wide), so
// a wrong language also shows in the size.
constexpr Picture kPictures[] = {
    // the splash, the headline and the main buttons
    {"Default-568h.png", 240, 160}, {"Default-iPad.png", 256, 192}, {"Headline_two_1.png", 60, 40},
    {"Headline_two_2.png", 60, 40}, {"Headline_two_3.png", 60, 40}, {"Headline_two_4.png", 60, 40},
    {"Headline_two_5.png", 60, 40}, {"Headline_two_6.png", 60, 40}, {"ShopDeko_1.png", 40, 60},
    {"Button_CrossPromo.png", 60, 40}, {"Button_Play.png", 120, 60}, {"Button_Leaderboards.png", 50, 50},
    {"Play_German.png", 50, 20}, {"Play_English.png", 51, 20}, {"Play_French.png", 52, 20},
    {"Button_Appstore_German.png", 80, 30}, {"Button_Appstore_English.png", 81, 30},
    {"Button_Appstore_French.png", 82, 30},
    // the options and the credits
    {"ButtonBackground.png", 140, 40}, {"Button_Back.png", 40, 40}, {"Button_MusicOn.png", 50, 50},
    {"Button_MusicOff.png", 50, 50}, {"iCloudEnabled.png", 40, 40}, {"iCloudDisabled.png", 40, 40},
    {"Button_Language_German.png", 60, 20}, {"Button_Language_English.png", 61, 20},
    {"Button_Language_French.png", 62, 20}, {"Head_Language_German.png", 30, 20},
    {"Head_Language_English.png", 31, 20}, {"Head_Language_French.png", 32, 20},
    {"Head_About_German.png", 90, 30}, {"Head_About_English.png", 91, 30}, {"Head_About_French.png", 92, 30},
    {"About_German.png", 300, 600}, {"About_English.png", 301, 600}, {"About_French.png", 302, 600},
    {"About_HeadAll.png", 200, 86}, {"scrollDeko.png", 100, 20}, {"vexelIconNew.png", 60, 60},
    {"IconNew.png", 60, 60}, {"Pim_Run_0001.png", 30, 40}, {"Pim_Idle_0001.png", 30, 40},
    {"Beetle_0001.png", 30, 20},
    // the quit confirmation and the promotion screen
    {"close_popup.png", 300, 200}, {"closeDE.png", 200, 40}, {"closeENG.png", 201, 40},
    {"close_button_yes4.png", 80, 40}, {"close_button_no4.png", 80, 40}, {"QX3_Promo_iPhone.png", 480, 320},
    {"QX3_Promo_iPad.png", 512, 384}, {"Close_Promo_QX3.png", 30, 30}, {"GooglePlay.png", 120, 40},
};

}  // namespace

void MenuQX2Test::SetUp() {
    MenuTest::SetUp();
    for (const Picture& picture : kPictures) putPicture(picture.name, picture.width, picture.height);
    // Must follow the writes: a file lookup remembered from before the pictures existed could
    // otherwise still be used.
    engine::FileUtils::shared().purgeCachedEntries();
}

void MenuQX2Test::putPicture(const std::string& name, int width, int height) {
    // Design units are doubled into pixels, so Button_Play.png at 120 x 60 becomes a 240 x 120
    // picture.
    const auto bytes = testing_support::makePngHeader(static_cast<std::uint32_t>(width * 2),
                                                      static_cast<std::uint32_t>(height * 2));
    (void)state().dir().write("res/Icons/" + name, std::string(bytes.begin(), bytes.end()));
}

// CoinStart 1 marks the start gems as granted. A test of the first start removes that key after
// this call and before it opens a layout.
void MenuQX2Test::launchConsented(bool realStart) {
    launchOn();
    registerQuietHost();
    settings().setInt("QX_Version", 2);
    settings().setString("gdprAccepted", "true");
    settings().setString("gdprPopup", "false");
    settings().setInt("CoinStart", 1);
    settings().setBool("realStart", realStart);
}

// The frame step lets the replaced scene start running. The frame count is read after it, because
// the menu's seconds are measured from the frame on which the menu first ran.
MenuSceneQX2& MenuQX2Test::openSecondLayout() {
    MenuSceneQX2* menu = MenuSceneQX2::scene();
    engine::Director::getInstance().replaceScene(menu);
    stepFrames(1);
    m_menuStartFrame = static_cast<int>(engine::Director::getInstance().getTotalFrames());
    return *menu;
}

MenuSceneQX2& MenuQX2Test::loadedSecondLayout() {
    MenuSceneQX2& menu = openSecondLayout();
    // 2.5 s leaves room after the last loading step, which the timing test finds at 1.55 s.
    stepToMenuSecond(2.5f);
    return menu;
}

}  // namespace menu_testing
