/*
 * Sells a weapon by setting it against the one the player has equipped, and picks the popup that
 * does so. OneTimeOfferSelector hands out either the legacy popup or a downloaded one, which it
 * spawns, keeps and connects to the menu's dialogs through OneTimeOfferInjector. OneTimeOfferPopup
 * writes the city texts and passes its weapon on to two panels: one lists what the offered weapon
 * gains, the other what the equipped weapon has now. Both panels take their parameters from
 * CompareWithEquipped, so their rows follow the same order.
 */
#include "game/offers/ui/one_time_offer_popup.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/downloadable_popups.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/core/app.h"
#include "game/core/utils/random_generator.h"
#include "game/core/utils/scene_objects.h"
#include "game/offers/kinds/offers.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/param_describers.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "game/world/scenery/glow.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/sprite.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<AttributeImprovement, OneTimeOfferAttributeImprovements, OneTimeCurrentWeaponDescription,
                         OneTimeOfferPopup, OneTimeOfferInjector, OneTimeOfferSelector>
    registered;

/// The headline parameters, as the equipped weapon compares with `offered`, and what `offered` gains in each.
struct Comparison {
    // Row i of either panel shows entry i, so the order decides which parameters get a row at all.
    std::vector<WeaponParam> order;
    WeaponParams gains;
};

// None while no weapon is equipped, as there is nothing to compare with; both callers test for
// that.
std::optional<Comparison> CompareWithEquipped(const WeaponData& offered) {
    const engine::Ref<WeaponData> equipped = App::User()->SelectedWeapon();
    if (!equipped) {
        return std::nullopt;
    }
    // The equipped weapon is the base of the difference: 40 equipped against 55 offered is a gain
    // of 15. With the two swapped, gains would turn negative and the panels, which show only gains
    // above 0, would hide them.
    return Comparison{WeaponData::MostDifferentParams(*equipped, offered),
                      equipped->BaseParams().DifferenceTo(offered.BaseParams())};
}

}  // namespace

// The two labels are required because the setters use them without a test; either arrow may be
// left out.
void AttributeImprovement::Describe(engine::Type<AttributeImprovement>& type) {
    type.Field("attributeValue", &AttributeImprovement::_attributeValue).Required();
    type.Field("attributeName", &AttributeImprovement::_attributeName).Required();
    type.Field("arrowSingle", &AttributeImprovement::_arrowSingle);
    type.Field("arrowDouble", &AttributeImprovement::_arrowDouble);
}

void AttributeImprovement::SetValue(const std::string& text) {
    _attributeValue->SetText(text);
}

void AttributeImprovement::SetName(const std::string& text) {
    _attributeName->SetText(text);
}

// With both arrows present, exactly one of them is active afterwards.
void AttributeImprovement::SetIsDouble(bool isDouble) {
    if (_arrowSingle) {
        _arrowSingle->SetActive(!isDouble);
    }
    if (_arrowDouble) {
        _arrowDouble->SetActive(isDouble);
    }
}

void OneTimeOfferAttributeImprovements::Describe(engine::Type<OneTimeOfferAttributeImprovements>& type) {
    // The three lists run side by side: index i of each belongs to the same parameter. They may
    // differ in length, but every entry that is reached must be set.
    type.Field("attributes", &OneTimeOfferAttributeImprovements::_attributes);
    type.Field("sprites", &OneTimeOfferAttributeImprovements::_sprites);
    type.Field("moreLabels", &OneTimeOfferAttributeImprovements::_moreLabels);
}

