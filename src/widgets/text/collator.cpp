#include "widgets/text/collator.h"

#include <array>
#include <utility>

#include <unicode/ucol.h>

#include "engine/base/log.h"

namespace widgets {

namespace {

/// The locale of each column of the text tables; any other column takes the root locale.
constexpr std::array<std::pair<std::string_view, const char*>, 2> Locales{{
    {"ChineseSoft", "zh_Hans"},
    {"English", "en"},
}};

const char* LocaleOf(std::string_view language) {
    for (const auto& [column, locale] : Locales) {
        if (column == language) {
            return locale;
        }
    }
    return "";
}

}  // namespace

struct Collator::Rules {
    UCollator* collator = nullptr;

    ~Rules() {
        if (collator != nullptr) {
            ucol_close(collator);
        }
    }
};

Collator::Collator(std::string_view language) : _rules(std::make_unique<Rules>()) {
    UErrorCode status = U_ZERO_ERROR;
    _rules->collator = ucol_open(LocaleOf(language), &status);
    if (U_FAILURE(status)) {
        // Without the library's data every language falls back to the order of code points.
        engine::Log::Warning("No order of names for {}: {}", language, u_errorName(status));
        _rules->collator = nullptr;
    }
}

Collator::~Collator() = default;

bool Collator::operator()(std::string_view a, std::string_view b) const {
    if (_rules->collator == nullptr) {
        return a < b;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order = ucol_strcollUTF8(_rules->collator, a.data(), static_cast<int32_t>(a.size()),
                                                    b.data(), static_cast<int32_t>(b.size()), &status);
    return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
}

}  // namespace widgets
