/*
 * Runs the shop screen, in which one selected category decides both the lit tab and the window
 * shown, and the chooser that leads into it. Tabs, number buttons and OpenShop set that category;
 * UpdateUI then redraws tabs and window from it, but only while the store is active. A category
 * set earlier waits for OnLateEnable, and OnWillDismiss clears it. The bottom bar is kept apart
 * from this, since it follows what is on offer rather than what is selected. The chooser's
 * components decide as they are enabled which cards to show.
 */
#include "game/store/ui/packs_store.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/publisher/zantho_payment.h"
#include "game/services/analytics/store_events.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/store.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/ui/optional_widgets.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/window_manager.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/toggle.h"
#include "widgets/label.h"
#include "widgets/layout/grid.h"

namespace quorrel {
namespace {

using engine::Ref;
using widgets::Toggle;
using Category = Menu::PacksStore::Category;

const engine::Registered<Menu::PacksStore, Menu::PacksCategory, StoreAnalytics, CurrencyChooserScreen,
                         CurrencyChooserSelectorEnabler, SoftCurrencyExplanationPopUp>
    registered;

// Categories other than the two named are offered unconditionally. For PvP, a null battleTokens
// means the application's own switch, which is what the bottom bar uses; the chooser's cards pass
// the one they were given.
bool IsOffered(Category category, const BattleTokensInteractor* battleTokens = nullptr) {
    switch (category) {
        case Category::Subscription:
            return Edition::Current().singlePlayerSubscription;
        case Category::PvP:
            return battleTokens != nullptr ? battleTokens->ShouldShow() : App::BattleTokensInteractor().ShouldShow();
        default:
            return true;
    }
}

/// The chooser's pass card leads a subscriber of the campaign's pass to the arena's, and anyone else to the campaign's.
bool IsPassCardOffered() {
    // With no interactor the player counts as no subscriber, and the campaign's pass decides.
    const Ref<SinglePlayerSubscriptionInteractor> campaign = App::SinglePlayerSubscriptionInteractor();
    return campaign && campaign->IsSubscriber() ? Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled()
                                                : SinglePlayerSubscriptionInteractor::IsEnabled();
}

}  // namespace

namespace Menu {

void PacksStore::Describe(engine::Type<PacksStore>& type) {
    type.Base<Window>();
    type.Field("windowManager", &PacksStore::_windowManager).Required();
    type.Field("normalBottomBar", &PacksStore::_normalBottomBar).Required();
    type.Field("allIapsBottomBar", &PacksStore::_allIapsBottomBar).Required();
    type.Field("packagesWindow", &PacksStore::_packagesWindow).Required();
    type.Field("softCurrencyWindow", &PacksStore::_softCurrencyWindow).Required();
    type.Field("hardCurrencyWindow", &PacksStore::_hardCurrencyWindow).Required();
    // This window and the next may be missing. Their category then hides all windows, as UpdateUI
    // does for one that has none.
    type.Field("offersWindow", &PacksStore::_offersWindow);
    type.Field("pvpCurrencyWindow", &PacksStore::_pvpCurrencyWindow);
    type.Field("pvpCurrencyButton", &PacksStore::_pvpCurrencyButton).Required();
    type.Field("subscriptionButton", &PacksStore::_subscriptionButton);
    type.Field("subscriptionButtonLabel", &PacksStore::_subscriptionButtonLabel);
    type.Field("singlePlayerSubscriptionKey", &PacksStore::_singlePlayerSubscriptionKey);
    type.Method("SelectCategoryByNumber", &PacksStore::SelectCategoryByNumber);
    type.Method("SelectSubCategory", &PacksStore::SelectSubCategory);
    type.Method("SelectCategory", &PacksStore::SelectCategory);
    type.Method("ToggleValueChanged", &PacksStore::ToggleValueChanged);
    type.Method("OnPriceButtonPressed", &PacksStore::OnPriceButtonPressed);
    type.Method("RestorePurchases", &PacksStore::RestorePurchases);
}

void PacksStore::SetSelectedCategory(std::optional<Category> category) {
    // Selecting the same category again redraws nothing. While the store is inactive the choice is
    // only remembered, and OnLateEnable draws it.
    if (std::exchange(_selectedCategory, category) != category && Owner().IsActive()) {
        UpdateUI();
    }
}

void PacksStore::SelectCategory(Ref<PacksCategory> tab) {
    SetSelectedCategory(tab->Category());
}

void PacksStore::ToggleValueChanged() {
    const Ref<Toggle> tab = Toggle::Current();
    // A tab that is being switched off is ignored; otherwise it would select its own category
    // again.
    if (tab->Value()) {
        SelectCategory(tab->Get<PacksCategory>());
    }
}

void PacksStore::OnPriceButtonPressed() {
    if (const Ref<Toggle> button = Toggle::Current(); button->Value()) {
        // The group is read from the name of the button's object, so a button named "2" picks
        // group 2. Renaming such an object changes what it does.
        App::PricingTest().SetPricingGroup(engine::ParseInt(button->Name()));
    }
}

void PacksStore::RestorePurchases() {
    App::Store()->RestoreIapPurchases();
}

void PacksStore::OnCreate() {
    Window::OnCreate();
    App::OnABTestsChanged.Add(this, &PacksStore::UpdateBottomBar);
}

void PacksStore::OnLateEnable() {
    Window::OnLateEnable();
    if (const Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor()) {
        // A window switched off from outside skips its will-dismiss step, and so may still listen.
        subscription->OnChanged.RemoveAll(this);
        subscription->OnChanged.Add(this, &PacksStore::OnSubscriptionChanged);
    }
    // A category chosen before the store opened is kept; without one it opens on Packages.
    _selectedCategory = _selectedCategory.value_or(Category::Packages);
    const bool testing = App::PricingTest().IsAllOn();
    _normalBottomBar->SetActive(!testing);
    _allIapsBottomBar->SetActive(testing);
    UpdateBottomBar();
    ZanthoDovkPayment::QueryLossOrder();
    UpdateUI();
}

void PacksStore::OnWillDismiss() {
    if (const Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor()) {
        subscription->OnChanged.RemoveAll(this);
    }
    // Cleared directly rather than through SetSelectedCategory, which would redraw the store while
    // it is closing. The next opening then starts from Packages unless OpenShop names another
    // category first.
    _selectedCategory.reset();
    _windowManager->InstantHideAllWindows();
    Window::OnWillDismiss();
}

void PacksStore::UpdateUI() {
    for (const Ref<PacksCategory>& tab : Owner().GetAllInChildren<PacksCategory>(engine::Inactive::Include)) {
        // Set silently so that the change does not come back through ToggleValueChanged. Each
        // PacksCategory below the store needs a Toggle on its own object, and with no category
        // selected all of them go off.
        tab->Get<Toggle>()->SetValueSilently(tab->Category() == _selectedCategory);
    }
    // Subscription has no window here, so selecting it hides whichever one was open.
    if (const Ref<Window> window = _selectedCategory ? WindowOf(*_selectedCategory) : nullptr) {
        _windowManager->ShowWindows({window});
    } else {
        _windowManager->HideAllWindows();
    }
}

// Runs on opening, when the A/B tests change and when the subscription does, so the buttons follow
// what is on offer at that moment. The selected category is left alone, even if its button has
// just gone.
void PacksStore::UpdateBottomBar() {
    _pvpCurrencyButton->SetActive(IsOffered(Category::PvP));
    if (_subscriptionButton) {
        _subscriptionButton->SetActive(SinglePlayerSubscriptionInteractor::IsEnabled());
    }
    if (_subscriptionButtonLabel) {
        _subscriptionButtonLabel->SetKey(_singlePlayerSubscriptionKey.key);
    }
}

// Heard only between OnLateEnable and OnWillDismiss, so the step back leaves the open shop and not
// some other screen.
void PacksStore::OnSubscriptionChanged() {
    UpdateBottomBar();
    if (const Ref<Control> control = Control::Find()) {
        control->GoBack();
    }
}

Ref<Window> PacksStore::WindowOf(Category category) const {
    switch (category) {
        case Category::Packages:
            return _packagesWindow;
        case Category::SoftCurrency:
            return _softCurrencyWindow;
        case Category::HardCurrency:
            return _hardCurrencyWindow;
        case Category::Offers:
            return _offersWindow;
        case Category::PvP:
            return _pvpCurrencyWindow;
        default:
            return nullptr;
    }
}

void PacksCategory::Describe(engine::Type<PacksCategory>& type) {
    type.Field("category", &PacksCategory::_category);
    type.Method("OpenShop", &PacksCategory::OpenShop);
}

void PacksCategory::OpenShop() {
    // The qualifier is needed: a bare OpenShop would find this method, which takes no category,
    // and not the free function.
    Menu::OpenShop(_category);
}

// The category is set before the screen is shown, so the store opens on it instead of on Packages
// first. The search includes inactive objects because the store is normally still closed; if it is
// open already, the new category is drawn at once. Without a Control nothing happens.
void OpenShop(PacksStore::Category category) {
    if (const Ref<Control> control = Control::Find()) {
        control->WindowManager()
            ->Owner()
            .GetInChildren<PacksStore>(engine::Inactive::Include)
            ->SetSelectedCategory(category);
        control->ShowScreenByName("PacksStore");
    }
}

}  // namespace Menu

void StoreAnalytics::Describe(engine::Type<StoreAnalytics>& type) {
    type.Field("location", &StoreAnalytics::_location).Required();
    type.Method("ButtonClicked", &StoreAnalytics::ButtonClicked);
}

void StoreAnalytics::ButtonClicked() {
    Analytics::PacksStoreOpened(_location);
}

void CurrencyChooserScreen::Describe(engine::Type<CurrencyChooserScreen>& type) {
    type.Field("noSubscriptionChooser", &CurrencyChooserScreen::_noSubscriptionChooser).Required();
    type.Field("subscriptionChooser", &CurrencyChooserScreen::_subscriptionChooser);
}

// Exactly one of the two choosers shows. The plain one also stands in when no subscription chooser
// is assigned, whatever the edition offers.
void CurrencyChooserScreen::OnEnable() {
    const bool showSubscription = _subscriptionChooser && IsOffered(Category::Subscription);
    _noSubscriptionChooser->SetActive(!showSubscription);
    OptionalWidgets::SetShown(_subscriptionChooser, showSubscription);
}

void CurrencyChooserSelectorEnabler::Describe(engine::Type<CurrencyChooserSelectorEnabler>& type) {
    type.Field("grid", &CurrencyChooserSelectorEnabler::_grid).Required();
    type.Field("scrollView", &CurrencyChooserSelectorEnabler::_scrollView).Required();
    type.Field("cardPackagesList", &CurrencyChooserSelectorEnabler::_cardPackagesList);
}

void CurrencyChooserSelectorEnabler::OnEnable() {
    for (const Ref<Menu::PacksCategory>& card : _cardPackagesList) {
        const Category category = card->Category();
        // The pass card does not go by IsOffered, which looks only at the edition: what it leads
        // to depends on whether the player already subscribes to the campaign's pass.
        card->Owner().SetActive(category == Category::Subscription ? IsPassCardOffered()
                                                                   : IsOffered(category, _battleTokens));
    }
    Start(Arrange());
}

// The grid closes the gaps left by hidden cards first, and the scroll view returns to its start a
// frame later, once the cards have their new places.
engine::Routine CurrencyChooserSelectorEnabler::Arrange() {
    _grid->Reposition();
    co_await engine::NextFrame();
    _scrollView->ResetPosition();
}

void SoftCurrencyExplanationPopUp::Describe(engine::Type<SoftCurrencyExplanationPopUp>& type) {
    type.Base<PopupWindow>();
    type.Method("OnShopClick", &SoftCurrencyExplanationPopUp::OnShopClick);
}

// The popup is dismissed before the shop is asked for, so that it does not stay up over the new
// screen.
void SoftCurrencyExplanationPopUp::OnShopClick() {
    Dismiss(false);
    Menu::OpenShop(Category::SoftCurrency);
}

}  // namespace quorrel
