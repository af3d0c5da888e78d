#pragma once

#include <cstdint>
#include <string>

namespace quorrel::BigNumberFormatting {

/// Writes large amounts short, to six leading digits.
namespace BigNumberFormatter {

/// In the edition's own form.
std::string Format(int64_t amount);

/// In myriads from a million on: 1,234,567 is "123.457万".
std::string ChineseFormat(int64_t amount);

/// In thousands from a million on, through the text "BigNumberFormat": 1,234,567 is about "1,235K".
std::string OcidentalFormat(int64_t amount);

}  // namespace BigNumberFormatter

/// Roundings that make the amount charged agree with the amount shown.
namespace LongFormattingExtension {

std::string FormattedString(int64_t amount);

/// `value` times `multiplier` is the amount. The multiplier is a multiple of a thousand, or 1 up to a million.
struct ScaledNumber {
    double value = 0;
    int64_t multiplier = 1;
};

ScaledNumber GetFourToSixDigitsNumber(double amount);
int64_t CeilingToSix(double amount);

/// Halves go to the even neighbour.
int64_t RoundToSix(double amount);

}  // namespace LongFormattingExtension
}  // namespace quorrel::BigNumberFormatting
