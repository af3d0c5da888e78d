#pragma once

#include <string>
#include <string_view>

/// Where the device keeps the user id, apart from the saved game whose key is made from it.
namespace quorrel::KeychainAccess {

/// Empty if there is none.
std::string GetKeychainString();

/// Writes to disk at once. A failure is logged.
void SaveKeychainString(std::string_view text);

}  // namespace quorrel::KeychainAccess
