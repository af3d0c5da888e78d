#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {
class FlagData;
}

namespace quorrel::Game::Multiplayer {

/// The local player's record on the arena's ranking service: the ids that the service gave, the name, the clan and
/// the ranking points. The arena's hub keeps one for the staging service and one for production, and saves both.
///
/// When the player last registered is kept in the stored settings, one key for both copies, in one fixed text form
/// whatever the device's language; a text that does not read as a date counts as never, so the player registers again.
class MultiplayerPlayerData : public ISaveable {
public:
    enum class SaveTag {
        Id,
        UserId,
        PublicId,
        Name,
        Patent,
        ClanId,
        ClanName,
        String,
        Wins,
        Losses,
        Score,
        ScoreIndex,
        MMR,
        Country
    };

    static constexpr const char* NextRegistrationDateKey = "pvp_next_registration_date";
    /// Month first, always: the form the stored setting has had from the start.
    static constexpr const char* RegistrationDatePattern = "MM\\/dd\\/yyyy HH:mm";

    engine::Event<> OnPvpScoreChanged;

    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string id) { _userId = std::move(id); }
    const std::string& PublicId() const { return _publicId; }
    void SetPublicId(std::string id) { _publicId = std::move(id); }
    const std::string& Name() const { return _name; }
    /// Kept to `PlayerNameMostBytes`.
    void SetName(const std::string& name);
    const std::string& ClanId() const { return _clanId; }
    void SetClanId(std::string id) { _clanId = std::move(id); }
    const std::string& ClanName() const { return _clanName; }
    void SetClanName(std::string name) { _clanName = std::move(name); }
    int Patent() const { return _patent; }
    void SetPatent(int patent) { _patent = patent; }
    int ScoreIndex() const { return _scoreIndex; }
    void SetScoreIndex(int index) { _scoreIndex = index; }
    int MatchMakingRating() const { return _matchMakingRating; }
    void SetMatchMakingRating(int rating) { _matchMakingRating = rating; }
    int Wins() const { return _wins; }
    void SetWins(int wins) { _wins = wins; }
    int Losses() const { return _losses; }
    void SetLosses(int losses) { _losses = losses; }
    /// Written without telling anyone.
    int RankPoints() const { return _rankPoints; }
    void SetRankPoints(int points) { _rankPoints = points; }
    int PvpScore() const { return _rankPoints; }
    /// Raises `OnPvpScoreChanged`.
    void SetPvpScore(int points);

    /// Every player's flag is the China flag here: an unset one reads as it, and any written becomes it. Only a saved
    /// country restores another.
    engine::Ref<FlagData> Flag();
    void SetFlag(const engine::Ref<FlagData>& flag);
    bool HasFlag() const { return static_cast<bool>(_flag); }

    /// The minimum date when none is stored or the text does not read.
    static engine::DateTime NextRegistrationDate();
    static bool ShouldRegister();
    /// A day from now, by the trusted clock.
    static void SetRegistered();
    static void ResetRegistration();
    bool Registered() const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    std::string _id;
    std::string _userId;
    std::string _publicId;
    std::string _name;
    std::string _clanId;
    std::string _clanName;
    int _rankPoints = 0;
    int _patent = 0;
    int _matchMakingRating = 0;
    int _wins = 0;
    int _losses = 0;
    int _scoreIndex = 0;
    engine::Ref<FlagData> _flag;
};

}  // namespace quorrel::Game::Multiplayer
