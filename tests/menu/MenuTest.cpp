/*
 * Before a test launches the game, this code writes the resources it will load into the test's own
 * directory: pictures, three sprite sheets, a digit font and short sound files. The tables below
 * give names and sizes, and SetUp() turns them into files under "res" and registers that root. A
 * test then calls launchOn(), writes its settings, and opens a menu with openMenu() or one of the
 * loaded variants. Time after that is counted in frames from the one openMenu() recorded, at 60
 * frames to the second.
 */
#include "menu/MenuTest.h"

#include "app/ObjCppInterface.h"
#include "app/callIns.h"
#include "menu/MenuScene.h"
#include "support/Fixtures.h"

#include <engine/Clock.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace menu_testing {
namespace {

constexpr std::time_t kNoon = 1710072000;  // 2024-03-10 12:00:00 UTC

// The name is a view of a string literal, which lets the tables be constexpr. Whoever builds a
// file or frame from it copies it into a std::string first.
struct Picture {
    std::string_view name;
    int width;   // design units; the files have twice as many pixels
    int height;
};

// These become PNG files of their own under res/Icons. Loading.png, 200 x 100 units, is written as
// 400 x 200 pixels.
constexpr Picture kFiles[] = {
    {"Loading.png", 200, 100},         {"progressBack.png", 240, 20},
    {"progressYellow.png", 230, 16},   {"progressBack_black.png", 240, 20},
    {"MainBGIP.png", 480, 320},        {"MainBGIP_sd.png", 240, 160},
    {"MainBG.png", 512, 384},          {"MainBG_sd.png", 256, 192},
    {"MainMenuBGPhone.png", 480, 320}, {"MainMenuBGPhone_sd.png", 240, 160},
    {"MainMenuBG_sd.png", 256, 192},   {"Button_sound_on.png", 40, 40},
    {"Button_sound_off.png", 40, 40},  {"share.png", 40, 40},
    {"Button_SinglePlayer.png", 160, 60}, {"Button_Tournaments.png", 160, 60},
    {"Button_TournamentsLocked.png", 160, 60}, {"Button_Privacy.png", 40, 40},
    {"mapAllPots.png", 90, 30},        {"pimEloText.png", 200, 40},
    {"medalTournament_0_3.png", 30, 30}, {"Coins.png", 216, 54},
    // the title layout's main buttons, the first start's comic pages and the consent popup
    {"button_gamecenter.png", 50, 50}, {"share-Android.png", 40, 40},
    {"PrivacyButton.png", 100, 30},    {"Comic_01.png", 480, 320},
    {"Comic_02.png", 480, 320},        {"fog.png", 189, 27},
    {"popupCoinsA.png", 480, 320},     {"BlackButton.png", 10, 10},
    {"large_popup.png", 400, 260},     {"information_txt.png", 300, 30},
    {"gdpr_txt.png", 300, 100},        {"accept_button.png", 120, 40},
    {"gdpr_privacy_policy_button.png", 100, 30}, {"gdpr_terms_of_use_button.png", 100, 30},
};

// Packed into Menu.plist with the texture Menu.png. pictureOf() finds a shown frame again by these
// names, so expectations in the tests must spell them the same way.
constexpr Picture kMenuFrames[] = {
    {"Headline_text.png", 300, 80}, {"Headline_3_01.png", 60, 40}, {"Eye_A.png", 20, 20},
    {"Eye_B.png", 20, 20},          {"UntenLeiste.png", 480, 30},  {"tapToStart.png", 160, 30},
    {"CityBGFrameAnimationMain.png", 40, 40},
    {"Headline_3_02.png", 60, 40},  {"Headline_3_03.png", 60, 40}, {"Headline_3_04.png", 60, 40},
    {"Headline_3_05.png", 60, 40},  {"Headline_3_06.png", 60, 40},
    {"Multi_Button.png", 150, 80},  {"Multi_Button_Commingsoon.png", 150, 80},
    {"Multi_Button_Unlock.png", 150, 80}, {"Single_Button.png", 150, 80},
    {"Button_Option.png", 50, 50},  {"Button_Facebook.png", 40, 40},
    {"Button_SoundOn.png", 50, 50}, {"Button_SoundOff.png", 50, 50},
    {"Single_German.png", 80, 20},  {"Single_English.png", 80, 20}, {"Single_French.png", 80, 20},
    {"Multi_German.png", 80, 20},   {"Multi_English.png", 80, 20},  {"Multi_French.png", 80, 20},
    {"followUs_German.png", 80, 20}, {"followUs_English.png", 80, 20}, {"followUs_French.png", 80, 20},
};

// Packed into MainMenuBG.plist, apart from the loose MainMenuBG files in kFiles.
constexpr Picture kBackgroundFrames[] = {
    {"Menu_BG_Mountains_Sky_iphone.png", 480, 320}, {"Menu_BG_Mountains_Back_iphone.png", 480, 120},
    {"Menu_BG_Mountains_Right.png", 300, 100},      {"Menu_BG_Mountains_Left.png", 300, 150},
    {"Menu_BG_cloud_01.png", 100, 50},              {"Menu_BG_cloud_02.png", 120, 60},
};

// Rows may be up to 2048 pixels wide; the widest frames here, 480 units, take 960.
testing_support::SheetSpec sheetOf(std::vector<testing_support::SheetFrameSpec> frames, std::string texture) {
    return {.frames = std::move(frames), .textureFileName = std::move(texture), .maxRowWidth = 2048};
}

// Turns design units into the pixels a sheet is laid out in: Headline_text.png, 300 x 80, becomes
// a 600 x 160 frame.
std::vector<testing_support::SheetFrameSpec> framesOf(std::span<const Picture> pictures) {
    std::vector<testing_support::SheetFrameSpec> frames;
    for (const Picture& picture : pictures)
        frames.push_back({std::string(picture.name), picture.width * 2, picture.height * 2});
    return frames;
}

}  // namespace

