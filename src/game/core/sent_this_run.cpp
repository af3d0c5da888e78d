/*
 * Keeps the record names in one set held by `PerRun`, which the three calls share; adding a name
 * twice or removing one that is absent changes nothing.
 */
#include "game/core/sent_this_run.h"

#include <set>
#include <string>

#include "game/core/per_run.h"

namespace quorrel {
namespace {

struct Records {
    std::set<std::string, std::less<>> names;
};

}  // namespace

void SentThisRun::Add(std::string_view record) {
    PerRun<Records>().names.emplace(record);
}

void SentThisRun::Remove(std::string_view record) {
    Records& records = PerRun<Records>();
    if (const auto found = records.names.find(record); found != records.names.end()) {
        records.names.erase(found);
    }
}

bool SentThisRun::Contains(std::string_view record) {
    return PerRun<Records>().names.contains(record);
}

}  // namespace quorrel