// Without an equipped weapon the rows stay as they were.
void OneTimeOfferAttributeImprovements::Setup(WeaponData& offered) {
    const std::optional<Comparison> comparison = CompareWithEquipped(offered);
    if (!comparison) {
        return;
    }
    // At most four rows are filled: six attributes and five parameters give 4, three attributes
    // give 3. Rows past that number are not touched, neither filled nor hidden.
    const size_t rows = std::min({_attributes.size(), comparison->order.size(), size_t{4}});
    for (size_t i = 0; i < rows; ++i) {
        const std::unique_ptr<IParamDescriber> describer =
            App::ParamDescriberFactory()->CreateParamDescriber(comparison->order[i], comparison->gains);
        if (!describer) {
            continue;
        }
        // The describer was built over the gains, so this is the difference between the weapons
        // and not the offered weapon's own figure.
        const float gain = describer->Value();
        AttributeImprovement& row = *_attributes[i];
        row.SetName(describer->Name());
        // The plus sign needs no condition, since a row whose gain is not above 0 is hidden just
        // below.
        row.SetValue("+" + describer->FormattedValue());
        // The double arrow goes to the first row by its place in the order, whatever the size of
        // its gain.
        row.SetIsDouble(i == 0);
        row.Owner().SetActive(gain > 0);
        if (i < _sprites.size()) {
            // The sprite's parent is switched, so anything else placed under it appears and
            // disappears with the sprite. A label of the third list is reached only where there is
            // a sprite of the same index.
            _sprites[i]->Owner().Parent()->SetActive(gain > 0);
            _sprites[i]->SetSpriteName(describer->TextureName());
            if (i < _moreLabels.size()) {
                _moreLabels[i]->SetText(
                    widgets::Localization::Format("OneTimeOfferMoreParameter", engine::ToUpper(describer->Name())));
            }
        }
    }
}

void OneTimeCurrentWeaponDescription::Describe(engine::Type<OneTimeCurrentWeaponDescription>& type) {
    type.Field("textureSetter", &OneTimeCurrentWeaponDescription::_textureSetter);
    type.Field("attributes", &OneTimeCurrentWeaponDescription::_attributes);
}

void OneTimeCurrentWeaponDescription::Setup(WeaponData& compared) {
    _weapon = App::User()->SelectedWeapon();
    const std::optional<Comparison> comparison = CompareWithEquipped(compared);
    // The whole panel is hidden if it could show no picture or no comparison.
    if (!_weapon || !_weapon->HasThumbnail() || !comparison) {
        Owner().SetActive(false);
        return;
    }
    // Undoes the hiding of an earlier call, as the panel may be set up again for another weapon.
    Owner().SetActive(true);
    const size_t rows = std::min({_attributes.size(), comparison->order.size(), size_t{4}});
    for (size_t i = 0; i < rows; ++i) {
        const WeaponParam param = comparison->order[i];
        // Built over the equipped weapon's own parameters, unlike the improvement rows: with 40
        // equipped against 55 offered, this panel describes the 40 and the other one the 15.
        const std::unique_ptr<IParamDescriber> describer =
            App::ParamDescriberFactory()->CreateParamDescriber(param, _weapon->BaseParams());
        // A missing gain counts as 0, so the row is hidden. Parameters in which the equipped
        // weapon is equal or better are left out in the same way.
        const std::optional<float> gain = comparison->gains.GetParamValue(param);
        _attributes[i]->Owner().SetActive(describer && gain.value_or(0) > 0);
        if (describer) {
            _attributes[i]->SetText(engine::Format("[b]{0}[/b] {1}", describer->FormattedValue(), describer->Name()));
        }
    }
    if (_textureSetter) {
        _textureSetter->Setup(_weapon.Pointer());
    }
}

void OneTimeOfferPopup::Describe(engine::Type<OneTimeOfferPopup>& type) {
    type.Base<WeaponOfferPopup>();
    type.Field("currentCity", &OneTimeOfferPopup::_currentCity);
    type.Field("usableUntilCity", &OneTimeOfferPopup::_usableUntilCity);
    type.Field("thumbnailCityUsability", &OneTimeOfferPopup::_thumbnailCityUsability);
    type.Field("thumbnailSpecOpsUsability", &OneTimeOfferPopup::_thumbnailSpecOpsUsability);
    type.Field("unitsLeft", &OneTimeOfferPopup::_unitsLeft);
    type.Field("currentWeaponDescription", &OneTimeOfferPopup::_currentWeaponDescription);
    type.Field("alwaysShowCity", &OneTimeOfferPopup::_alwaysShowCity);
    type.Field("showGlowingBorder", &OneTimeOfferPopup::_showGlowingBorder);
    type.Field("glowColor", &OneTimeOfferPopup::_glowColor);
    type.Field("lerpFactor", &OneTimeOfferPopup::_lerpFactor);
}

