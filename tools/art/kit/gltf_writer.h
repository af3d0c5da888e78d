#pragma once

#include <string>

#include "art/kit/model.h"

namespace art {

/// The bytes of a binary glTF file, mirrored in x as the importer expects. The same model gives the same bytes.
/// A joint or track that names no node, or JSON text that does not parse, is an `Error`.
std::string EncodeGlb(const Model& model);

}  // namespace art
