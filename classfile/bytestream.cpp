#include "classfile/bytestream.h"

#include "classfile/le.h"

#include <algorithm>

namespace zemrod {

namespace {

// Copies up to n bytes from the cursor into buf (zero-filled first) and advances; a short read
// leaves the cursor at the end and marks end of file.
void ReadInto(std::string_view data, size_t& pos, bool& eof, unsigned char* buf, size_t n) {
    std::fill(buf, buf + n, 0);
    const size_t have = pos < data.size() ? std::min(n, data.size() - pos) : 0;
    std::copy_n(data.data() + (have ? pos : 0), have, buf);
    if (have < n) {
        eof = true;
        pos = std::max(pos, data.size());
    } else {
        pos += n;
    }
}

} // namespace

int16_t ByteReader::ReadI16Slow() {
    unsigned char buf[2];
    ReadInto(data_, pos_, eof_, buf, sizeof buf);
    return static_cast<int16_t>(le::Load16(buf));
}

int32_t ByteReader::ReadI32Slow() {
    unsigned char buf[4];
    ReadInto(data_, pos_, eof_, buf, sizeof buf);
    return static_cast<int32_t>(le::Load32(buf));
}

void ByteReader::ReadI32s(int32_t* out, size_t n) {
    if (pos_ <= data_.size() && (data_.size() - pos_) / 4 >= n) {
        le::LoadI32s(out, At(pos_), n);
        pos_ += 4 * n;
        return;
    }
    for (size_t i = 0; i < n; ++i)
        out[i] = ReadI32();
}

uint8_t ByteReader::ReadByteSlow() {
    unsigned char buf[1];
    ReadInto(data_, pos_, eof_, buf, sizeof buf);
    return buf[0];
}

std::string ByteReader::ReadBytes(size_t n) {
    const size_t have = std::min(n, Remaining());
    std::string out(data_.substr(have ? pos_ : 0, have));
    if (have < n) {
        eof_ = true;
        pos_ = std::max(pos_, data_.size());
    } else {
        pos_ += n;
    }
    return out;
}

void ByteWriter::WriteI16(int16_t v) {
    le::Append16(bytes_, static_cast<uint16_t>(v));
}

void ByteWriter::WriteI32(int32_t v) {
    le::Append32(bytes_, static_cast<uint32_t>(v));
}

} // namespace zemrod
