#include "desktop/phone/links.h"

#include <SDL.h>

#include "desktop/phone/android.h"
#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"
#include "widgets/localization.h"

namespace desktop {

void OpenLinksInBrowser() {
    engine::Java::SetLinkOpener([](const std::string& link) {
        // A link may come from a server, and the desktop would just as readily open a file or start a program.
        const bool opened =
            (link.starts_with("https://") || link.starts_with("http://")) && SDL_OpenURL(link.c_str()) == 0;
        if (!opened) {
            engine::Log::Warning("The link {} cannot be opened here", link);
            ShowToast(widgets::Localization::Get("LinkCannotBeOpened"));
        }
        return opened;
    });
}

}  // namespace desktop
