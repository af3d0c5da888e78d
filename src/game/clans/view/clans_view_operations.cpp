/*
 * Sends the requests that change a clan or its membership and carries the answers back to the
 * caller, the two caches and the events. A request opens the loading popup with
 * OnBeforeHttpRequest, goes to _clansInteractor, and has its answer handled once the view is known
 * to still exist. Plain true or false answers pass through Finishing, while answers with a
 * ClanActionMessages value are handled in the method's own lambda. Leaving, kicking and role
 * changes ask the player first, so their popup opens after the yes. The interactor is called
 * without a test when a request starts, so SetClansInteractor must have run before.
 */
#include "game/clans/view/clans_popup_manager.h"
#include "game/clans/view/clans_view.h"
#include "widgets/localization.h"

namespace quorrel {

// The answer reaches onResult first and the membership event second, so the caller's window has
// reacted to its own request before other listeners hear of the new clan.
void ClansView::CreateClan(const std::string& clanName, const std::string& clanCountry, ClanEmblem emblem,
                           ClanColor color, const std::string& description, bool autoJoin, bool allowApplication,
                           ActionCallback onResult) {
    OnBeforeHttpRequest();
    _clansInteractor->CreateClan(clanName, clanCountry, emblem, color, description, autoJoin, allowApplication,
                                 [this, self = engine::Ref<ClansView>(this), onResult](
                                     ClanActionMessages message, const std::optional<ClanInfo>& clanInfo) {
                                     // The answer can arrive after the menus scene has gone. The
                                     // lambda works through a bare `this`, so `self` has to be
                                     // tested before any member is touched.
                                     if (!self) {
                                         return;
                                     }
                                     // The inner lambda captures by reference, which holds because
                                     // it runs inside this call; it must not be stored for later.
                                     // Messages other than Failed count as success towards the
                                     // popup, and onResult gets the exact one.
                                     AnswerThenRespond(
                                         [&] {
                                             if (onResult) {
                                                 onResult(message, clanInfo);
                                             }
                                             // The presence of a record, not the message, decides
                                             // whether the player is announced as a member. The
                                             // player's id is read now, at answer time.
                                             if (clanInfo) {
                                                 OnMembershipChanged(ClanPlayer().PublicId(), clanInfo->ClanId(),
                                                                     clanInfo->Name());
                                             }
                                         },
                                         message != ClanActionMessages::Failed, false);
                                 });
}

void ClansView::UpdateClan(const std::string& clanId, const std::string& clanName, const std::string& clanCountry,
                           ClanEmblem emblem, ClanColor color, const std::string& description, bool autoJoin,
                           bool allowApplication, ActionCallback onResult) {
    OnBeforeHttpRequest();
    // The new values are captured by copy, since the reference parameters may be dead when the
    // answer comes and the caches are filled from them then.
    _clansInteractor->UpdateClan(
        clanId, clanName, clanCountry, emblem, color, description, autoJoin, allowApplication,
        [this, self = engine::Ref<ClansView>(this), onResult, clanId, clanName, clanCountry, emblem, color, description,
         autoJoin](ClanActionMessages message, const std::optional<ClanInfo>& info) {
            if (!self) {
                return;
            }
            // Caches stay as they were unless the change is confirmed. Unanswered is passed on as
            // success so that the general failure is not reported on top; Failed, for example, is
            // passed on as false.
            if (message != ClanActionMessages::Success) {
                // An unanswered change has a notice of its own.
                AnswerThenRespond(
                    [&] {
                        if (onResult) {
                            onResult(message, info);
                        }
                    },
                    message == ClanActionMessages::Unanswered, false);
                return;
            }
            // Either cache may lack the clan, so each is looked up and updated on its own. Both
            // updates come before the handlers, so a window that redraws from the caches in
            // onResult reads the new values.
            if (ClanInfo* brief = FindClanWithId(clanId)) {
                brief->Update(clanName, clanCountry, emblem, color, description, autoJoin);
            }
            // Changed in place rather than replaced, because windows may share this very record
            // and would otherwise go on showing the old one.
            if (ClanInfoFull* full = FindClanInfoFullWithId(clanId)) {
                full->Update(clanName, clanCountry, emblem, color, description, autoJoin);
            }
            AnswerThenRespond(
                [&] {
                    if (onResult) {
                        onResult(ClanActionMessages::Success, info);
                    }
                },
                true, false);
        });
}

void ClansView::ApplyLocalPlayerForMembership(const std::string& clanId, const std::string& message,
                                              MessageCallback onResult) {
    const ClanInfoFull* clan = FindClanInfoFullWithId(clanId);
    // This return comes before the popup opens, so no popup is left waiting for an answer.
    // onResult is not called either, so a caller should fetch the full record first.
    if (!clan) {
        return;
    }
    OnBeforeHttpRequest();
    // The clan's own auto-join setting goes along with the application; the service's answer then
    // tells whether the player is in (MembershipApproved) or has to wait (MembershipRequested).
    _clansInteractor->ApplyForMembership(
        *clan, message, clan->AutoJoin(),
        [this, self = engine::Ref<ClansView>(this), clanId, onResult](ClanActionMessages result) {
            if (!self) {
                return;
            }
            // The popup is answered before the result is handled, the reverse of the other
            // requests here, because the cases below may put up a message or begin another
            // request.
            OnHttpRequestResponse(result != ClanActionMessages::Failed, false);
            switch (result) {
                case ClanActionMessages::MembershipApproved:
                    // The player is a member at once, so the membership bookkeeping runs before
                    // the caller hears of it.
                    OnMemberAddedOnClan(&ClanPlayer(), clanId);
                    if (onResult) {
                        onResult(result);
                    }
                    break;
                case ClanActionMessages::MembershipRequested:
                    // The caller hears of the result when the player dismisses the message, not
                    // when the answer arrives. The dismiss handler uses no member of the view, so
                    // it needs no `self` test.
                    _popupManager->ShowDefaultMessage(widgets::Localization::Get("ClanMembershipRequested"),
                                                      [onResult, result] {
                                                          if (onResult) {
                                                              onResult(result);
                                                          }
                                                      });
                    break;
                case ClanActionMessages::AlreadyInClan:
                    // The service knows of a membership that the player tried to apply past, so
                    // the local player record is fetched again after the message is dismissed. The
                    // caller is told first, then a second request runs under the loading popup.
                    _popupManager->ShowDefaultMessage(widgets::Localization::Get("ClanApplicationAlreadyInClan"),
                                                      [this, self, onResult, result] {
                                                          if (onResult) {
                                                              onResult(result);
                                                          }
                                                          // Any time may pass before the message is dismissed,
                                                          // and onResult has just run, so both the view and
                                                          // the clan state are tested again before the new
                                                          // request.
                                                          if (!self || !_clansInteractor) {
                                                              return;
                                                          }
                                                          OnBeforeHttpRequest();
                                                          _clansInteractor->RetrievePlayer(
                                                              [this, self](bool success, const ClanPlayerDataFull&) {
                                                                  if (self) {
                                                                      OnHttpRequestResponse(success, false);
                                                                  }
                                                              },
                                                              true);
                                                      });
                    break;
                // Other results, Failed among them, end with the response already given to the
                // popup; onResult is not called for them.
                default:
                    break;
            }
        });
}

// Builds the answer handler for requests that reply with a bool. Either callback may be null, and
// both run on failure too, so `first` has to look at `success` itself. The `self` test here also
// covers `first` and `onResult`, which is why callers in this class can hand in lambdas that hold
// a bare `this`.
ClansView::SuccessCallback ClansView::Finishing(std::function<void(bool)> first, SuccessCallback onResult) {
    return [this, self = engine::Ref<ClansView>(this), first = std::move(first),
            onResult = std::move(onResult)](bool success) {
        if (!self) {
            return;
        }
        AnswerThenRespond(
            [&] {
                if (first) {
                    first(success);
                }
                if (onResult) {
                    onResult(success);
                }
            },
            success, false);
    };
}

// The yes branch tests that the view still exists, so `onYes` may hold a bare `this`. It does not
// call onResult: `onYes` has to pass it on to the request. The refusal touches nothing of the view
// and answers even if the view has gone.
void ClansView::Confirm(const std::string& question, std::function<void()> onYes, SuccessCallback onResult) {
    _popupManager->ShowConflictMessageSync(
        question,
        [self = engine::Ref<ClansView>(this), onYes = std::move(onYes)] {
            if (self) {
                onYes();
            }
        },
        [onResult = std::move(onResult)] {
            if (onResult) {
                onResult(false);
            }
        });
}

void ClansView::ResolveMembershipRequest(const std::string& applicantId, ClanMemberShipActions action,
                                         SuccessCallback onResult) {
    OnBeforeHttpRequest();
    _clansInteractor->ResolveMemebershipApplication(
        applicantId, action,
        Finishing(
            [this, action](bool success) {
                // A rejected applicant changes no membership, so a successful answer matters here
                // just for Approve.
                if (!success || action != ClanMemberShipActions::Approve) {
                    return;
                }
                // The applicant joins the local player's own clan, whose brief row may not have
                // been met in a search; then there is nothing to update.
                if (ClanInfo* brief = FindClanWithId(ClanPlayer().Clan().Id())) {
                    brief->AddMember();
                }
            },
            std::move(onResult)));
}

// The caller gets the message itself rather than a bool, so Finishing does not fit. An outcome
// other than Failed closes the popup as a success and is left to the callback to word.
void ClansView::InvitePlayerToClan(const std::string& playerPublicId, MessageCallback callback) {
    OnBeforeHttpRequest();
    _clansInteractor->InvitePlayerToClan(
        playerPublicId, [this, self = engine::Ref<ClansView>(this), callback](ClanActionMessages result) {
            if (!self) {
                return;
            }
            AnswerThenRespond(
                [&] {
                    if (callback) {
                        callback(result);
                    }
                },
                result != ClanActionMessages::Failed, false);
        });
}

void ClansView::ResolveInvitation(const std::string& clanName, const std::string& clanId, ClanMemberShipActions action,
                                  SuccessCallback onResult) {
    OnBeforeHttpRequest();
    // The interactor takes the id before the name, the reverse of this method's own parameters.
    // Both are strings, so the compiler would not notice a swap.
    _clansInteractor->ResolveInvitation(clanId, clanName, action,
                                        Finishing(
                                            [this, clanId, action](bool success) {
                                                // Turning an invitation down can succeed as well,
                                                // and it must not record the player as a member.
                                                if (success && action == ClanMemberShipActions::Approve) {
                                                    OnMemberAddedOnClan(&ClanPlayer(), clanId);
                                                }
                                            },
                                            std::move(onResult)));
}

void ClansView::PromoteUser(const std::string& otherPlayerName, const std::string& otherUserPublicId,
                            ClanRoles userCurrentRole, SuccessCallback callback) {
    ChangeRole(true, otherPlayerName, otherUserPublicId, userCurrentRole, std::move(callback));
}

void ClansView::DemoteUser(const std::string& otherPlayerName, const std::string& otherUserPublicId,
                           ClanRoles userCurrentRole, SuccessCallback callback) {
    ChangeRole(false, otherPlayerName, otherUserPublicId, userCurrentRole, std::move(callback));
}

void ClansView::ChangeRole(bool promote, const std::string& otherPlayerName, const std::string& otherUserPublicId,
                           ClanRoles userCurrentRole, SuccessCallback callback) {
    // The new role is worked out before the question, from the role the caller passed in, and the
    // same value is announced after success.
    const ClanRoles newRole =
        promote ? VantorUtils::GetPromotion(userCurrentRole) : VantorUtils::GetDemotion(userCurrentRole);
    // Runs after this method has returned, so everything it needs is captured by copy.
    auto send = [this, promote, otherUserPublicId, userCurrentRole, newRole, callback] {
        OnBeforeHttpRequest();
        // The caller hears of the answer before the others hear of the new role.
        _clansInteractor->ChangeUserRole(otherUserPublicId, userCurrentRole,
                                         promote ? ClanMemberShipActions::Promote : ClanMemberShipActions::Demote,
                                         Finishing(nullptr, [this, otherUserPublicId, newRole, callback](bool success) {
                                             if (callback) {
                                                 callback(success);
                                             }
                                             // Raised after the callback and before the popup
                                             // closes; a failed change announces nothing.
                                             if (success) {
                                                 OnClanMemberRoleChanged(ClanPlayer().Clan().Id(), otherUserPublicId,
                                                                         newRole);
                                             }
                                         }));
    };
    // This confirmation takes the name, the direction and the current role instead of a ready
    // question, so Confirm is not used. The same rules hold: `send` relies on the `self` test, and
    // a refusal answers false.
    _popupManager->ShowRoleChangeConfirmation(
        otherPlayerName, promote, userCurrentRole,
        [self = engine::Ref<ClansView>(this), send] {
            if (self) {
                send();
            }
        },
        [callback] {
            if (callback) {
                callback(false);
            }
        });
}

void ClansView::LeaveClan(SuccessCallback onResult) {
    // Captured now: a successful leave clears the player's clan before the bookkeeping runs.
    const std::string clanId = ClanPlayer().Clan().Id();
    Confirm(
        widgets::Localization::Format("ClanLeaveConfirmation", ClanPlayer().Clan().Name()),
        [this, clanId, onResult] {
            OnBeforeHttpRequest();
            // Raised after the player's yes, so listeners do not hear of a leave that was refused.
            OnLeaveRequestStart();
            _clansInteractor->LeaveClan(Finishing(
                [this, clanId](bool success) {
                    // On success the order is: bookkeeping with the captured clan id, the event
                    // with false for a leave of the player's own will, onResult(true), then the
                    // popup.
                    if (success) {
                        OnMemberLeftClan(ClanPlayer().PublicId(), clanId);
                        OnLocalPlayerLeftClan(false);
                    }
                },
                onResult));
        },
        onResult);
}

void ClansView::RevogeOtherPlayerMembership(const std::string& otherPlayerName, const std::string& otherPlayerPublicId,
                                            SuccessCallback onResult) {
    // Read before the question, so the bookkeeping names the clan the player was asked about,
    // whatever the local record says when the answer comes.
    const std::string clanId = ClanPlayer().Clan().Id();
    Confirm(
        widgets::Localization::Format("ClanKickPlayerConfirmation", otherPlayerName),
        [this, clanId, otherPlayerPublicId, onResult] {
            OnBeforeHttpRequest();
            _clansInteractor->DeleteMembership(otherPlayerPublicId,
                                               Finishing(
                                                   [this, clanId, otherPlayerPublicId](bool success) {
                                                       // Someone else has left, so the member bookkeeping
                                                       // is enough and OnLocalPlayerLeftClan is not raised.
                                                       if (success) {
                                                           OnMemberLeftClan(otherPlayerPublicId, clanId);
                                                       }
                                                   },
                                                   onResult));
        },
        onResult);
}

// Asks no question, so a caller that wants one must put it first. On success no role event is
// raised and no cache is touched here; the callback alone learns of the outcome.
void ClansView::TransferClanOwnership(const std::string& newOwnerPublicId, SuccessCallback callback) {
    OnBeforeHttpRequest();
    _clansInteractor->TransferOwnership(newOwnerPublicId, Finishing(nullptr, std::move(callback)));
}

}  // namespace quorrel
