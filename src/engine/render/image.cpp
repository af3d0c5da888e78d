/*
 * Reads PNG and JPEG files into pixels in memory, writes pixels back out as PNG, and edits and
 * shrinks them. Decoding takes the size from the file's header, makes a zeroed picture of that
 * size and then fills it: an RGBA PNG of eight bits goes row by row through zlib, and what that
 * path declines goes to stb. Files hold the top row first and pictures the bottom row, so decoding
 * and encoding both turn the rows over. Reads and writes by pixel coordinates find their byte
 * through `Offset`, which throws outside the picture.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace engine {
namespace {

// With both sides at most 8192, an RGBA picture takes at most 8192 * 8192 * 4 = 268435456 bytes,
// so row lengths and byte counts still fit an int.
bool IsValidSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= Image::MaxSize && height <= Image::MaxSize;
}

// Keeps out the other formats that stb could read. Input shorter than a signature matches neither.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
}

// The caller must have checked that four bytes lie at `at`. Each goes through uint8_t first,
// because a signed char of 0xFF would otherwise widen to 0xFFFFFFFF and spoil the other bytes. 00
// 00 01 00 gives 256.
uint32_t BigEndian(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

/// Undoes the filter of one row in place. `previous` is the row above, already undone, or zeros. The byte to the left
/// is kept for each channel, so that the channels of a pixel are undone side by side.
template <size_t PixelBytes>
bool Unfilter(uint8_t filter, std::span<uint8_t> row, std::span<const uint8_t> previous) {
    // Nothing is checked here: the row's length must be a multiple of `PixelBytes`, and `previous`
    // at least as long as the row.
    uint8_t* const bytes = row.data();
    const uint8_t* const above = previous.data();
    const size_t size = row.size();
    // Zeros, because PNG counts the pixels to the left of a row's first one as zero.
    std::array<int, PixelBytes> left{};
    std::array<int, PixelBytes> upLeft{};
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = 0; i < size; i += PixelBytes) {
                for (size_t c = 0; c < PixelBytes; ++c) {
                    // The cast wraps at 256, as the filter wants: 200 + 100 becomes 44. The
                    // finished byte, not the filtered one, is what the next pixel builds on.
                    bytes[i + c] = static_cast<uint8_t>(bytes[i + c] + left[c]);
                    left[c] = bytes[i + c];
                }
            }
            return true;
        case 2:
            for (size_t i = 0; i < size; ++i) {
                bytes[i] = static_cast<uint8_t>(bytes[i] + above[i]);
            }
            return true;
        case 3:
            for (size_t i = 0; i < size; i += PixelBytes) {
                for (size_t c = 0; c < PixelBytes; ++c) {
                    // The sum is made in int, so it does not wrap before it is halved: 200 on the
                    // left and 101 above give 150.
                    bytes[i + c] = static_cast<uint8_t>(bytes[i + c] + ((left[c] + above[i + c]) >> 1));
                    left[c] = bytes[i + c];
                }
            }
            return true;
        case 4:
            for (size_t i = 0; i < size; i += PixelBytes) {
                for (size_t c = 0; c < PixelBytes; ++c) {
                    // How far the guess `left + up - upLeft` lies from each of the three.
                    const int up = above[i + c];
                    const int toLeft = std::abs(up - upLeft[c]);
                    const int toUp = std::abs(left[c] - upLeft[c]);
                    const int toUpLeft = std::abs(left[c] + up - 2 * upLeft[c]);
                    // Ties go to the left, then to the byte above; another order would decode
                    // wrong colours. With left 10, up 20 and upLeft 15 the guess is 15, the
                    // distances are 5, 5 and 0, and upLeft is taken.
                    const int nearest = toLeft <= toUp && toLeft <= toUpLeft ? left[c]
                                        : toUp <= toUpLeft                   ? up
                                                                             : upLeft[c];
                    bytes[i + c] = static_cast<uint8_t>(bytes[i + c] + nearest);
                    left[c] = bytes[i + c];
                    upLeft[c] = up;
                }
            }
            return true;
        default:
            // No such filter exists, so the data are damaged and the caller gives the file up to
            // stb.
            return false;
    }
}

/// Whether two bytes open a zlib stream as stb wants it: deflated, with no preset dictionary.
bool IsZlibHeader(std::string_view bytes) {
    constexpr int Deflate = 8;
    constexpr int LargestWindow = 7;
    constexpr int PresetDictionary = 0x20;
    if (bytes.size() < 2) {
        return false;
    }
    const int method = static_cast<uint8_t>(bytes[0]);
    const int flags = static_cast<uint8_t>(bytes[1]);
    // The low half of the first byte is the method and the high half the window's size; the two
    // bytes read as one number must divide by 31. 0x78 0x9C passes: method 8, window 7, and 30876
    // = 31 * 996.
    return (method & 0x0F) == Deflate && (method >> 4) <= LargestWindow && (method * 256 + flags) % 31 == 0 &&
           (flags & PresetDictionary) == 0;
}

/// The pictures that the game makes and most that people make: a PNG of eight bits to each of red, green, blue and
/// alpha, not interlaced, decoded into `image`, which has its size. Inflated by zlib, which does it faster than stb;
/// like stb it leaves the stream's checksum unchecked. False for any other kind, or for anything amiss, which stb then
/// decodes as before.
bool DecodeRgbaPng(std::string_view bytes, Image& image) {
    constexpr size_t SignatureBytes = 8;
    constexpr size_t ChunkFrameBytes = 12;  // length, type and checksum
    constexpr size_t HeaderBytes = 13;
    constexpr size_t PixelBytes = 4;
    constexpr std::string_view Signature("\x89PNG\r\n\x1A\n", SignatureBytes);
    // The length is tested first, since the reads that follow reach into the first 33 bytes:
    // signature, chunk frame and header.
    if (bytes.size() < SignatureBytes + ChunkFrameBytes + HeaderBytes || !bytes.starts_with(Signature) ||
        bytes.substr(SignatureBytes + 4, 4) != "IHDR" || BigEndian(bytes, SignatureBytes) != HeaderBytes) {
        return false;
    }
    const std::string_view header = bytes.substr(SignatureBytes + 8, HeaderBytes);
    const uint32_t width = BigEndian(header, 0);
    const uint32_t height = BigEndian(header, 4);
    // The five bytes after the size are depth, colour type, compression, filtering and
    // interlacing. The picture must match in size and format too, because rows are inflated
    // straight into its memory.
    if (header.substr(8) != std::string_view("\x08\x06\x00\x00\x00", 5) || width < 1 || height < 1 ||
        width > Image::MaxSize || height > Image::MaxSize || image.Format() != PixelFormat::Rgba8 ||
        width != static_cast<uint32_t>(image.Width()) || height != static_cast<uint32_t>(image.Height())) {
        return false;
    }

    // Each row is inflated into its place in the picture, behind the byte that names its filter, and undone there
    // against the row before it, which files hold above and pictures below.
    const size_t rowBytes = width * PixelBytes;
    // Stands in for the row above the top one, which the filters take as zeros.
    const std::vector<uint8_t> noRow(rowBytes);
    uint8_t filter = 0;
    uint32_t rowsDone = 0;
    size_t rowFilled = 0;  // bytes of the row being inflated, its filter's byte included
    // Row 0 of the file is the top one: in a picture 3 high it lands at row 2 in memory.
    const auto rowAt = [&](uint32_t y) { return image.Bytes().subspan((height - 1 - y) * rowBytes, rowBytes); };
    // With every row in place there is no room left, which zlib needs pointed at all the same.
    const auto aim = [&](z_stream& stream) {
        // Room is given for the filter's byte alone, then for the rest of the row. A row 2 pixels
        // wide has 8 bytes: first 1 byte of room, then 8, and at `rowFilled` 9 it is complete.
        // With all rows done the room is 0, which still lets zlib read the mark that ends the
        // stream.
        const bool full = rowsDone == height;
        stream.next_out = full || rowFilled == 0 ? &filter : &rowAt(rowsDone)[rowFilled - 1];
        stream.avail_out = full ? 0 : static_cast<uInt>(rowFilled == 0 ? 1 : rowBytes + 1 - rowFilled);
    };

    // A negative value tells zlib to expect neither header nor checksum. The header is tested by
    // `IsZlibHeader` and cut off below.
    constexpr int RawDeflateWindowBits = -15;
    // The zeros matter: null allocators make zlib use its own.
    z_stream stream{};
    if (inflateInit2(&stream, RawDeflateWindowBits) != Z_OK) {
        return false;
    }
    int status = Z_OK;
    bool ended = false;
    bool opened = false;
    bool undone = true;
    for (size_t at = SignatureBytes + ChunkFrameBytes + HeaderBytes; !ended && undone;) {
        // `at` never passes the end, so the subtractions cannot wrap, and comparing what is left
        // instead of adding the chunk's length keeps a huge length from overflowing. A chunk cut
        // short ends the loop without `ended`.
        if (bytes.size() - at < ChunkFrameBytes || bytes.size() - at - ChunkFrameBytes < BigEndian(bytes, at)) {
            break;
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view data = bytes.substr(at + 8, BigEndian(bytes, at));
        // Steps over length, type, data and checksum; the checksum is not compared.
        at += ChunkFrameBytes + data.size();
        if (type == "IEND") {
            // This bit is set in a lower-case first letter, which marks a chunk that a reader may
            // skip. The t of tEXt has it and is passed over; the P of PLTE lacks it and sends the
            // file to stb.
            ended = true;
        } else if ((type[0] & 0x20) == 0 && type != "IDAT") {
            break;  // a chunk that stb gives a meaning, or refuses
        } else if (type == "tRNS") {
            // Its lower-case letter gets it past the test above, so it needs a way out of its own.
            break;
        } else if (type == "IDAT" && status == Z_OK) {
            // Bytes after the end of the stream are ignored, as stb ignores them.
            std::string_view deflated = data;
            // The stream may be spread over several IDAT chunks, but its two header bytes come
            // once, in the first that is not empty. If that chunk holds a single byte, the file is
            // left to stb.
            if (!opened && !deflated.empty()) {
                if (!IsZlibHeader(deflated)) {
                    break;
                }
                deflated.remove_prefix(2);
                opened = true;
            }
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
            stream.avail_in = static_cast<uInt>(deflated.size());
            // One call fills at most the filter's byte or the rest of one row, so a chunk takes
            // many turns. zlib keeps its place between chunks, and `rowFilled` keeps the row's.
            while (status == Z_OK && undone && stream.avail_in > 0) {
                aim(stream);
                const uInt wanted = stream.avail_out;
                status = inflate(&stream, Z_NO_FLUSH);
                rowFilled += wanted - stream.avail_out;
                if (rowsDone < height && rowFilled == rowBytes + 1) {
                    // Must happen before the next row is undone, which reads this one as its row
                    // above.
                    undone = Unfilter<PixelBytes>(filter, rowAt(rowsDone),
                                                  rowsDone == 0 ? std::span(noRow) : rowAt(rowsDone - 1));
                    rowFilled = 0;
                    ++rowsDone;
                }
                // With input left over, the status stays an error: the stream holds more than the
                // picture's rows, and the file is declined.
                if (status == Z_BUF_ERROR && stream.avail_in == 0) {
                    status = Z_OK;  // no progress for now: more input is on its way
                }
            }
        }
    }
    // A row missing, a stream without its end or a file without its closing chunk makes this
    // false. The picture may then be partly filled, which `DecodeInto` makes good by writing all
    // the rows again.
    const bool whole = ended && undone && status == Z_STREAM_END && rowsDone == height;
    // The loop is left by `break` and not by `return`, so that zlib's memory is released here on
    // each way out.
    inflateEnd(&stream);
    return whole;
}

}  // namespace

// Rectangles that are apart or only touch give a size of 0, not a negative one: x 0 to 10 against
// x 20 to 25 gives left 20 and width max(10 - 20, 0) = 0.
PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    return {left, bottom, std::max(std::min(x + width, other.x + other.width) - left, 0),
            std::max(std::min(y + height, other.y + other.height) - bottom, 0)};
}

Image::Image(int width, int height, PixelFormat format) : _width(width), _height(height), _format(format) {
    // Tested before any memory is taken, so a negative size never reaches `resize`.
    if (!IsValidSize(width, height)) {
        throw Error("A picture cannot be {}x{} pixels", width, height);
    }
    _bytes.resize(static_cast<size_t>(width) * height * BytesPerPixel());
}

Image Image::Decode(std::string_view bytes, std::string_view name) {
    Image image = BlankFor(bytes, name);
    DecodeInto(bytes, name, image);
    return image;
}

Image Image::BlankFor(std::string_view bytes, std::string_view name) {
    const glm::ivec2 size = SizeOf(bytes, name);
    return {size.x, size.y};
}

glm::ivec2 Image::SizeOf(std::string_view bytes, std::string_view name) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb takes the length as an int. Longer input is cut at the limit.
    const int size = static_cast<int>(std::min(bytes.size(), DefaultMaxFileBytes));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!IsPngOrJpeg(bytes) || stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
        throw Error("{}: not a PNG or JPEG picture", name);
    }
    if (!IsValidSize(width, height)) {
        throw Error("{}: a picture cannot be {}x{} pixels", name, width, height);
    }
    return {width, height};
}

bool Image::IsWholePng(std::string_view bytes) {
    // An empty chunk of type IEND with its checksum.
    constexpr std::string_view Closing("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    // The length 12 is spelled out above because the literal starts with zeros, where a view made
    // from the pointer alone would end. Bytes after the closing chunk make the answer false.
    return bytes.starts_with("\x89PNG") && bytes.ends_with(Closing);
}

void Image::DecodeInto(std::string_view bytes, std::string_view name, Image& blank) {
    // A false leaves no trace, since the code below either overwrites each row or throws.
    if (bytes.starts_with("\x89PNG") && DecodeRgbaPng(bytes, blank)) {
        return;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(std::min(bytes.size(), DefaultMaxFileBytes));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Held by a pointer that frees it through stb, so the memory also goes when making or writing
    // the picture throws. stb is asked for four channels whatever the file has; `channels` only
    // reports the file's own count.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
    if (!pixels) {
        throw Error("{}: the picture is damaged", name);
    }
    // A blank of another size or format is replaced rather than refused. The new memory then comes
    // from the thread that runs this half.
    if (width != blank.Width() || height != blank.Height() || blank.Format() != PixelFormat::Rgba8) {
        blank = Image(width, height);
    }
    const size_t stride = static_cast<size_t>(width) * blank.BytesPerPixel();
    for (int row = 0; row < height; ++row) {
        blank.Write({0, height - 1 - row, width, 1}, {pixels.get() + row * stride, stride});
    }
}

std::string Image::EncodePng() const {
    std::string png;
    // stb wants a plain function pointer, so the lambda captures nothing and gets the string
    // through `context`.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    // A file starts with the top row, hence the negative stride.
    if (stbi_write_png_to_func(append, &png, _width, _height, BytesPerPixel(), &_bytes[Offset(0, _height - 1)],
                               -_width * BytesPerPixel()) == 0) {
        throw Error("Cannot encode the picture");
    }
    return png;
}

void Image::SavePng(const std::filesystem::path& path) const {
    // The picture is encoded before the write begins, so a failed encoding leaves the file at
    // `path` as it was.
    WriteFileAtomically(std::filesystem::absolute(path), EncodePng());
}

Color Image::Pixel(int x, int y) const {
    const uint8_t* pixel = &_bytes[Offset(x, y)];
    // An R8 pixel has one byte, so it comes back as red; reading on would take its neighbours.
    return _format == PixelFormat::R8 ? ColorFromBytes(pixel[0], 0, 0)
                                      : ColorFromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Image::SetPixel(int x, int y, const Color& color) {
    const Color32 bytes = Color32::From(color);
    // Copies the first one or four bytes of the colour. An R8 picture thus keeps the red, which
    // relies on `r` being the first member.
    std::memcpy(&_bytes[Offset(x, y)], &bytes, BytesPerPixel());
}

void Image::Fill(const Color& color) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            SetPixel(x, y, color);
        }
    }
}

void Image::Write(const PixelRect& area, std::span<const uint8_t> bytes) {
    // The far edges are compared by subtraction, since `x + width` could overflow. `bytes` may be
    // longer than needed; the rest is ignored.
    const bool inside = area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 &&
                        area.width <= _width - area.x && area.height <= _height - area.y;
    const size_t stride = static_cast<size_t>(area.width) * BytesPerPixel();
    if (!inside || bytes.size() < stride * area.height) {
        throw Error("The pixels to write do not fit the picture");
    }
    // The test of `stride` lets an empty area lie right at the picture's edge, where `Offset`
    // would throw.
    for (int row = 0; row < area.height && stride > 0; ++row) {
        std::memcpy(&_bytes[Offset(area.x, area.y + row)], &bytes[row * stride], stride);
    }
}

Image Image::Shrunk(int factor) const {
    if (factor < 1) {
        throw Error("A picture cannot shrink by less than 1");
    }
    // The division drops what is left over at the right and the top: 10 pixels by 4 give 2, and
    // the last 2 columns go unread. A factor larger than a side gives 0, which the constructor
    // refuses.
    Image result(_width / factor, _height / factor, _format);
    const int samples = factor * factor;
    for (int y = 0; y < result._height; ++y) {
        for (int x = 0; x < result._width; ++x) {
            Color sum = Colors::Clear;
            for (int sample = 0; sample < samples; ++sample) {
                // Counts through the square row by row: with factor 2, sample 3 is column 1, row
                // 1.
                const Color pixel = Pixel(x * factor + sample % factor, y * factor + sample / factor);
                // Colours are summed in proportion to their alpha, so clear pixels do not darken
                // the edges. One opaque red and three clear pixels sum to red 1 and alpha 1, which
                // gives full red at alpha 1 / 4.
                sum = sum + pixel.WithAlpha(1.0f) * pixel.a;
            }
            // Where all the samples are clear there is nothing to divide by, and the pixel keeps
            // its zeros.
            if (sum.a > 0.0f) {
                result.SetPixel(x, y, (sum * (1.0f / sum.a)).WithAlpha(sum.a / static_cast<float>(samples)));
            }
        }
    }
    return result;
}

size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw Error("Pixel ({}, {}) lies outside a picture of {}x{}", x, y, _width, _height);
    }
    // Widened before the multiplication, so the product is made in size_t.
    return (static_cast<size_t>(y) * _width + x) * BytesPerPixel();
}

}  // namespace engine
