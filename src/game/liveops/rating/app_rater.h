#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"

namespace quorrel {

namespace ModulesVantor::Rating {
class ICustomRatingPresenter;
}

/// Asks the player, once, to rate the game in the store: after a won mission, and separately after a special
/// operation. What was asked and whether the player rated are kept in the device's stored settings, not in the save.
/// A yes opens the store's page, and nothing asks again. Without a network, or without a popup in the scene, nothing is
/// asked and nothing is marked.
///
/// Its object, named after the class, is made on first use and goes after each answer.
class AppRater final : public Ovix::AutoCreateSingleton<AppRater> {
public:
    /// The remote configuration's section "AppRater". Texts are localisation keys.
    struct Config {
        static void Describe(engine::Type<Config>& type);
        static const Config& Default();

        /// The store's page for the first key that occurs in the device's system, else for "*".
        std::optional<std::string> GetOSUrl() const;

        bool Enabled = true;
        std::string Title = "RatingTitle";
        std::string Message = "RatingSoftMessage";
        std::string ButtonYes = "Yes";
        std::string ButtonNo = "No";
        bool HardMessage = false;
        bool CustomPrePopup = false;
        bool ShowApplePopup = true;
        int MinimumLevelNumber = 5;
        int MinimumSpecOps = 0;
        /// "*" leads to the game's page in the phone's app market.
        engine::OrderedMap<std::string, std::string> Url = StorePages();

    private:
        static engine::OrderedMap<std::string, std::string> StorePages();
    };

    static void Describe(engine::Type<AppRater>& type);

    /// The custom popup of the scene, if it has one.
    static inline ModulesVantor::Rating::ICustomRatingPresenter* CustomPresenter = nullptr;

    /// Whether the prompt was shown now.
    static bool AskForRating(int levelNumber);
    static bool AskForSpecOpsRating(int levelNumber);
    static bool AskedForRating();
    static bool AskedForSpecOpsRating();
    static bool HasRated();
    static bool AskedAnyRating() { return AskedForRating() || AskedForSpecOpsRating(); }
    static Config GetConfig();
    /// For the developer menu: the custom popup, now.
    static void ShowCustomReview();
    /// The plain popup with these texts.
    void AskForReview(const std::string& title, const std::string& message, bool displayLater, const std::string& yes,
                      const std::string& no, const std::string& later);
    /// For a native dialog: "review" and "5 stars" count as yes.
    void AppReviewOptionSelected(const std::string& option);
    void AppLikeOptionSelected(const std::string& option);
    /// There is no such dialog on this platform.
    void ShowBadDevicePopup();

private:
    static bool Ask(std::string_view askedKey, int levelNumber, int minimum);
    void ShowRatingPopup(const Config& config);
    void ShowCustomReviewInternal(const Config& config);
    engine::Routine RunPlainPopup(std::string title, std::string message, std::string yes, std::string no);
    void Answer(bool accepted, const std::string& option, const std::string& feedback);
    void StopListening();
};

}  // namespace quorrel
