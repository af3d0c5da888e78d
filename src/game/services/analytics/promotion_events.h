#pragma once

#include <string>

#include "engine/base/json.h"

/// Events about banners, sales, the piggy bank and the cards that advertise another game.
namespace quorrel::Analytics {

/// `additionalParams` is an object, or null. Its members override the banner's own.
void PromoBannerShowed(const std::string& type, const engine::Json& additionalParams = {});
void PromoBannerAccepted(const std::string& type, const engine::Json& additionalParams = {});
void PromoBannerCancel(const std::string& type, const engine::Json& additionalParams = {});

void PromotionClicked(const std::string& promoID, const std::string& location);

namespace PiggyBank {

/// Sends nothing while the bank is less than half full.
void LogPiggyBankDeposit(float fillRatio, int timesBroken);
void LogPiggyBankBroke(int awardedAmount, int maxAmount, int timesBroken);

}  // namespace PiggyBank

namespace CrossReward {

void ShowedAvailableCrossRewardCard(const std::string& advertisedGameId);
void ClosedWithoutClicking(const std::string& advertisedGameId);
void ClickedCrossRewardCard(const std::string& advertisedGameId);
void RewardReceived(const std::string& advertisedGameId);

}  // namespace CrossReward
}  // namespace quorrel::Analytics
