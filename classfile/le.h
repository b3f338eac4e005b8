// Little-endian encoding: the only code in the program that knows the byte order of CLASS.DAT
// and of the host.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zemrod::le {

inline uint16_t Load16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Load32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// n 32-bit values from the 4 * n bytes at p into out. A little-endian host holds its values as
// the file does and copies the table at once; any other host assembles value by value. `Host`
// is the host's order; naming big-endian runs the portable path on any host (as a test does).
template <std::endian Host = std::endian::native>
inline void LoadI32s(int32_t* out, const unsigned char* p, size_t n) {
    if constexpr (Host == std::endian::little) {
        // Copying is right only where the host really is little-endian.
        static_assert(Host != std::endian::little || std::endian::native == std::endian::little);
        if (n > 0)
            std::memcpy(out, p, n * sizeof(int32_t));
    } else {
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<int32_t>(Load32(p + 4 * i));
    }
}

inline void Append16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline void Append32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
inline void Store16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

} // namespace zemrod::le
