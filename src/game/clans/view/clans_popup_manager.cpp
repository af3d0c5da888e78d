/*
 * Puts clan notices and yes-or-no questions on one shared window by switching between three
 * content objects. A notice hands a setup closure to WaitAndShowPopup, and WaitRoutine runs it
 * once _isShowingPopup is clear and the guide shows no popup; the closure fills in the texts,
 * picks the container and shows the window. A question skips that wait and leaves _isShowingPopup
 * alone, so a waiting notice may take its place. _unanswered holds the "no" action of the open
 * question, and whatever replaces or closes the question takes it out and runs it. Dismiss ends
 * both kinds and frees the window for the next notice.
 */
#include "game/clans/view/clans_popup_manager.h"

#include <utility>

#include "engine/base/enums.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/clans/badges/clan_badge.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/widgets/banner_conflict.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ClansPopupManager> registered;

}  // namespace

void ClansPopupManager::Describe(engine::Type<ClansPopupManager>& type) {
    type.Base<PopupWindow>();
    // Not required, unlike the fields below: FindTutorialPopups looks the guide up when this is
    // empty.
    type.Field("tutorialPopups", &ClansPopupManager::_tutorialPopups);
    type.Field("horizontalBanner", &ClansPopupManager::_horizontalBanner).Required();
    type.Field("approvedContainer", &ClansPopupManager::_approvedContainer).Required();
    type.Field("approvedClanBadge", &ClansPopupManager::_approvedClanBadge).Required();
    type.Field("roleChangeContainer", &ClansPopupManager::_roleChangeContainer).Required();
    type.Field("roleChangeTitle", &ClansPopupManager::_roleChangeTitle).Required();
    type.Field("newRole", &ClansPopupManager::_newRole).Required();
}

TutorialPopups* ClansPopupManager::FindTutorialPopups() {
    // A failed search leaves the field null, so the next notice searches again. WaitRoutine reads
    // the field directly and relies on this having run first.
    if (!_tutorialPopups) {
        _tutorialPopups = engine::Scenes::Find<TutorialPopups>(engine::Inactive::Include);
    }
    return _tutorialPopups;
}

const std::array<engine::Ref<engine::SceneObject>, 3>& ClansPopupManager::AllContainers() {
    // Built on first use and then kept. A missing part leaves a null entry, which ShowContainer
    // skips.
    if (!_containersBuilt) {
        _allContainers = {_horizontalBanner ? &_horizontalBanner->Owner() : nullptr,
                          _approvedContainer ? &_approvedContainer->Owner() : nullptr, _roleChangeContainer};
        _containersBuilt = true;
    }
    return _allContainers;
}

void ClansPopupManager::ShowContainer(engine::SceneObject& container) {
    // The wanted container is switched off along with the others and then on again, so no other
    // content stays visible beside it.
    for (const engine::Ref<engine::SceneObject>& each : AllContainers()) {
        if (each) {
            each->SetActive(false);
        }
    }
    container.SetActive(true);
}

void ClansPopupManager::WaitAndShowPopup(engine::Ref<engine::SceneObject> container, Setup showPopup) {
    TutorialPopups* host = FindTutorialPopups();
    if (!host) {
        // Without the guide there is nothing else to wait for but the notice on screen.
        Start(WaitRoutine(std::move(container), std::move(showPopup)));
        return;
    }
    // The guide runs the routine here, so it can go on after this window is destroyed; the test of
    // self in WaitRoutine ends it then.
    host->Start(WaitRoutine(std::move(container), std::move(showPopup)));
}

engine::Routine ClansPopupManager::WaitRoutine(engine::Ref<engine::SceneObject> container, Setup showPopup) {
    const engine::Ref<ClansPopupManager> self(this);
    // self is tested before the members are read, since the window may go between two frames. With
    // notices A and B waiting, A sets _isShowingPopup and B keeps looping until Dismiss clears it.
    while (self && (_isShowingPopup || (_tutorialPopups && _tutorialPopups->IsShowingPopup()))) {
        co_await engine::NextFrame();
    }
    if (!self) {
        co_return;
    }
    // Claimed with no co_await since the loop's last test, so two waiting notices can't both get
    // through.
    _isShowingPopup = true;
    // The action is taken out before it is called, so a later Dismiss does not run it a second
    // time.
    if (Action unanswered = std::exchange(_unanswered, nullptr)) {
        unanswered();
    }
    if (showPopup && container) {
        showPopup(*container);
    }
}

void ClansPopupManager::ShowDefaultMessage(const std::string& message, Action onOkPressed) {
    const engine::Ref<ClansPopupManager> self(this);
    // The banner is filled when the notice's turn comes, not when it is asked for, because waiting
    // notices share it. The message and the action are captured by value, as the caller's own may
    // be gone by then.
    WaitAndShowPopup(BannerObject(), [this, self, message, onOkPressed](engine::SceneObject& container) {
        _horizontalBanner->SetupAsConfirm(message, widgets::Localization::Get("Ok"), [this, self, onOkPressed] {
            if (onOkPressed) {
                onOkPressed();
            }
            // The action may have destroyed the window, so self is tested after it and before
            // Dismiss.
            if (self) {
                Dismiss(false);
            }
        });
        ShowContainer(container);
        Show();
    });
}

