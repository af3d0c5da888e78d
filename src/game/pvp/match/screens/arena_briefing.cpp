/*
 * Drives the screen before an arena match by turning its parts on and off: the opponents' slots,
 * then either the wait for the server or the countdown, and a dialog in place of all three labels
 * when the connection fails. The waiting label's active state is the only record of the wait, and
 * the back key is judged by it. Leaving is handed to the current level controller.
 */
#include "game/pvp/match/screens/arena_briefing.h"

#include "engine/assets/assets.h"
#include "engine/base/enums.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/ui/dialogs/dialogs.h"
#include "widgets/label.h"
#include "widgets/picture.h"

namespace quorrel {

namespace {

const engine::Registered<BriefingOpponentInfo> registeredSlot;
const engine::Registered<ArenaBriefing> registeredBriefing;

}  // namespace

void BriefingOpponentInfo::Describe(engine::Type<BriefingOpponentInfo>& type) {
    type.Field("labelOpponentName", &BriefingOpponentInfo::_labelOpponentName).Required();
    type.Field("opponentCountryFlag", &BriefingOpponentInfo::_opponentCountryFlag).Required();
    type.Field("patentTexture", &BriefingOpponentInfo::_patentTexture).Required();
}

void BriefingOpponentInfo::SetInfo(const std::string& name, const FlagData* flag, Patent patent) {
    _labelOpponentName->SetText(name);
    _opponentCountryFlag->SetTexture(flag != nullptr ? flag->Sprite() : nullptr);
    // Set both ways, because a slot filled again may have had its picture turned off by an
    // opponent without a flag.
    _opponentCountryFlag->Owner().SetActive(flag != nullptr);
    // The enumerator's own name is the last part of the texture's path, so renaming a `Patent`
    // value also calls for renaming its texture.
    _patentTexture->SetTexture(
        engine::Assets::TryLoad<engine::Texture>("insignia/" + std::string(engine::EnumName(patent))));
    Owner().SetActive(true);
}

void ArenaBriefing::Describe(engine::Type<ArenaBriefing>& type) {
    type.Base<GameScreen::Briefing>();
    type.Field("labelStartsIn", &ArenaBriefing::_labelStartsIn).Required();
    type.Field("labelCountdownValue", &ArenaBriefing::_labelCountdownValue).Required();
    type.Field("labelWaitingServer", &ArenaBriefing::_labelWaitingServer).Required();
    type.Field("dialogPopup", &ArenaBriefing::_dialogPopup).Required();
}

std::vector<engine::Ref<BriefingOpponentInfo>> ArenaBriefing::Slots() const {
    // Inactive slots must be included: `Setup` hides them all, and a later call could not find
    // them otherwise.
    return Owner().GetAllInChildren<BriefingOpponentInfo>(engine::Inactive::Include);
}

void ArenaBriefing::Setup(const std::vector<const ArenaPlayerInfo*>& opponents) {
    const std::vector<engine::Ref<BriefingOpponentInfo>> slots = Slots();
    for (const engine::Ref<BriefingOpponentInfo>& slot : slots) {
        slot->Owner().SetActive(false);
    }
    // Stops at the shorter list. Three opponents and five slots fill the first three and leave two
    // hidden; opponents beyond the last slot are not shown.
    for (size_t index = 0; index < opponents.size() && index < slots.size(); ++index) {
        slots[index]->SetInfo(opponents[index]->_name, opponents[index]->Flag().Pointer(), opponents[index]->_patent);
    }
}

void ArenaBriefing::OnUpdate() {
    // The key counts only while the waiting label is up, so it does nothing during the countdown
    // or behind a connection error, which hides that label.
    if (engine::Input::WentDown(engine::Key::Escape) && _labelWaitingServer->Owner().IsActive()) {
        if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
            level->AskToLeave();
        }
    }
}

// The countdown and its caption are the exact opposite of the waiting label, so each call sets all
// three.
void ArenaBriefing::SetWaitingServer(bool waiting) {
    _labelWaitingServer->Owner().SetActive(waiting);
    _labelCountdownValue->Owner().SetActive(!waiting);
    _labelStartsIn->Owner().SetActive(!waiting);
}

void ArenaBriefing::SetCountdown(int seconds) {
    _labelCountdownValue->SetText(std::to_string(std::max(0, seconds)));
}

void ArenaBriefing::ShowConnectionError(const std::string& contentKey, std::function<void()> onClose) {
    // The match will not start, so no count to its start runs on behind the error.
    for (const engine::Ref<widgets::Label>& label : {_labelStartsIn, _labelCountdownValue, _labelWaitingServer}) {
        label->Owner().SetActive(false);
    }
    _dialogPopup->SetInfo("ErrorConnectionTitle", contentKey);
    // The handler needs its own id to unsubscribe, but the id is known only once `Add` has
    // returned. Both therefore share a holder, which is filled afterwards.
    auto listener = std::make_shared<engine::ListenerId>();
    *listener = _dialogPopup->WillDismiss.Add(this, [this, listener, onClose = std::move(onClose)](Menu::Window&) {
        // Unsubscribed at the first dismissal, so that a later showing of the same dialog does not
        // run this `onClose` again.
        _dialogPopup->WillDismiss.Remove(*listener);
        if (onClose) {
            onClose();
        }
    });
    _dialogPopup->Show();
}

}  // namespace quorrel
