/*
 * Shows the remotely configured news text and remembers the last one shown. Opening the window or
 * a change of the configuration while it is open leads to UpdateUI, which draws the text and
 * stores it; HasUnreadNews later compares the stored text with the published one.
 */
#include "game/liveops/news/news.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/persistence/settings_file.h"
#include "game/services/config/remote_config.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

using Ovix::Modules::RemoteConfig;

const engine::Registered<News> registered;

constexpr const char* LastReadKey = "NewsLastReadText";

}  // namespace

void News::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::Enabled);
    type.Field("Text", &Config::Text);
}

// One shared instance with no text, so a missing section reads as no news.
const std::shared_ptr<News::Config>& News::Config::Default() {
    static const std::shared_ptr<Config> defaults = std::make_shared<Config>();
    return defaults;
}

void News::Describe(engine::Type<News>& type) {
    type.Base<Window>();
    type.Field("newsLabel", &News::_newsLabel).Required();
    type.Field("emptyText", &News::_emptyText).Required();
}

std::shared_ptr<News::Config> News::GetConfig() {
    return RemoteConfig::Get<Config>("News", Config::Default());
}

std::string News::LastReadText() {
    return engine::Settings().GetString(LastReadKey);
}

void News::SetLastReadText(const std::string& text) {
    engine::Settings().SetString(LastReadKey, text);
    SaveStoredSettings();
}

bool News::HasUnreadNews() {
    const std::string& text = GetConfig()->Text;
    return !text.empty() && text != LastReadText();
}

void News::UpdateUI() {
    const std::string text = GetConfig()->Text;
    _newsLabel->SetText(text.empty() ? widgets::Localization::Get(_emptyText) : text);
    // An empty text is stored too, so a text that is withdrawn, seen as empty and then published
    // again counts as unread.
    SetLastReadText(text);
}

void News::OnEnable() {
    Window::OnEnable();
    UpdateUI();
    // Listens only while open; otherwise a change would be marked as read without being seen.
    RemoteConfig::Changed().Add(this, &News::OnRemoteConfigChanged);
}

void News::OnDisable() {
    RemoteConfig::Changed().RemoveAll(this);
    Window::OnDisable();
}

}  // namespace quorrel::Menu
