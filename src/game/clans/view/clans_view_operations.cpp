#include "game/clans/view/clans_popup_manager.h"
#include "game/clans/view/clans_view.h"
#include "widgets/localization.h"

namespace quorrel {

void ClansView::CreateClan(const std::string& clanName, const std::string& clanCountry, ClanEmblem emblem,
                           ClanColor color, const std::string& description, bool autoJoin, bool allowApplication,
                           ActionCallback onResult) {
    OnBeforeHttpRequest();
    _clansInteractor->CreateClan(clanName, clanCountry, emblem, color, description, autoJoin, allowApplication,
                                 [this, self = engine::Ref<ClansView>(this), onResult](
                                     ClanActionMessages message, const std::optional<ClanInfo>& clanInfo) {
                                     if (!self) {
                                         return;
                                     }
                                     AnswerThenRespond(
                                         [&] {
                                             if (onResult) {
                                                 onResult(message, clanInfo);
                                             }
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
    _clansInteractor->UpdateClan(
        clanId, clanName, clanCountry, emblem, color, description, autoJoin, allowApplication,
        [this, self = engine::Ref<ClansView>(this), onResult, clanId, clanName, clanCountry, emblem, color, description,
         autoJoin](ClanActionMessages message, const std::optional<ClanInfo>& info) {
            if (!self) {
                return;
            }
            if (message != ClanActionMessages::Success) {
                AnswerThenRespond(
                    [&] {
                        if (onResult) {
                            onResult(message, info);
                        }
                    },
                    false, false);
                return;
            }
            if (ClanInfo* brief = FindClanWithId(clanId)) {
                brief->Update(clanName, clanCountry, emblem, color, description, autoJoin);
            }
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
    if (!clan) {
        return;
    }
    OnBeforeHttpRequest();
    _clansInteractor->ApplyForMembership(
        *clan, message, clan->AutoJoin(),
        [this, self = engine::Ref<ClansView>(this), clanId, onResult](ClanActionMessages result) {
            if (!self) {
                return;
            }
            OnHttpRequestResponse(result != ClanActionMessages::Failed, false);
            switch (result) {
                case ClanActionMessages::MembershipApproved:
                    OnMemberAddedOnClan(&ClanPlayer(), clanId);
                    if (onResult) {
                        onResult(result);
                    }
                    break;
                case ClanActionMessages::MembershipRequested:
                    _popupManager->ShowDefaultMessage(widgets::Localization::Get("ClanMembershipRequested"),
                                                      [onResult, result] {
                                                          if (onResult) {
                                                              onResult(result);
                                                          }
                                                      });
                    break;
                case ClanActionMessages::AlreadyInClan:
                    _popupManager->ShowDefaultMessage(widgets::Localization::Get("ClanApplicationAlreadyInClan"),
                                                      [this, self, onResult, result] {
                                                          if (onResult) {
                                                              onResult(result);
                                                          }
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
                default:
                    break;
            }
        });
}

void ClansView::ResolveMembershipRequest(const std::string& applicantId, ClanMemberShipActions action,
                                         SuccessCallback onResult) {
    OnBeforeHttpRequest();
    _clansInteractor->ResolveMemebershipApplication(
        applicantId, action, [this, self = engine::Ref<ClansView>(this), action, onResult](bool success) {
            if (!self) {
                return;
            }
            if (success && action == ClanMemberShipActions::Approve) {
                if (ClanInfo* brief = FindClanWithId(ClanPlayer().Clan().Id())) {
                    brief->AddMember();
                }
            }
            AnswerThenRespond(
                [&] {
                    if (onResult) {
                        onResult(success);
                    }
                },
                success, false);
        });
}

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
    _clansInteractor->ResolveInvitation(
        clanId, clanName, action, [this, self = engine::Ref<ClansView>(this), clanId, action, onResult](bool success) {
            if (!self) {
                return;
            }
            if (success && action == ClanMemberShipActions::Approve) {
                OnMemberAddedOnClan(&ClanPlayer(), clanId);
            }
            AnswerThenRespond(
                [&] {
                    if (onResult) {
                        onResult(success);
                    }
                },
                success, false);
        });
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
    const engine::Ref<ClansView> self(this);
    _popupManager->ShowRoleChangeConfirmation(
        otherPlayerName, promote, userCurrentRole,
        [this, self, promote, otherUserPublicId, userCurrentRole, callback] {
            if (!self) {
                return;
            }
            OnBeforeHttpRequest();
            const ClanRoles newRole =
                promote ? VantorUtils::GetPromotion(userCurrentRole) : VantorUtils::GetDemotion(userCurrentRole);
            _clansInteractor->ChangeUserRole(otherUserPublicId, userCurrentRole,
                                             promote ? ClanMemberShipActions::Promote : ClanMemberShipActions::Demote,
                                             [this, self, otherUserPublicId, newRole, callback](bool success) {
                                                 if (!self) {
                                                     return;
                                                 }
                                                 AnswerThenRespond(
                                                     [&] {
                                                         if (callback) {
                                                             callback(success);
                                                         }
                                                         if (success) {
                                                             OnClanMemberRoleChanged(ClanPlayer().Clan().Id(),
                                                                                     otherUserPublicId, newRole);
                                                         }
                                                     },
                                                     success, false);
                                             });
        },
        [callback] {
            if (callback) {
                callback(false);
            }
        });
}

void ClansView::LeaveClan(SuccessCallback onResult) {
    const std::string clanId = ClanPlayer().Clan().Id();
    const engine::Ref<ClansView> self(this);
    _popupManager->ShowConflictMessageSync(
        widgets::Localization::Format("ClanLeaveConfirmation", ClanPlayer().Clan().Name()),
        [this, self, clanId, onResult] {
            if (!self) {
                return;
            }
            OnBeforeHttpRequest();
            OnLeaveRequestStart();
            _clansInteractor->LeaveClan([this, self, clanId, onResult](bool success) {
                if (!self) {
                    return;
                }
                AnswerThenRespond(
                    [&] {
                        if (success) {
                            OnMemberLeftClan(ClanPlayer().PublicId(), clanId);
                            OnLocalPlayerLeftClan(false);
                        }
                        if (onResult) {
                            onResult(success);
                        }
                    },
                    success, false);
            });
        },
        [onResult] {
            if (onResult) {
                onResult(false);
            }
        });
}

void ClansView::RevogeOtherPlayerMembership(const std::string& otherPlayerName, const std::string& otherPlayerPublicId,
                                            SuccessCallback onResult) {
    const std::string clanId = ClanPlayer().Clan().Id();
    const engine::Ref<ClansView> self(this);
    _popupManager->ShowConflictMessageSync(
        widgets::Localization::Format("ClanKickPlayerConfirmation", otherPlayerName),
        [this, self, clanId, otherPlayerPublicId, onResult] {
            if (!self) {
                return;
            }
            OnBeforeHttpRequest();
            _clansInteractor->DeleteMembership(otherPlayerPublicId,
                                               [this, self, clanId, otherPlayerPublicId, onResult](bool success) {
                                                   if (!self) {
                                                       return;
                                                   }
                                                   AnswerThenRespond(
                                                       [&] {
                                                           if (success) {
                                                               OnMemberLeftClan(otherPlayerPublicId, clanId);
                                                           }
                                                           if (onResult) {
                                                               onResult(success);
                                                           }
                                                       },
                                                       success, false);
                                               });
        },
        [onResult] {
            if (onResult) {
                onResult(false);
            }
        });
}

void ClansView::TransferClanOwnership(const std::string& newOwnerPublicId, SuccessCallback callback) {
    OnBeforeHttpRequest();
    _clansInteractor->TransferOwnership(newOwnerPublicId,
                                        [this, self = engine::Ref<ClansView>(this), callback](bool success) {
                                            if (!self) {
                                                return;
                                            }
                                            AnswerThenRespond(
                                                [&] {
                                                    if (callback) {
                                                        callback(success);
                                                    }
                                                },
                                                success, false);
                                        });
}

}  // namespace quorrel
