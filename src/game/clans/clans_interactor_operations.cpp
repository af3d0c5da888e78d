/*
 * Carries out the player's clan requests: searching, founding, editing, joining, managing members
 * and collecting prizes. A request is checked against the local record, refused through its
 * callback if it does not qualify, and otherwise sent through the clans client. Where an accepted
 * request changes the player's own state, the answer handler updates the record or the loaded
 * clan. Joining and founding need a second look at the service before their outcome is known. The
 * arena and tournament prizes share one path, selected by a pointer to the member that holds the
 * prize.
 */
#include <algorithm>

#include "engine/base/log.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rewards.h"

namespace quorrel::Game::Clans {
namespace {

// Must stay in lower case, because it is searched for in text that has been through Lower.
constexpr std::string_view ReachedMaxClans = "reached max clans";

// Calling an empty std::function throws, so callers that do not care about the outcome can pass
// none and the answer is dropped here.
template <class Callback, class... Arguments>
void Answer(const Callback& callback, Arguments&&... arguments) {
    if (callback) {
        callback(std::forward<Arguments>(arguments)...);
    }
}

std::string Lower(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char holding a non-ASCII byte can have.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void ClansInteractor::SearchClans(const std::string& publicId, const std::optional<std::string>& autoJoin, int from,
                                  int limit, bool tre, SearchCallback callback) {
    // Besides the client, searching needs clans to be unlocked by the player's region progress,
    // which most requests below do not test.
    if (!ClansEnabled() || !_clansClient) {
        Answer(callback, false, std::nullopt);
        return;
    }
    _clansClient->SearchClans(publicId, std::nullopt, std::nullopt, autoJoin, from, limit, false, tre,
                              std::move(callback));
}

void ClansInteractor::SearchClansByName(const std::string& publicId, const std::string& name,
                                        const std::optional<std::string>& autoJoin, int from, int limit,
                                        SearchCallback callback) {
    if (!ClansEnabled() || !_clansClient) {
        Answer(callback, false, std::nullopt);
        return;
    }
    // The same client call as in SearchClans, with the name filled in where that one passes none,
    // and with false in place of `tre`.
    _clansClient->SearchClans(publicId, name, std::nullopt, autoJoin, from, limit, false, false, std::move(callback));
}

void ClansInteractor::GetClanInfo(const std::string& clanId, ClanCallback callback) {
    if (!_clansClient) {
        Answer(callback, false, std::nullopt);
        return;
    }
    const engine::Ref<ClansInteractor> self(this);
    _clansClient->GetClanInfo(clanId, [self, callback](bool success, const std::optional<ClanInfoFull>& clan) {
        // Clans are also looked up for browsing, so the role is compared just when the answer is
        // the player's own clan. If the record says Member and the member list says Official, the
        // role change is reported. A player missing from the list keeps the role on record.
        if (self && success && clan && clan->ClanId() == self->ClanPlayer().Clan().Id()) {
            if (const ClanPlayerData* me = clan->GetMember(self->ClanPlayer().PublicId());
                me && me->Role() != self->LocalPlayerRole()) {
                self->OnLocalPlayerRoleChanged(me->Role());
            }
        }
        // Runs after the role has been brought up to date, so the callback sees the new one. It is
        // answered even when the interactor is gone.
        Answer(callback, success, clan);
    });
}

void ClansInteractor::CreateClan(const std::string& name, const std::string& countryCode, ClanEmblem emblem,
                                 ClanColor color, const std::string& description, bool autoJoin, bool allowApplication,
                                 ActionCallback callback) {
    // The answer depends on the order of the tests: an owner hears AlreadyOwnClan even without a
    // client, whereas a plain member without one hears Failed, not AlreadyInClan.
    if (LocalPlayerRole() == ClanRoles::Owner || ClanPlayer().HasMembershipInClan() || !_clansClient) {
        Answer(callback,
               LocalPlayerRole() == ClanRoles::Owner ? ClanActionMessages::AlreadyOwnClan
               : _clansClient                        ? ClanActionMessages::AlreadyInClan
                                                     : ClanActionMessages::Failed,
               std::nullopt);
        return;
    }
    // The id is empty until the founding is confirmed. The object is shared because OnClanCreated
    // fills the id in later, from a nested answer.
    auto clan = std::make_shared<ClanInfo>(std::string(), name, countryCode, emblem, color, description, autoJoin,
                                           allowApplication);
    const engine::Ref<ClansInteractor> self(this);
    _clansClient->CreateClan(ClanPlayer().UserId(), *clan,
                             [self, callback, clan](bool success, const std::optional<std::string>& clanId) {
                                 if (!self) {
                                     return;
                                 }
                                 // Tested before `success`, since a missing id means that nothing
                                 // definite was heard, whatever the flag says.
                                 if (!clanId) {
                                     // The service may have founded it, or may yet: only its record can say, once it
                                     // has had the time.
                                     Answer(callback, ClanActionMessages::Unanswered, std::nullopt);
                                     return;
                                 }
                                 if (!success) {
                                     Answer(callback, ClanActionMessages::Failed, std::nullopt);
                                     return;
                                 }
                                 // The id in the answer has served its purpose by being present.
                                 // Its value is not passed on, and OnClanCreated finds the id in
                                 // the retrieved record.
                                 self->OnClanCreated(clan, callback);
                             });
}

void ClansInteractor::OnClanCreated(const std::shared_ptr<ClanInfo>& clan, const ActionCallback& callback) {
    // RetrievePlayer returns without calling back when there is no public id, so the caller would
    // wait forever if this were not answered here.
    if (ClanPlayer().PublicId().empty()) {
        Answer(callback, ClanActionMessages::Unanswered, std::nullopt);
        return;
    }
    // An answer can be garbled or forged on its way, and may name a clan that does not exist: the squad is the one
    // that the service's record says the player owns now.
    const engine::Ref<ClansInteractor> self(this);
    RetrievePlayer(
        [self, callback, clan](bool retrieved, const ClanPlayerDataFull&) {
            if (!self) {
                return;
            }
            // The founding itself may have gone through, so a failed lookup is reported as
            // Unanswered and not as Failed.
            if (!retrieved) {
                Answer(callback, ClanActionMessages::Unanswered, std::nullopt);
                return;
            }
            ClanPlayerDataFull& record = self->ClanPlayer();
            const std::string id = record.OwnedClan().Id();
            // The service was reached and its record shows no owned clan, so this is a definite
            // failure, unlike the two cases above.
            if (id.empty()) {
                Answer(callback, ClanActionMessages::Failed, std::nullopt);
                return;
            }
            // Role and clan are set before the clan is loaded, because GetClanInfo compares them
            // with the member list. With Owner already on record, an answer listing the player as
            // Owner raises no Promoted event ahead of the CreatedClan one.
            record.SetRole(ClanRoles::Owner);
            record.SetClan(record.OwnedClan());
            // The success flag is ignored: the founding is already confirmed by the owned clan, so
            // a failed load merely leaves the loaded clan empty.
            self->GetClanInfo(id, [self, callback, clan, id](bool, const std::optional<ClanInfoFull>& created) {
                if (!self) {
                    return;
                }
                self->_playerClanInfo = created;
                clan->SetClanId(id);
                Answer(callback, ClanActionMessages::Success, std::optional<ClanInfo>(*clan));
                self->OnPlayerRoleChanged(clan->Name(), ClanRoles::Owner, PlayerRoleChangeStatus::CreatedClan);
                App::SaveGame();
            });
        },
        true);
}

void ClansInteractor::UpdateClan(const std::string& clanId, const std::string& name, const std::string& countryCode,
                                 ClanEmblem emblem, ClanColor color, const std::string& description, bool autoJoin,
                                 bool allowApplication, ActionCallback callback) {
    if (clanId != ClanPlayer().Clan().Id() || !_clansClient) {
        Answer(callback, ClanActionMessages::Failed, std::nullopt);
        return;
    }
    // Captured by value below, so what is stored after the answer is exactly what was sent, even
    // if the caller's strings have changed or gone.
    const ClanInfo clan(clanId, name, countryCode, emblem, color, description, autoJoin, allowApplication);
    const engine::Ref<ClansInteractor> self(this);
    _clansClient->UpdateCLan(ClanPlayer().UserId(), clanId, clan, [self, callback, clan](bool success, bool answered) {
        if (!self) {
            return;
        }
        // No answer is kept apart from a refusal, because the service may have applied the change.
        // The local record stays untouched in both cases.
        if (!answered) {
            Answer(callback, ClanActionMessages::Unanswered, std::nullopt);
            return;
        }
        if (!success) {
            Answer(callback, ClanActionMessages::Failed, std::nullopt);
            return;
        }
        ClanPlayerDataFull& record = self->ClanPlayer();
        // The brief is copied, renamed and set back, which keeps its id.
        ClanInfoBrief brief = record.Clan();
        brief.SetName(clan.Name());
        record.SetClan(brief);
        // The owned clan is stored separately and would go on showing the old name. Without an
        // owned id it is left alone, so that a name never stands there without an id.
        if (!record.OwnedClan().Id().empty()) {
            ClanInfoBrief owned = record.OwnedClan();
            owned.SetName(clan.Name());
            record.SetOwnedClan(owned);
        }
        if (self->_playerClanInfo) {
            self->_playerClanInfo->Update(clan.Name(), clan.CountryCode(), clan.Emblem(), clan.Color(),
                                          clan.Description(), clan.AutoJoin());
        }
        Answer(callback, ClanActionMessages::Success, std::optional<ClanInfo>(clan));
    });
}

void ClansInteractor::ApplyForMembership(const ClanInfoFull& clan, const std::string& message, bool autoJoin,
                                         MessageCallback callback) {
    if (LocalPlayerRole() == ClanRoles::Owner || ClanPlayer().HasMembershipInClan() || !_clansClient) {
        Answer(callback, LocalPlayerRole() == ClanRoles::Owner ? ClanActionMessages::AlreadyOwnClan
                         : _clansClient                        ? ClanActionMessages::AlreadyInClan
                                                               : ClanActionMessages::Failed);
        return;
    }
    const engine::Ref<ClansInteractor> self(this);
    // Success here means that the application was accepted for handling, not that the player is
    // in. An application to a clan without automatic joining stays a request, while one with it is
    // checked against the clan's member list.
    _clansClient->ApplyForMembership(
        clan.ClanId(), ClanPlayer().UserId(), message,
        [self, callback, clan, autoJoin](bool success, const std::string& text) {
            if (!self || !callback) {
                return;
            }
            const auto finish = [self, callback, clan](ClanActionMessages result) {
                // The callback runs before the record changes, so a caller that reads the record
                // inside it still sees the state before the application. Approval then enters the
                // clan as Member, and a request is noted as pending for OnPlayerRetrieved to
                // resolve later.
                callback(result);
                if (result == ClanActionMessages::MembershipApproved) {
                    self->OnPlayerEnteredClan(clan);
                } else if (result == ClanActionMessages::MembershipRequested) {
                    self->ClanPlayer().AddPendingApplication(ClanInfoBrief(clan.Name(), clan.ClanId()));
                }
            };
            if (!success) {
                // The refusal is recognised by its text in either case: "Reached Max Clans"
                // becomes "reached max clans" and gives AlreadyInClan. Other texts give Failed.
                finish(Lower(text).find(ReachedMaxClans) != std::string::npos ? ClanActionMessages::AlreadyInClan
                                                                              : ClanActionMessages::Failed);
                return;
            }
            if (!autoJoin) {
                finish(ClanActionMessages::MembershipRequested);
                return;
            }
            self->GetClanInfo(clan.ClanId(), [self, finish](bool, const std::optional<ClanInfoFull>& joined) {
                if (!self) {
                    return;
                }
                // Being on the member list decides. If the clan cannot be loaded or does not list
                // the player yet, the application counts as pending, and a later retrieval can
                // still report the entry.
                finish(joined && joined->IsMember(self->ClanPlayer().PublicId())
                           ? ClanActionMessages::MembershipApproved
                           : ClanActionMessages::MembershipRequested);
            });
        });
}

void ClansInteractor::ResolveMemebershipApplication(const std::string& applicantPublicId, ClanMemberShipActions action,
                                                    SuccessCallback callback) {
    // Roles are ordered, so `< Official` turns away members and players without a role and lets
    // officials and owners through.
    if (!ClanPlayer().HasMembershipInClan() || LocalPlayerRole() < ClanRoles::Official || !_clansClient) {
        Answer(callback, false);
        return;
    }
    _clansClient->ResolveMembershipApplication(ClanPlayer().Clan().Id(), ClanPlayer().UserId(), applicantPublicId,
                                               action, std::move(callback));
}

void ClansInteractor::InvitePlayerToClan(const std::string& invitedPublicId, MessageCallback callback) {
    if (!ClanPlayer().HasMembershipInClan() || LocalPlayerRole() < ClanRoles::Official || !_clansClient) {
        Answer(callback, ClanActionMessages::Failed);
        return;
    }
    // The invitation is made for the Member role. The client's plain yes or no is turned into the
    // message type that this callback expects.
    _clansClient->InvitePlayerToClan(
        ClanPlayer().Clan().Id(), ClanPlayer().UserId(), invitedPublicId, ClanRoles::Member, [callback](bool success) {
            Answer(callback, success ? ClanActionMessages::Success : ClanActionMessages::Failed);
        });
}

void ClansInteractor::ResolveInvitation(const std::string& clanId, const std::string&, ClanMemberShipActions action,
                                        SuccessCallback callback) {
    // The check uses the invitations stored at the last retrieval, so one that arrived since then
    // is refused until the record has been retrieved again.
    const bool invited = std::ranges::any_of(ClanPlayer().PendingInvites(),
                                             [&](const ClanInfoBrief& brief) { return brief.Id() == clanId; });
    if (action != ClanMemberShipActions::Approve || ClanPlayer().HasMembershipInClan() || !invited || !_clansClient) {
        Answer(callback, false);
        return;
    }
    _clansClient->ResolveInvitation(clanId, ClanPlayer().UserId(), action, std::move(callback));
}

void ClansInteractor::ChangeUserRole(const std::string& memberPublicId, ClanRoles memberRole,
                                     ClanMemberShipActions action, SuccessCallback callback) {
    // The role tests work on `memberRole` as the caller gives it. An official may act on a Member,
    // since Member is below Official, but not on another Official; a role that GetPromotion
    // returns unchanged is refused for everyone.
    if (!ClanPlayer().HasMembershipInClan() || ClanPlayer().UserId().empty() || !PlayerCanPromote(memberRole) ||
        !CanBePromoted(memberRole) || !_clansClient) {
        Answer(callback, false);
        return;
    }
    _clansClient->ChangeUserRole(ClanPlayer().Clan().Id(), ClanPlayer().UserId(), memberPublicId, action,
                                 std::move(callback));
}

void ClansInteractor::LeaveClan(SuccessCallback callback) {
    // Leaving is the removal of one's own membership: the player's own id makes DeleteMembership
    // skip the role check and clear the local state on success.
    DeleteMembership(ClanPlayer().PublicId(), std::move(callback));
}

void ClansInteractor::DeleteMembership(const std::string& publicId, SuccessCallback callback) {
    const bool own = publicId == ClanPlayer().PublicId();
    // A plain member may remove no one else, but the role does not matter for the player's own
    // membership.
    if (!own && LocalPlayerRole() <= ClanRoles::Member) {
        engine::Log::Warning(
            "Local player role doesn't allow revoging memberships. UI shouldn't be showing this option");
        Answer(callback, false);
        return;
    }
    if (own && !ClanPlayer().HasMembershipInClan()) {
        engine::Log::Warning("Player has no membership in clan");
        Answer(callback, false);
        return;
    }
    if (!_clansClient) {
        Answer(callback, false);
        return;
    }
    const engine::Ref<ClansInteractor> self(this);
    _clansClient->DeleteMembership(ClanPlayer().Clan().Id(), ClanPlayer().UserId(), publicId,
                                   [self, callback, own, publicId](bool success) {
                                       if (self && success) {
                                           // Removing oneself resets the local clan state and
                                           // reports the leaving. Removing someone else touches
                                           // only the loaded clan, if there is one, so that its
                                           // member list is right without another request.
                                           if (own) {
                                               self->OnLocalPlayerLeftClan();
                                           } else if (self->_playerClanInfo) {
                                               self->_playerClanInfo->RemoveMember(publicId);
                                           }
                                           App::SaveGame();
                                       }
                                       // Comes after the local update, so the callback reads the
                                       // new state, and it also runs when the request failed.
                                       Answer(callback, success);
                                   });
}

void ClansInteractor::TransferOwnership(const std::string& newOwnerPublicId, SuccessCallback callback) {
    if (ClanPlayer().Clan().Id().empty() || ClanPlayer().UserId().empty() || newOwnerPublicId.empty() ||
        !_clansClient) {
        Answer(callback, false);
        return;
    }
    const engine::Ref<ClansInteractor> self(this);
    _clansClient->TransferOwnership(ClanPlayer().Clan().Id(), ClanPlayer().UserId(), newOwnerPublicId,
                                    [self, callback](bool success) {
                                        if (self && success) {
                                            self->ClanPlayer().SetOwnedClan(ClanInfoBrief());
                                            self->ClanPlayer().SetClan(self->ClanPlayer().OwnedClan());
                                            App::SaveGame();
                                        }
                                        Answer(callback, success);
                                    });
}

void ClansInteractor::GetChatInfo(ClansClient::ChatInfoCallback callback) {
    // The user id comes from registration or from the save. Without it the callback gets empty
    // strings and false throughout.
    if (ClanPlayer().UserId().empty() || !_clansClient) {
        Answer(callback, false, std::string(), std::string(), false, false);
        return;
    }
    _clansClient->GetChatInfo(ClanPlayer().UserId(), std::move(callback));
}

void ClansInteractor::UpdateClansScore(SuccessCallback callback) {
    if (!_clansClient) {
        Answer(callback, false);
        return;
    }
    _clansClient->UpdateTournamentClanScore(ClanPlayer().Clan().Id(), std::move(callback));
}

void ClansInteractor::SyncCurrentArenaPrize(PrizeCallback callback) {
    SyncPrize(&ClansInteractor::_arenaPrize, ClansClient::GetArenaType(), std::move(callback));
}

void ClansInteractor::CollectCurrentArenaPrize(SuccessCallback callback) {
    CollectPrize(&ClansInteractor::_arenaPrize, std::move(callback));
}

void ClansInteractor::SyncCurrentTournamentPrize(PrizeCallback callback) {
    SyncPrize(&ClansInteractor::_tournamentPrize, ClansClient::GetTournamentType(), std::move(callback));
}

void ClansInteractor::CollectCurrentTournamentPrize(SuccessCallback callback) {
    CollectPrize(&ClansInteractor::_tournamentPrize, std::move(callback));
}

// The prize is named by a pointer to member and not by a reference, so that the answer handler can
// first test that the interactor still exists and then reach the prize through it.
void ClansInteractor::SyncPrize(ClanPrize ClansInteractor::* kind, const std::string& type, PrizeCallback callback) {
    ClanPrize& prize = this->*kind;
    // An uncollected prize is never asked for again, which keeps a new answer from replacing it
    // before it has been paid.
    if (prize.pending) {
        Answer(callback, true, false, prize.pending->Position);
        return;
    }
    const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager();
    if (!hub || !_clansClient) {
        Answer(callback, false, false, -1);
        return;
    }
    // Comparing the member pointer tells the two kinds apart, which decides how the answer is read
    // and where the reward comes from.
    const bool tournament = kind == &ClansInteractor::_tournamentPrize;
    const engine::Ref<ClansInteractor> self(this);
    _clansClient->GetRewards(
        hub->Player().Id(), ClanPlayer().Clan().Id(), type,
        [self, kind, tournament, callback](bool success, bool processing, const engine::Json& answered) {
            if (!self) {
                return;
            }
            ClanPrize& prize = (*self).*kind;
            // Prize and reward are cleared together before the answer is read, so a failed or
            // empty answer cannot leave a reward without its prize.
            prize.pending.reset();
            prize.reward = nullptr;
            if (success) {
                prize.pending = tournament
                                    ? Tournament::Reward::TournamentRewardRepository::CreateRewardResource(&answered)
                                    : Multiplayer::Reward::MultiplayerRewardRepository::CreateRewardResource(answered);
            }
            if (prize.pending) {
                // Index picks the reward and Position is the place shown. A prize with Index 2 and
                // Position 40 takes the reward for index 2, marks it with 40 and answers 40.
                prize.reward = RewardForClanPosition(tournament, prize.pending->Index);
                if (prize.reward) {
                    prize.reward->SetPosition(prize.pending->Position);
                }
                App::SaveGame();
            }
            // A successful answer that holds no prize gives true with -1, so the caller must look
            // at the position and not just at the flag.
            Answer(callback, success, processing, prize.pending ? prize.pending->Position : -1);
        });
}

void ClansInteractor::CollectPrize(ClanPrize ClansInteractor::* kind, SuccessCallback callback) {
    const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager();
    const ClanPrize& prize = this->*kind;
    if (!prize.pending || !hub || !_clansClient) {
        Answer(callback, false);
        return;
    }
    const engine::Ref<ClansInteractor> self(this);
    // The reward is paid in the answer and not here, so a refusal leaves the prize pending and it
    // can be collected again.
    _clansClient->CollectReward(hub->Player().Id(), ClanPlayer().Clan().Id(), prize.pending->Id,
                                [self, kind, callback](bool success) {
                                    // The prize is tested again because two collections may be
                                    // under way at once. The first answer pays and clears it; the
                                    // second finds nothing pending and pays nothing, though its
                                    // callback still hears the service's result.
                                    if (self && success && ((*self).*kind).pending) {
                                        ClanPrize& collected = (*self).*kind;
                                        if (collected.reward) {
                                            // Applied before the reset, which drops the reference
                                            // to the reward.
                                            collected.reward->Apply();
                                        }
                                        collected.pending.reset();
                                        collected.reward = nullptr;
                                        App::SaveGame();
                                    }
                                    Answer(callback, success);
                                });
}

engine::Ref<RankingReward> ClansInteractor::RewardForClanPosition(bool tournament, int index) {
    if (tournament) {
        const engine::Ref<TournamentManager> manager = App::TournamentManager();
        // The tournament's repository returns a reference, so its address is taken to build the
        // Ref. Without a manager there is no reward.
        return manager ? engine::Ref<RankingReward>(&manager->RewardRepository().RewardForClanPosition(index))
                       : nullptr;
    }
    const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager();
    const auto repository = hub ? hub->RewardRepository() : nullptr;
    // A missing manager or repository gives no reward. SyncPrize allows for that and still keeps
    // the prize pending.
    return repository ? repository->RewardForClanPosition(index) : nullptr;
}

}  // namespace quorrel::Game::Clans
