#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/save/save_value.h"

/// The binary form of the save tree, as docs/formats/save.md describes it.
namespace quorrel::Ovix::Core {

/// With a fresh key table. Absent values are left out.
std::string EncodeSaveObject(const SaveObject& object);

/// Bytes after the object are ignored. Bytes that are cut short, malformed, nested absurdly deep or that would
/// swell to an absurd size are an `engine::Error`.
SaveObject DecodeSaveObject(std::string_view bytes);

/// Four bytes, the lowest first.
std::string EncodeWord(uint32_t word);

/// Reads the first four bytes. Fewer are an `engine::Error`.
uint32_t DecodeWord(std::string_view bytes);

}  // namespace quorrel::Ovix::Core
