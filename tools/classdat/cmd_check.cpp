#include "classfile/check.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"

#include <ostream>

namespace zemrod::classdat {

int Check(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckFileArgument("check", args, out, err))
        return *code;
    const std::string& path = args.front();
    const auto bytes = ReadInput(path, err);
    if (!bytes)
        return 1;

    size_t records = 0;
    if (const auto problem = CheckArchive(*bytes, &records)) {
        err << path << ": damaged: " << *problem << '\n';
        return 1;
    }
    out << path << ": " << records << (records == 1 ? " class" : " classes") << ", well-formed\n";
    return 0;
}

} // namespace zemrod::classdat
