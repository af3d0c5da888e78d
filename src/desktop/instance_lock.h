#pragma once

#include <filesystem>

namespace desktop {

/// Keeps a second copy of the game out of a data folder for as long as it lives. The system lets go if we are killed.
class InstanceLock {
public:
    /// Throws `Error` if another copy holds the folder, or it cannot be written.
    explicit InstanceLock(const std::filesystem::path& folder);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    int _descriptor;
};

}  // namespace desktop
