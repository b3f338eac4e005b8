// zemrod-classdat: inspect, check and rebuild CLASS.DAT files from the command line.
#include "tools/classdat/commands.h"
#include "zemrod_version.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace zemrod::classdat;
    std::vector<std::string> args(argv + 1, argv + argc);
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
    if (command == "dump")
        return Dump(args, std::cout, std::cerr);
    if (command == "check")
        return Check(args, std::cout, std::cerr);
    if (command == "rewrite")
        return Rewrite(args, std::cout, std::cerr);
    if (command == "demo")
        return Demo(args, std::cout, std::cerr);
    std::cerr << "zemrod-classdat: unknown command '" << command << "'\n";
    PrintUsage(std::cerr);
    return 2;
}
