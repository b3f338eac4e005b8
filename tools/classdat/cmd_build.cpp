#include "classfile/classfilebytes.h"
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
    if (auto problem = CheckClassFile(classes)) {
        err << "zemrod-classdat: " << jsonPath << ": " << *problem << "; " << outPath
            << " was not written\n";
        return 1;
    }
    if (!WriteOutput(outPath, ClassFileBytes(classes), err))
        return 1;
    out << outPath << ": " << classes.size() << (classes.size() == 1 ? " class" : " classes")
        << " written\n";
    return 0;
}

} // namespace zemrod::classdat
