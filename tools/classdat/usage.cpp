#include "tools/classdat/commands.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace zemrod::classdat {

void PrintUsage(std::ostream& out) {
    out << "Usage: zemrod-classdat COMMAND ARGS\n"
           "\n"
           "Commands:\n"
           "  dump FILE          print the classes of FILE as JSON\n"
           "  export FILE NAME...\n"
           "                     print the classes of FILE with these names as JSON\n"
           "  import FILE JSON   add the classes of JSON to FILE as new classes (fresh Help\n"
           "                     IDs; a class whose name or abbreviation FILE already has is\n"
           "                     skipped); FILE is backed up beside itself first\n"
           "  build JSON OUT     write the class file of the classes of JSON to OUT\n"
           "  diff A B           list the classes added, removed and changed from A to B, and\n"
           "                     the properties that differ; exit 0 when equal, 1 when not\n"
           "  check FILE         exit 0 when FILE is a well-formed class file, 1 when damaged\n"
           "  rewrite IN OUT     load IN and write the rebuilt class file to OUT\n"
           "  demo OUT           write the built-in demo class file to OUT\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "JSON is the form that dump and export print (docs/class-json.md).\n"
           "Exit status: 0 done, 1 unreadable, damaged or refused input or output that could\n"
           "not be written (diff: also the files differ; import: also a class was skipped),\n"
           "2 bad arguments.\n"
           "The tool reads and writes no settings file and no registry.\n";
}

namespace {
bool outputFailureTold = false;
} // namespace

bool OutputFailureTold() {
    return outputFailureTold;
}

int OutputFailed(std::ostream& err) {
    const int code = errno;
    outputFailureTold = true;
    err << "zemrod-classdat: the output could not be written"
        << (code != 0 ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
    return 1;
}

} // namespace zemrod::classdat
