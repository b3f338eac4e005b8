// What the writing commands share: writing their result file safely.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace zemrod::classdat {

// Makes `bytes` the content of `path` through a temp file renamed over it, keeping an existing
// file's permission bits (plus the owner's write bit). False after telling `err` the path and
// why; the file is then unchanged.
bool WriteOutput(const std::string& path, std::string_view bytes, std::ostream& err);

} // namespace zemrod::classdat
