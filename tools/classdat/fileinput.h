// What the reading commands share: their one file argument and reading that file.
#pragma once

#include "tools/classdat/commands.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace zemrod::classdat {

// nullopt when args is exactly one file name; otherwise the exit code after printing the usage
// (0 for --help to `out`, 2 for wrong arguments to `err`).
std::optional<int> CheckFileArgument(const char* command, const Args& args, std::ostream& out,
                                     std::ostream& err);

// The file's bytes; nullopt after telling `err` which path could not be read and why.
std::optional<std::string> ReadInput(const std::string& path, std::ostream& err);

} // namespace zemrod::classdat
