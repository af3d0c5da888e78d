#pragma once

#include "engine/base/temporary_folder.h"

namespace support {

using engine::TemporaryFolder;

}  // namespace support
