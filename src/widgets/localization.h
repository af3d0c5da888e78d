#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/format.h"
#include "engine/scene/codec.h"

namespace widgets {

/// The texts of all tables below `text/`, in the current language. They are read when first asked for.
namespace Localization {

/// A key with no text answers itself, and is reported as a flaw unless it is empty.
std::string Get(std::string_view key);
bool Exists(std::string_view key);

/// The text of a key with its places {0}, {1} and so on filled.
template <class... Arguments>
std::string Format(std::string_view key, const Arguments&... arguments) {
    return engine::Format(Get(key), arguments...);
}

/// The tables' columns. The first is the language until another is set.
const std::vector<std::string>& Languages();
const std::string& Language();
/// One that is no column is an `Error`.
void SetLanguage(std::string_view language);
engine::Event<>& LanguageChanged();

}  // namespace Localization

/// A field that holds a text key. A file that names a key which no table has does not load.
struct TextKey {
    std::string key;

    bool empty() const { return key.empty(); }
    operator std::string_view() const { return key; }
};

}  // namespace widgets

template <>
struct engine::Codec<widgets::TextKey> {
    static void Read(widgets::TextKey& value, const JsonReader& from, const Reading& reading);
    static Json Write(const widgets::TextKey& value);
};
