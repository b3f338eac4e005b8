#include "classfile/catalogue.h"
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
    return WriteClassFileOutput(inPath, outPath, loaded->Classes, out, err);
}

} // namespace zemrod::classdat
