#pragma once

#include <vector>

#include "engine/base/color.h"
#include "game/offers/ui/weapon_offer_popup.h"

namespace widgets {
class Sprite;
}

namespace quorrel {
class BundleTextureSetter;
}

namespace quorrel::Menu {

class BuyConfirmation;
class BuyNotEnoughCurrency;
class BuyThanks;
class BuyWeaponThanks;
class DialogPopup;

/// One row of the comparison with the equipped weapon: a gain and the parameter's name, with a single or a double
/// arrow.
class AttributeImprovement : public engine::Component {
public:
    static void Describe(engine::Type<AttributeImprovement>& type);

    void SetValue(const std::string& text);
    void SetName(const std::string& text);
    void SetIsDouble(bool isDouble);

private:
    engine::Ref<widgets::Label> _attributeValue;
    engine::Ref<widgets::Label> _attributeName;
    engine::Ref<engine::SceneObject> _arrowSingle;
    engine::Ref<engine::SceneObject> _arrowDouble;
};

/// The rows of what the offered weapon gains over the equipped one, most different first; a row without a gain hides.
class OneTimeOfferAttributeImprovements : public engine::Component {
public:
    static void Describe(engine::Type<OneTimeOfferAttributeImprovements>& type);

    void Setup(WeaponData& offered);

private:
    std::vector<engine::Ref<AttributeImprovement>> _attributes;
    std::vector<engine::Ref<widgets::Sprite>> _sprites;
    std::vector<engine::Ref<widgets::Label>> _moreLabels;
};

/// The equipped weapon's block: its picture and the values in which the offered weapon beats it. Hidden with no
/// equipped weapon or none with a picture.
class OneTimeCurrentWeaponDescription : public engine::Component {
public:
    static void Describe(engine::Type<OneTimeCurrentWeaponDescription>& type);

    void Setup(WeaponData& compared);

private:
    engine::Ref<BundleTextureSetter> _textureSetter;
    std::vector<engine::Ref<widgets::Label>> _attributes;
    engine::Ref<WeaponData> _weapon;
};

/// The in-level popup of the campaign's one-time offer and of the offers that borrow it: how long the weapon stays
/// useful in the campaign, how it compares with the equipped one, and a count of units left.
class OneTimeOfferPopup : public WeaponOfferPopup {
public:
    static void Describe(engine::Type<OneTimeOfferPopup>& type);

    /// How many units it says are left, drawn at each opening.
    static constexpr int MinUnitsLeft = 3;
    static constexpr int MaxUnitsLeft = 6;

    const char* AnimationName() const { return _showGlowingBorder ? "OneTimeOfferNewAnim" : "OneTimeOfferAnim"; }

protected:
    void FillExtraInfo() override;
    void OnLateEnable() override;

private:
    engine::Ref<widgets::Label> _currentCity;
    engine::Ref<widgets::Label> _usableUntilCity;
    engine::Ref<widgets::Label> _thumbnailCityUsability;
    engine::Ref<widgets::Label> _thumbnailSpecOpsUsability;
    engine::Ref<widgets::Label> _unitsLeft;
    engine::Ref<OneTimeCurrentWeaponDescription> _currentWeaponDescription;
    bool _alwaysShowCity = false;
    bool _showGlowingBorder = false;
    engine::Color _glowColor = engine::Colors::White;
    float _lerpFactor = 10;  // a second
};

/// Carries the buy dialogs into a popup made from a downloaded template, whose own references cannot reach the
/// level's.
class OneTimeOfferInjector : public engine::Component {
public:
    static void Describe(engine::Type<OneTimeOfferInjector>& type);

    void SetBuyConfirmation(engine::Ref<BuyConfirmation> dialog);
    void SetBuyNotEnoughPvpCurrency(engine::Ref<BuyNotEnoughCurrency> dialog);
    void SetBuyNotEnoughSoftCurrency(engine::Ref<BuyNotEnoughCurrency> dialog);
    void SetBuyNotEnoughHardCurrency(engine::Ref<BuyNotEnoughCurrency> dialog);
    void SetBuyThanks(engine::Ref<BuyThanks> dialog);
    void SetBuyWeaponThanks(engine::Ref<BuyWeaponThanks> dialog);
    void SetDialogPopup(engine::Ref<DialogPopup> dialog);

private:
    engine::Ref<BuyPanel> _buyPanel;
};

/// On the level's popup manager: the one-time offer popup to use now. Players in the test of the new popups get one
/// made from its template, which it fetches from `App::DownloadablePopups()` from its start; a player for whom that has
/// not come by the time an offer shows goes back to the legacy popup, as everyone else has it.
class OneTimeOfferSelector : public engine::Component {
public:
    static void Describe(engine::Type<OneTimeOfferSelector>& type);

    engine::Ref<OneTimeOfferPopup> Popup();
    /// Makes the popup from a template whose first child carries it, once for the scene; none if it has none.
    engine::Ref<OneTimeOfferPopup> SpawnPopup(const engine::SceneObject& popupTemplate);
    /// Made from the downloaded template of that variant, for a control to call; none while it has not come.
    engine::Ref<OneTimeOfferPopup> SpawnComparingUsability();
    engine::Ref<OneTimeOfferPopup> SpawnComparingWeapon();
    /// The template, as the downloader hands it over.
    void SetTemplate(engine::Ref<engine::SceneObject> popupTemplate) { _template = std::move(popupTemplate); }

private:
    void OnCreate() override;
    void OnStart() override;
    /// Asks every frame until the template is there.
    engine::Routine FetchTemplate();

    engine::Ref<BuyConfirmation> _buyConfirmation;
    engine::Ref<BuyNotEnoughCurrency> _buyNotEnoughSoftCurrency;
    engine::Ref<BuyNotEnoughCurrency> _buyNotEnoughHardCurrency;
    engine::Ref<BuyNotEnoughCurrency> _buyNotEnoughPvpCurrency;
    engine::Ref<BuyThanks> _buyThanks;
    engine::Ref<BuyWeaponThanks> _buyWeaponThanks;
    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<OneTimeOfferPopup> _popupLegacy;
    engine::Ref<OneTimeOfferPopup> _spawnedPopup;
    engine::Ref<WindowManager> _windowManager;
    engine::Ref<engine::SceneObject> _template;
};

}  // namespace quorrel::Menu
