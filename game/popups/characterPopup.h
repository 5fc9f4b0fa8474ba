#pragma once

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Ref.h>

#include <array>
#include <vector>

#include "app/CharacterSelection.h"
#include "popups/PopupFrame.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

/// The character shop, laid over the map, the lobby or a level: the eight playable characters on
/// cards in a strip the player drags sideways. A card's button selects an owned character, buys
/// one for gems (or sends the player to the gem shop when short), shows the progress a locked one
/// still waits for, or opens the subscription offer for the subscription's character. The
/// selection lives in the settings store, from which the level and the map dress the hero.
class characterPopup final : public LivePopup<characterPopup> {
public:
    /// How a character becomes the player's.
    enum class Unlock { Default, Gems, Progress };

    /// One character of the catalogue; `tag` is also its button's tag and its place in the strip.
    struct Character {
        int tag;
        const char* ownedKey;
        const char* selectedKey;
        const char* portrait;
        Unlock unlock;
        int price;      ///< gems, for characters sold
        int potGoal;    ///< gold pots, for characters unlocked by progress
        int medalGoal;  ///< medals, the same in the ghoulTown look
        const char* analyticsValue;
    };

    static constexpr int kCharacters = CharacterSelection::kCharacters;
    static constexpr int kDefaultTag = CharacterSelection::kDefaultTag;
    static constexpr int kSubscriptionTag = CharacterSelection::kSubscriptionTag;
    static constexpr int kPortraitTag = 32;  ///< the portrait on its card, the figure on its portrait
    static constexpr int kLockTag = 10;

    /// The catalogue row of `tag`; null for a tag outside 1 to 8.
    [[nodiscard]] static const Character* character(int tag);
    /// The eight rows, in tag order.
    [[nodiscard]] static const std::array<Character, kCharacters>& catalogue();

    /// Gold pots over the levels and the five tutorial levels, or, in the ghoulTown look, medals
    /// over the levels and the alternative levels; missing or unreadable places count nothing.
    [[nodiscard]] static int progressCount(bool ghoulTown);
    /// Owned in the store. The default character always is; the subscription's character is
    /// while the subscription is on, and for good once bought.
    [[nodiscard]] static bool isOwned(const Character& row);
    /// The subscription's character is offered (not sold) on its card.
    [[nodiscard]] static bool subscriptionOffered();

    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static characterPopup* newCharacterPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    ~characterPopup() override;
    void setzeAllesAufNULL();
    /// The two turning glows on the first selected card (in the order 1, 3, 2, 4 .. 8), else on
    /// the default character's.
    void setStarAnimation();

    /// A character's button: select, deselect, buy, or open the gem shop or the subscription offer.
    void pushCharacter(engine::Ref* sender);
    /// The default character selected (its button too); the marker stays where it is.
    void enableDefault();
    /// No character selected, every owned button unselected, the marker on the default card.
    void disableAll();
    /// The gem balance after a change elsewhere (the gem shop or the subscription offer closed).
    void updateCoins();
    /// Closes the shop; the back key of the map and the lobby calls it too.
    void pushClosePopup(engine::Ref* sender);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    /// The strip's x range: it starts at the right end, W/2.
    [[nodiscard]] float stripMinX() const;
    [[nodiscard]] float stripMaxX() const;

    engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener;
    float lastTouchX = 0.0f;
    float lastTouchY = 0.0f;
    int gems = 0;       ///< "tempGems" when last read
    float lift = 0.0f;  ///< raises the shop on a screen twice as wide as high
    int progress = 0;   ///< gold pots or medals when the shop opened

    engine::Sprite* background = nullptr;
    engine::Sprite* strip = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* star1 = nullptr;
    engine::Sprite* star2 = nullptr;
    std::array<engine::MenuItem*, kCharacters> characterButtons{};

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    characterPopup() = default;

private:
    void unlockByProgress();
    void buildLayout();
    void buildCard(const Character& row);
    void addFigure(const Character& row, engine::Node* portrait);
    void addButtonLabels(const Character& row, engine::MenuItem* button, bool vipOffer);
    [[nodiscard]] engine::MenuItem* buttonOf(int tag) const;
    void showSelected(int tag, bool selected);
    void toggle(const Character& row);
    void buy(const Character& row);
};
