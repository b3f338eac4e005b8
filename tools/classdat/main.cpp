// zemrod-classdat: inspect, check, compare, export, import and rebuild CLASS.DAT files from the
// command line.
#include "tools/classdat/commands.h"
#include "tools/classdat/stdstreams.h"
#include "zemrod_version.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zemrod::classdat;

int Run(std::vector<std::string> args) {
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    if (command == "--version") {
        std::cout << "zemrod-classdat " << zemrod::kVersion << '\n';
        return 0;
    }
    using Command = int (*)(const Args&, std::ostream&, std::ostream&);
    static const std::map<std::string, Command> kCommands = {
        {"dump", Dump},     {"check", Check},   {"rewrite", Rewrite}, {"demo", Demo},
        {"export", Export}, {"import", Import}, {"build", Build},     {"diff", Diff},
    };
    const auto found = kCommands.find(command);
    if (found == kCommands.end()) {
        std::cerr << "zemrod-classdat: unknown command '" << command << "'\n";
        PrintUsage(std::cerr);
        return 2;
    }
    return found->second(args, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    if (!GuardStandardStreams(std::cerr))
        return 1;
    int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    // Output that did not reach its file is a failure, whatever the command made of it.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (!OutputFailureTold())
            OutputFailed(std::cerr);
        status = 1;
    }
    return status;
}
