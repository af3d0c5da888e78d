#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// Tells the player what became of their progress when a save could not be read or written: a window above every
/// screen that stays until it is closed. It is made on first use and kept across scenes; notices that come while one
/// is showing wait their turn.
class ProgressNotice : public engine::Component {
public:
    static void Describe(engine::Type<ProgressNotice>& type);

    /// The title and the text are keys; the text is a format of the file and a detail.
    static void Show(std::string_view titleKey, std::string_view textKey, const std::string& file,
                     const std::string& detail = {});
    /// Why a file could not be written, as the player reads it: from the system's code, else from the message.
    static std::string WriteFailureReason(std::error_code code, const std::string& message);

    void Close();

private:
    struct Notice {
        std::string title;
        std::string text;
    };

    void ShowFirst();

    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _text;
    std::deque<Notice> _waiting;
};

}  // namespace quorrel
