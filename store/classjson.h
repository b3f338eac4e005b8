// The JSON form of classes, for sharing classes between files and keeping them as text: one
// document {"format": "zemrod-classes", "version": 1, "classes": [...]}, each class an object of
// all 57 properties by name (strings as UTF-8 text of their Windows-1252 bytes). The writer
// streams class by class; the reader is strict and refuses whatever would not reach CLASS.DAT
// exactly as written. The fields are described in docs/class-json.md.
#pragma once

#include "classfile/classrecord.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemrod {

inline constexpr std::string_view kClassJsonFormat = "zemrod-classes";
inline constexpr int kClassJsonVersion = 1;

// Writes one document to `out`: the opening at construction, each class as it is added, the
// closing at Finish. The text is that of the whole document indented by two.
class ClassJsonWriter {
public:
    explicit ClassJsonWriter(std::ostream& out);
    ClassJsonWriter(const ClassJsonWriter&) = delete;
    ClassJsonWriter& operator=(const ClassJsonWriter&) = delete;

    // False once `out` has failed; nothing more is written then.
    bool Add(const ClassRecord& record);
    // Closes the document and flushes `out`; false when `out` failed at any point.
    bool Finish();

private:
    std::ostream& out_;
    size_t added_ = 0;
};

// The whole document for `classes`, in their order.
std::string ClassesToJson(const std::vector<ClassRecord>& classes);

// Reads a document. On success the classes are in *classes (replacing it). Otherwise returns why
// not, beginning with `source` (the file name shown) and naming the class (1-based, with its name
// when it has one) and the property: not JSON (with the parser's line and column), a missing,
// unknown or repeated property, a value of the wrong type, a number outside its 16- or 32-bit
// range, a fixed list not of its size, a count that is not its list's length, a string over 254
// bytes or with a character Windows-1252 cannot hold. *classes is then unchanged.
std::optional<std::string> ReadClassesJson(std::string_view text, const std::string& source,
                                           std::vector<ClassRecord>* classes);

} // namespace zemrod
