#pragma once

#include <filesystem>
#include <vector>

namespace packer {

struct Options {
    /// The folder of JSON files that declare the bundles. It need not exist.
    std::filesystem::path declarations;
    /// Gets the bundles and their manifest. Anything else in it is deleted.
    std::filesystem::path output;
    /// Remembers what each bundle was packed from.
    std::filesystem::path stamps;
    /// Where the files are looked for, in order.
    std::vector<std::filesystem::path> content;
};

/// Brings the output up to date, writing only what has changed, and gives the number of bundles that it packed.
/// A mistake in a declaration is an `engine::Error` that names the file and the place.
int Pack(const Options& options);

}  // namespace packer
