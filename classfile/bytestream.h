// A read cursor over bytes in memory with the archive's end-of-file behaviour, and an appending
// writer. A read past the end yields what was there (missing bytes as 0) and sets Eof().
#pragma once

#include "classfile/le.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zemrod {

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    // Inline for the common case of a whole value before the end; the end of the data takes the
    // slow path, which zero-fills and sets Eof().
    int16_t ReadI16() {
        if (data_.size() - pos_ >= 2 && pos_ <= data_.size()) {
            const unsigned char* p = At(pos_);
            pos_ += 2;
            return static_cast<int16_t>(le::Load16(p));
        }
        return ReadI16Slow();
    }
    int32_t ReadI32() {
        if (data_.size() - pos_ >= 4 && pos_ <= data_.size()) {
            const unsigned char* p = At(pos_);
            pos_ += 4;
            return static_cast<int32_t>(le::Load32(p));
        }
        return ReadI32Slow();
    }
    // n 32-bit values into out, as n calls of ReadI32 would give them: one copy while the whole
    // table lies before the end; a table that runs past the end is read value by value.
    void ReadI32s(int32_t* out, size_t n);
    uint8_t ReadByte() {
        if (pos_ < data_.size())
            return static_cast<uint8_t>(data_[pos_++]);
        return ReadByteSlow();
    }
    // At most the bytes that remain; sets Eof() when fewer than n were there.
    std::string ReadBytes(size_t n);

    size_t Position() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    // True once a read ran past the end of the data.
    bool Eof() const { return eof_; }

private:
    const unsigned char* At(size_t pos) const {
        return reinterpret_cast<const unsigned char*>(data_.data() + pos);
    }
    int16_t ReadI16Slow();
    int32_t ReadI32Slow();
    uint8_t ReadByteSlow();

    std::string_view data_;
    size_t pos_ = 0;
    bool eof_ = false;
};

class ByteWriter {
public:
    void WriteI16(int16_t v);
    void WriteI32(int32_t v);
    void WriteByte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void WriteBytes(std::string_view b) { bytes_.append(b); }

    const std::string& Bytes() const { return bytes_; }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

} // namespace zemrod
