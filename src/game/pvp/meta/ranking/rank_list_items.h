#pragma once

#include <string>

#include "engine/scene/component.h"

namespace widgets {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace widgets

namespace quorrel {

class IRankingInfo;

/// One row of a ranking: position, name, flag and score. The arena's and the tournament's rows derive from it.
/// Names pass through the word filter before they show.
class RankListItemBase : public engine::Component {
public:
    static void Describe(engine::Type<RankListItemBase>& type);

    void SetRanking(const std::string& text);
    void SetPlayerScore(const std::string& text);
    void SetPlayerName(const std::string& name);
    /// The formats take the rank and the score as {0}. An empty score format hides the score; a rank below 1 leaves
    /// the rank's place empty.
    virtual void SetRankData(const IRankingInfo& data, const std::string& scoreFormat, const std::string& rankFormat);

protected:
    engine::Ref<widgets::Label> _labelRanking;
    engine::Ref<widgets::Label> _labelPlayerName;
    engine::Ref<widgets::Picture> _countryFlag;
    engine::Ref<widgets::Label> _labelScore;
};

/// A ranked player or clan in the arena's lists. The player's own row has its own background and name colour.
class MultiplayerRankListItem : public RankListItemBase {
public:
    static void Describe(engine::Type<MultiplayerRankListItem>& type);

    engine::Ref<widgets::Sprite> GetItemBackground() const { return _spriteItemBg; }
    void SetPlayerItemEnabled(bool enabled);
    void SetDecalEnabled(bool enabled);

private:
    engine::Ref<widgets::Sprite> _spriteDecal;
    std::string _defaultBgSpriteName;
    std::string _playerBgSpriteName;
    engine::Color _playerLabelColor = engine::Colors::White;
    engine::Ref<widgets::Sprite> _spriteItemBg;
};

}  // namespace quorrel
