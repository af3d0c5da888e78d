/*
 * Writes the stored settings and turns a failure into a log entry, a return value of false and,
 * for the first failure of a run, a notice.
 */
#include "game/persistence/settings_file.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/per_run.h"
#include "game/persistence/notice/progress_notice.h"

namespace quorrel {
namespace {

struct WriteFailureTold {
    bool told = false;
};

}  // namespace

bool SaveStoredSettings() {
    try {
        engine::Settings().Save();
        return true;
    } catch (const engine::Error& error) {
        engine::Log::Error("The stored settings cannot be written: {}", error.what());
        // The flag is set before the notice opens, so further failures only log. An error that is
        // no FileError has no system code, so the reason then gets an empty one beside the
        // message.
        if (!std::exchange(PerRun<WriteFailureTold>().told, true)) {
            const auto* fileError = dynamic_cast<const engine::FileError*>(&error);
            ProgressNotice::Show(
                "SettingsFailedTitle", "SettingsFailedText", engine::Settings().File().string(),
                ProgressNotice::WriteFailureReason(fileError ? fileError->Code() : std::error_code(), error.what()));
        }
        return false;
    }
}

}  // namespace quorrel