void ClansPopupManager::ShowConflictMessageSync(const std::string& message, Action onOkPressed,
                                                Action onCancelPressed) {
    if (!_horizontalBanner) {
        return;
    }
    // A question that gives way to another, or is closed without an answer, has been answered no.
    if (Action previous = std::exchange(_unanswered, onCancelPressed)) {
        previous();
    }
    const engine::Ref<ClansPopupManager> self(this);
    const auto answer = [this, self](const Action& action) {
        return [this, self, action] {
            if (self) {
                // Cleared before Dismiss, which would otherwise take the press for a close without
                // an answer: after Yes, both the yes and the no action would run.
                _unanswered = nullptr;
            }
            if (action) {
                action();
            }
            if (self) {
                Dismiss(false);
            }
        };
    };
    _horizontalBanner->SetupAsConflict(message, widgets::Localization::Get("No"), answer(onCancelPressed),
                                       widgets::Localization::Get("Yes"), answer(onOkPressed));
    ShowContainer(_horizontalBanner->Owner());
    Show();
}

void ClansPopupManager::ShowRoleChangeConfirmation(const std::string& affectedPlayerName, bool promote,
                                                   ClanRoles currentRole, Action onOkPressed, Action onCancelPressed) {
    // The question names the role the player would have after the change, not the one held now.
    const ClanRoles role = promote ? VantorUtils::GetPromotion(currentRole) : VantorUtils::GetDemotion(currentRole);
    const std::string question = widgets::Localization::Format(
        "ClanRoleChangeConfirmation", widgets::Localization::Get(promote ? "ClanPromote" : "ClanDemote"),
        affectedPlayerName, VantorUtils::GetLocalizedRole(role));
    ShowConflictMessageSync(question, std::move(onOkPressed), std::move(onCancelPressed));
}

void ClansPopupManager::ShowMembershipRequestDenied(const std::string& clanName, Action onFindNewClanClicked) {
    ShowMembershipDeniedOrRevoged(widgets::Localization::Format("ClanMembershipDenied", clanName),
                                  std::move(onFindNewClanClicked));
}

void ClansPopupManager::ShowMembershipRevoged(const std::string& clanName, Action onFindNewClanClicked) {
    ShowMembershipDeniedOrRevoged(widgets::Localization::Format("ClanMembershipRevoged", clanName),
                                  std::move(onFindNewClanClicked));
}

void ClansPopupManager::ShowMembershipDeniedOrRevoged(const std::string& contentText, Action onFindNewClanClicked) {
    const engine::Ref<ClansPopupManager> self(this);
    WaitAndShowPopup(BannerObject(), [this, self, contentText, onFindNewClanClicked](engine::SceneObject& container) {
        _horizontalBanner->SetupAsConflict(
            contentText, widgets::Localization::Get("Ok"),
            [this, self] {
                if (self) {
                    Dismiss(false);
                }
            },
            widgets::Localization::Get("ClanFindNewClans"),
            [this, self, onFindNewClanClicked] {
                if (self) {
                    // Closed before the action runs, so a popup that the action opens here is not
                    // closed by this Dismiss.
                    Dismiss(false);
                }
                if (onFindNewClanClicked) {
                    onFindNewClanClicked();
                }
            });
        ShowContainer(container);
        Show();
    });
}

void ClansPopupManager::ShowMembershipRequestApproved(const std::string& clanName, ClanEmblem clanEmblem,
                                                      bool clanHasAutoJoin, Action onDismissed) {
    const engine::Ref<ClansPopupManager> self(this);
    WaitAndShowPopup(_approvedContainer ? &_approvedContainer->Owner() : nullptr,
                     [this, self, clanName, clanEmblem, clanHasAutoJoin, onDismissed](engine::SceneObject& container) {
                         _approvedClanBadge->SetTexture(ClanBadgeFactory::GetClanTexture(engine::EnumName(clanEmblem)));
                         // Goes with the sole Ok button of an auto-join clan and with the
                         // ClanGoCheck button otherwise. Plain Ok on a clan without auto-join, or
                         // closing the window, leaves onDismissed uncalled in spite of its name.
                         const auto goOn = [this, self, onDismissed] {
                             if (onDismissed) {
                                 onDismissed();
                             }
                             if (self) {
                                 Dismiss(false);
                             }
                         };
                         if (clanHasAutoJoin) {
                             _approvedContainer->SetupAsConfirm(clanName, widgets::Localization::Get("Ok"), goOn);
                         } else {
                             _approvedContainer->SetupAsConflict(
                                 clanName, widgets::Localization::Get("Ok"),
                                 [this, self] {
                                     if (self) {
                                         Dismiss(false);
                                     }
                                 },
                                 widgets::Localization::Get("ClanGoCheck"), goOn);
                         }
                         ShowContainer(container);
                         Show();
                     });
}

void ClansPopupManager::ShowRoleChanged(ClanRoles newRole, bool promoted) {
    const engine::Ref<ClansPopupManager> self(this);
    WaitAndShowPopup(_roleChangeContainer, [this, self, newRole, promoted](engine::SceneObject& container) {
        _roleChangeTitle->SetText(widgets::Localization::Get(promoted ? "ClanPromoted" : "ClanDemoted"));
        _newRole->SetText(VantorUtils::GetLocalizedRole(newRole));
        ShowContainer(container);
        Show();
    });
}

engine::SceneObject* ClansPopupManager::BannerObject() const {
    // Null without a banner. WaitRoutine then skips the setup, so the setup closures use
    // _horizontalBanner without a test of their own.
    return _horizontalBanner ? &_horizontalBanner->Owner() : nullptr;
}

void ClansPopupManager::Dismiss(bool /*instant*/) {
    PopupWindow::Dismiss(true);
    // Lowered before the unanswered action runs, so that action finds the window free. A waiting
    // notice gets through at its next check.
    _isShowingPopup = false;
    if (Action unanswered = std::exchange(_unanswered, nullptr)) {
        unanswered();
    }
}

void ClansPopupManager::OnDestroy() {
    _tutorialPopups = nullptr;
    StopAllRoutines();
}

}  // namespace quorrel::Menu
