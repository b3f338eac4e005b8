// The class record writer: the exact layout the reader takes, from an editable record.
#pragma once

#include "classfile/bytestream.h"
#include "classfile/classrecord.h"

#include <optional>
#include <string>

namespace zemrod {

// Why the record cannot be written without damaging the file (a string over 254 bytes after
// trimming, a count larger than its list, a fixed list shorter than its written size), naming
// the property; nullopt when it can be written. A count of zero or less writes no strings.
std::optional<std::string> CheckWritable(const ClassRecord& record);

// Appends the record's bytes. Precondition: CheckWritable(record) is nullopt.
void WriteRecord(ByteWriter& out, const ClassRecord& record);

} // namespace zemrod
