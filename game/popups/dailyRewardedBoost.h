#pragma once

#include "popups/PopupFrame.h"

#include <array>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The welcome-back gift, laid over the running scene after 12 hours away: two different boost
/// kinds of one or two pieces each, taken as they are or doubled by a video. The stock keys rise
/// (and are saved) the moment the gift is collected; the pieces then fly into the stock panel,
/// and the popup closes itself 1 s after the last one lands.
class dailyRewardedBoost final : public LivePopup<dailyRewardedBoost> {
public:
    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static dailyRewardedBoost* newDailyRewardedBoost();
    using LivePopup::setSharedHelperToNULL;
    /// The live pointer and every node field null.
    void setzeAllesAufNULL();

    bool init() override;

    /// The video button: starts a video when one is ready.
    void pushReward(engine::Ref* sender);
    /// The collect button: the gift as it is.
    void pushClosePopup(engine::Ref* sender);
    /// Grants the gift (doubled after a watched video) once; the popup then closes by itself.
    void collectReward(bool doubled);
    /// Closes the popup, with no sound and no refresh below.
    void closePopup();

    static constexpr int kSlots = 2;
    std::array<int, kSlots> kinds{};    ///< boost kinds 1..4, different
    std::array<int, kSlots> amounts{};  ///< pieces, 1 or 2
    bool ready = false;                 ///< the buttons act
    int arrived = 0;
    int piecesFlying = 0;

    // Nodes, null until built; the scene graph owns them.
    engine::Sprite* stockPanel = nullptr;
    engine::MenuItem* videoItem = nullptr;
    engine::MenuItem* collectItem = nullptr;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    dailyRewardedBoost() = default;

private:
    void buildStock(const engine::Size& backgroundSize);
    void drawGift();
    void buildGift(const engine::Size& backgroundSize);
    void buildButtons(const engine::Size& backgroundSize);
    void flyPiece(int slot, int piece, int pieces, int stock, float baseDelay);
    void pieceArrived(int kind, int stock);
};
