#pragma once

#include <string>

/// Errors that the game lives through but that are worth counting beyond the log, such as a date it cannot read.
/// The analytics count them, and core cannot see the analytics, so they name their receiver when the program starts.
/// Without a receiver a report goes nowhere. Main thread only.
namespace quorrel::ErrorReports {

using Receiver = void (*)(const std::string& error);

void SetReceiver(Receiver receiver);
void Report(const std::string& error);

}  // namespace quorrel::ErrorReports
