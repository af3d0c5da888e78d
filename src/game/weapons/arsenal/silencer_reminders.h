#pragma once

namespace quorrel {

/// Decides when the menus remind the player of the silencer: once late in the first city, and once when they own a
/// better rifle in the second. `App::SilencerReminders()`; what has been shown is in the profile.
class SilencerReminders {
public:
    /// A player who is due the second reminder never gets the first.
    bool ShouldShowSilencerOffer() const;
    void OnSilencerOfferShown() const;

    bool SatifiesFirstOfferProgressCondition() const;
    bool SatifiesSecondOfferProgressCondition() const;
    bool HasVantorSelected() const;
    bool HasTier2Vantor() const;
};

}  // namespace quorrel
