#pragma once

#include <string_view>

namespace quorrel {

/// When the requests that records wait on left, kept in the save beside each record, by the record's name. A request
/// whose answer was lost, to a stop or a time-out, may still be carried out by its server late, so such a record is
/// settled as not done only once `Seconds` have passed since it left, well past the longest a service takes over a
/// request it has received. A clock moved that far either way counts as past the wait.
class LateAnswers {
public:
    static constexpr double Seconds = 900;

    /// Marks it as leaving now. Does not save.
    static void Mark(std::string_view record);
    /// Does not save.
    static void Forget(std::string_view record);
    /// Whether a marked request may still be carried out; false for one never marked, such as one that an older
    /// version saved.
    static bool MayStillCome(std::string_view record);
};

}  // namespace quorrel
