#pragma once

#include <vector>

#include "game/liveops/daily/daily_bonus.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Label;
}

namespace quorrel {
class WeaponView;
}

namespace quorrel::Menu {

class BuyWeaponThanks;

/// One day of the daily bonus's week: its number, its prize and whether it is collected, due or still to come.
class DailyBonusCard final : public engine::Component {
public:
    enum class CardState { Collected, Collect, Next, Later };

    static void Describe(engine::Type<DailyBonusCard>& type);

    /// With a rifle, the card's weapon view (when it has one) shows it.
    void SetInfo(int day, DailyBonus::PrizeType type, int amount, CardState state, WeaponData* weapon);

private:
    engine::Ref<widgets::Label> _dayLabel;
    engine::Ref<widgets::Label> _softAmountLabel;
    engine::Ref<widgets::Label> _hardAmountLabel;
    engine::Ref<widgets::Label> _weaponNameLabel;
    engine::Ref<engine::SceneObject> _softPrize;
    engine::Ref<engine::SceneObject> _hardPrize;
    engine::Ref<engine::SceneObject> _weaponPrize;
    engine::Ref<engine::SceneObject> _collect;
    engine::Ref<engine::SceneObject> _collected;
    engine::Ref<engine::SceneObject> _next;
    engine::Ref<WeaponView> _weaponView;
    engine::Ref<engine::SceneObject> _weaponInstance;  // for the editor: nothing here reads it
};

/// Shows the week of the daily bonus and pays the day's prize. However it is closed, a prize that is due is paid:
/// the collect button pays it quietly, any other way of closing pays it with a toast. It closes itself while the
/// trusted clock is not validated, and then pays nothing.
class DailyBonusPopup final : public PopupWindow {
public:
    static void Describe(engine::Type<DailyBonusPopup>& type);

    void OnCollect();
    void Collect();
    void CollectDismissing(Window& window);

private:
    void OnEnable() override;
    void OnUpdate() override;

    /// The collected prize, if any.
    std::optional<DailyBonus::Prize> CollectOnce();

    std::vector<engine::Ref<DailyBonusCard>> _dailyBonusCards;
    engine::Ref<BuyWeaponThanks> _buyWeaponThanks;
};

}  // namespace quorrel::Menu
