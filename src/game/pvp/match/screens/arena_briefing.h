#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/mission/screens/briefing.h"
#include "game/persistence/profile/patent.h"

namespace widgets {
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {

class ArenaPlayerInfo;
class FlagData;
namespace Menu {
class DialogPopup;
}

/// One opponent's slot in the arena's briefing: flag, insignia and name. An opponent without a flag shows none.
class BriefingOpponentInfo : public engine::Component {
public:
    static void Describe(engine::Type<BriefingOpponentInfo>& type);

    /// Shows the slot.
    void SetInfo(const std::string& name, const FlagData* flag, Patent patent);

private:
    engine::Ref<widgets::Label> _labelOpponentName;
    engine::Ref<widgets::Picture> _opponentCountryFlag;
    engine::Ref<widgets::Picture> _patentTexture;
};

/// The arena's briefing: the opponents, then a wait for the server, then the countdown to the start. It has no start
/// button: the match starts by itself. During the wait the back key asks whether to leave. A connection error shows in
/// the level's dialog.
class ArenaBriefing : public GameScreen::Briefing {
public:
    static void Describe(engine::Type<ArenaBriefing>& type);

    /// Fills one slot an opponent, in order, and hides the rest.
    void Setup(const std::vector<const ArenaPlayerInfo*>& opponents);
    void SetWaitingServer(bool waiting);
    /// Below 1 shows "0".
    void SetCountdown(int seconds);
    /// `onClose` runs once, when the dialog has gone.
    void ShowConnectionError(const std::string& contentKey, std::function<void()> onClose);

private:
    void OnUpdate() override;
    std::vector<engine::Ref<BriefingOpponentInfo>> Slots() const;

    engine::Ref<widgets::Label> _labelStartsIn;
    engine::Ref<widgets::Label> _labelCountdownValue;
    engine::Ref<widgets::Label> _labelWaitingServer;
    engine::Ref<Menu::DialogPopup> _dialogPopup;
};

}  // namespace quorrel
