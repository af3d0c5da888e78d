#pragma once

#include <string>

#include "engine/base/json.h"

/// Events about everything around the game: the session, the rating prompt, saves, the clock, errors and settings.
namespace quorrel::Analytics {

/// The application came back within the session.
void DoResumeEvents();

// The rating prompt: first "do you like the game?", then the review.
void ShowLikeGamePopup();
void LikeGameYesSelected();
void LikeGameNoSelected();
void ShowReviewPopup(bool isCustom);
void ReviewAppSelected(const std::string& option);
void CancelReviewSelected(const std::string& option, const std::string& feedback = {});

// How the game was loaded, and the cloud save.
void CreatedNewGame();
void SaveGameReset(const std::string& reason);
void RestoredLostProgress();
void SaveRestoredFromCloud();
void CloudSaveDownloadProfile();
void CloudSaveDownloadProfileResponse(bool success);

// The trusted clock.
void AppDateTimeNtpValidation(bool success);
void AppDateTimeHttpValidation(bool success);
void BootTimeInvalidated();

// Errors worth counting.
void LogError(const std::string& error);
void LogError(const std::string& error, const std::string& extraData);
void LogAdsError(const std::string& error);

// Content bundles. These two send nothing.
void BundleDownloaded(const std::string& bundleName);
void BundleDownloadError(const std::string& bundleName, const std::string& error);

// Remote notifications. `userInfo` is an object, or null.
void RemoteNotificationsAccepted();
void RemoteNotificationsRegistrationError(const std::string& error);
void RemoteNotificationTokenSent();
void RemoteNotificationReceived(const engine::Json& userInfo);

// The device, the settings and the player.
void LogDeviceSettings(const std::string& model, const std::string& graphicsCard);
void LogRemoteConfigUpdated(const std::string& fileHash);
void PlayingNewMenuMusic();
void LogMusicAudioOptions(bool isInGameMusicMute, bool isInGameAudioMute, bool isDeviceMute, bool isHeadphonePlugged,
                          float volume);
void LogNameRegistrationEvent(bool inputted);
void SetPayingUserThroughPlayerStats();
void LogPlayerStats(const engine::Json& stats);

}  // namespace quorrel::Analytics