void OneTimeOfferPopup::OnLateEnable() {
    // Set ahead of the base method, so that whatever it starts already finds the clip.
    WeaponView()->SetEntranceClip(AnimationName());
    WeaponOfferPopup::OnLateEnable();
    if (!_showGlowingBorder || !Weapon()) {
        return;
    }
    // The model may still be on its way; the glow is given once it stands.
    Start([](engine::Ref<OneTimeOfferPopup> self) -> engine::Routine {
        // The popup comes in as a parameter because a coroutine keeps its parameters in its own
        // frame. A capture would live in the lambda object, which is gone once the statement that
        // starts the routine ends, while this wait can last many frames.
        co_await engine::Until([self] { return self->WeaponView()->Instance() != nullptr; });
        WeaponStore& model = *self->WeaponView()->Instance();
        for (const engine::Ref<engine::SceneObject>& blob : model.Blobs()) {
            blob->SetActive(false);
        }
        for (const engine::Ref<engine::SceneObject>& part : model.AllObjects()) {
            // Colour and factor are written before Activate, so the glow starts with them.
            GlowObject& glow = *part->Add<GlowObject>();
            glow.GlowColor = self->_glowColor;
            glow.LerpFactor = self->_lerpFactor;
            glow.Activate();
        }
    }(this));
}

// The weapon must be set before this runs. Most of the labels and panels filled here are optional,
// so that differently built popups can share the method.
void OneTimeOfferPopup::FillExtraInfo() {
    WeaponData& weapon = *Weapon();
    const engine::Ref<LevelData> lastUsable = weapon.LastUsableSpecOps();
    const engine::Ref<RegionData> lastCity = lastUsable ? lastUsable->Region() : nullptr;
    // Numbers count from 0 inside and from 1 on screen: region 4 and operation 9 read as city 5
    // and operation 10. Here 0 stands for no last usable operation.
    const int city = lastCity ? lastCity->Number() + 1 : 0;
    const int op = lastUsable ? lastUsable->Number() + 1 : 0;
    const int topCity = App::User()->Regions().Top()->Number();
    // Shown only while the last city still lies ahead: with that city's number at 4 the text
    // appears for a top region of 2, and no longer once the top region is 4.
    const bool showUsability =
        lastCity && weapon.WeaponCategory() == WeaponCategory::VantorRifle && topCity < lastCity->Number();
    const int progressTier = App::User()->CurrentProgressTier();
    // A weapon with a highest tier of 3 keeps the text up to progress tier 3 and loses it at 4.
    const bool showCurrentCity = weapon.MaxTier() >= progressTier;
    const std::string usability = widgets::Localization::Format("OneTimeOfferWeaponUsability", city, op);
    const std::string currentCity = widgets::Localization::Format("OneTimeOfferCurrentCity", progressTier);
    if (_extraInfo) {
        _extraInfo->Owner().SetActive(true);
    }
    // In this mode the separate labels get their texts whatever the two conditions above say, and
    // the text of the extra info label is left alone.
    if (_alwaysShowCity) {
        for (auto [label, text] :
             {std::pair{_usableUntilCity.Pointer(), usability}, std::pair{_currentCity.Pointer(), currentCity},
              std::pair{_thumbnailCityUsability.Pointer(), engine::Format("City [b]{0}[/b]", city)},
              std::pair{_thumbnailSpecOpsUsability.Pointer(), engine::Format("Spec Ops [b]{0}[/b]", op)}}) {
            if (label) {
                label->SetText(text);
            }
        }
    } else if (_extraInfo) {
        // The line break belongs to the usability text, so the current city starts its own line.
        // If neither text applies the label is emptied, which clears what an earlier weapon left
        // there.
        _extraInfo->SetText((showUsability ? usability + "\n" : "") + (showCurrentCity ? currentCity : ""));
    }
    if (const engine::Ref<OneTimeOfferAttributeImprovements> rows = Get<OneTimeOfferAttributeImprovements>()) {
        rows->Setup(weapon);
    }
    if (_currentWeaponDescription) {
        _currentWeaponDescription->Setup(weapon);
    }
    if (_unitsLeft) {
        // The number is a random draw, not a stock level. It is not kept, so filling the popup
        // again can show another one.
        _unitsLeft->SetText(widgets::Localization::Format("OneTimeOfferAmountRemaning",
                                                          Offers::Random().Range(MinUnitsLeft, MaxUnitsLeft + 1)));
    }
}

