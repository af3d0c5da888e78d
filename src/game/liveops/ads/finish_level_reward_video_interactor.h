#pragma once

#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

/// Offers, now and then after a won mission, a rewarded video that pays the mission's coins once more; after a match
/// in the arena, its currency. It sits on the application root. The offer comes a few missions into a session, and
/// then every few missions after it was made; a player who watched last time and is about to leave without watching
/// is asked once more by the re-offer popup. A video that fails or is closed early pays nothing.
class FinishLevelRewardVideoInteractor final : public engine::Component, public ISaveable {
public:
    /// The remote configuration's section "FinishLevelRewardVideoInteractor".
    struct Config {
        static void Describe(engine::Type<Config>& type);
        static const Config Default;

        bool Enabled = true;
        /// In the first city, the index of the top normal level must be above this.
        int MinMission = 6;
        int MinMissionsStartsAfterSessionBegin = 3;
        int MaxMissionsStartsAfterSessionBegin = 5;
        int MinMissionsStartsAfterVideo = 5;
        int MaxMissionsStartsAfterVideo = 8;
    };
    enum class SaveTag { SeenVideoLastTime = 0, HasEverCompleted = 1 };

    static void Describe(engine::Type<FinishLevelRewardVideoInteractor>& type);
    static Config GetConfig();

    int MissionsStartedSinceLastVideo() const { return _missionsStartedSinceLastVideo; }
    int MissionsStartedOnSession() const { return _missionsStartedOnSession; }
    bool SeenVideoThisSession() const { return _seenVideoThisSession; }
    /// Drawn when first asked for.
    int NextMissionAfterSessionStart();
    int NextMissionAfterVideo();
    bool IsPresentable() const;

    void OnStartedMission();
    /// A new result is about to be shown.
    void OnMissionWin();
    /// Whether this result offers the video.
    bool ShouldPresent();
    void OnWatchVideoPressed();
    void OnWatchPvPVideoPressed();
    /// Whether it has shown the re-offer popup, so that the player stays on the result.
    bool TryShowPopup();
    void OnNextPressed();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnStart() override;
    /// Both ends included; a range given the wrong way round gives its lower end.
    int DrawBetween(int lowest, int highest);
    void OnPause(bool paused) override;
    void OnDestroy() override;
    void OnConfigChanged();
    void PayReward(bool pvp);
    void Thank() const;

    int _missionsStartedSinceLastVideo = 0;
    int _missionsStartedOnSession = 0;
    bool _seenVideoThisSession = false;
    int _nextMissionAfterSessionStart = -1;
    int _nextMissionAfterVideo = -1;
    bool _wasVideoPossible = false;
    bool _presenting = false;
    bool _watched = false;
    bool _seenPopup = false;
    bool _seenVideoLastTime = false;
    bool _hasEverCompleted = false;
    engine::RandomSource _random;
};

}  // namespace quorrel
