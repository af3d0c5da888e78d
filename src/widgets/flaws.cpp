/*
 * Collects distinct messages up to a limit, logging each as it is added, until Take hands them
 * over and empties the list.
 */
#include "widgets/flaws.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"

namespace widgets::Flaws {
namespace {

/// Outside a test nobody takes them.
constexpr size_t MaxKept = 200;

std::vector<std::string> reported;

}  // namespace

void Report(const std::string& flaw) {
    // Once the list is full, new flaws are not logged either.
    if (reported.size() < MaxKept && std::ranges::find(reported, flaw) == reported.end()) {
        reported.push_back(flaw);
        engine::Log::Warning("{}", flaw);
    }
}

std::vector<std::string> Take() {
    return std::exchange(reported, {});
}

}  // namespace widgets::Flaws
