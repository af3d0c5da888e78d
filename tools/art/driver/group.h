#pragma once

#include <string>
#include <vector>

#include "art/driver/job.h"

namespace art {

/// Registers a group: things that are made together. Define one constant in `tools/art/<name>/group.cpp`, and the
/// build runs it:
///
///     const Group Vehicles("vehicles", [](Job& job) { ... });
///
/// A group whose name is no such folder's runs only when asked for, which suits contact sheets.
class Group {
public:
    using Make = void (*)(Job& job);

    Group(const char* name, Make make);

    static std::vector<std::string> Names();

    /// Makes the group's files. An unknown name or a bad recipe is an `engine::Error`.
    static void Run(const std::string& name, const Job::Settings& settings);
};

}  // namespace art
