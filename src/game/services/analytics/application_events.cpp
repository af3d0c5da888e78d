/*
 * Turns happenings around the game into named events and passes them to Send, which drops them
 * while no sink is installed. Most functions stand alone and hold no state, so they can be called
 * in any order. The rating functions share SendRating, which numbers the steps of the prompt. The
 * file also hooks LogError into the core's error reports while static objects are being
 * initialised, so no start-up call is needed.
 */
#include "game/services/analytics/application_events.h"

#include "game/core/utils/dictionaries.h"
#include "game/core/utils/error_reports.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/level_descriptors.h"

namespace quorrel::Analytics {
namespace {

// Core reports the errors that it lives through here, since it cannot call the analytics itself.
[[maybe_unused]] const bool receivesErrorReports = [] {
    // The lambda picks the one-string overload of LogError. An error that arrives before a sink is
    // installed is dropped like any other event.
    ErrorReports::SetReceiver([](const std::string& error) { LogError(error); });
    // The value itself is not used. The variable exists so that its initialiser runs.
    return true;
}();

// The position is sent as "order", 0 to 3, so inserting or reordering steps changes the meaning of
// the numbers sent. The two answers to one question share a step and differ by event id.
enum class RatingStep { PrePromptShown, PrePromptAnswered, ReviewShown, ReviewAnswered };

void SendRating(const std::string& eventId, RatingStep step, const Parameters& more = {}) {
    // ShowReviewPopup(true), for example, sends order 2, rating_exp_id 0 and is_custom true.
    Send(eventId, VantorUtils::Merge(Parameters{{"order", static_cast<int>(step)}, {"rating_exp_id", 0}}, {more}));
}

}  // namespace

void DoResumeEvents() {
    Send("Resumed");
}

void ShowLikeGamePopup() {
    SendRating("PopupRating:Display", RatingStep::PrePromptShown);
}

void LikeGameYesSelected() {
    SendRating("PrePopupRating:Yes", RatingStep::PrePromptAnswered);
}

void LikeGameNoSelected() {
    SendRating("PrePopupRating:No", RatingStep::PrePromptAnswered);
}

void ShowReviewPopup(bool isCustom) {
    // The id is the same as in ShowLikeGamePopup. The order, 2 here against 0 there, tells the two
    // displays apart.
    SendRating("PopupRating:Display", RatingStep::ReviewShown, {{"is_custom", isCustom}});
}

void ReviewAppSelected(const std::string& option) {
    // Two events for one choice: this one carries no parameters, and the next has the step and the
    // option.
    Send("PopupRating:OffAppStore");
    SendRating("PopupRating:Yes", RatingStep::ReviewAnswered, {{"option", option}});
}

void CancelReviewSelected(const std::string& option, const std::string& feedback) {
    Parameters answer = {{"option", option}};
    // Without feedback the parameter is left out, not sent as an empty string.
    if (!feedback.empty()) {
        answer.emplace_back("feedback", feedback);
    }
    SendRating("PopupRating:No", RatingStep::ReviewAnswered, answer);
}

void CreatedNewGame() {
    Send("CreatedNewGame");
}

void SaveGameReset(const std::string& reason) {
    Send("SaveGameReset", Parameters{{"Reason", reason}});
}

void RestoredLostProgress() {
    Send("RestoredLostProgress");
}

void SaveRestoredFromCloud() {
    Send("CloudSaveRestore", Parameters{{"TopLevelsDesc", TopLevelsDesc()}});
}

void CloudSaveDownloadProfile() {
    Send("CloudSaveDownloadProfile");
}

void CloudSaveDownloadProfileResponse(bool success) {
    Send("CloudSaveDownloadProfile_Response", Parameters{{"Result", success}});
}

void AppDateTimeNtpValidation(bool success) {
    Send(EventType::AppDateTimeNtpValidation, Parameters{{"Successful", success}});
}

void AppDateTimeHttpValidation(bool success) {
    Send(EventType::AppDateTimeHttpValidation, Parameters{{"Successful", success}});
}

void BootTimeInvalidated() {
    Send("BootTimeInvalidated");
}

void LogError(const std::string& error) {
    // The two overloads use different event ids, so errors with extra data are counted apart from
    // these.
    Send("QuorrelError", Parameters{{"ErrorMessage", error}});
}

void LogError(const std::string& error, const std::string& extraData) {
    Send("QuorrelErrorWithExtraData", Parameters{{"ErrorMessage", error}, {"ExtraData", extraData}});
}

void LogAdsError(const std::string& error) {
    Send("LogAdsError", Parameters{{"error", error}});
}

void BundleDownloaded(const std::string&) {}

void BundleDownloadError(const std::string&, const std::string&) {}

void RemoteNotificationsAccepted() {
    Send("ApplePopupPush:Yes");
}

void RemoteNotificationsRegistrationError(const std::string& error) {
    Send("RemoteNotificationsRegistrationError", Parameters{{"Error", error}});
}

void RemoteNotificationTokenSent() {
    Send("RemoteNotificationTokenSent");
}

void RemoteNotificationReceived(const engine::Json& userInfo) {
    // A null `userInfo` still sends the event, with no parameters, and is never searched for an
    // id. An object without an "id" is reported as "None".
    Send("RemoteNotificationReceived",
         userInfo.IsNull() ? Parameters() : Parameters{{"Id", VantorUtils::Fetch(userInfo, "id", "None")}});
}

void LogDeviceSettings(const std::string& model, const std::string& graphicsCard) {
    Send("DeviceSettings", Parameters{{"Model", model}, {"GraphicsCard", graphicsCard}}, /*timed=*/true);
}

void LogRemoteConfigUpdated(const std::string& fileHash) {
    Send("RemoteConfigUpdated", Parameters{{"FileHash", fileHash}});
}

void PlayingNewMenuMusic() {
    Send("PlayingNewMenuMusic");
}

void LogMusicAudioOptions(bool isInGameMusicMute, bool isInGameAudioMute, bool isDeviceMute, bool isHeadphonePlugged,
                          float volume) {
    Send("MusicAudioOptions", Parameters{{"IsInGameMusicMute", isInGameMusicMute},
                                         {"IsInGameAudioMute", isInGameAudioMute},
                                         {"IsDeviceMute", isDeviceMute},
                                         {"IsHeadphonePlugged", isHeadphonePlugged},
                                         {"Volume", volume}});
}

void LogNameRegistrationEvent(bool inputted) {
    // The flag is passed among the unique parameters, so true and false are remembered separately:
    // an install can send this event once for each.
    LogOneTimeEvent("RegisteredName", Parameters{{"inputted", inputted}});
}

void SetPayingUserThroughPlayerStats() {
    // The null means no parameters. It is written out only to reach the `timed` argument behind
    // it.
    Send("SetPayingUserThroughPlayerStats", nullptr, /*timed=*/true);
}

void LogPlayerStats(const engine::Json& stats) {
    // The stats become the event's parameters unchanged, so they must be an object or null.
    Send("PlayerStats", stats);
}

}  // namespace quorrel::Analytics
