/*
 * Packs and unpacks gzip data in memory with zlib. Packing makes room for the worst case and
 * finishes in one call; unpacking cannot know the final size, so it goes block by block and gives
 * up once the output passes the caller's limit.
 */
#include "engine/net/gzip.h"

#include <array>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr int GzipWindowBits = MAX_WBITS + 16;  // the 16 asks for the gzip wrapper
constexpr int MemoryLevel = 8;

z_stream Reading(std::string_view bytes) {
    // The zeroed fields make zlib use its own allocator. Returning the stream by value works
    // because it is not yet initialised; afterwards zlib's state points back to it.
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    return stream;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream = Reading(bytes);
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY);
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);
    // The bound depends on the wrapper and level, so it is asked for after deflateInit2.
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw Error("The data could not be compressed");
    }
    packed.resize(stream.total_out);
    return packed;
}

std::string Gunzip(std::string_view packed, size_t limit) {
    z_stream stream = Reading(packed);
    inflateInit2(&stream, GzipWindowBits);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&stream, inflateEnd);
    std::string bytes;
    std::array<char, 16384> block{};
    for (int result = Z_OK; result != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = block.size();
        result = inflate(&stream, Z_NO_FLUSH);
        // When the input ends too soon, inflate makes no progress and returns Z_BUF_ERROR, which
        // ends the loop here.
        if (result != Z_OK && result != Z_STREAM_END) {
            throw Error("The gzip stream is damaged or cut short");
        }
        bytes.append(block.data(), block.size() - stream.avail_out);
        // Checked after each block, so the output exceeds the limit by at most 16384 bytes before
        // this throws.
        if (bytes.size() > limit) {
            throw Error("The gzip stream holds too much data");
        }
    }
    return bytes;
}

}  // namespace engine
