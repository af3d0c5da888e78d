#pragma once

#include <optional>
#include <vector>

#include "game/store/currency.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Grid;
class Label;
class ScrollView;
}  // namespace widgets

namespace quorrel::Menu {

class Control;
class PacksCategory;
class Screen;
class WindowManager;

/// The shop: a bar of tabs, and a window of cards for each category. It opens on the packages unless a category has
/// been selected since it last closed. A category that has no window shows none. Its grids close their gaps by
/// themselves when cards come and go. While the subscription is sold it has a tab of its own, and when the player
/// subscribes or the subscription lapses it steps back to the screen before it.
class PacksStore : public Window {
public:
    enum class Category { Packages = 0, SoftCurrency = 1, HardCurrency = 2, Offers = 3, Subscription = 4, PvP = 5 };

    static void Describe(engine::Type<PacksStore>& type);

    std::optional<Category> SelectedCategory() const { return _selectedCategory; }
    void SetSelectedCategory(std::optional<Category> category);
    void SelectCategoryByNumber(int number) { SetSelectedCategory(static_cast<Category>(number)); }
    void SelectSubCategory(int number) { SelectCategoryByNumber(number); }
    void SelectCategory(engine::Ref<PacksCategory> tab);

    void ToggleValueChanged();
    /// For the testers' buttons, each of which is named after a group of the pricing test.
    void OnPriceButtonPressed();
    void RestorePurchases();

private:
    void OnCreate() override;
    void OnLateEnable() override;
    void OnWillDismiss() override;

    void UpdateUI();
    void UpdateBottomBar();
    void OnSubscriptionChanged();
    engine::Ref<Window> WindowOf(Category category) const;

    engine::Ref<WindowManager> _windowManager;
    engine::Ref<engine::SceneObject> _normalBottomBar;
    engine::Ref<engine::SceneObject> _allIapsBottomBar;
    engine::Ref<Window> _packagesWindow;
    engine::Ref<Window> _softCurrencyWindow;
    engine::Ref<Window> _hardCurrencyWindow;
    engine::Ref<Window> _offersWindow;
    engine::Ref<Window> _pvpCurrencyWindow;
    engine::Ref<engine::SceneObject> _pvpCurrencyButton;
    engine::Ref<engine::SceneObject> _subscriptionButton;
    engine::Ref<widgets::Label> _subscriptionButtonLabel;
    widgets::TextKey _singlePlayerSubscriptionKey;

    std::optional<Category> _selectedCategory;
};

/// Says which category of the shop a tab or a card stands for.
class PacksCategory : public engine::Component {
public:
    static void Describe(engine::Type<PacksCategory>& type);

    PacksStore::Category Category() const { return _category; }
    /// Goes to the shop of the open menus, on this category.
    void OpenShop();

private:
    PacksStore::Category _category = PacksStore::Category::Packages;
};

/// Goes to the shop of the open menus. Outside the menus it does nothing.
void OpenShop(PacksStore::Category category);

}  // namespace quorrel::Menu

namespace quorrel {

/// Reports a press of a button that opens the shop.
class StoreAnalytics : public engine::Component {
public:
    static void Describe(engine::Type<StoreAnalytics>& type);

    void ButtonClicked();

private:
    std::string _location;
};

/// Shows one of two choosers of a category: with the subscription, or without.
class CurrencyChooserScreen : public engine::Component {
public:
    static void Describe(engine::Type<CurrencyChooserScreen>& type);

private:
    void OnEnable() override;

    engine::Ref<engine::SceneObject> _noSubscriptionChooser;
    engine::Ref<engine::SceneObject> _subscriptionChooser;
};

/// Hides the cards of a chooser whose categories are switched off. Until it is handed the switch of the arena's
/// currency, it asks the root's.
class CurrencyChooserSelectorEnabler : public engine::Component, public IBattleTokenInteractorDependent {
public:
    static void Describe(engine::Type<CurrencyChooserSelectorEnabler>& type);

    void SetBattleTokensInteractor(const BattleTokensInteractor& interactor) override { _battleTokens = &interactor; }

private:
    void OnEnable() override;
    engine::Routine Arrange();

    engine::Ref<widgets::Grid> _grid;
    engine::Ref<widgets::ScrollView> _scrollView;
    std::vector<engine::Ref<Menu::PacksCategory>> _cardPackagesList;
    const BattleTokensInteractor* _battleTokens = nullptr;
};

/// Explains what coins are for, and leads to them in the shop.
class SoftCurrencyExplanationPopUp : public Menu::PopupWindow {
public:
    static void Describe(engine::Type<SoftCurrencyExplanationPopUp>& type);

    void OnShopClick();
};

}  // namespace quorrel
