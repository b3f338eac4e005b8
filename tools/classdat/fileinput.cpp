#include "tools/classdat/fileinput.h"

#include "host/files.h"

#include <ostream>

namespace zemrod::classdat {

std::optional<int> CheckFileArgument(const char* command, const Args& args, std::ostream& out,
                                     std::ostream& err) {
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        PrintUsage(out);
        return 0;
    }
    if (args.size() == 1)
        return std::nullopt;
    err << "zemrod-classdat: " << command << " takes one FILE, " << args.size() << " given\n";
    PrintUsage(err);
    return 2;
}

std::optional<std::string> ReadInput(const std::string& path, std::ostream& err) {
    std::string bytes;
    if (const FileResult read = SystemFiles().ReadAll(path, bytes); !read) {
        err << "zemrod-classdat: cannot read " << path << ": " << read.reason << '\n';
        return std::nullopt;
    }
    return bytes;
}

} // namespace zemrod::classdat
