#include "store/classjson.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"
#include "tools/classdat/fileoutput.h"

#include <ostream>

namespace zemrod::classdat {

int Build(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckArguments("build", args, 2, "JSON and OUT", out, err))
        return *code;
    const std::string& jsonPath = args[0];
    const std::string& outPath = args[1];
    const auto text = ReadInput(jsonPath, err);
    if (!text)
        return 1;
    std::vector<ClassRecord> classes;
    if (auto refusal = ReadClassesJson(*text, jsonPath, &classes)) {
        err << "zemrod-classdat: " << *refusal << "; " << outPath << " was not written\n";
        return 1;
    }
    return WriteClassFileOutput(jsonPath, outPath, classes, out, err);
}

} // namespace zemrod::classdat
