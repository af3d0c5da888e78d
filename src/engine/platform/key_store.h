#pragma once

#include <string>
#include <string_view>

/// The device's store for secrets, apart from the stored settings: a file in the data folder that only its owner can
/// read, and a copy of it beside, which is read if the file is missing or damaged. With both damaged it reads as
/// empty. Main thread only.
namespace engine::KeyStore {

std::string Get(std::string_view key, std::string_view fallback = "");

/// Writes to disk at once. A failure is logged.
void Set(std::string_view key, std::string_view value);

}  // namespace engine::KeyStore
