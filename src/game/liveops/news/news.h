#pragma once

#include <memory>
#include <string>

#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
}

namespace quorrel::Menu {

/// The news window: one text that the remote configuration publishes, shown as written. Showing it marks it read, in
/// the stored settings, so that the title window marks only news the player has not seen.
class News final : public Window {
public:
    /// The section "News".
    struct Config {
        static void Describe(engine::Type<Config>& type);
        static const std::shared_ptr<Config>& Default();

        /// Carried by the section; nothing asks it.
        bool Enabled = false;
        /// Empty: no news.
        std::string Text;
    };

    static void Describe(engine::Type<News>& type);

    static std::shared_ptr<Config> GetConfig();
    static std::string LastReadText();
    /// Stored at once.
    static void SetLastReadText(const std::string& text);
    /// A text that differs from the last one shown, in any letter.
    static bool HasUnreadNews();

    void UpdateUI();
    void OnRemoteConfigChanged() { UpdateUI(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<widgets::Label> _newsLabel;
    widgets::TextKey _emptyText;
};

}  // namespace quorrel::Menu
