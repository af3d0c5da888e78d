#pragma once

#include <string_view>

namespace quorrel {

/// When the requests that records wait on left, kept in the save beside each record, by the record's name. A request
/// whose answer was lost, to a stop or a time-out, may still be carried out by its server late, so such a record is
/// settled as not done only once `Seconds` have passed since it left, well past the longest a service takes over a
/// request it has received.
///
/// The wait counts only time that the player cannot move: the trusted clock's, while it is checked against the network
/// and validated, else the time the game has seen pass as it ran, which the save carries from run to run. The device's
/// date counts for nothing, so that a clock moved either way never ends a wait; a trusted clock that goes back, or a
/// count that a save brought back, starts it again.
class LateAnswers {
public:
    static constexpr double Seconds = 900;
    /// The most that one frame adds to the time seen: a longer one is the game stopped, in the background, or the
    /// device's clock moved, which no wait counts.
    static constexpr double MostSecondsInAFrame = 1.0 / 3;

    /// Marks it as leaving now. Does not save.
    static void Mark(std::string_view record);
    /// Does not save.
    static void Forget(std::string_view record);
    /// Whether a marked request may still be carried out; false for one never marked, or whose mark does not read. A
    /// mark of an older version's, by the device's date, starts the wait afresh. Does not save.
    static bool MayStillCome(std::string_view record);

    /// The time the game has seen pass, over every run of this save, in seconds.
    static double SecondsSeen();
    /// Adds a frame's real length, at most `MostSecondsInAFrame`; a negative one adds nothing. Called once a frame.
    static void See(double seconds);
};

}  // namespace quorrel
