/*
 * Hands services from the application root to objects listed in the menus scene. Describe binds
 * the lists, and each setter then walks one of them. Some lists hold the receiving components
 * themselves; the clan, chat and battle-token lists hold scene objects, whose components are
 * searched for the matching interface. SetupMenusControl comes at the menus' own control, giving
 * it the opening screen before it raises the initialization event.
 */
#include "game/app/menus_resolver.h"

#include "engine/scene/type.h"
#include "game/ar/ar_entry.h"
#include "game/clans/chat/clans_chat_dependent.h"
#include "game/clans/clans_interactor_dependent.h"
#include "game/liveops/partners/cross_reward_card.h"
#include "game/liveops/partners/offer_wall.h"
#include "game/services/config/apple_test.h"
#include "game/store/currency.h"
#include "game/ui/windows/control.h"

namespace quorrel::ModulesVantor::DependencyInjection {

const engine::Registered<MenusResolver> registered;

void MenusResolver::Describe(engine::Type<MenusResolver>& type) {
    type.Field("appleTestEnablers", &MenusResolver::_appleTestEnablers);
    type.Field("arObjectEnablers", &MenusResolver::_arObjectEnablers);
    type.Field("offerWallUvikButtons", &MenusResolver::_offerWallUvikButtons);
    type.Field("crossRewardObjects", &MenusResolver::_crossRewardObjects);
    type.Field("clansObjets", &MenusResolver::_clansObjets);
    type.Field("chatObjects", &MenusResolver::_chatObjects);
    type.Field("battleTokenDependents", &MenusResolver::_battleTokenDependents);
    // Marked as required because SetupMenusControl dereferences it without a check; the lists may
    // stay empty, and their loops then do nothing.
    type.Field("menusControl", &MenusResolver::_menusControl).Required();
    type.Field("menuControlInitializationEvent", &MenusResolver::_menuControlInitializationEvent);
}

void MenusResolver::SetAppleTest(AppleTest& appleTest) const {
    for (AppleTestEnabler* enabler : _appleTestEnablers) {
        enabler->SetAppleTest(&appleTest);
    }
}

void MenusResolver::SetupOfferWallUvikButtons(
    const std::shared_ptr<OfferWall::Business::GetOfferWallCreditsInteractor>& credits,
    OfferWall::Business::ShowOfferWallInteractor& show) const {
    for (const engine::Ref<OfferWall::ViewUvik::OfferWallUvikButton>& button : _offerWallUvikButtons) {
        button->SetCreditsInteractor(credits);
        // The one show interactor is pointed at a button and then set up for it, so the two calls
        // must stay together and in this order. With two buttons the sequence is object A, setup,
        // object B, setup, and the interactor is left pointing at B.
        show.SetObject(button.Pointer());
        show.Setup();
    }
}

void MenusResolver::SetCrossRewardAdvertiserInteractor(
    const std::shared_ptr<CrossRewards::CrossRewardAdvertiserInteractor>& interactor) const {
    for (const engine::Ref<CrossRewards::CrossRewardAdvertiserView>& dependent : _crossRewardObjects) {
        dependent->SetCrossRewardAdvertiserInteractor(interactor);
    }
}

void MenusResolver::SetClansInteractor(Game::Clans::ClansInteractor& interactor) const {
    for (const engine::Ref<engine::SceneObject>& object : _clansObjets) {
        // An entry with no object behind it is skipped, so a gap in the list doesn't keep the
        // later objects from being served.
        if (!object) {
            continue;
        }
        // One object may carry several components that implement the interface, and all that
        // GetAll finds get the same interactor.
        for (const engine::Ref<IClansInteractorDependent>& dependent : object->GetAll<IClansInteractorDependent>()) {
            dependent->SetClansInteractor(&interactor);
        }
    }
}

void MenusResolver::SetChatController(Chat::ChatController& controller) const {
    for (const engine::Ref<engine::SceneObject>& object : _chatObjects) {
        // Empty entries are passed over here as in SetClansInteractor.
        if (!object) {
            continue;
        }
        for (const engine::Ref<IClansChatDependent>& dependent : object->GetAll<IClansChatDependent>()) {
            dependent->SetChatController(&controller);
        }
    }
}

void MenusResolver::SetArInteractor(const ARInteractor& interactor) const {
    for (ARObjectEnabler* enabler : _arObjectEnablers) {
        // ARObjectEnabler keeps this pointer and reads it once, in its OnStart. The interactor
        // must therefore arrive before that and still exist then; one that arrives later changes
        // nothing.
        enabler->SetArInteractor(&interactor);
    }
}

void MenusResolver::SetBattleTokensInteractor(const BattleTokensInteractor& interactor) const {
    for (const engine::Ref<engine::SceneObject>& object : _battleTokenDependents) {
        if (!object) {
            continue;
        }
        for (const engine::Ref<IBattleTokenInteractorDependent>& dependent :
             object->GetAll<IBattleTokenInteractorDependent>()) {
            // Passed by reference, where the clan and chat setters pass a pointer, so a receiver
            // can't be given a null here.
            dependent->SetBattleTokensInteractor(interactor);
        }
    }
}

void MenusResolver::SetupMenusControl(MenusScreen screen, const engine::Argument& parameter) {
    _menusControl->SetStartupScreen(screen);
    _menusControl->SetStartupScreenParameter(parameter);
    // Raised last, so that a listener which reads the control finds the screen and its parameter
    // already set.
    _menuControlInitializationEvent(&_menusControl->Owner());
}

}  // namespace quorrel::ModulesVantor::DependencyInjection
