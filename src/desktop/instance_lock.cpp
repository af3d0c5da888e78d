/*
 * Holds an exclusive flock on a file named "lock" in the data folder; closing the descriptor
 * releases it, and the file itself stays.
 */
#include "desktop/instance_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/error.h"

namespace desktop {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::error_code ignored;  // Opening the file says why.
    std::filesystem::create_directories(folder, ignored);
    // O_CLOEXEC keeps the descriptor out of programs started from here, which could otherwise hold
    // the lock after the game has ended.
    _descriptor = open((folder / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (_descriptor < 0) {
        throw engine::Error("Cannot write to the folder {}: {}", folder.string(),
                            std::strerror(ignored ? ignored.value() : errno));
    }
    if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0) {
        // The destructor does not run when a constructor throws.
        close(_descriptor);
        throw engine::Error("The game is already running with the folder {}", folder.string());
    }
}

InstanceLock::~InstanceLock() {
    close(_descriptor);
}

}  // namespace desktop