// Prepares files and shared state but does not start the game; that is left to launchOn(), so a
// test may choose its window.
void MenuTest::SetUp() {
    const std::string root = state().dir().file("res");
    const auto putPng = [this](const std::string& name, int widthPixels, int heightPixels) {
        const auto bytes = testing_support::makePngHeader(static_cast<std::uint32_t>(widthPixels),
                                                          static_cast<std::uint32_t>(heightPixels));
        (void)state().dir().write("res/Icons/" + name, std::string(bytes.begin(), bytes.end()));
    };
    // The plist and the texture's size come from the same spec, so the frames' places always fit
    // the picture they are cut from.
    const auto putSheet = [&](const std::string& plist, const testing_support::SheetSpec& spec) {
        (void)state().dir().write("res/Icons/" + plist, testing_support::buildPlist(spec));
        // The texture's size follows from how the frames are laid out, so the layout has to be
        // made before the PNG can be written.
        const testing_support::SheetLayout layout = testing_support::layoutSheet(spec);
        putPng(spec.textureFileName, static_cast<int>(layout.textureSize.width),
               static_cast<int>(layout.textureSize.height));
    };
    for (const Picture& file : kFiles) putPng(std::string(file.name), file.width * 2, file.height * 2);
    putSheet("Menu.plist", sheetOf(framesOf(kMenuFrames), "Menu.png"));
    putSheet("MainMenuBG.plist", sheetOf(framesOf(kBackgroundFrames), "MainMenuBG.png"));
    // Ranks 1 to 7 with frames 0 to 6 give 49 frames. Their 60 x 60 is already in pixels, so they
    // bypass framesOf(). Rank 0 has just the loose file medalTournament_0_3.png, 30 x 30 units,
    // which is the same size.
    std::vector<testing_support::SheetFrameSpec> medals;
    for (int rank = 1; rank <= 7; ++rank)
        for (int frame = 0; frame <= 6; ++frame)
            medals.push_back({"medalTournament_" + std::to_string(rank) + "_" + std::to_string(frame) + ".png", 60, 60});
    putSheet("medals.plist", sheetOf(medals, "medals.png"));
    testing_support::FntSpec font{.chars = testing_support::charsWithAdvance("0123456789", 10)};
    (void)state().dir().write("res/Icons/Jump_GUI_font.fnt", testing_support::buildFnt(font));
    // The page must carry the name the font description refers to, so it is taken from the spec
    // rather than written out here.
    putPng(font.pageFile, 128, 32);
    // The sound files have to exist under these names, but their content is just the three letters
    // "ID3".
    for (const char* sound : {"MainMenu", "Button", "2FallsDown", "BackButtonClick", "Delete", "GearButton",
                              "FlagButtonDeutsch", "FlagButtonEnglish", "FlagButtonFrancais", "sfx_luckyWheelGiftOut",
                              "close", "open", "purchase_fail"})
        (void)state().dir().write("res/Sounds/" + std::string(sound) + ".mp3", "ID3");
    // The root is added once all files are written, and the purge makes FileUtils forget lookups
    // cached before that.
    engine::FileUtils::shared().addResourceRoot(root);
    engine::FileUtils::shared().purgeCachedEntries();

    // These values live outside the fixture, so what one test left in them would reach the next
    // one in the same process.
    callIns::resumeArmed = false;
    objcppwrapper::deviceInches = 0;
    engine::pinTime(kNoon);
}

