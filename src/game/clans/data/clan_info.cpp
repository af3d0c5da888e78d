/*
 * Turns the clans service's JSON into clan and player records, keeps them consistent as members,
 * roles and applications change, and converts the local player's record to and from the save
 * document. The JSON constructors accept a null object and read fields through the small helpers
 * at the top, so an absent or mistyped field falls back to a default. Base constructors run first,
 * and derived ones then refine or override what was read. Full clans recount their members after a
 * change to the list. The word filter, profile and flags are fetched through App when needed.
 */
#include "game/clans/data/clan_info.h"

#include <cmath>

#include "engine/base/log.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/core/utils/enumerations.h"
#include "game/core/utils/texts.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Game::Clans {
namespace {

using Ovix::Core::SaveArray;
using Ovix::Core::SaveObject;
using Ovix::Core::SaveValue;

// Hands out a reference, so the null case needs a static value: a local one would be gone on
// return. Otherwise the result belongs to the caller's object and must not be kept longer than it.
const engine::Json& Member(const engine::Json* object, std::string_view key) {
    static const engine::Json none;
    return object ? (*object)[key] : none;
}

// Numbers are not converted: a value of 12 gives an empty text, not "12".
std::string Text(const engine::Json* object, std::string_view key) {
    const engine::Json& value = Member(object, key);
    return value.IsString() ? value.AsString() : std::string();
}

// Only a text is looked up by name. A number such as 2 gives the enumerator whose value is 0, not
// the one numbered 2.
template <class Enum>
Enum ByName(const engine::Json* object, std::string_view key) {
    const engine::Json& value = Member(object, key);
    return static_cast<Enum>(value.IsString() ? VantorUtils::StringToEnum<Enum>(value.AsString()) : 0);
}

// Null-tolerant front for LenientInt, which takes a reference and so needs a real object.
int Lenient(const engine::Json* object, std::string_view key, int fallback) {
    return object ? LenientInt(*object, key, fallback) : fallback;
}

/// A number rounded half to even, or a text that reads as one; 0 otherwise.
int Rounded(const engine::Json* object, std::string_view key) {
    if (!object) {
        return 0;
    }
    const double read = VantorUtils::FetchDouble(*object, key, 0.0);
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined: 3e9 gives 2147483647. Under the default rounding mode, 2.5 gives 2 and 3.5 gives
    // 4.
    return std::isfinite(read) ? static_cast<int>(std::clamp(std::nearbyint(read), -2147483648.0, 2147483647.0)) : 0;
}

// Asks App for the word list on each call, so building even a nameless clan from an id needs App
// to be able to supply it.
std::string Filtered(const std::string& name) {
    return App::WordsBlackList().Filter(name);
}

// Elements that are not objects are skipped, so the result may be shorter than the array. The id
// key here is "publicID", whereas player records use "public_id".
std::vector<ClanInfoBrief> BriefList(const engine::Json& list) {
    std::vector<ClanInfoBrief> briefs;
    if (!list.IsArray()) {
        return briefs;
    }
    for (const engine::Json& element : list.AsArray()) {
        if (element.IsObject()) {
            briefs.emplace_back(Text(&element, "name"), Text(&element, "publicID"));
        }
    }
    return briefs;
}

SaveArray SaveList(const std::vector<ClanInfoBrief>& briefs) {
    SaveArray array;
    for (const ClanInfoBrief& brief : briefs) {
        array.Add(brief.SaveObj());
    }
    return array;
}

// Unlike BriefList, this keeps one brief per stored element: one that is not an object becomes an
// empty brief.
std::vector<ClanInfoBrief> LoadList(const SaveValue& stored) {
    std::vector<ClanInfoBrief> briefs;
    if (stored.IsArray()) {
        for (const SaveValue& element : stored.AsArray()) {
            briefs.push_back(ClanInfoBrief::FromSaveObj(element));
        }
    }
    return briefs;
}

}  // namespace

int LenientInt(const engine::Json& object, std::string_view key, int fallback) {
    // NaN marks "no number", so the single isfinite test below covers missing, unreadable and
    // infinite values, while a genuine 0 is still told apart from the fallback.
    const double read = VantorUtils::FetchDouble(object, key, std::nan(""));
    // Cuts where Rounded rounds: 2.7 gives 2 here and 3 there, and -2.7 gives -2.
    return std::isfinite(read) ? static_cast<int>(std::clamp(std::trunc(read), -2147483648.0, 2147483647.0)) : fallback;
}

