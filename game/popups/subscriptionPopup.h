#pragma once

#include <array>
#include <string_view>

#include "popups/PopupFrame.h"
#include "popups/StoreWait.h"

namespace engine {
class Label;
}

/// The subscription offer: three plans (weekly, monthly, yearly), one of them chosen, the start
/// item that buys the chosen plan through the host's store, and the maker's privacy-policy and
/// terms-of-use pages. Opened over the menu, the map, a level or one of the two shops; over a
/// shop it adds no second darkening.
class subscriptionPopup final : public LivePopup<subscriptionPopup> {
public:
    enum Plan { kWeekly = 1, kMonthly = 2, kYearly = 3 };

    /// Creates the popup (autoreleased) and makes it the live one; null when it cannot be made.
    /// The caller adds it.
    [[nodiscard]] static subscriptionPopup* newSubscriptionPopup();
    using LivePopup::setSharedHelperToNULL;

    bool init() override;
    void setzeAllesAufNULL();

    void pushClosePopup(engine::Ref* sender);
    void pushSelectSubWeekly(engine::Ref* sender);
    void pushSelectSubMonthly(engine::Ref* sender);
    void pushSelectSubYearly(engine::Ref* sender);
    /// Asks the store for the chosen plan.
    void pushBuySubscription(engine::Ref* sender);
    void pushPrivacy(engine::Ref* sender);
    void pushTerms(engine::Ref* sender);

    // --- the store's answers, routed here while "subscriptionPopup" is set ---
    void stopPayment();
    void showError();
    void withoutError();

    /// The store code of a plan.
    [[nodiscard]] static std::string_view productCode(int plan);

    bool wide = false;
    float wideOffset = 0.0f;
    int chosenPlan = kWeekly;

    engine::MenuItem* startItem = nullptr;
    engine::MenuItem* privacyItem = nullptr;
    engine::MenuItem* termsItem = nullptr;
    std::array<engine::MenuItem*, 3> planItems{};  ///< weekly, monthly, yearly
    /// The weekly price twice (small and large), then the monthly and the yearly price.
    std::array<engine::Label*, 4> priceLabels{};
    StoreWait storeWait;

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    subscriptionPopup() = default;

private:
    void buildActionItems(const engine::Vec2& half);
    void buildPlans(const engine::Vec2& half);
    void choose(int plan);
    engine::Label* addPrice(engine::Node* item, const std::string& text, float size, const engine::Vec2& from,
                            bool gold);
};
