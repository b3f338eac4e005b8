#include "classfile/catalogue.h"
#include "classfile/classfilebytes.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"
#include "tools/classdat/fileoutput.h"

#include <ostream>

namespace zemrod::classdat {

int Rewrite(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        PrintUsage(out);
        return 0;
    }
    if (args.size() != 2) {
        err << "zemrod-classdat: rewrite takes IN and OUT, " << args.size() << " given\n";
        PrintUsage(err);
        return 2;
    }
    const std::string& inPath = args[0];
    const std::string& outPath = args[1];
    const auto bytes = ReadInput(inPath, err);
    if (!bytes)
        return 1;

    Catalogue data;
    const LoadReport report = ParseCatalogue(*bytes, data, nullptr, nullptr);
    if (report.damaged) {
        err << "zemrod-classdat: " << inPath << " is damaged: record " << report.record
            << ", byte offset " << report.offset << ": " << report.reason << "; " << outPath
            << " was not written\n";
        return 1;
    }
    if (const auto problem = CheckClassFile(data.Classes)) {
        err << "zemrod-classdat: " << inPath << ": " << *problem << "; " << outPath
            << " was not written\n";
        return 1;
    }
    if (!WriteOutput(outPath, ClassFileBytes(data.Classes), err))
        return 1;
    out << outPath << ": " << data.Classes.size()
        << (data.Classes.size() == 1 ? " class" : " classes") << " written\n";
    return 0;
}

} // namespace zemrod::classdat
