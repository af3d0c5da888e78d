#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/ref.h"
#include "game/clans/clan_emblem.h"
#include "game/clans/clan_roles.h"
#include "game/persistence/save/save_value.h"

namespace quorrel {
class FlagData;
}

namespace quorrel::Game::Clans {

enum class ClanColor { Red = 0, Blue = 1 };

/// A number of any width, or a text that reads as one, cut toward zero; the fallback for anything else.
int LenientInt(const engine::Json& object, std::string_view key, int fallback);

/// A clan member named by public id, name and role, as the clans service sends one. Any field that is absent or of the
/// wrong kind keeps its zero value.
class ClanPlayerBrief {
public:
    ClanPlayerBrief() = default;
    explicit ClanPlayerBrief(const engine::Json* object);

    const std::string& PublicId() const { return _publicId; }
    const std::string& Name() const { return _name; }
    ClanRoles Role() const { return _role; }
    void SetRole(ClanRoles role) { _role = role; }
    void SetName(std::string name) { _name = std::move(name); }

protected:
    std::string _publicId;
    std::string _name;
    ClanRoles _role = ClanRoles::None;
};

/// A member with scores, rank insignia, weapon and country flag. Stored scores may be negative (an unsaved record);
/// they read as at least 0.
class ClanPlayerData : public ClanPlayerBrief {
public:
    ClanPlayerData() = default;
    /// A missing weapon is the profile's first one, a missing country the arena's default flag.
    explicit ClanPlayerData(const engine::Json* object);

    int PvpScore() const { return std::max(0, _pvpScore); }
    void SetPvpScore(int score) { _pvpScore = score; }
    int WorldOpsScore() const { return std::max(0, _worldOpsScore); }
    void SetWorldOpsScore(int score) { _worldOpsScore = score; }
    int StoredPvpScore() const { return _pvpScore; }
    int StoredWorldOpsScore() const { return _worldOpsScore; }
    int TotalScore() const { return PvpScore() + WorldOpsScore(); }
    int Patent() const { return _patent; }
    void SetPatent(int patent) { _patent = patent; }
    const std::string& CurrentWeapon() const { return _currentWeapon; }
    const engine::Ref<FlagData>& CountryFlag() const { return _countryFlag; }
    void SetCountryFlag(engine::Ref<FlagData> flag) { _countryFlag = std::move(flag); }

protected:
    int _pvpScore = 0;
    int _worldOpsScore = 0;
    int _patent = 0;
    std::string _currentWeapon;
    engine::Ref<FlagData> _countryFlag;
};

/// A clan in summary: search results, chat messages, ranking rows. Its name always passes the game's word filter. A
/// value of the wrong kind reads as absent; metadata is read from the top level of the object.
class ClanInfo {
public:
    static constexpr int CLAN_MAX_MEMBERS = 50;
    static constexpr const char* DefaultCountry = "WM";

    ClanInfo() = default;
    /// With no object every field keeps its zero value.
    explicit ClanInfo(const engine::Json* object);
    ClanInfo(std::optional<std::string> clanId, std::optional<std::string> name, std::string countryCode,
             ClanEmblem emblem, ClanColor color, std::string description, bool autoJoin, bool allowApplication);
    ClanInfo(std::optional<std::string> clanId, std::optional<std::string> name);
    virtual ~ClanInfo() = default;

    virtual std::string Name() const { return _name; }
    void SetName(const std::string& name);
    const std::string& ClanId() const { return _clanId; }
    void SetClanId(std::string id) { _clanId = std::move(id); }
    virtual int PvpScore() const { return _pvpScore; }
    void SetPvpScore(int score) { _pvpScore = score; }
    virtual int WorldOpsScore() const { return _worldOpsScore; }
    void SetWorldOpsScore(int score) { _worldOpsScore = score; }
    bool AutoJoin() const { return _autoJoin; }
    void SetAutoJoin(bool value) { _autoJoin = value; }
    bool AllowApplication() const { return _allowApplication; }
    void SetAllowApplication(bool value) { _allowApplication = value; }
    const std::string& CountryCode() const { return _countryCode; }
    void SetCountryCode(std::string code) { _countryCode = std::move(code); }
    virtual ClanEmblem Emblem() const { return _emblem; }
    void SetEmblem(ClanEmblem emblem) { _emblem = emblem; }
    ClanColor Color() const { return _color; }
    void SetColor(ClanColor color) { _color = color; }
    const std::string& Description() const { return _description; }
    void SetDescription(std::string text) { _description = std::move(text); }
    int MembersNum() const { return _membersNum; }
    void SetMembersNum(int count) { _membersNum = count; }

