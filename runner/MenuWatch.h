#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace runner {

/// How the main menu loaded and what it laid out, for the runner's account.
struct MenuAccount {
    std::int32_t edition = 0;
    bool ghoulTown = false;
    /// The frame each loading step ran ("A" to "D"), in order.
    std::vector<std::pair<std::string, std::uint64_t>> steps;
    /// The frame the loading screen was gone and the buttons opened; 0 while it was not.
    std::uint64_t finished = 0;
    /// The frame another scene took the stage; 0 while the menu stayed.
    std::uint64_t left = 0;
    /// What the layout holds, one item each ("title", "13 clouds", "5 buttons", ...).
    std::vector<std::string> layout;
    bool titleTouches = false;  ///< the title's touch listener on at the end
};

/// Watches the live main menu frame by frame.
class MenuWatch {
public:
    void afterFrame(std::uint64_t frame);
    /// The account of the first menu that ran, or nullopt when none did.
    [[nodiscard]] std::optional<MenuAccount> account() const { return m_account; }

private:
    const void* m_menu = nullptr;
    int m_stage = 0;
    std::optional<MenuAccount> m_account;
};

void printMenu(const MenuAccount& menu, std::FILE* out);

}  // namespace runner
