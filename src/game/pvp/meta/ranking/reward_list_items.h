#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/content/bundles/bundle_downloader.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Picture;
class Sprite;
}  // namespace widgets

namespace quorrel {

class BundleDownloadStatusView;
class CenteredSelector;
class RankingReward;
class WeaponData;

/// One tier of a ranking's rewards: the positions it covers, its currencies and its weapon, whose thumbnail comes
/// with the weapon's picture bundle. The arena's and the tournament's rows derive from it and fill it.
class RankingRewardListItem : public engine::Component {
public:
    static void Describe(engine::Type<RankingRewardListItem>& type);

    /// Each row kind fills itself; this one only warns.
    virtual void SetRewardData(const RankingReward& reward);
    /// Shows the thumbnail again whenever a bundle arrives.
    void Setup();
    void UpdateWeaponThumbnail();
    void SetRankingLabel(const std::string& text);
    void SetSoftCurrentyReward(int64_t amount);
    void SetHardCurrencyReward(int amount);
    /// Shows that a clan's reward goes to each of its members.
    void SetClanInfo(bool clan);

protected:
    /// The rank label for the reward's positions or percentages; left as it is when they are empty.
    void ShowRankRange(const RankingReward& reward);

    std::string _spriteBg1Name;
    std::string _spriteBg2Name;
    widgets::TextKey _tournamentRangeFormatKey;
    widgets::TextKey _tournamentRankValueKey;
    widgets::TextKey _tournamentRankPercentageKey;
    widgets::TextKey _tournamentRankRangePercentageKey;
    widgets::TextKey _softCurrencyKey;
    widgets::TextKey _hardCurrencyKey;
    engine::Ref<widgets::Sprite> _spriteWeaponBg;
    engine::Ref<widgets::Sprite> _spriteItemBg;
    engine::Ref<widgets::Label> _labelRank;
    engine::Ref<widgets::Picture> _weaponTexture;
    engine::Ref<widgets::Label> _labelSoftCurrency;
    engine::Ref<widgets::Label> _labelHardCurrency;
    engine::Ref<widgets::Label> _tapForInfo;
    engine::Ref<BundleDownloadStatusView> _download;
    engine::Ref<CenteredSelector> _currentRankObjective;
    engine::Ref<CenteredSelector> _nextRankObjective;
    engine::Ref<widgets::Label> _labelPerPlayerInfo;
    engine::Ref<WeaponData> _weapon;

private:
    void OnDestroy() override;

    std::optional<CompositeBundleDownloader> _thumbnail;
};

}  // namespace quorrel
