#include "classfile/classfilebytes.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"
#include "tools/classdat/fileoutput.h"
#include "tools/lib/demo.h"

#include <ostream>

namespace zemrod::classdat {

int Demo(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckArguments("demo", args, 1, "one OUT file", out, err))
        return *code;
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
