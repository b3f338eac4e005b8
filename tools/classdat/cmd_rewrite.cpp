#include "classfile/catalogue.h"
#include "classfile/classfilebytes.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"
#include "tools/classdat/fileoutput.h"

#include <ostream>

namespace zemrod::classdat {

int Rewrite(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckArguments("rewrite", args, 2, "IN and OUT", out, err))
        return *code;
    const std::string& inPath = args[0];
    const std::string& outPath = args[1];
    const auto loaded = LoadInput(inPath, err, outPath + " was not written");
    if (!loaded)
        return 1;
    const Catalogue& data = *loaded;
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
