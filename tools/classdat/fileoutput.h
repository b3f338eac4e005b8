// What the writing commands share: writing their result file safely.
#pragma once

#include "classfile/classrecord.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zemrod::classdat {

// Makes `bytes` the content of `path` through a temp file renamed over it, keeping an existing
// file's permission bits (plus the owner's write bit). False after telling `err` the path and
// why; the file is then unchanged.
bool WriteOutput(const std::string& path, std::string_view bytes, std::ostream& err);

// Writes the class file of `classes`, read from `source`, to `outPath` and tells `out` how many
// classes it holds; 0. A catalogue the format cannot hold is refused (naming `source`), and a
// write that fails is told: 1, with `outPath` unchanged.
int WriteClassFileOutput(const std::string& source, const std::string& outPath,
                         const std::vector<ClassRecord>& classes, std::ostream& out,
                         std::ostream& err);

} // namespace zemrod::classdat
