// A read cursor over bytes in memory with the archive's end-of-file behaviour, and an appending
// writer. A read past the end yields what was there (missing bytes as 0) and sets Eof().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zemrod {

class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    int16_t ReadI16();
    int32_t ReadI32();
    uint8_t ReadByte();
    // At most the bytes that remain; sets Eof() when fewer than n were there.
    std::string ReadBytes(size_t n);

    size_t Position() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    // True once a read ran past the end of the data.
    bool Eof() const { return eof_; }

private:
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
