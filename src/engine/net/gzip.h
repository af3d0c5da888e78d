#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t DefaultGunzipLimitBytes = size_t{64} << 20;

/// The bytes as one gzip stream.
std::string Gzip(std::string_view bytes);

/// What a gzip stream holds. Throws if the stream is damaged or cut short, or holds more than `limit` bytes.
std::string Gunzip(std::string_view packed, size_t limit = DefaultGunzipLimitBytes);

}  // namespace engine