ClanPlayerBrief::ClanPlayerBrief(const engine::Json* object)
    : _publicId(Text(object, "public_id")), _name(Text(object, "name")), _role(ByName<ClanRoles>(object, "role")) {}

ClanPlayerData::ClanPlayerData(const engine::Json* object)
    : ClanPlayerBrief(object),
      _pvpScore(Rounded(object, "pvp_score")),
      _worldOpsScore(Rounded(object, "worldops_score")),
      _patent(Rounded(object, "current_patent")),
      _currentWeapon(Text(object, "current_weapon")) {
    // A null object means an empty record, so the weapon and flag fallbacks below must not fill it
    // in.
    if (!object) {
        return;
    }
    // An empty text counts as missing too. With no profile, or no first weapon, the field stays
    // empty.
    if (_currentWeapon.empty()) {
        if (const engine::Ref<User::Profile> profile = App::User()) {
            if (const engine::Ref<WeaponData> first = profile->FirstWeapon()) {
                _currentWeapon = first->UniqueId();
            }
        }
    }
    // Without a manager the flag stays null. It is looked up once here and does not follow later
    // changes, unlike the clan's own flag.
    if (const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager()) {
        const std::string code = Text(object, "country_code");
        _countryFlag = code.empty() ? hub->DefaultFlag() : hub->GetFlagByCountryCode(code);
    }
}

ClanInfo::ClanInfo(const engine::Json* object) {
    if (!object) {
        return;
    }
    // What the service sends stands as a player typed it: a text longer than the forms allow is dropped.
    if (std::string name = Text(object, "name");
        VantorUtils::FitsPeerLimit(name, VantorUtils::PeerTextLimit::Name, "a squad name")) {
        // The length is judged on the text as received, before the filter can change it.
        _name = Filtered(name);
    }
    _clanId = Text(object, "clan_id");
    _pvpScore = Lenient(object, "pvp_score", 0);
    _worldOpsScore = Lenient(object, "worldops_score", 0);
    // Only a real boolean counts: the text "true" or the number 1 reads as false.
    _autoJoin = Member(object, "auto_join").IsBool() && Member(object, "auto_join").AsBool();
    _allowApplication = Member(object, "allow_application").IsBool() && Member(object, "allow_application").AsBool();
    const engine::Json& country = Member(object, "country");
    // The default replaces null only; an empty text from the service stays empty.
    _countryCode = country.IsNull() ? DefaultCountry : Text(object, "country");
    _emblem = ByName<ClanEmblem>(object, "emblem");
    _color = ByName<ClanColor>(object, "color");
    if (std::string description = Text(object, "description");
        VantorUtils::FitsPeerLimit(description, VantorUtils::PeerTextLimit::Description, "a squad description")) {
        _description = std::move(description);
    }
    _membersNum = Lenient(object, "membership_count", 0);
}

// Scores and member count stay 0 here. The length limits of the JSON constructor are not applied,
// and only the name is filtered.
ClanInfo::ClanInfo(std::optional<std::string> clanId, std::optional<std::string> name, std::string countryCode,
                   ClanEmblem emblem, ClanColor color, std::string description, bool autoJoin, bool allowApplication)
    : _name(Filtered(name.value_or(""))),
      _clanId(clanId.value_or("")),
      _autoJoin(autoJoin),
      _allowApplication(allowApplication),
      _countryCode(std::move(countryCode)),
      _emblem(emblem),
      _color(color),
      _description(std::move(description)) {}

// The country code stays empty here and does not become DefaultCountry.
ClanInfo::ClanInfo(std::optional<std::string> clanId, std::optional<std::string> name)
    : _name(Filtered(name.value_or(""))), _clanId(clanId.value_or("")) {}

void ClanInfo::SetName(const std::string& name) {
    _name = Filtered(name);
}