    /// The flag of the clan's country, looked up again whenever the code differs from the one it was found for.
    virtual engine::Ref<FlagData> CountryFlag() const;

    void AddMember() { ++_membersNum; }
    void RemoveMember() { --_membersNum; }
    /// Leaves `AllowApplication` as it is.
    void Update(const std::string& name, std::string countryCode, ClanEmblem emblem, ClanColor color,
                std::string description, bool autoJoin);
    /// {"country", "emblem", "color", "description"}, the emblem and colour as their numbers.
    engine::Json GetJsonMetadata() const;

protected:
    std::string _name;
    std::string _clanId;
    int _pvpScore = 0;
    int _worldOpsScore = 0;
    bool _autoJoin = false;
    bool _allowApplication = false;
    std::string _countryCode;
    ClanEmblem _emblem = ClanEmblem::None;
    ClanColor _color = ClanColor::Red;
    std::string _description;
    int _membersNum = 0;

private:
    mutable engine::Ref<FlagData> _flag;
    mutable std::string _flagCode;
};

/// A clan with its owner and members; the owner is not among `Members`. One entry per distinct public id.
class ClanInfoFull : public ClanInfo {
public:
    ClanInfoFull() = default;
    explicit ClanInfoFull(const engine::Json* object);
    ClanInfoFull(std::optional<std::string> clanId, std::optional<std::string> name, std::string countryCode,
                 ClanEmblem emblem, ClanColor color, std::string description, ClanPlayerData owner,
                 std::vector<ClanPlayerData> members, bool autoJoin, bool allowApplication);
    /// A partial record: no owner, no members.
    ClanInfoFull(std::optional<std::string> clanId, std::optional<std::string> name);

    const std::optional<ClanPlayerData>& Owner() const { return _owner; }
    ClanPlayerData* MutableOwner() { return _owner ? &*_owner : nullptr; }
    const std::vector<ClanPlayerData>& Members() const { return _members; }
    /// Among `Members` only: none for the owner.
    ClanPlayerData* FindMember(const std::string& publicId);

    /// None when nobody has that public id.
    const ClanPlayerData* GetMember(const std::string& publicId) const;
    ClanPlayerData* GetMember(const std::string& publicId);
    bool IsMember(const std::string& publicId) const { return GetMember(publicId) != nullptr; }

    /// Ignored for the owner or a member already listed. Adds the member's scores to the clan's.
    void AddMember(const ClanPlayerData& member);
    /// Only among `Members`: the owner stays. Takes the member's scores off the clan's, to at least 0.
    void RemoveMember(const std::string& publicId);
    /// These change nothing on a full record: a warning names the right call.
    void AddMember();
    void RemoveMember();

private:
    void Recount() { _membersNum = static_cast<int>(_members.size()) + 1; }

    std::optional<ClanPlayerData> _owner;
    std::vector<ClanPlayerData> _members;
};

/// A clan named by id and name; what the player's record saves. Its stored entries are written at construction.
class ClanInfoBrief {
public:
    enum class SaveTags { Name = 0, Id = 1 };

    ClanInfoBrief() : ClanInfoBrief(std::string(), std::string()) {}
    ClanInfoBrief(std::string name, std::string id);

    /// Missing entries read as empty texts; no object gives an empty brief.
    static ClanInfoBrief FromSaveObj(const Ovix::Core::SaveValue& stored);

