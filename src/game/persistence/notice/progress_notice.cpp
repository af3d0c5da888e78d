/*
 * Shows notices one at a time on a single reused panel. `Show` queues a text and displays it if
 * nothing else is waiting; `Close` drops the one on display, then shows the next or hides the
 * panel.
 */
#include "game/persistence/notice/progress_notice.h"

#include "engine/assets/assets.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<ProgressNotice> registered;

constexpr std::string_view NoticeName = "ProgressNotice";

}  // namespace

void ProgressNotice::Describe(engine::Type<ProgressNotice>& type) {
    type.Field("title", &ProgressNotice::_title).Required();
    type.Field("text", &ProgressNotice::_text).Required();
    type.Method("Close", &ProgressNotice::Close);
}

std::string ProgressNotice::WriteFailureReason(std::error_code code, const std::string& message) {
    using enum std::errc;
    // Maps the platform's own error code to a portable condition, which can be compared with
    // `std::errc`.
    const std::error_condition condition = code.default_error_condition();
    if (condition == no_space_on_device) {
        return widgets::Localization::Get("SaveFailedDiskFull");
    }
    if (condition == permission_denied || condition == operation_not_permitted || condition == read_only_file_system) {
        return widgets::Localization::Get("SaveFailedNoRight");
    }
    if (condition == is_a_directory || condition == directory_not_empty) {
        return widgets::Localization::Get("SaveFailedFolderInTheWay");
    }
    // A zero code describes no error, so the caller's message is used instead.
    return widgets::Localization::Format("SaveFailedOther", code ? code.message() : message);
}

void ProgressNotice::Show(std::string_view titleKey, std::string_view textKey, const std::string& file,
                          const std::string& detail) {
    // `Close` only deactivates the panel, so a search without inactive objects would miss it and
    // build another.
    engine::Ref<ProgressNotice> notice = engine::Scenes::Find<ProgressNotice>(engine::Inactive::Include);
    if (!notice) {
        const engine::Ref<engine::SceneObject> object =
            engine::Instantiate(*engine::Assets::LoadTemplate("persistence/ProgressNotice"));
        object->SetName(std::string(NoticeName));  // which its buttons call
        engine::Scenes::Keep(*object);
        notice = object->Get<ProgressNotice>();
    }
    notice->_waiting.push_back(
        {.title = widgets::Localization::Get(titleKey), .text = widgets::Localization::Format(textKey, file, detail)});
    // A size of 1 means that nothing was on display. A second notice just waits, and the first
    // stays on screen until it is closed.
    if (notice->_waiting.size() == 1) {
        notice->ShowFirst();
    }
}

void ProgressNotice::Close() {
    // The front entry is the notice on display, so the queue must not be empty here.
    _waiting.pop_front();
    if (_waiting.empty()) {
        Owner().SetActive(false);
    } else {
        ShowFirst();
    }
}

void ProgressNotice::ShowFirst() {
    // The texts are set before the panel is activated, so it does not appear with those of the
    // previous notice.
    _title->SetText(_waiting.front().title);
    _text->SetText(_waiting.front().text);
    Owner().SetActive(true);
}

}  // namespace quorrel
