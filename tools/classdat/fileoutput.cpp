#include "tools/classdat/fileoutput.h"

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

} // namespace zemrod::classdat
