#include "desktop/phone/links.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include "desktop/phone/android.h"
#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"
#include "widgets/localization.h"

extern char** environ;

namespace desktop {
namespace {

constexpr const char* Opener = "xdg-open";
/// The opener starts the browser and ends at once. One that takes longer is taken to be showing the page itself.
constexpr std::chrono::milliseconds AnswerWait{2000};
constexpr std::chrono::milliseconds Poll{10};

std::string Because(std::string_view key, const std::string& detail = {}) {
    return widgets::Localization::Format("LinkCannotBeOpenedBecause", widgets::Localization::Format(key, detail));
}

}  // namespace

std::optional<std::string> OpenInBrowser(const std::string& link) {
    // A link may come from a server, and the desktop would just as readily open a file or start a program.
    if (!link.starts_with("https://") && !link.starts_with("http://")) {
        return widgets::Localization::Get("LinkCannotBeOpened");
    }
    std::string program = Opener;
    std::string argument = link;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int failed = posix_spawnp(&child, Opener, nullptr, nullptr, arguments, environ); failed != 0) {
        return failed == ENOENT ? Because("LinkNoOpener") : Because("LinkOpenerFailed", std::strerror(failed));
    }
    int status = 0;
    for (auto waited = std::chrono::milliseconds::zero(); waited < AnswerWait; waited += Poll) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                return std::nullopt;
            }
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
            return Because("LinkOpenerFailed", fmt::format("{}: {}", Opener, code));
        }
        if (ended < 0) {
            return Because("LinkOpenerFailed", std::strerror(errno));
        }
        std::this_thread::sleep_for(Poll);
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return std::nullopt;
}

void OpenLinksInBrowser() {
    engine::Java::SetLinkOpener([](const std::string& link) {
        const std::optional<std::string> trouble = OpenInBrowser(link);
        if (trouble) {
            engine::Log::Warning("The link {} cannot be opened here: {}", link, *trouble);
            ShowToast(*trouble);
        }
        return !trouble;
    });
}

}  // namespace desktop
