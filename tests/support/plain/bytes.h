// Little-endian byte builder for test fixtures, so each test shows the bytes it means.
#pragma once

#include <cstdint>
#include <string>

namespace zemrod::test {

class Bytes {
public:
    Bytes& u8(uint8_t v) {
        data_.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& i16(int v) {
        const auto u = static_cast<uint16_t>(v);
        return u8(u & 0xFF).u8(u >> 8);
    }
    Bytes& i32(int64_t v) {
        const auto u = static_cast<uint32_t>(v);
        return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
    }
    Bytes& i32s(int count, int64_t v) {
        for (int i = 0; i < count; ++i)
            i32(v);
        return *this;
    }
    // Short counted string: length byte, then the bytes.
    Bytes& cs(const std::string& s) {
        u8(static_cast<uint8_t>(s.size()));
        return raw(s);
    }
    Bytes& raw(const std::string& s) {
        data_ += s;
        return *this;
    }
    Bytes& append(const Bytes& other) { return raw(other.data_); }
    const std::string& str() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    std::string data_;
};

} // namespace zemrod::test
