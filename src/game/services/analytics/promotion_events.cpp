/*
 * Sends the events about promotional banners, custom promotions, the piggy bank and cross-reward
 * cards. Banners share a stored sequence number, which showing one raises and answering it only
 * reads, so an answer can be matched with its showing. The other events depend on their arguments
 * alone.
 */
#include "game/services/analytics/promotion_events.h"

#include <algorithm>

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/utils/dictionaries.h"
#include "game/services/analytics/analytics.h"

namespace quorrel::Analytics {
namespace {

constexpr const char* BannerSequenceKey = "BannerSeq";

void SendBanner(EventType event, const std::string& type, const engine::Json& additionalParams) {
    const Parameters banner = {{"product", type}, {"seq", engine::Settings().GetInt(BannerSequenceKey)}};
    // The additional parameters are merged over the banner's own, so a "product" or "seq" among
    // them wins.
    Send(event, VantorUtils::Merge(banner, {additionalParams}));
}

void SendCard(EventType event, const std::string& advertisedGameId) {
    Send(event, Parameters{{"Advertised Game", advertisedGameId}});
}

}  // namespace

void PromoBannerShowed(const std::string& type, const engine::Json& additionalParams) {
    // Raised before sending, so the showing carries its own number. After four earlier banners
    // this one sends 5, and so does its answer, as long as no other banner is shown in between.
    AddToCounter(BannerSequenceKey);
    SendBanner(EventType::PopupPromo_Show, type, additionalParams);
}

void PromoBannerAccepted(const std::string& type, const engine::Json& additionalParams) {
    SendBanner(EventType::PopupPromo_Accept, type, additionalParams);
}

void PromoBannerCancel(const std::string& type, const engine::Json& additionalParams) {
    SendBanner(EventType::PopupPromo_Cancel, type, additionalParams);
}

void PromotionClicked(const std::string& promoID, const std::string& location) {
    Send(EventType::CustomPromo_Clicked, Parameters{{"promo", promoID}, {"location", location}});
}

void PiggyBank::LogPiggyBankDeposit(float fillRatio, int timesBroken) {
    // Ordered from the highest threshold down, because the first match ends the search: a ratio of
    // 0.8 sends only the 75 event. In rising order each ratio from 0.5 up would report as half
    // full. The first entry must name std::pair, as the bare braces after it have no type of their
    // own.
    for (const auto& [threshold, event] : {std::pair{0.9f, EventType::PiggyBank90Full},
                                           {0.75f, EventType::PiggyBank75Full},
                                           {0.5f, EventType::PiggyBank50Full}}) {
        // Reaching a threshold exactly is enough. Nothing remembers earlier deposits, so each
        // further one above it sends the event again.
        if (fillRatio >= threshold) {
            Send(event, Parameters{{"FillRatio", fillRatio}, {"TimesBroken", timesBroken}});
            return;
        }
    }
}

void PiggyBank::LogPiggyBankBroke(int awardedAmount, int maxAmount, int timesBroken) {
    // A maximum of 0 or less is taken as 1, which avoids a division by zero. The ratio is then
    // limited for sending: 300 of 200 gives 1.5 and is sent as 1, while "AmountAwarded" keeps the
    // full 300.
    const float fillRatio = static_cast<float>(awardedAmount) / static_cast<float>(std::max(maxAmount, 1));
    Send(EventType::BrokePiggyBank, Parameters{{"AmountAwarded", awardedAmount},
                                               {"FillRatio", std::clamp(fillRatio, 0.0f, 1.0f)},
                                               {"TimesBroken", timesBroken}});
}

void CrossReward::ShowedAvailableCrossRewardCard(const std::string& advertisedGameId) {
    SendCard(EventType::ShowedAvailableCrossRewardCard, advertisedGameId);
}

void CrossReward::ClosedWithoutClicking(const std::string& advertisedGameId) {
    SendCard(EventType::ClosedWithoutClicking, advertisedGameId);
}

void CrossReward::ClickedCrossRewardCard(const std::string& advertisedGameId) {
    SendCard(EventType::ClickedCrossRewardCard, advertisedGameId);
}

void CrossReward::RewardReceived(const std::string& advertisedGameId) {
    SendCard(EventType::ReceivedCrossReward, advertisedGameId);
}

}  // namespace quorrel::Analytics
