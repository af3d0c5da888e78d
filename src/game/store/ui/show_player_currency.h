#pragma once

#include "game/store/ui/buy_widget.h"

namespace quorrel {

/// Makes the counter on its object follow the player's balance, except while the top bar is locked. The counter of a
/// currency that is switched off hides its container.
class ShowPlayerCurrency : public engine::Component {
public:
    static void Describe(engine::Type<ShowPlayerCurrency>& type);

    void UpdateUI();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    CurrencyType _currencyType = CurrencyType::SoftCurrency;
    engine::Ref<engine::SceneObject> _currencyContainer;
};

}  // namespace quorrel