// The view must be set before launch(), which starts the game on it. A failed ASSERT_TRUE leaves
// this function alone, not the calling test.
void MenuTest::launchOn(const engine::Size& pixels) {
    engine::Director::getInstance().setView(engine::View::create("menu", pixels));
    ASSERT_TRUE(launch());
    stepFrames(1);
}

// The Director is reset after the shutdown, so the next launchOn() sets its view on a fresh one.
// Settings are not cleared here.
void MenuTest::restart() {
    shutDown();
    engine::Director::reset();
}

// The stepped frame lets the replacement take effect. Its number is recorded afterwards and is the
// zero point for stepToMenuSecond(), so each new menu restarts that count.
MenuScene& MenuTest::openMenu() {
    auto* menu = static_cast<MenuScene*>(MenuScene::scene());
    engine::Director::getInstance().replaceScene(menu);
    stepFrames(1);
    m_menuStartFrame = static_cast<int>(engine::Director::getInstance().getTotalFrames());
    return *menu;
}

// Seconds count from openMenu(), not from now. With a start frame of 11 and 2.5 seconds the target
// is 11 - 1 + 150 = 160, which is 149 more frames. Rounding keeps a product just under a whole
// number from losing a frame.
void MenuTest::stepToMenuSecond(float seconds) {
    // The frame openMenu() stepped is the menu's first.
    const int target = m_menuStartFrame - 1 + static_cast<int>(std::lround(seconds * 60.0f));
    const int now = static_cast<int>(engine::Director::getInstance().getTotalFrames());
    // A moment that has already passed steps nothing, so a caller may ask for it again.
    if (target > now) stepFrames(target - now);
}

MenuScene& MenuTest::loadedMenu() {
    MenuScene& menu = openMenu();
    stepToMenuSecond(2.5f);
    return menu;
}

// Watches the loading stage frame by frame, so the update is stopped in the very frame stage D is
// first seen. The steps up to 2.5 seconds then let everything else run on without the drift.
MenuScene& MenuTest::loadedMenuHeldStill() {
    MenuScene& menu = openMenu();
    while (menu.loadingStage() != MenuScene::LoadingStage::D) stepFrames(1);
    menu.unscheduleUpdate();
    stepToMenuSecond(2.5f);
    return menu;
}

// A null node or one that is not a sprite gives an empty string, since the cast yields null for
// both.
std::string MenuTest::pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr) return {};
    // The sheets are searched before the texture is asked: a sprite showing a sheet frame has the
    // whole sheet as its texture, so its file name would not tell which frame it is.
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const char* plist : {"Menu.plist", "MainMenuBG.plist", "medals.plist"})
        for (const std::string& name : cache.getSpriteFrameNames(plist))
            if (sprite->isFrameDisplayed(cache.getSpriteFrameByName(name))) return name;
    // No cached frame matched, so the sprite shows a loose file. A sprite without a texture gives
    // an empty string.
    return sprite->getTexture() != nullptr ? sprite->getTexture()->getFileName() : std::string();
}

}  // namespace menu_testing
