/*
 * Makes a uniquely named folder under the system's temporary one and deletes it with the object.
 */
#include "engine/base/temporary_folder.h"

#include <cstdlib>
#include <fstream>

#include "engine/base/error.h"

namespace engine {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "scratch-XXXXXX";
    // mkdtemp fills in the X's in place, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data())) {
        throw Error("Cannot make {}", pattern);
    }
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TemporaryFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = _path / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace engine