engine::Ref<FlagData> ClanInfo::CountryFlag() const {
    // A flag first found for the default code is looked up again too, once the clan has a country of its own.
    if (!_flag || _flagCode != _countryCode) {
        // Without a manager the last flag found, or null, is returned and the cache is left alone,
        // so the next call tries again. A null lookup result is likewise retried on each call.
        if (const engine::Ref<Multiplayer::MultiplayerManager> hub = App::PvpManager()) {
            _flag = hub->GetFlagByCountryCode(_countryCode);
            _flagCode = _countryCode;
        }
    }
    return _flag;
}

// The cached flag needs no reset here, because CountryFlag compares the country code it was found
// for. Id, scores and member count are left alone.
void ClanInfo::Update(const std::string& name, std::string countryCode, ClanEmblem emblem, ClanColor color,
                      std::string description, bool autoJoin) {
    _name = Filtered(name);
    _countryCode = std::move(countryCode);
    _emblem = emblem;
    _color = color;
    _description = std::move(description);
    _autoJoin = autoJoin;
}

// These numbers are not what the JSON constructor reads: it expects names, so Blue, written here
// as 1, would come back as Red.
engine::Json ClanInfo::GetJsonMetadata() const {
    return engine::Json::Object{{"country", _countryCode},
                                {"emblem", static_cast<int>(_emblem)},
                                {"color", static_cast<int>(_color)},
                                {"description", _description}};
}

ClanInfoFull::ClanInfoFull(const engine::Json* object) : ClanInfo(object) {
    // Returning before the recount leaves a null record with no owner and a member count of 0.
    if (!object) {
        return;
    }
    const engine::Json& owner = Member(object, "owner");
    // Given an object, the owner is always set; a missing or mistyped entry makes an empty player
    // record, which Recount still counts as one.
    _owner = ClanPlayerData(owner.IsObject() ? &owner : nullptr);
    const engine::Json& players = Member(object, "players");
    if (players.IsArray()) {
        for (const engine::Json& player : players.AsArray()) {
            _members.emplace_back(player.IsObject() ? &player : nullptr);
        }
    }
    // Replaces the "membership_count" read by the base constructor: four listed players give 5
    // with the owner.
    Recount();
}

// The members' scores are not summed into the clan's totals, which start at 0 until set.
ClanInfoFull::ClanInfoFull(std::optional<std::string> clanId, std::optional<std::string> name, std::string countryCode,
                           ClanEmblem emblem, ClanColor color, std::string description, ClanPlayerData owner,
                           std::vector<ClanPlayerData> members, bool autoJoin, bool allowApplication)
    : ClanInfo(std::move(clanId), std::move(name), std::move(countryCode), emblem, color, std::move(description),
               autoJoin, allowApplication),
      _owner(std::move(owner)),
      _members(std::move(members)) {
    Recount();
}

// No recount here, so the member count of a partial record is 0, not 1.
ClanInfoFull::ClanInfoFull(std::optional<std::string> clanId, std::optional<std::string> name)
    : ClanInfo(std::move(clanId), std::move(name)) {}

// The owner is checked first. The pointer refers to storage inside this record, and adding or
// removing a member can invalidate one into the member list.
const ClanPlayerData* ClanInfoFull::GetMember(const std::string& publicId) const {
    if (_owner && _owner->PublicId() == publicId) {
        return &*_owner;
    }
    for (const ClanPlayerData& member : _members) {
        if (member.PublicId() == publicId) {
            return &member;
        }
    }
    return nullptr;
}

ClanPlayerData* ClanInfoFull::GetMember(const std::string& publicId) {
    // as_const picks the const overload; without it this would call itself forever. Casting const
    // away is valid because this object is not const.
    return const_cast<ClanPlayerData*>(std::as_const(*this).GetMember(publicId));
}

ClanPlayerData* ClanInfoFull::FindMember(const std::string& publicId) {
    const auto found =
        std::ranges::find_if(_members, [&](const ClanPlayerData& member) { return member.PublicId() == publicId; });
    return found == _members.end() ? nullptr : &*found;
}

void ClanInfoFull::AddMember(const ClanPlayerData& member) {
    if (IsMember(member.PublicId())) {
        return;
    }
    _members.push_back(member);
    // A negative stored score counts as 0, so a member holding -1 does not lower the clan's total.
    _pvpScore += std::max(0, member.StoredPvpScore());
    if (member.StoredWorldOpsScore() >= 0) {
        _worldOpsScore += member.StoredWorldOpsScore();
    }
    Recount();
}