void OneTimeOfferInjector::Describe(engine::Type<OneTimeOfferInjector>& type) {
    // Required because every setter below passes its dialog straight to the panel.
    type.Field("buyPanel", &OneTimeOfferInjector::_buyPanel).Required();
}

// The dialogs belong to the menu that spawns the popup, so the selector hands them over after
// spawning.
void OneTimeOfferInjector::SetBuyConfirmation(engine::Ref<BuyConfirmation> dialog) {
    _buyPanel->SetBuyConfirmation(std::move(dialog));
}

// The panel is given one such dialog per currency, told apart by the first argument alone; this
// setter and the next two differ in nothing else.
void OneTimeOfferInjector::SetBuyNotEnoughPvpCurrency(engine::Ref<BuyNotEnoughCurrency> dialog) {
    _buyPanel->SetBuyNotEnoughCurrency(CurrencyType::PVPCurrency, std::move(dialog));
}

void OneTimeOfferInjector::SetBuyNotEnoughSoftCurrency(engine::Ref<BuyNotEnoughCurrency> dialog) {
    _buyPanel->SetBuyNotEnoughCurrency(CurrencyType::SoftCurrency, std::move(dialog));
}

void OneTimeOfferInjector::SetBuyNotEnoughHardCurrency(engine::Ref<BuyNotEnoughCurrency> dialog) {
    _buyPanel->SetBuyNotEnoughCurrency(CurrencyType::HardCurrency, std::move(dialog));
}

void OneTimeOfferInjector::SetBuyThanks(engine::Ref<BuyThanks> dialog) {
    _buyPanel->SetBuyThanks(std::move(dialog));
}

void OneTimeOfferInjector::SetBuyWeaponThanks(engine::Ref<BuyWeaponThanks> dialog) {
    _buyPanel->SetBuyWeaponThanks(std::move(dialog));
}

void OneTimeOfferInjector::SetDialogPopup(engine::Ref<DialogPopup> dialog) {
    _buyPanel->SetDialogPopup(std::move(dialog));
}

void OneTimeOfferSelector::Describe(engine::Type<OneTimeOfferSelector>& type) {
    type.Field("buyConfirmation", &OneTimeOfferSelector::_buyConfirmation);
    type.Field("buyNotEnoughSoftCurrency", &OneTimeOfferSelector::_buyNotEnoughSoftCurrency);
    type.Field("buyNotEnoughHardCurrency", &OneTimeOfferSelector::_buyNotEnoughHardCurrency);
    type.Field("buyNotEnoughPvpCurrency", &OneTimeOfferSelector::_buyNotEnoughPvpCurrency);
    type.Field("buyThanks", &OneTimeOfferSelector::_buyThanks);
    type.Field("buyWeaponThanks", &OneTimeOfferSelector::_buyWeaponThanks);
    type.Field("dialogPopup", &OneTimeOfferSelector::_dialogPopup);
    // Required because Popup falls back on it whenever the downloaded popup cannot be used.
    type.Field("popupLegacy", &OneTimeOfferSelector::_popupLegacy).Required();
    type.Method("SpawnComparingUsability", &OneTimeOfferSelector::SpawnComparingUsability);
    type.Method("SpawnComparingWeapon", &OneTimeOfferSelector::SpawnComparingWeapon);
}

void OneTimeOfferSelector::OnCreate() {
    _windowManager = Get<WindowManager>();
}

// The download is asked for as soon as the selector starts, because Popup does not wait for it.
void OneTimeOfferSelector::OnStart() {
    if (App::ShouldTryToDownloadOneTimeOffer()) {
        Start(FetchTemplate());
    }
}

// Asks again each frame, without a time limit, until there is a template. The downloader itself
// may be absent at first, which counts as one more frame to wait.
engine::Routine OneTimeOfferSelector::FetchTemplate() {
    while (!_template) {
        if (const engine::Ref<DownloadablePopupsDownloader> popups = App::DownloadablePopups()) {
            SetTemplate(popups->RequestCurrentOneTimeOfferPopup());
        }
        if (!_template) {
            co_await engine::NextFrame();
        }
    }
}

