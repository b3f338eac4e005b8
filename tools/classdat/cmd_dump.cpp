#include "classfile/catalogue.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"
#include "tools/lib/jsondump.h"

#include <ostream>

namespace zemrod::classdat {

int Dump(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckFileArgument("dump", args, out, err))
        return *code;
    const std::string& path = args.front();
    const auto bytes = ReadInput(path, err);
    if (!bytes)
        return 1;

    Catalogue data;
    const LoadReport report = ParseCatalogue(*bytes, data, nullptr, nullptr);
    out << CatalogueToJson(data).dump(2) << '\n';
    if (report.damaged) {
        err << "zemrod-classdat: " << path << " is damaged: record " << report.record
            << ", byte offset " << report.offset << ": " << report.reason
            << "; the classes before it are shown\n";
        return 1;
    }
    return 0;
}

} // namespace zemrod::classdat
