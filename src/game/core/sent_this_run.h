#pragma once

#include <string_view>

namespace quorrel {

/// The records that this run of the game saved before sending the request whose answer settles them, and that still
/// wait on that answer. A saved record that is not among them was left by an earlier run, whose answer is lost: only
/// the service's own record can settle it now. A name is its owner's key for the record, unique across owners.
class SentThisRun {
public:
    static void Add(std::string_view record);
    static void Remove(std::string_view record);
    static bool Contains(std::string_view record);
};

}  // namespace quorrel
