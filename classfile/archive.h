// The object-archive conventions of CLASS.DAT: header and tags, counted strings, raw characters.
#pragma once

#include "classfile/bytestream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zemrod {

inline constexpr uint16_t kNewClassTag = 0xFFFF;
inline constexpr uint16_t kClassTag = 0x8001;
inline constexpr int16_t kArchiveSchema = 88;
inline constexpr const char* kArchiveClassName = "CClassOb";
inline constexpr size_t kHeaderSize = 16;

struct ObjectTag {
    int16_t Count = 0;
    int16_t Tag = 0;
    int16_t Schema = 0;
    std::string ClassName;
};

// True when a non-zero word was found (the cursor then stands on it); false at end of data.
bool SkipZeroWords(ByteReader& in);
ObjectTag ReadObjectTag(ByteReader& in);
// Short form (length byte) or long form (0xFF, 16-bit length); exact bytes, no trimming.
std::string ReadCString(ByteReader& in);

// Trims outer blanks, writes the length byte and the bytes. The caller has checked that the
// trimmed text fits in 254 bytes.
void WriteCString(ByteWriter& out, const std::string& text);
// The same without the length byte.
void WriteRawChars(ByteWriter& out, const std::string& text);

// Where the object count of a well-formed archive stands: after the leading zero words, except
// that the count 0 of an empty archive is itself the last of them.
size_t CountOffset(std::string_view bytes);

// The 16 header bytes: object count, new-class tag, schema 88, name length 8, "CClassOb".
std::string ArchiveHeader(int16_t count);

} // namespace zemrod
