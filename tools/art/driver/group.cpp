/*
 * Keeps a register of groups by name, filled as their constants are constructed, and runs one on
 * request.
 */
#include "art/driver/group.h"

#include <map>

#include "engine/base/error.h"

namespace art {

namespace {

std::map<std::string, Group::Make>& Groups() {
    // Created on first use, so constants in other sources can register whatever the order of
    // initialisation.
    static std::map<std::string, Group::Make> groups;
    return groups;
}

}  // namespace

Group::Group(const char* name, Make make) {
    Groups().emplace(name, make);
}

std::vector<std::string> Group::Names() {
    std::vector<std::string> names;
    for (const auto& [name, make] : Groups()) {
        names.push_back(name);
    }
    return names;
}

void Group::Run(const std::string& name, const Job::Settings& settings) {
    const auto found = Groups().find(name);
    if (found == Groups().end()) {
        throw engine::Error("there is no group \"{}\"", name);
    }
    Job job(name, settings);
    found->second(job);
    // Skipped if the group throws, so old files stay.
    job.Finish();
}

}  // namespace art
