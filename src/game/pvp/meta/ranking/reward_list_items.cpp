/*
 * Shows one reward tier: its range of ranks, its currencies and its weapon's picture. The picture
 * may have to be downloaded, so the row listens for bundles becoming ready and for its own
 * download finishing, and both lead back to UpdateWeaponThumbnail. Owners call Setup once after
 * creating a row, then fill it; OnDestroy undoes the bundle subscription.
 */
#include "game/pvp/meta/ranking/reward_list_items.h"

#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"
#include "game/pvp/meta/ranking/ranking_reward.h"
#include "game/ui/widgets/states.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel {

using engine::Ref;

const engine::Registered<RankingRewardListItem> registered;

void RankingRewardListItem::Describe(engine::Type<RankingRewardListItem>& type) {
    type.Field("spriteBg1Name", &RankingRewardListItem::_spriteBg1Name);
    type.Field("spriteBg2Name", &RankingRewardListItem::_spriteBg2Name);
    type.Field("tournamentRangeFormatKey", &RankingRewardListItem::_tournamentRangeFormatKey).Required();
    type.Field("tournamentRankValueKey", &RankingRewardListItem::_tournamentRankValueKey).Required();
    type.Field("tournamentRankPercentageKey", &RankingRewardListItem::_tournamentRankPercentageKey).Required();
    type.Field("tournamentRankRangePercentageKey", &RankingRewardListItem::_tournamentRankRangePercentageKey)
        .Required();
    type.Field("softCurrencyKey", &RankingRewardListItem::_softCurrencyKey);
    type.Field("hardCurrencyKey", &RankingRewardListItem::_hardCurrencyKey).Required();
    type.Field("spriteWeaponBg", &RankingRewardListItem::_spriteWeaponBg).Required();
    type.Field("spriteItemBg", &RankingRewardListItem::_spriteItemBg);
    type.Field("labelRank", &RankingRewardListItem::_labelRank).Required();
    type.Field("weaponTexture", &RankingRewardListItem::_weaponTexture).Required();
    type.Field("labelSoftCurrency", &RankingRewardListItem::_labelSoftCurrency).Required();
    type.Field("labelHardCurrency", &RankingRewardListItem::_labelHardCurrency).Required();
    type.Field("tapForInfo", &RankingRewardListItem::_tapForInfo).Required();
    type.Field("download", &RankingRewardListItem::_download);
    type.Field("currentRankObjective", &RankingRewardListItem::_currentRankObjective).Required();
    type.Field("nextRankObjective", &RankingRewardListItem::_nextRankObjective).Required();
    type.Field("labelPerPlayerInfo", &RankingRewardListItem::_labelPerPlayerInfo);
}

// This default only logs and leaves the row unfilled. The arena's row does the work in an overload
// that takes the player's progress as well.
void RankingRewardListItem::SetRewardData(const RankingReward&) {
    engine::Log::Warning("Implement your own set data method");
}

// Call it once per row, since each call adds a subscription. The bundle's name is ignored: any
// bundle that becomes ready makes the row look again, and rows without a weapon return at once.
void RankingRewardListItem::Setup() {
    App::Bundles()->BundleReady.Add(this, [this](const std::string&) { UpdateWeaponThumbnail(); });
}

// The handler captures `this`, so it must go before the row does. The checks cover shutdown, when
// the app or its bundles may already be gone.
void RankingRewardListItem::OnDestroy() {
    if (App::Instance()) {
        if (const Ref<Bundles> bundles = App::Bundles()) {
            bundles->BundleReady.RemoveAll(this);
        }
    }
}

// Safe to repeat: each run replaces the downloader and decides afresh between the cached picture
// and an empty one. `_download` is given a pointer into `_thumbnail`, so that member has to stay
// in place while the status view uses it.
void RankingRewardListItem::UpdateWeaponThumbnail() {
    if (!_weapon || !_weapon->HasThumbnail()) {
        return;
    }
    _thumbnail.emplace(App::BundleDownloaderFactory().CreateWeaponTextureDownloader(_weapon->Name()));
    if (!_thumbnail->IsValid()) {
        return;
    }
    _thumbnail->Request();
    if (_download) {
        _download->SetSelectedBundle(&*_thumbnail);
        // Removed on every run and added again only while the picture isn't cached, so repeated
        // runs never stack up handlers.
        _download->OnDownloadDone.RemoveAll(this);
    }
    if (_thumbnail->IsCached()) {
        _weaponTexture->SetTexture(_weapon->Thumbnail());
    } else {
        // Clears the picture, so a refilled row doesn't show the former weapon while the new one
        // loads.
        _weaponTexture->SetTexture(nullptr);
        if (_download) {
            _download->OnDownloadDone.Add(this, &RankingRewardListItem::UpdateWeaponThumbnail);
        }
    }
}

void RankingRewardListItem::SetRankingLabel(const std::string& text) {
    _labelRank->SetText(text);
}

void RankingRewardListItem::SetSoftCurrentyReward(int64_t amount) {
    _labelSoftCurrency->SetText(BigNumberFormatting::LongFormattingExtension::FormattedString(amount));
}

void RankingRewardListItem::SetHardCurrencyReward(int amount) {
    _labelHardCurrency->SetText(widgets::Localization::Format(_hardCurrencyKey, amount));
}

void RankingRewardListItem::SetClanInfo(bool clan) {
    if (_labelPerPlayerInfo) {
        _labelPerPlayerInfo->Owner().SetActive(clan);
    }
}

// One number is shown as a single value, two as a range: {1} uses the value key with 1, {4, 10}
// the range key with 4 and 10. Numbers past the second are ignored, and an empty range leaves the
// label's text as it was.
void RankingRewardListItem::ShowRankRange(const RankingReward& reward) {
    using widgets::Localization::Format;
    if (reward.CurrentRewardMode() == RankingReward::RewardMode::PositionRange) {
        const std::vector<int>& range = reward.RankPositionRange();
        if (range.size() == 1) {
            SetRankingLabel(Format(_tournamentRankValueKey, range[0]));
        } else if (range.size() >= 2) {
            SetRankingLabel(Format(_tournamentRangeFormatKey, range[0], range[1]));
        }
    } else {
        const std::vector<float>& range = reward.RankPercentageRange();
        if (range.size() == 1) {
            SetRankingLabel(Format(_tournamentRankPercentageKey, range[0]));
        } else if (range.size() >= 2) {
            SetRankingLabel(Format(_tournamentRankRangePercentageKey, range[0], range[1]));
        }
    }
}

}  // namespace quorrel
