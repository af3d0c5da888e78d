#pragma once

#include <bit>
#include <cstdint>

namespace support {

/// Whether two floats hold the same bits: unlike ==, it tells -0 from 0, and a NaN from another NaN.
inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

/// The same for vectors, quaternions and matrices of floats, component by component: their bytes may hold padding.
template <class T>
    requires requires(const T& value) { T::length(); }
bool SameBits(const T& a, const T& b) {
    for (typename T::length_type i = 0; i < T::length(); ++i) {
        if (!SameBits(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace support
