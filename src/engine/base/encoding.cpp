/*
 * Converts bytes to hexadecimal or Base64 text and back, and makes random identifiers from the
 * hexadecimal form. The decoders build their result as they go but give it up entirely at the
 * first fault, so a caller never gets part of the bytes. Empty input decodes to an empty string,
 * not to none.
 */
#include "engine/base/encoding.h"

#include <algorithm>
#include <charconv>
#include <random>

namespace engine {
namespace {

// A symbol's position is its six-bit value, which both the encoder and the decoder rely on.
constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // A plain `char` may be signed, and a negative value would index outside the digits. The
        // byte 0xAB gives 10 and 11, hence "ab".
        text += Digits[static_cast<unsigned char>(byte) / 16];
        text += Digits[static_cast<unsigned char>(byte) % 16];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        unsigned char byte = 0;
        // Parsing stops at the first character that is no digit, so "4g" ends one short of the
        // pair and is refused.
        if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - at);
        uint32_t group = 0;
        for (size_t index = 0; index < 3; ++index) {
            // Missing bytes of the last group count as zero, so the group is 24 bits wide in any
            // case.
            group = group << 8 | (index < count ? static_cast<unsigned char>(bytes[at + index]) : 0u);
        }
        for (size_t index = 0; index < 4; ++index) {
            // A group of `count` bytes needs `count` + 1 symbols and is filled up with "=". The
            // single byte "M" (77) gives the values 19 and 16, hence "TQ==".
            text += index <= count ? Base64Alphabet[group >> (18 - 6 * index) & 63] : '=';
        }
    }
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes;
    uint32_t pending = 0;
    int pendingBits = 0;
    size_t symbols = 0;
    size_t padding = 0;
    for (const char symbol : text) {
        if (symbol == ' ' || symbol == '\t' || symbol == '\r' || symbol == '\n') {
            continue;
        }
        ++symbols;
        if (symbol == '=') {
            ++padding;
            continue;
        }
        const size_t value = Base64Alphabet.find(symbol);
        // Nothing but white space and more padding may follow the first "=".
        if (value == std::string_view::npos || padding > 0) {
            return std::nullopt;
        }
        pending = pending << 6 | static_cast<uint32_t>(value);
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            // At most six bits wait between symbols. For "TQ", 19 and 16 make the twelve bits
            // 1232; shifted right by four they give 77, which is "M".
            bytes += static_cast<char>(pending >> pendingBits & 0xFF);
        }
    }
    if (symbols % 4 != 0 || padding > 2) {
        return std::nullopt;
    }
    return bytes;
}

std::string NewGuid(GuidForm form) {
    std::random_device device;
    std::string bytes(16, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(device()); });
    // The masks keep the low bits random and fix the high ones: the 13th digit is 4, and the 17th
    // is 8, 9, a or b.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // the variant of RFC 4122
    std::string digits = ToHex(bytes);
    if (form == GuidForm::Hyphens) {
        // Inserting from the back leaves the earlier places where they were.
        for (const size_t place : {20u, 16u, 12u, 8u}) {
            digits.insert(place, 1, '-');
        }
    }
    return digits;
}

}  // namespace engine
