/*
 * Holds the text tables, the current language and its change event in one engine system, which the
 * functions here reach through `Current`. A lookup pairs the key with the language of that moment,
 * so a change of language needs no reload. Widgets that copied a text must listen to the event and
 * ask again.
 */
#include "widgets/localization.h"

#include <algorithm>

#include "engine/assets/content_check.h"
#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/scene/system.h"
#include "widgets/flaws.h"
#include "widgets/text/text_table.h"

namespace widgets {
namespace {

struct Texts final : engine::System {
    Texts() {
        for (const std::string& path : engine::ContentFiles::List("text")) {
            // The guard wraps a single file, so each table is read, parsed and added on its own.
            engine::Log::Guard([&] { table.Add(engine::JsonReader::Parse(engine::ContentFiles::Read(path), path)); });
        }
        // Without any column the language stays empty, as `front` needs an element.
        if (!table.Languages().empty()) {
            language = table.Languages().front();
        }
    }

    TextTable table;
    std::string language;
    engine::Event<> languageChanged;
};

Texts& Current() {
    return engine::System::Get<Texts>();
}

const engine::ContentCheck tablesCheck(+[] {
    for (const std::string& problem : Current().table.Check()) {
        engine::Log::Error("{}", problem);
    }
});

}  // namespace

std::string Localization::Get(std::string_view key) {
    if (const std::string* text = Current().table.Find(key, Language())) {
        return *text;
    }
    if (!key.empty()) {
        Flaws::Report(fmt::format("missing text key: {}", key));
    }
    return std::string(key);
}

bool Localization::Exists(std::string_view key) {
    return Current().table.Find(key, Language()) != nullptr;
}

const std::vector<std::string>& Localization::Languages() {
    return Current().table.Languages();
}

const std::string& Localization::Language() {
    return Current().language;
}

void Localization::SetLanguage(std::string_view language) {
    // The check comes before any change, so a refused language leaves the current one in place and
    // calls no listener.
    if (std::ranges::find(Languages(), language) == Languages().end()) {
        throw engine::Error("the texts have no language \"{}\"", language);
    }
    if (language != Language()) {
        // The language is stored before the event is raised, because listeners call `Get` and must
        // find the new texts. Setting the current language again raises nothing.
        Current().language = language;
        LanguageChanged()();
    }
}

engine::Event<>& Localization::LanguageChanged() {
    return Current().languageChanged;
}

}  // namespace widgets

void engine::Codec<widgets::TextKey>::Read(widgets::TextKey& value, const JsonReader& from, const Reading& reading) {
    value.key = from.String();
    // Only a strict reading looks the key up, and it does so in the current language. An empty key
    // passes as no text.
    if (reading.strict && !value.empty() && !widgets::Localization::Exists(value.key)) {
        from.Fail(fmt::format("no table has the text key \"{}\"", value.key));
    }
}

engine::Json engine::Codec<widgets::TextKey>::Write(const widgets::TextKey& value) {
    return value.key;
}
