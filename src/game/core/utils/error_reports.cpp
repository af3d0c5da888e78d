#include "game/core/utils/error_reports.h"

namespace quorrel::ErrorReports {
namespace {

// Set while the program's statics are made, so it must be ready before any of them runs.
constinit Receiver receiver = nullptr;

}  // namespace

void SetReceiver(Receiver newReceiver) {
    receiver = newReceiver;
}

void Report(const std::string& error) {
    if (receiver != nullptr) {
        receiver(error);
    }
}

}  // namespace quorrel::ErrorReports
