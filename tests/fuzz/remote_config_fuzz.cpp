/*
 * Hands the fuzzer's bytes to the game as its remote configuration and reads them through the
 * game's own section readers. The initializer installs a download function that completes during
 * the call itself, with whatever `answer` holds at that moment. An input therefore has to fill
 * `answer` first, then force the update, then read the sections, then run a frame. Nothing is
 * compared: an input fails only if the game crashes or lets an error escape. The game and the last
 * stored configuration carry over from one input to the next.
 */
#include <cstdint>
#include <string>

#include "game/content/bundles/bundles.h"
#include "game/liveops/ads/ads_module.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/liveops/ads/video_bonus.h"
#include "game/liveops/ads/video_currency.h"
#include "game/liveops/rating/app_rater.h"
#include "game/services/config/module_data.h"
#include "game/services/config/remote_config.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/support/options_customer_support.h"
#include "game/shooter/aiming/big_screen_ui_ab_test.h"
#include "game/shooter/view/switches.h"
#include "game/store/packs/store_energy_pack_data.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/ui/buy_widget.h"
#include "game/ui/guide/guide_rules.h"
#include "game/ui/menu_flow/force_update.h"
#include "game/ui/options/parental.h"
#include "game/weapons/weapon_data.h"
#include "game/world/blood_disabler.h"
#include "game/world/quality/quality.h"
#include "running_game.h"

namespace {

using quorrel::Ovix::Modules::RemoteConfig;

/// What the configuration service answers next.
std::string answer;

RunningGame* game = nullptr;

/// Every section that the game reads on demand; those that it reads on a change were read when it was raised.
void ReadEverySection() {
    using namespace quorrel;
    // The results are dropped on purpose, because parsing a section is what is being tested. A
    // section read on demand needs a line here, or the fuzzer never reaches its parser directly.
    static_cast<void>(Parental::GetConfig());
    static_cast<void>(ForceUpdate::GetConfig());
    static_cast<void>(Menu::Guide::MenuFlowConfig::GetConfig());
    static_cast<void>(MultiplayerClientsConfig::GetIsStaging());
    static_cast<void>(OptionsCustomerSupport::ShouldShowCustomerSupport());
    static_cast<void>(WeaponData::Config());
    static_cast<void>(WeaponData::HardConfig());
    static_cast<void>(Quality::GetConfig());
    static_cast<void>(BloodDisabler::GetConfig());
    static_cast<void>(Bundles::ClearWeaponsCache());
    static_cast<void>(BigScreenUiAbTest::UseBigScreenUi());
    static_cast<void>(ABReload::Config());
    // The reader is called with the section's name here, so the name has to match the one that the
    // game uses.
    static_cast<void>(RemoteConfig::Get<ABTestVisualEnhancement::CrossHairConfig>("VFX"));
    static_cast<void>(RemoteConfig::Get<StoreEnergyPackData::Config>("Energy"));
    static_cast<void>(PiggyBankInteractor::GetConfig());
    static_cast<void>(Menu::BuyWidget::GetConfig());
    static_cast<void>(PricingTest::GetConfig());
    static_cast<void>(SinglePlayerSubscriptionInteractor::ShowWeeklyPrice());
    static_cast<void>(Ovix::Modules::Ads::Config());
    static_cast<void>(FinishLevelRewardVideoInteractor::GetConfig());
    static_cast<void>(VideoBonus::Config());
    static_cast<void>(Menu::VideoCurrency::GetConfig());
    // Goes one step past the configuration and also has the address for the platform picked from
    // it.
    static_cast<void>(AppRater::GetConfig().GetOSUrl());
    std::string value = "unset";
    Ovix::Modules::ProviderData::LoadProviderConfig("Fuzz", "Id", value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    // The configuration service answers at once with the input.
    RemoteConfig::Initialize(
        [](const auto&, const RemoteConfig::DownloadCompletion& complete, const auto&) { complete(true, answer); });
    return 0;
}

/// Any bytes that the configuration service answers are stored and read by every section's reader, or refused, and
/// the game runs on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    answer.assign(reinterpret_cast<const char*>(data), size);
    // The installed download function does not wait, so no frames are needed between this and the
    // reads.
    RemoteConfig::ForceUpdate();
    ReadEverySection();
    game->Frame();
    return 0;
}
