#pragma once

#include <string>
#include <string_view>

/// Where the device keeps the user id: its key store, apart from the stored settings and from the saved game whose key
/// is made from it. The stored settings hold a second copy, as in older versions, so that damage to one loses nothing.
namespace quorrel::KeychainAccess {

/// Empty if there is none.
std::string GetKeychainString();

/// Writes to disk at once. A failure is logged.
void SaveKeychainString(std::string_view text);

}  // namespace quorrel::KeychainAccess