    const std::string& Name() const { return _name; }
    /// In memory only: the stored entry keeps the name given at construction.
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Id() const { return _id; }
    const Ovix::Core::SaveObject& SaveObj() const { return _saved; }

private:
    std::string _name;
    std::string _id;
    Ovix::Core::SaveObject _saved;
};

/// The local player's own clan record: private user id, clan, owned clan, applications, invitations, bans and the last
/// chat message seen. Saved in the game's save document; the flag and the weapon are not.
class ClanPlayerDataFull : public ClanPlayerData {
public:
    enum class SaveTag {
        UserId = 0,
        PublicId = 1,
        Clan = 2,
        Name = 3,
        Role = 4,
        PvpScore = 5,
        WorldOpsScore = 6,
        Patent = 7,
        OwnedClan = 8,
        PendingApplications = 9,
        DeniedApplications = 10,
        PendingInvites = 11,
        BannedFrom = 12,
        LastViewedMessage = 13,
    };

    ClanPlayerDataFull() = default;
    /// From the service's player record; an owned clan makes the player its owner, whatever "membership" says.
    explicit ClanPlayerDataFull(const engine::Json* object);

    Ovix::Core::SaveObject Save() const;
    /// Sets the fields directly: the role rules of `SetClan` and `SetOwnedClan` do not apply.
    void Load(const Ovix::Core::SaveObject& stored);

    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string id) { _userId = std::move(id); }
    void SetPublicId(std::string id) { _publicId = std::move(id); }
    const ClanInfoBrief& Clan() const { return _clan; }
    /// A brief without an id clears the role.
    void SetClan(ClanInfoBrief clan);
    const ClanInfoBrief& OwnedClan() const { return _ownedClan; }
    /// A brief with an id makes the player its owner, and that clan the player's.
    void SetOwnedClan(ClanInfoBrief clan);
    bool HasMembershipInClan() const { return !_clan.Id().empty(); }

    const std::vector<ClanInfoBrief>& PendingApplications() const { return _pendingApplications; }
    void SetPendingApplications(std::vector<ClanInfoBrief> list) { _pendingApplications = std::move(list); }
    const std::vector<ClanInfoBrief>& DeniedApplications() const { return _deniedApplications; }
    void SetDeniedApplications(std::vector<ClanInfoBrief> list) { _deniedApplications = std::move(list); }
    const std::vector<ClanInfoBrief>& PendingInvites() const { return _pendingInvites; }
    void SetPendingInvites(std::vector<ClanInfoBrief> list) { _pendingInvites = std::move(list); }
    const std::vector<ClanInfoBrief>& ClansBannedFrom() const { return _bannedFrom; }
    void SetClansBannedFrom(std::vector<ClanInfoBrief> list) { _bannedFrom = std::move(list); }

    /// An absent list is left as it is.
    void SetClanInfoArrays(std::optional<std::vector<ClanInfoBrief>> pendingApplications,
                           std::optional<std::vector<ClanInfoBrief>> pendingInvites,
                           std::optional<std::vector<ClanInfoBrief>> deniedApplications,
                           std::optional<std::vector<ClanInfoBrief>> bannedFrom);
    /// Each saves the game when it changes the list.
    void AddPendingApplication(const ClanInfoBrief& clan);
    void RemovePendingApplication(const std::string& clanId);

    engine::DateTime LastViewedMessageTime() const { return _lastViewedMessage; }
    void SetLastViewedMessageTime(engine::DateTime time) { _lastViewedMessage = time; }

private:
    std::string _userId;
    ClanInfoBrief _clan;
    ClanInfoBrief _ownedClan;
    std::vector<ClanInfoBrief> _pendingApplications;
    std::vector<ClanInfoBrief> _deniedApplications;
    std::vector<ClanInfoBrief> _pendingInvites;
    std::vector<ClanInfoBrief> _bannedFrom;
    engine::DateTime _lastViewedMessage = engine::DateTime::MinValue().ToUniversalTime();
};

}  // namespace quorrel::Game::Clans
