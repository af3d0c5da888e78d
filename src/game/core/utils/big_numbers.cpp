/*
 * Shortens amounts to text and rounds them to the digits such text shows. `Format` picks the form
 * by edition, and both forms leave amounts below a million unscaled, negative ones of whatever
 * size included. The roundings split an amount into a value and a power of ten, round the value
 * and multiply back.
 */
#include "game/core/utils/big_numbers.h"

#include <array>
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/scalar.h"
#include "game/core/edition.h"
#include "widgets/localization.h"

namespace quorrel::BigNumberFormatting {
namespace {

constexpr double Million = 1'000'000;
constexpr std::array ChineseUnits{"", "万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧"};
constexpr std::array WesternSuffixes{"", "K", "M", "B", "T", "Qa", "Qi", "Sx"};

}  // namespace

std::string BigNumberFormatter::Format(int64_t amount) {
    return Utilities::ChinaRuntime::IsChina() ? ChineseFormat(amount) : OcidentalFormat(amount);
}

std::string BigNumberFormatter::ChineseFormat(int64_t amount) {
    auto leading = static_cast<double>(amount);
    if (leading < Million) {
        return engine::ToText(amount);
    }
    int divisions = 0;
    // The bound is a million less one because rounding follows: 999,999.6 would round up to seven
    // digits, so 9,999,996 is divided twice.
    for (; leading > Million - 1; ++divisions) {
        leading /= 10;
    }
    // With three digits to spare the next unit is used, so that no more than four come before the point.
    const int steps = (divisions + 1) / 4;
    // For 123,456,789 there are 3 divisions, so 1 step and a shift of -1: 123,457 / 10 / 10,000
    // gives 1.23457 of "亿".
    const int shift = divisions - 4 * steps;
    return engine::ToText(engine::Round(leading) * std::pow(10.0, shift) / 10'000) + ChineseUnits.at(steps + 1);
}

std::string BigNumberFormatter::OcidentalFormat(int64_t amount) {
    auto scaled = static_cast<double>(amount);
    size_t suffix = 0;
    for (; scaled >= Million && suffix + 1 < WesternSuffixes.size(); ++suffix) {
        scaled /= 1000;
    }
    return engine::Format(widgets::Localization::Get("BigNumberFormat") + "{1}", scaled, WesternSuffixes[suffix]);
}

namespace LongFormattingExtension {

std::string FormattedString(int64_t amount) {
    return BigNumberFormatter::Format(amount);
}

ScaledNumber GetFourToSixDigitsNumber(double amount) {
    // Beyond this nothing fits an amount anyway, and infinity would never scale down.
    constexpr double Largest = 1e19;
    ScaledNumber number{std::min(amount, Largest), 1};
    // Once scaling starts it runs to a multiplier of at least 1,000: 1,234,567 ends as 1234.567
    // times 1,000, while exactly 1,000,000 stays whole.
    while (number.value > Million || (number.multiplier != 1 && number.multiplier % 1000 != 0)) {
        number.value /= 10;
        number.multiplier *= 10;
    }
    return number;
}

// 1,234,400 is 1234.4 times 1,000 and becomes 1,235,000, where `RoundToSix` gives 1,234,000.
int64_t CeilingToSix(double amount) {
    const auto [value, multiplier] = GetFourToSixDigitsNumber(amount);
    return engine::ToLong(static_cast<double>(multiplier) * std::ceil(value));
}

int64_t RoundToSix(double amount) {
    const auto [value, multiplier] = GetFourToSixDigitsNumber(amount);
    return engine::ToLong(static_cast<double>(multiplier) * engine::Round(value));
}

}  // namespace LongFormattingExtension
}  // namespace quorrel::BigNumberFormatting
