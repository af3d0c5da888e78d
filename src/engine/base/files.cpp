/*
 * Reads, maps, replaces and removes whole files through the system's calls, and turns their
 * failures into errors that name the path. The open files behind reading, mapping and replacing
 * are held by a descriptor object, which closes them on each way out and checks each result. Both
 * ways of writing share one routine, whose order of steps is what keeps the old bytes from being
 * lost.
 */
#include "engine/base/files.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/error.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path, std::string_view reason) {
    throw Error(fmt::format("Cannot {} {}: {}", action, path.string(), reason));
}

// Unlike the overload above, this one throws a `FileError`, so that the caller can get at the
// system's code.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, std::error_code code) {
    throw FileError(fmt::format("Cannot {} {}: {}", action, path.string(), code.message()), code);
}

/// An open file or folder whose failures are errors about `action` on `subject`.
class Descriptor {
public:
    // `action` and `subject` are kept as a view and a reference, not copied, so both must outlive
    // the descriptor. If opening fails, the constructor throws and the destructor does not run, so
    // no invalid number is closed.
    Descriptor(const fs::path& path, int flags, std::string_view action, const fs::path& subject)
        : _action(action), _subject(subject), _number(::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        Check(_number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(_number); }

    int Number() const { return _number; }

    /// Gives 0 at the end of the file.
    size_t Read(char* buffer, size_t size) const { return Check(TEMP_FAILURE_RETRY(::read(_number, buffer, size))); }

    void Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            // A write may take only part of the bytes; the loop goes on with the rest.
            bytes.remove_prefix(Check(TEMP_FAILURE_RETRY(::write(_number, bytes.data(), bytes.size()))));
        }
    }

    void Sync() const {
        // Some file systems cannot sync a folder, which is no reason to fail a write that has been made.
        if (::fsync(_number) != 0 && errno != EINVAL) {
            // Nothing may come between the failed sync and this call, as the error is built from
            // the `errno` it left.
            Check(-1);
        }
    }

private:
    size_t Check(ssize_t result) const {
        if (result < 0) {
            Fail(_action, _subject, std::error_code(errno, std::generic_category()));
        }
        return static_cast<size_t>(result);
    }

    std::string_view _action;
    const fs::path& _subject;
    int _number;
};

fs::path FolderOf(const fs::path& path) {
    // A bare file name has an empty parent path, which cannot be opened as a folder.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The new bytes are complete and synced under a temporary name before either rename. With a backup
// there is a moment between the two renames when nothing is at `path`.
void Replace(const fs::path& path, std::string_view bytes, const fs::path* backup) {
    // It lies in the same folder, since a rename cannot cross file systems.
    const fs::path temporary = path.string() + ".tmp";
    const auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code error;
        if (fs::rename(from, to, error); error) {
            Fail("write", path, error);
        }
    };
    // Opened before anything is written, so a missing folder fails with no file touched.
    const Descriptor folder(FolderOf(path), O_RDONLY | O_DIRECTORY, "write", path);
    try {
        const Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC, "write", path);
        file.Write(bytes);
        // Must come before the rename; otherwise a power cut could leave the new name on bytes
        // that never reached the disk.
        file.Sync();
        // On a first write there is no old file to move.
        if (backup && FileExists(path)) {
            move(path, *backup);
        }
        move(temporary, path);
    } catch (const Error&) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The renames are changes to the folder, so they last through a power cut only once the folder
    // is synced too.
    folder.Sync();
}

}  // namespace

