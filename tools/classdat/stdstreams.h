// The standard streams the tool starts with.
#pragma once

#include <iosfwd>

namespace zemrod::classdat {

// A closed standard output is refused at once (false, after telling `err`): nothing the tool
// prints could arrive, and a file opened later would take its place and receive the text. A
// closed input or error stream is put on the null device for the same reason.
bool GuardStandardStreams(std::ostream& err);

} // namespace zemrod::classdat
