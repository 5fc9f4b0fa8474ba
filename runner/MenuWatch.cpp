/*
 * Follows the first main menu that runs, one call per frame, and keeps an account that outlasts
 * the scene. Loading steps and the finished and left frames are noted once, when first seen; the
 * look of the menu is read anew each frame it is on stage. The printer works from the account
 * alone.
 */
#include "runner/MenuWatch.h"

#include "menu/MenuScene.h"

#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>

namespace runner {
namespace {

// Indexed by the count of steps already noted, so the loop bound of 4 in afterFrame must match its
// length.
constexpr const char* kStepNames[] = {"A", "B", "C", "D"};

std::vector<std::string> layoutOf(const MenuScene& menu) {
    std::vector<std::string> layout;
    const auto add = [&layout](bool present, const std::string& what) {
        if (present) layout.push_back(what);
    };
    if (menu.skyPicture != nullptr) layout.push_back("mountains");
    add(menu.background != nullptr, "background picture");
    add(menu.headlineText != nullptr, "headline");
    add(menu.tapToStart != nullptr, "waits for a tap");
    // A disabled menu is still listed, with a mark, because its buttons exist before they take
    // touches.
    if (menu.mainMenu != nullptr)
        layout.push_back(std::to_string(menu.mainMenu->getChildrenCount()) + " buttons" +
                         (menu.mainMenu->isEnabled() ? "" : " (disabled)"));
    add(menu.potBadge != nullptr, "gold-pot badge of " + std::to_string(menu.goldPots));
    add(menu.scorePanel != nullptr, "score panel");
    add(menu.tournamentMedal != nullptr, "tournament medal");
    if (!menu.spriteList.empty())
        layout.push_back(std::to_string(menu.spriteList.size()) +
                         (menu.driftingContainer != nullptr ? " drifting sprites" : " clouds"));
    return layout;
}

}  // namespace

void MenuWatch::afterFrame(std::uint64_t frame) {
    MenuScene* menu = MenuScene::sharedInstance();
    const bool onStage = menu != nullptr && menu == engine::Director::getInstance().getRunningScene() &&
                         (!m_account || m_menu == menu);  // a later menu: the first one is told
    // Only the first absence is noted, and none before a menu was seen. The return also keeps the
    // last layout read on stage.
    if (!onStage) {
        if (m_account && m_account->left == 0) m_account->left = frame;
        return;
    }
    if (!m_account) {
        m_account.emplace();
        m_menu = menu;
    }
    const int stage = static_cast<int>(menu->loadingStage());
    // Catches up when several steps ran within one frame: with one step noted and the stage now at
    // 3, "B" and "C" both get this frame. The bound keeps higher stages from reading past the
    // names.
    for (; m_stage < stage && m_stage < 4; ++m_stage) m_account->steps.emplace_back(kStepNames[m_stage], frame);
    if (menu->loadingStage() == MenuScene::LoadingStage::Finished && m_account->finished == 0)
        m_account->finished = frame;
    // Overwritten on every frame on stage, so the account ends with the menu as it last stood
    // there.
    m_account->edition = menu->edition;
    m_account->ghoulTown = menu->ghoulTownEnabled;
    m_account->layout = layoutOf(*menu);
    m_account->titleTouches = menu->titleTouchListener != nullptr && menu->titleTouchListener->isEnabled();
}

void printMenu(const MenuAccount& menu, std::FILE* out) {
    std::fprintf(out, "main menu (edition %d%s):\n", menu.edition, menu.ghoulTown ? ", ghoulTown look" : "");
    std::fprintf(out, "  loading steps:");
    // The first step follows a space and later ones a comma; with no steps the line simply goes on
    // to the outcome.
    const char* separator = " ";
    for (const auto& [step, frame] : menu.steps) {
        std::fprintf(out, "%s%s at frame %llu", separator, step.c_str(), static_cast<unsigned long long>(frame));
        separator = ", ";
    }
    // Finished is tested first, so a menu that loaded and was then left is reported as finished,
    // without the frame it was left.
    if (menu.finished != 0) {
        std::fprintf(out, "; loading screen gone, buttons open at frame %llu\n",
                     static_cast<unsigned long long>(menu.finished));
    } else if (menu.left != 0) {
        std::fprintf(out, "; left at frame %llu before its loading finished\n",
                     static_cast<unsigned long long>(menu.left));
    } else {
        std::fprintf(out, "; still loading at the end\n");
    }
    std::fprintf(out, "  layout:");
    if (menu.layout.empty()) std::fprintf(out, " nothing yet");
    for (std::size_t i = 0; i < menu.layout.size(); ++i)
        std::fprintf(out, "%s %s", i == 0 ? "" : ",", menu.layout[i].c_str());
    std::fprintf(out, "\n  title touches: %s\n", menu.titleTouches ? "on" : "off (no privacy consent yet)");
}

}  // namespace runner
