#include "classfile/classfilebytes.h"

#include "classfile/archive.h"
#include "classfile/cp1252.h"
#include "classfile/writer.h"

#include <cstdint>
#include <limits>

namespace zemrod {

std::string Refusal(const ClassRecord& record, size_t position, const std::string& problem) {
    return "The class \"" + Cp1252ToUtf8(record.Name) + "\" (entry " + std::to_string(position) +
           " of the catalogue) cannot be written: " + problem;
}

std::optional<std::string> CheckClassFile(const std::vector<ClassRecord>& classes) {
    if (classes.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        return "a class file holds at most " + std::to_string(std::numeric_limits<int16_t>::max()) +
               " classes, not " + std::to_string(classes.size());
    for (size_t i = 0; i < classes.size(); ++i)
        if (std::optional<std::string> problem = CheckWritable(classes[i]))
            return Refusal(classes[i], i + 1, *problem);
    return std::nullopt;
}

std::string ClassFileBytes(const std::vector<ClassRecord>& classes) {
    ByteWriter out;
    out.WriteBytes(ArchiveHeader(static_cast<int16_t>(classes.size())));
    for (size_t i = 0; i < classes.size(); ++i) {
        if (i > 0)
            out.WriteI16(static_cast<int16_t>(kClassTag));
        WriteRecord(out, classes[i]);
    }
    return std::move(out.Bytes());
}

} // namespace zemrod
