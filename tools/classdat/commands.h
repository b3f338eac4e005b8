// The commands of zemrod-classdat. Each returns the process exit code: 0 done (for diff: the
// files are equal), 1 the file could not be read, is damaged or was refused, the output could not
// be written (for diff also: the files differ), 2 bad arguments.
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
int Export(const Args& args, std::ostream& out, std::ostream& err);
int Import(const Args& args, std::ostream& out, std::ostream& err);
int Build(const Args& args, std::ostream& out, std::ostream& err);
int Diff(const Args& args, std::ostream& out, std::ostream& err);

void PrintUsage(std::ostream& out);

// Tells `err` that the output could not be written (with the system's reason) and returns 1.
int OutputFailed(std::ostream& err);
// Whether OutputFailed has told it in this run.
bool OutputFailureTold();

} // namespace zemrod::classdat
