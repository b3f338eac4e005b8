// What the reading commands share: their file arguments and reading those files.
#pragma once

#include "classfile/catalogue.h"
#include "tools/classdat/commands.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace zemrod::classdat {

// nullopt when args holds exactly `count` arguments (at least `count` when `orMore`); otherwise
// the exit code after printing the usage (0 for --help to `out`, 2 for wrong arguments to `err`).
// `what` names the arguments in the message ("one FILE", "IN and OUT").
std::optional<int> CheckArguments(const char* command, const Args& args, size_t count,
                                  const char* what, std::ostream& out, std::ostream& err,
                                  bool orMore = false);

// nullopt when args is exactly one file name; otherwise as CheckArguments.
std::optional<int> CheckFileArgument(const char* command, const Args& args, std::ostream& out,
                                     std::ostream& err);

// The file's bytes; nullopt after telling `err` which path could not be read and why.
std::optional<std::string> ReadInput(const std::string& path, std::ostream& err);

// The classes of a class file. A damaged file is reported to `err` with its first fault and
// `consequence` ("OUT was not written"); it is then nullopt unless `keepDamaged`, which gives
// what could be read (and sets *damaged).
std::optional<Catalogue> LoadInput(const std::string& path, std::ostream& err,
                                   const std::string& consequence, bool keepDamaged = false,
                                   bool* damaged = nullptr);

// The catalogue's first fault in words: "record 2, byte offset 9607: ..." (or "header, ...").
std::string DamageText(const LoadReport& report);

} // namespace zemrod::classdat
