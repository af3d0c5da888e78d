#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/offers/sales/weapon_sale.h"

namespace widgets {
class Label;
}

namespace quorrel {

namespace Menu {
class Arsenal;
}

/// A card of the hub for one custom promotion of the weapon sales: its title, best discount and time left, and a
/// button that opens it in the arsenal.
class SpecialOfferView : public engine::Component {
public:
    static void Describe(engine::Type<SpecialOfferView>& type);

    const std::optional<WeaponSale::Promotion>& Promotion() const { return _promotion; }
    void SetPromotion(std::optional<WeaponSale::Promotion> promotion);
    void UpdateUI();
    /// Gives the arsenal the promotion's weapons; the button's own wiring brings the arsenal into view.
    void OnGetItPressed();

private:
    void OnUpdate() override;
    void UpdateTimeLeft();

    engine::Ref<widgets::Label> _labelTitle;
    engine::Ref<widgets::Label> _labelDiscount;
    engine::Ref<widgets::Label> _labelTimeLeft;
    engine::Ref<Menu::Arsenal> _arsenal;
    /// The place of the click, as analytics names it.
    std::string _location;
    std::optional<WeaponSale::Promotion> _promotion;
};

/// The hub's promotion cards: one to each promotion running with a weapon still to buy, in the remote order, once
/// the player is past the first city's third mission. A promotion that runs out leaves at once.
class SpecialOfferHomeController : public engine::Component {
public:
    static void Describe(engine::Type<SpecialOfferHomeController>& type);

    void UpdateUI();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnPause(bool paused) override;
    void OnUpdate() override;

    std::vector<engine::Ref<SpecialOfferView>> _views;
};

}  // namespace quorrel
