#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/scenes.h"
#include "game/core/app_state.h"

namespace quorrel {
class AppleTest;
class AppleTestEnabler;
class ARInteractor;
class ARObjectEnabler;
class BattleTokensInteractor;
namespace Game::Clans {
class ClansInteractor;
}
namespace Chat {
class ChatController;
}
namespace Menu {
class Control;
}
namespace ModulesVantor::OfferWall {
namespace Business {
class GetOfferWallCreditsInteractor;
class ShowOfferWallInteractor;
}  // namespace Business
namespace ViewUvik {
class OfferWallUvikButton;
}
}  // namespace ModulesVantor::OfferWall
namespace ModulesVantor::CrossRewards {
class CrossRewardAdvertiserInteractor;
class CrossRewardAdvertiserView;
}  // namespace ModulesVantor::CrossRewards
}  // namespace quorrel

namespace quorrel::ModulesVantor::DependencyInjection {

/// The base of a component through which a scene receives the root's services.
template <class T>
class DependencyResolver : public engine::Component {
public:
    /// The one on a top-level object of the active scene. A scene without one is an `Error`.
    static engine::Ref<T> Find() {
        for (const engine::SceneObject* object : engine::Scenes::Active()->Roots()) {
            if (engine::Ref<T> resolver = object->Get<T>()) {
                return resolver;
            }
        }
        throw engine::Error("The scene \"{}\" has no dependency resolver", engine::Scenes::Active()->Name());
    }
};

/// Passes the root's services on to the objects of the menus scene that ask for them, once for each load.
class MenusResolver : public DependencyResolver<MenusResolver> {
public:
    static void Describe(engine::Type<MenusResolver>& type);

    void SetAppleTest(AppleTest& appleTest) const;
    void SetArInteractor(const ARInteractor& interactor) const;

    /// Hands each offer-wall button the credits, and has the one show interactor set it up, in order.
    void SetupOfferWallUvikButtons(const std::shared_ptr<OfferWall::Business::GetOfferWallCreditsInteractor>& credits,
                                   OfferWall::Business::ShowOfferWallInteractor& show) const;

    void SetCrossRewardAdvertiserInteractor(
        const std::shared_ptr<CrossRewards::CrossRewardAdvertiserInteractor>& interactor) const;

    /// Hands the clan state to each component on the listed clan objects that asks for it.
    void SetClansInteractor(Game::Clans::ClansInteractor& interactor) const;
    /// Hands the chat to each component on the listed chat objects that asks for it.
    void SetChatController(Chat::ChatController& controller) const;

    /// Hands the switch of the arena's currency to each component on the listed objects that asks for it.
    void SetBattleTokensInteractor(const BattleTokensInteractor& interactor) const;

    /// Says where the menus are to open.
    void SetupMenusControl(MenusScreen screen, const engine::Argument& parameter);

private:
    std::vector<engine::Ref<AppleTestEnabler>> _appleTestEnablers;
    std::vector<engine::Ref<ARObjectEnabler>> _arObjectEnablers;
    std::vector<engine::Ref<OfferWall::ViewUvik::OfferWallUvikButton>> _offerWallUvikButtons;
    std::vector<engine::Ref<CrossRewards::CrossRewardAdvertiserView>> _crossRewardObjects;
    std::vector<engine::Ref<engine::SceneObject>> _clansObjets;
    std::vector<engine::Ref<engine::SceneObject>> _chatObjects;
    std::vector<engine::Ref<engine::SceneObject>> _battleTokenDependents;
    engine::Ref<Menu::Control> _menusControl;
    engine::Callbacks _menuControlInitializationEvent;
};

}  // namespace quorrel::ModulesVantor::DependencyInjection
