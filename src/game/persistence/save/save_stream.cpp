/*
 * Applies RC4 to the body and keeps a CRC of the stored bytes. Write takes the checksum after the
 * cipher and Read before it, so both see the same bytes. The cipher's state and the checksum run
 * on between calls, so a stream serves one direction and takes its pieces in order.
 */
#include "game/persistence/save/save_stream.h"

#include <numeric>

#include "engine/net/digest.h"

namespace quorrel::Ovix::Core {

SaveStream::Rc4::Rc4(std::string_view key) {
    std::iota(_state.begin(), _state.end(), 0);
    uint8_t j = 0;
    for (size_t i = 0; i < _state.size(); ++i) {
        // The sum wraps at 256, as RC4 requires; a short key is repeated.
        j += _state[i] + static_cast<uint8_t>(key[i % key.size()]);
        std::swap(_state[i], _state[j]);
    }
}

uint8_t SaveStream::Rc4::GetNextMask() {
    _j += _state[++_i];
    std::swap(_state[_i], _state[_j]);
    return _state[static_cast<uint8_t>(_state[_i] + _state[_j])];
}

void SaveStream::Rc4::ProcessInPlace(std::string& bytes) {
    for (char& byte : bytes) {
        // XOR undoes itself, so the same method encrypts and decrypts from an equal starting
        // state.
        byte = static_cast<char>(byte ^ GetNextMask());
    }
}

SaveStream::SaveStream(std::string_view key) {
    if (!key.empty()) {
        _cipher.emplace(key);
    }
}

std::string SaveStream::Write(std::string bytes) {
    if (_cipher) {
        _cipher->ProcessInPlace(bytes);
    }
    _crc = engine::Crc32(bytes, _crc);
    return bytes;
}

std::string SaveStream::Read(std::string bytes) {
    _crc = engine::Crc32(bytes, _crc);
    if (_cipher) {
        _cipher->ProcessInPlace(bytes);
    }
    return bytes;
}

}  // namespace quorrel::Ovix::Core
