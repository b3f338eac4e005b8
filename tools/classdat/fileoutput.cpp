#include "tools/classdat/fileoutput.h"

#include "classfile/classfilebytes.h"
#include "host/files.h"

#include <ostream>

namespace zemrod::classdat {

bool WriteOutput(const std::string& path, std::string_view bytes, std::ostream& err) {
    if (FileResult r = ReplaceUserFile(SystemFiles(), path, bytes); !r) {
        err << "zemrod-classdat: cannot write " << path << ": " << r.reason << '\n';
        return false;
    }
    return true;
}

int WriteClassFileOutput(const std::string& source, const std::string& outPath,
                         const std::vector<ClassRecord>& classes, std::ostream& out,
                         std::ostream& err) {
    if (const auto problem = CheckClassFile(classes)) {
        err << "zemrod-classdat: " << source << ": " << *problem << "; " << outPath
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
