#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/pvp/match/score/arena_score.h"
#include "widgets/localization.h"

namespace widgets {
class ColorTweener;
class Label;
class RotationTweener;
class ScaleTweener;
}  // namespace widgets

namespace quorrel {

/// The arena's list of deaths: one line a death, naming the killer, the victim and the kill's points, the oldest at the
/// top. A line leaves after its display time; when every label holds a line, the oldest gives way to a new one. A feed
/// needs at least one label. Lives in the arena's interface layer.
class ArenaKillFeed : public engine::Component {
public:
    /// One line of the feed. The colours are markup put before each name.
    struct KillFeedInfo {
        KillFeedInfo(std::string killer, std::string killed, int32_t score, float time, std::string color1,
                     std::string color2, KillType killType);

        std::string Name1() const { return color1 + killer + "[-]"; }
        std::string Name2() const { return color2 + killed + "[-]"; }

        std::string killer;
        std::string killed;
        int32_t score;
        float time;  // seconds the line still stays
        std::string color1;
        std::string color2;
        KillType killType;
    };

    static void Describe(engine::Type<ArenaKillFeed>& type);

    void CreateNewFeed(const std::string& killer, const std::string& killed, int score, const std::string& killerColor,
                       const std::string& killedColor, KillType killType);
    void AddFeed(KillFeedInfo info);
    void DeleteFirstFeed();
    void UpdateFeed();

    const std::vector<std::optional<KillFeedInfo>>& Infos() const { return _infos; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    widgets::TextKey _killFeedFormatKey;
    std::vector<engine::Ref<widgets::Label>> _labels;
    float _displayTime = 5;  // seconds

    std::vector<std::optional<KillFeedInfo>> _infos;
};

/// Tells the local player, one message at a time, what each part of a score was for: it flips in, stays, flips out,
/// and the next queued part follows. Lives in the arena's interface layer.
class ArenaScoreExplainer : public engine::Component {
public:
    static void Describe(engine::Type<ArenaScoreExplainer>& type);

    /// Appends every part, in the score's order.
    void QueueMessages(const ArenaScore& score);

    bool HasActiveMessage() const { return _activeMessage.has_value(); }
    size_t QueuedCount() const { return _queuedMessages.size(); }

private:
    void OnUpdate() override;
    void ShowNextMessage();
    void Flip(const engine::Vector3& from, const engine::Vector3& to);
    float FlipSeconds() const;

    float _stayingTime = 1.5f;  // seconds
    engine::Ref<widgets::RotationTweener> _tweener;
    engine::Ref<widgets::Label> _label;
    std::string _messageFormat = "+{0} {1}";

    std::vector<ScorePart> _queuedMessages;
    std::optional<ScorePart> _activeMessage;
    float _currentMessageTime = 0;  // seconds
};

/// A short animation when the local player's shot hits or kills. Either tweener may be absent.
class ArenaKillFeedbackIcon : public engine::Component {
public:
    static void Describe(engine::Type<ArenaKillFeedbackIcon>& type);

    void Play();

private:
    engine::Ref<widgets::ColorTweener> _tweenColor;
    engine::Ref<widgets::ScaleTweener> _tweenScale;
};

}  // namespace quorrel
