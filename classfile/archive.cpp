#include "classfile/archive.h"

#include "classfile/layout.h"
#include "classfile/le.h"
#include "classfile/text.h"

#include <algorithm>

namespace zemrod {

bool SkipZeroWords(ByteReader& in) {
    for (;;) {
        const size_t start = in.Position();
        const int16_t word = in.ReadI16();
        if (in.Eof())
            return false;
        if (word != 0) {
            in.Seek(start);
            return true;
        }
    }
}

ObjectTag ReadObjectTag(ByteReader& in) {
    ObjectTag tag;
    tag.Count = in.ReadI16();
    if (tag.Count == 0)
        return tag;
    tag.Tag = in.ReadI16();
    if (static_cast<uint16_t>(tag.Tag) != kNewClassTag)
        return tag;
    tag.Schema = in.ReadI16();
    const int16_t length = in.ReadI16();
    // The length is a signed word; a negative one names nothing.
    if (length > 0)
        tag.ClassName = in.ReadBytes(static_cast<size_t>(length));
    return tag;
}

std::string ReadCString(ByteReader& in) {
    const uint8_t first = in.ReadByte();
    if (first == 0xFF) {
        const int16_t length = in.ReadI16();
        return length > 0 ? in.ReadBytes(static_cast<size_t>(length)) : std::string();
    }
    if (first > 0)
        return in.ReadBytes(first);
    return {};
}

void WriteCString(ByteWriter& out, const std::string& text) {
    // A length byte of 255 would read back as the long form, so a longer text (which the callers
    // refuse beforehand) is cut rather than allowed to shift every later field.
    const std::string_view trimmed = TrimBlanks(text).substr(0, layout::kMaxWrittenString);
    out.WriteByte(static_cast<uint8_t>(trimmed.size()));
    out.WriteBytes(trimmed);
}

void WriteRawChars(ByteWriter& out, const std::string& text) {
    out.WriteBytes(TrimBlanks(text));
}

std::string ArchiveHeader(int16_t count) {
    std::string header;
    le::Append16(header, static_cast<uint16_t>(count));
    le::Append16(header, kNewClassTag);
    le::Append16(header, static_cast<uint16_t>(kArchiveSchema));
    const std::string_view name = kArchiveClassName;
    le::Append16(header, static_cast<uint16_t>(name.size()));
    header.append(name);
    return header;
}

size_t CountOffset(std::string_view bytes) {
    auto word = [&](size_t at) {
        return le::Load16(reinterpret_cast<const unsigned char*>(bytes.data() + at));
    };
    size_t pos = 0;
    while (pos + 2 <= bytes.size() && word(pos) == 0)
        pos += 2;
    if (pos >= 2 && pos + 2 <= bytes.size() && word(pos) == kNewClassTag)
        return pos - 2;
    return pos;
}

} // namespace zemrod
