/*
 * Reads amounts from text, maps values along a line, and compares or combines numbers, some of
 * which may be absent.
 */
#include "game/core/utils/numbers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/text.h"

namespace quorrel::VantorUtils {

std::optional<double> ParseCurrencyNumber(std::string_view text) {
    const auto isNumber = [](char character) { return IsNumber(static_cast<unsigned char>(character)); };
    // Skips whatever precedes the first digit or separator: "US 12,50" leaves "12,50", read as
    // 12.5.
    const std::string_view number(std::ranges::find_if(text, isNumber), text.end());
    return std::ranges::all_of(number, isNumber) ? engine::TryParseDouble(engine::Replace(number, ",", "."))
                                                 : std::nullopt;
}

bool IsNumber(char32_t character) {
    return (character >= U'0' && character <= U'9') || character == U',' || character == U'.';
}

int64_t ToLong(std::string_view text) {
    constexpr double UnreadableAmount = 1000;
    // The whole-number reading takes precedence because a double is exact only up to 2^53, so
    // large amounts would lose digits.
    return engine::TryParseLong(text).value_or(engine::ToLong(engine::TryParseDouble(text).value_or(UnreadableAmount)));
}

int IntCeiling(double value) {
    return engine::CeilToInt(value);
}

bool AproximatelyEquals(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

float LinearTranfer(float value, float inA, float inB, float outA, float outB) {
    // For 5 between inputs 0 and 10 and outputs 100 and 200: (-500 - 1000) / -10 = 150.
    return ((value - inB) * outA + (inA - value) * outB) / (inA - inB);
}

std::optional<float> NullableMin(std::optional<float> a, std::optional<float> b) {
    return a && b ? std::min(a, b) : (a ? a : b);
}

std::optional<float> NullableMax(std::optional<float> a, std::optional<float> b) {
    // An empty optional orders below any value, so the plain maximum already prefers the one
    // present. The minimum has to test for it.
    return std::max(a, b);
}

int Factorial(int n) {
    int product = 1;
    // Anything below 2, negative numbers included, skips the loop and gives 1.
    for (int factor = n; factor >= 2; --factor) {
        product *= factor;
    }
    return product;
}

}  // namespace quorrel::VantorUtils