void ClanInfoFull::RemoveMember(const std::string& publicId) {
    const auto found =
        std::ranges::find_if(_members, [&](const ClanPlayerData& member) { return member.PublicId() == publicId; });
    if (found == _members.end()) {
        return;
    }
    // The scores are taken off before the erase, which invalidates the iterator. A clan at 100
    // losing a member with 130 ends at 0, and a member at -1 takes nothing off.
    _pvpScore = std::max(0, _pvpScore - std::max(0, found->StoredPvpScore()));
    _worldOpsScore = std::max(0, _worldOpsScore - std::max(0, found->StoredWorldOpsScore()));
    _members.erase(found);
    Recount();
}

// The base version is not virtual, so a call through a ClanInfo reference still changes the
// counter there instead of reaching this warning.
void ClanInfoFull::AddMember() {
    engine::Log::Warning("Empty funciton, please call AddMember(ClanPlayerData) on ClanInfoFull classes");
}

void ClanInfoFull::RemoveMember() {
    engine::Log::Warning("Empty funciton, please call Remove(ClanPlayerData) on ClanInfoFull classes");
}

ClanInfoBrief::ClanInfoBrief(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {
    // Reads the members, not the parameters, which have already been moved from.
    _saved.Set(SaveTags::Name, _name);
    _saved.Set(SaveTags::Id, _id);
}

ClanInfoBrief ClanInfoBrief::FromSaveObj(const SaveValue& stored) {
    if (!stored.IsObject()) {
        return {};
    }
    // Going through the constructor also rebuilds the save entries, so a loaded brief can be saved
    // again.
    return {stored.AsObject()[SaveTags::Name].AsString(), stored.AsObject()[SaveTags::Id].AsString()};
}

ClanPlayerDataFull::ClanPlayerDataFull(const engine::Json* object) : ClanPlayerData(object) {
    const engine::Json& clans = Member(object, "clans");
    if (clans.IsObject()) {
        // Only the first entry of the "owned" and "approved" lists is used; the rest are ignored.
        if (const std::vector<ClanInfoBrief> owned = BriefList(clans["owned"]); !owned.empty()) {
            _ownedClan = owned.front();
        }
        if (const std::vector<ClanInfoBrief> approved = BriefList(clans["approved"]); !approved.empty()) {
            _clan = approved.front();
        }
        _deniedApplications = BriefList(clans["denied"]);
        _bannedFrom = BriefList(clans["banned"]);
        _pendingApplications = BriefList(clans["pendingApplications"]);
        _pendingInvites = BriefList(clans["pendingInvites"]);
    }
    // Runs after the lists are read, so ownership overrides the approved clan: owned A and
    // approved B give clan A with the role Owner.
    if (!_ownedClan.Id().empty()) {
        _role = ClanRoles::Owner;
        _clan = _ownedClan;
    } else if (const engine::Json& membership = Member(object, "membership"); membership.IsObject()) {
        // Replaces the top-level role read by the base constructor, which stands only when there
        // is no "membership" object.
        _role = ByName<ClanRoles>(&membership, "role");
    }
}

void ClanPlayerDataFull::SetClan(ClanInfoBrief clan) {
    _clan = std::move(clan);
    // Tests the field because the parameter has been moved from. A brief with an id leaves the
    // role alone, so the caller sets it separately.
    if (_clan.Id().empty()) {
        _role = ClanRoles::None;
    }
}

// A brief without an id clears only the owned clan; the role and current clan stay until they are
// changed separately.
void ClanPlayerDataFull::SetOwnedClan(ClanInfoBrief clan) {
    _ownedClan = std::move(clan);
    if (!_ownedClan.Id().empty()) {
        _role = ClanRoles::Owner;
        _clan = _ownedClan;
    }
}

// An empty list differs from an absent one: it clears the field. Nothing is saved here.
void ClanPlayerDataFull::SetClanInfoArrays(std::optional<std::vector<ClanInfoBrief>> pendingApplications,
                                           std::optional<std::vector<ClanInfoBrief>> pendingInvites,
                                           std::optional<std::vector<ClanInfoBrief>> deniedApplications,
                                           std::optional<std::vector<ClanInfoBrief>> bannedFrom) {
    if (pendingApplications) {
        _pendingApplications = std::move(*pendingApplications);
    }
    if (pendingInvites) {
        _pendingInvites = std::move(*pendingInvites);
    }
    if (deniedApplications) {
        _deniedApplications = std::move(*deniedApplications);
    }
    if (bannedFrom) {
        _bannedFrom = std::move(*bannedFrom);
    }
}

void ClanPlayerDataFull::AddPendingApplication(const ClanInfoBrief& clan) {
    // Duplicates are judged by id alone, so a known id under a new name changes nothing and saves
    // nothing.
    if (std::ranges::any_of(_pendingApplications, [&](const ClanInfoBrief& held) { return held.Id() == clan.Id(); })) {
        return;
    }
    _pendingApplications.push_back(clan);
    App::SaveGame();
}

void ClanPlayerDataFull::RemovePendingApplication(const std::string& clanId) {
    // Removes the first match only; lists set whole or read from JSON are not checked for repeated
    // ids.
    const auto found =
        std::ranges::find_if(_pendingApplications, [&](const ClanInfoBrief& held) { return held.Id() == clanId; });
    if (found == _pendingApplications.end()) {
        return;
    }
    _pendingApplications.erase(found);
    App::SaveGame();
}

// Scores are written raw, negatives included, and the role as its number. The numbers of SaveTag
// and ClanRoles are therefore part of the save format, and renumbering them would misread existing
// saves.
SaveObject ClanPlayerDataFull::Save() const {
    SaveObject saved;
    saved.Set(SaveTag::UserId, _userId);
    saved.Set(SaveTag::PublicId, _publicId);
    saved.Set(SaveTag::Clan, _clan.SaveObj());
    saved.Set(SaveTag::Name, _name);
    saved.Set(SaveTag::Role, static_cast<int>(_role));
    saved.Set(SaveTag::PvpScore, _pvpScore);
    saved.Set(SaveTag::WorldOpsScore, _worldOpsScore);
    saved.Set(SaveTag::Patent, _patent);
    saved.Set(SaveTag::OwnedClan, _ownedClan.SaveObj());
    saved.Set(SaveTag::PendingApplications, SaveList(_pendingApplications));
    saved.Set(SaveTag::DeniedApplications, SaveList(_deniedApplications));
    saved.Set(SaveTag::PendingInvites, SaveList(_pendingInvites));
    saved.Set(SaveTag::BannedFrom, SaveList(_bannedFrom));
    saved.Set(SaveTag::LastViewedMessage, engine::ToText(_lastViewedMessage, "O"));
    return saved;
}

void ClanPlayerDataFull::Load(const SaveObject& stored) {
    _userId = stored[SaveTag::UserId].AsString();
    _publicId = stored[SaveTag::PublicId].AsString();
    _clan = ClanInfoBrief::FromSaveObj(stored[SaveTag::Clan]);
    _name = stored[SaveTag::Name].AsString();
    _role = static_cast<ClanRoles>(stored[SaveTag::Role].AsInt());
    // A missing score loads as -1, so the stored value can be told from a saved 0, while PvpScore
    // still reports 0.
    _pvpScore = stored.Get(SaveTag::PvpScore, -1).AsInt();
    _worldOpsScore = stored.Get(SaveTag::WorldOpsScore, -1).AsInt();
    _patent = stored[SaveTag::Patent].AsInt();
    _ownedClan = ClanInfoBrief::FromSaveObj(stored[SaveTag::OwnedClan]);
    _pendingApplications = LoadList(stored[SaveTag::PendingApplications]);
    _deniedApplications = LoadList(stored[SaveTag::DeniedApplications]);
    _pendingInvites = LoadList(stored[SaveTag::PendingInvites]);
    _bannedFrom = LoadList(stored[SaveTag::BannedFrom]);
    // A missing or unreadable time falls back to the earliest one, the same value a new record
    // starts with.
    const std::optional<engine::DateTime> viewed =
        engine::TryParseRoundTripDateTime(stored[SaveTag::LastViewedMessage].AsString());
    _lastViewedMessage = viewed.value_or(engine::DateTime::MinValue()).ToUniversalTime();
}

}  // namespace quorrel::Game::Clans
