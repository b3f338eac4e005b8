#include "tools/classdat/commands.h"

#include <ostream>

namespace zemrod::classdat {

void PrintUsage(std::ostream& out) {
    out << "Usage: zemrod-classdat COMMAND ARGS\n"
           "\n"
           "Commands:\n"
           "  dump FILE         print the classes of FILE as JSON\n"
           "  check FILE        exit 0 when FILE is a well-formed class file, 1 when damaged\n"
           "  rewrite IN OUT    load IN and write the rebuilt class file to OUT\n"
           "  demo OUT          write the built-in demo class file to OUT\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Exit status: 0 done, 1 unreadable or damaged file, 2 bad arguments.\n"
           "The tool reads and writes no settings file and no registry.\n";
}

} // namespace zemrod::classdat