// Call it only when an offer is really about to show: a call made before the template has arrived
// gives up the downloaded popup for this player.
engine::Ref<OneTimeOfferPopup> OneTimeOfferSelector::Popup() {
    if (!App::ShouldTryToDownloadOneTimeOffer()) {
        return _popupLegacy;
    }
    if (!_template) {
        // The player is moved to the legacy group, for good.
        App::ResetNewOffersTestToLegacy();
        return _popupLegacy;
    }
    // Both groups take the same path, since the template was requested as the current one. A
    // failed spawn falls through to the legacy popup but leaves the player's group as it is.
    if (App::UseNewOneTimeOfferComparingUsability() || App::UseNewOneTimeOfferComparingWeaponParams()) {
        if (const engine::Ref<OneTimeOfferPopup> spawned = SpawnPopup(*_template)) {
            return spawned;
        }
    }
    return _popupLegacy;
}

// Takes its template from the downloader by kind, without looking at the player's group or at the
// fetched template. Gives none while the downloader or that template is absent.
engine::Ref<OneTimeOfferPopup> OneTimeOfferSelector::SpawnComparingUsability() {
    const engine::Ref<DownloadablePopupsDownloader> popups = App::DownloadablePopups();
    const engine::Ref<engine::SceneObject> popupTemplate = popups ? popups->OneTimeOfferComparingUsability() : nullptr;
    return popupTemplate ? SpawnPopup(*popupTemplate) : nullptr;
}

engine::Ref<OneTimeOfferPopup> OneTimeOfferSelector::SpawnComparingWeapon() {
    const engine::Ref<DownloadablePopupsDownloader> popups = App::DownloadablePopups();
    const engine::Ref<engine::SceneObject> popupTemplate =
        popups ? popups->OneTimeOfferComparingWeaponParams() : nullptr;
    return popupTemplate ? SpawnPopup(*popupTemplate) : nullptr;
}

// The template is read only until a spawn has succeeded; from then on the kept popup is returned
// and connected again.
engine::Ref<OneTimeOfferPopup> OneTimeOfferSelector::SpawnPopup(const engine::SceneObject& popupTemplate) {
    if (!_spawnedPopup) {
        const engine::Ref<engine::SceneObject> shell = engine::Instantiate(popupTemplate, {.parent = &Owner()});
        // The popup is expected as the first child of the template's outer object. An outer object
        // without children is removed again, so that a failed attempt leaves nothing behind.
        if (!shell || shell->ChildCount() == 0) {
            if (shell) {
                engine::Destroy(shell.Pointer());
            }
            return nullptr;
        }
        VantorUtils::ResetLocal(*shell);
        const engine::Ref<engine::SceneObject> popup = shell->Child(0);
        // The popup is moved out before the outer object is destroyed, or it would be destroyed
        // with it. It takes over that object's name, too.
        popup->SetParent(&Owner());
        popup->SetName(shell->Name());
        engine::Destroy(shell.Pointer());
        _spawnedPopup = popup->Get<OneTimeOfferPopup>();
        if (!_spawnedPopup) {
            return nullptr;
        }
    }
    _spawnedPopup->SetWindowManager(_windowManager);
    if (_windowManager) {
        _windowManager->SubscribePopup(*_spawnedPopup);
    }
    // A popup without an injector is still returned, with whatever dialogs it has. A reused popup
    // passes here again and gets the selector's present dialogs.
    if (const engine::Ref<OneTimeOfferInjector> injector = _spawnedPopup->Get<OneTimeOfferInjector>()) {
        injector->SetBuyConfirmation(_buyConfirmation);
        injector->SetBuyNotEnoughSoftCurrency(_buyNotEnoughSoftCurrency);
        injector->SetBuyNotEnoughHardCurrency(_buyNotEnoughHardCurrency);
        injector->SetBuyNotEnoughPvpCurrency(_buyNotEnoughPvpCurrency);
        injector->SetBuyThanks(_buyThanks);
        injector->SetBuyWeaponThanks(_buyWeaponThanks);
        injector->SetDialogPopup(_dialogPopup);
    }
    return _spawnedPopup;
}

}  // namespace quorrel::Menu
