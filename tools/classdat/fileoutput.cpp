#include "tools/classdat/fileoutput.h"

#include "host/files.h"

#include <ostream>

namespace zemrod::classdat {

bool WriteOutput(const std::string& path, std::string_view bytes, std::ostream& err) {
    FileLayer& files = SystemFiles();
    unsigned mode = 0;
    const FileResult old = files.GetMode(path, mode);
    if (!old && !old.notFound) {
        err << "zemrod-classdat: cannot write " << path << ": " << old.reason << '\n';
        return false;
    }
    const bool exists = static_cast<bool>(old);
    if (FileResult r = ReplaceFile(files, path, bytes, exists, mode | 0200); !r) {
        err << "zemrod-classdat: cannot write " << path << ": " << r.reason << '\n';
        return false;
    }
    return true;
}

} // namespace zemrod::classdat
