#include "classfile/classfilebytes.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileoutput.h"
#include "tools/lib/demo.h"

#include <ostream>

namespace zemrod::classdat {

int Demo(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        PrintUsage(out);
        return 0;
    }
    if (args.size() != 1) {
        err << "zemrod-classdat: demo takes one OUT file, " << args.size() << " given\n";
        PrintUsage(err);
        return 2;
    }
    const std::string& outPath = args.front();
    const std::vector<ClassRecord> classes = DemoCatalogue();
    if (const auto problem = CheckClassFile(classes)) {
        err << "zemrod-classdat: the demo catalogue cannot be written: " << *problem << '\n';
        return 1;
    }
    if (!WriteOutput(outPath, ClassFileBytes(classes), err))
        return 1;
    out << outPath << ": " << classes.size() << " demo classes written\n";
    return 0;
}

} // namespace zemrod::classdat