std::string ReadFile(const fs::path& path, size_t maxBytes) {
    const Descriptor file(path, O_RDONLY, "read", path);
    const auto tooLarge = [&] { Fail("read", path, fmt::format("it is larger than {} bytes", maxBytes)); };
    // Read straight into room of the file's size: grown a chunk at a time, a file of megabytes was copied over and
    // over, into new memory each time. A file that grows meanwhile is read on to its end.
    struct stat facts{};
    // Pipes, devices and files that report a size of zero, as those under /proc do, go straight to
    // the chunked loop below.
    const bool sized = ::fstat(file.Number(), &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_size > 0;
    if (sized && static_cast<uint64_t>(facts.st_size) > maxBytes) {
        tooLarge();
    }
    std::string bytes(sized ? static_cast<size_t>(facts.st_size) : 0, '\0');
    size_t filled = 0;
    while (filled < bytes.size()) {
        const size_t count = file.Read(bytes.data() + filled, bytes.size() - filled);
        // The file shrank after its size was taken, so the unfilled rest is cut off.
        if (count == 0) {
            bytes.resize(filled);
            return bytes;
        }
        filled += count;
    }
    std::array<char, size_t{64} * 1024> chunk;
    // Runs even when the expected size has been read, because only a read of zero bytes proves the
    // end.
    while (const size_t count = file.Read(chunk.data(), chunk.size())) {
        // `bytes` never exceeds `maxBytes` here, so the subtraction cannot wrap. With a limit of
        // 100 and 90 bytes held, a chunk of 11 is refused.
        if (count > maxBytes - bytes.size()) {
            tooLarge();
        }
        bytes.append(chunk.data(), count);
    }
    return bytes;
}

std::shared_ptr<const std::string_view> HoldBytes(std::string bytes) {
    struct Held {
        std::string bytes;
        std::string_view view;
    };
    const auto held = std::make_shared<Held>(std::move(bytes));
    // The view is taken only once the string is in its final place, since a short string keeps its
    // bytes inside itself and moving it would leave the view behind.
    held->view = held->bytes;
    // The pointer leads to the view but shares ownership of the whole holder, which keeps the
    // bytes alive.
    return {held, &held->view};
}

void ReadFileInSlices(const fs::path& path, size_t sliceBytes, const std::function<void(std::string_view)>& take) {
    const Descriptor file(path, O_RDONLY, "read", path);
    std::string slice(sliceBytes, '\0');
    // The buffer is used again for each slice, so `take` must copy what it wants to keep.
    // `sliceBytes` must be above zero, as a read of no bytes looks like the end of the file.
    while (const size_t count = file.Read(slice.data(), slice.size())) {
        take({slice.data(), count});
    }
}

std::shared_ptr<const std::string_view> MapFile(const fs::path& path, size_t maxBytes) {
    /// Unmapped with the last pointer to its bytes.
    struct Mapping {
        std::string_view bytes;
        Mapping() = default;
        // A copy would unmap the same bytes a second time.
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;
        ~Mapping() {
            if (!bytes.empty()) {
                ::munmap(const_cast<char*>(bytes.data()), bytes.size());
            }
        }
    };
    const Descriptor file(path, O_RDONLY, "read", path);
    struct stat status{};
    if (::fstat(file.Number(), &status) != 0) {
        Fail("read", path, std::error_code(errno, std::generic_category()));
    }
    if (!S_ISREG(status.st_mode)) {
        Fail("read", path, "it is no regular file");
    }
    const auto size = static_cast<size_t>(status.st_size);
    if (size > maxBytes) {
        Fail("read", path, fmt::format("it is larger than {} bytes", maxBytes));
    }
    const auto mapping = std::make_shared<Mapping>();
    // The system refuses to map zero bytes, so an empty file gets an empty view, which the
    // destructor leaves alone.
    if (size > 0) {
        // The mapping stays valid after the descriptor is closed at the end of this function.
        void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.Number(), 0);
        if (start == MAP_FAILED) {
            Fail("read", path, std::error_code(errno, std::generic_category()));
        }
        mapping->bytes = {static_cast<const char*>(start), size};
    }
    return {mapping, &mapping->bytes};
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    if (fs::create_directories(FolderOf(path), error); error) {
        Fail("write", path, error);
    }
    Replace(path, bytes, nullptr);
}

void ReplaceFile(const fs::path& path, std::string_view bytes, const fs::path& backup) {
    Replace(path, bytes, &backup);
}

bool FileExists(const fs::path& path) {
    std::error_code ignored;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // absent.
    return fs::is_regular_file(path, ignored);
}

std::optional<std::string> WhyUnreadable(const fs::path& path) {
    // Without blocking, which a pipe would do until it had a writer.
    const int number = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::string reason;
    if (number < 0) {
        reason = std::error_code(errno, std::generic_category()).message();
    } else {
        struct stat facts{};
        if (::fstat(number, &facts) != 0) {
            reason = std::error_code(errno, std::generic_category()).message();
        } else if (S_ISDIR(facts.st_mode)) {
            // Opening a folder for reading succeeds and only the read fails, so the reason that
            // read would give is supplied here.
            reason = std::error_code(EISDIR, std::generic_category()).message();
        } else if (!S_ISREG(facts.st_mode)) {
            reason = "it is no regular file";
        }
        ::close(number);
    }
    if (reason.empty()) {
        return std::nullopt;
    }
    return fmt::format("Cannot read {}: {}", path.string(), reason);
}

void RemoveFile(const fs::path& path) {
    std::error_code error;
    // An absent file makes `remove` return false without setting the error.
    if (fs::remove(path, error); error) {
        Fail("remove", path, error);
    }
}

}  // namespace engine
