#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/scalar.h"

namespace quorrel::VantorUtils {

using engine::Clamp;

/// The number that ends a price text, with "," read as ".". A trailing symbol or two separators give none.
std::optional<double> ParseCurrencyNumber(std::string_view text);

/// A digit, "," or ".".
bool IsNumber(char32_t character);

/// A saved amount, without its fraction. What is not a number gives 1000.
int64_t ToLong(std::string_view text);

int IntCeiling(double value);
bool AproximatelyEquals(float a, float b, float tolerance);

/// Maps `inA` to `outA` and `inB` to `outB`, in a line that runs on beyond them. The two inputs must differ.
float LinearTranfer(float value, float inA, float inB, float outA, float outB);

/// Of those that are present.
std::optional<float> NullableMin(std::optional<float> a, std::optional<float> b);
std::optional<float> NullableMax(std::optional<float> a, std::optional<float> b);

/// Wraps around from 13 on.
int Factorial(int n);

}  // namespace quorrel::VantorUtils

namespace quorrel::PrimitiveExtensions {

using engine::CeilToInt;
using engine::FloorToInt;
using engine::RoundToInt;

}  // namespace quorrel::PrimitiveExtensions
