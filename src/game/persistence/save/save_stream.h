#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel::Ovix::Core {

/// Turns the body of a save file into its stored form and back, keeping the checksum of the stored bytes.
/// The cipher deters casual editing; it keeps no secret.
class SaveStream {
public:
    class Rc4 {
    public:
        /// The key must not be empty.
        explicit Rc4(std::string_view key);

        uint8_t GetNextMask();
        void ProcessInPlace(std::string& bytes);

    private:
        std::array<uint8_t, 256> _state{};
        uint8_t _i = 0;
        uint8_t _j = 0;
    };

    /// With an empty key, bytes are stored as they are.
    explicit SaveStream(std::string_view key);

    /// Plain bytes to stored ones.
    std::string Write(std::string bytes);
    /// Stored bytes to plain ones.
    std::string Read(std::string bytes);

    uint32_t Crc() const { return _crc; }

private:
    std::optional<Rc4> _cipher;
    uint32_t _crc = 0;
};

}  // namespace quorrel::Ovix::Core
