#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel::Ads {

/// The one way in to the publisher's rewarded videos and interstitials. It sits on the application root, quietens the
/// menu music while an advert plays, counts the videos watched to their end and remembers whether the player has ever
/// paid real money. It keeps nothing about a show in flight but the asker's callback, which runs exactly as often as
/// the publisher answers: once.
class Control final : public engine::Component, public ISaveable {
public:
    /// Where a video is asked for. It goes with each request and changes nothing of what is shown.
    enum class VideoLocation {
        None = 0,
        Home = 1,
        Map = 2,
        Shop = 3,
        LevelEnd = 4,
        ArenaEnd = 5,
        BuyEnergy = 6,
        NotEnoughEnergy = 7,
        TournamentEnergy = 8,
        VideoBonusPopup = 9,
    };
    enum class InterstitialLocation { NoLocation = 0, HUB = 1 };
    enum class SaveTag { PayingUser = 0, TotalVideos = 1 };
    /// True when the video was watched to its end, and the asker pays.
    using Completion = std::function<void(bool)>;

    static void Describe(engine::Type<Control>& type);

    bool PayingUser() const { return _payingUser; }
    /// Only ever turns the flag on.
    void SetPayingUser(bool paying) { _payingUser = _payingUser || paying; }
    int TotalVideosWatched() const { return _totalVideosWatched; }
    void DebugSetVideoCount(int count) { _totalVideosWatched = count; }

    /// Whether the publisher has a video ready; askers offer one only while it holds.
    bool HasAvailableIncentivized() const;
    /// The answer comes in a later frame, and goes to `completed` before the count of watched videos grows.
    void ShowIncentivizedVideo(VideoLocation location, Completion completed = {});
    /// False, doing nothing, when no interstitial is ready.
    bool TryShowInterstitial(InterstitialLocation location);

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAnswer(bool watched, const Completion& completed);

    int _totalVideosWatched = 0;
    bool _payingUser = false;
};

}  // namespace quorrel::Ads
