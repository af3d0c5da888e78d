/*
 * Fills one row of a ranking from an IRankingInfo and gives the player's own row its separate
 * look. SetRankData is the usual way in and passes through SetRanking, SetPlayerScore and
 * SetPlayerName, which the pinned row also calls one by one. Formats arrive already localised.
 */
#include "game/pvp/meta/ranking/rank_list_items.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/clans/words_black_list.h"
#include "game/core/app.h"
#include "game/core/utils/texts.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/ranking/ranking_info.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel {

// Being const at namespace scope, this has internal linkage, so the other ranking sources can each
// define their own `registered`.
const engine::Registered<RankListItemBase, MultiplayerRankListItem> registered;

// The setters use the Required fields without a check; the flag is optional and is tested before
// use.
void RankListItemBase::Describe(engine::Type<RankListItemBase>& type) {
    type.Field("labelRanking", &RankListItemBase::_labelRanking).Required();
    type.Field("labelPlayerName", &RankListItemBase::_labelPlayerName).Required();
    type.Field("countryFlag", &RankListItemBase::_countryFlag);
    type.Field("labelScore", &RankListItemBase::_labelScore).Required();
}

void RankListItemBase::SetRanking(const std::string& text) {
    _labelRanking->SetText(text);
}

void RankListItemBase::SetPlayerScore(const std::string& text) {
    _labelScore->SetText(text);
}

// The length check comes first, so a name over the limit never reaches the word filter and shows
// as an empty string.
void RankListItemBase::SetPlayerName(const std::string& name) {
    const bool fits = VantorUtils::FitsPeerLimit(name, VantorUtils::PeerTextLimit::Name, "a ranking row's name");
    _labelPlayerName->SetText(fits ? App::WordsBlackList().Filter(name) : std::string());
}

void RankListItemBase::SetRankData(const IRankingInfo& data, const std::string& scoreFormat,
                                   const std::string& rankFormat) {
    const int rank = data.Rank();
    // The format is applied even without a rank: with "#{0}", rank 7 gives "#7" and rank 0 gives
    // "#".
    SetRanking(rank < 1 ? engine::Format(rankFormat, std::string()) : engine::Format(rankFormat, rank));
    _labelScore->Owner().SetActive(!scoreFormat.empty());
    SetPlayerScore(scoreFormat.empty() ? std::string() : engine::Format(scoreFormat, data.PvpScore()));
    SetPlayerName(data.Name());
    if (_countryFlag) {
        const engine::Ref<FlagData> flag = data.CountryFlag();
        // A missing flag clears the texture, otherwise a refilled row would keep the previous
        // entry's flag.
        _countryFlag->SetTexture(flag ? flag->Sprite() : nullptr);
    }
}

void MultiplayerRankListItem::Describe(engine::Type<MultiplayerRankListItem>& type) {
    type.Base<RankListItemBase>();
    type.Field("spriteDecal", &MultiplayerRankListItem::_spriteDecal);
    type.Field("defaultBgSpriteName", &MultiplayerRankListItem::_defaultBgSpriteName);
    type.Field("playerBgSpriteName", &MultiplayerRankListItem::_playerBgSpriteName);
    type.Field("playerLabelColor", &MultiplayerRankListItem::_playerLabelColor);
    type.Field("spriteItemBg", &MultiplayerRankListItem::_spriteItemBg).Required();
}

void MultiplayerRankListItem::SetPlayerItemEnabled(bool enabled) {
    _spriteItemBg->SetSpriteName(enabled ? _playerBgSpriteName : _defaultBgSpriteName);
    _labelPlayerName->SetColor(enabled ? _playerLabelColor : engine::Colors::White);
}

void MultiplayerRankListItem::SetDecalEnabled(bool enabled) {
    if (_spriteDecal) {
        _spriteDecal->Owner().SetActive(enabled);
    }
}

}  // namespace quorrel
