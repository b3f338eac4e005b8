// The commands of zemrod-classdat. Each returns the process exit code: 0 done, 1 the file could
// not be read or is damaged, 2 bad arguments.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zemrod::classdat {

using Args = std::vector<std::string>; // the arguments after the command name

int Dump(const Args& args, std::ostream& out, std::ostream& err);
int Check(const Args& args, std::ostream& out, std::ostream& err);
int Rewrite(const Args& args, std::ostream& out, std::ostream& err);
int Demo(const Args& args, std::ostream& out, std::ostream& err);

void PrintUsage(std::ostream& out);

} // namespace zemrod::classdat
