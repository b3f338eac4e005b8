// The file operations the writers use, behind an interface so that tests can make any step fail.
#pragma once

#include <string>

namespace zemrod {

class FileLayer {
public:
    virtual ~FileLayer() = default;
    // (The operations are defined with the safe-replacement code.)
};

// The real file system.
FileLayer& SystemFiles();

} // namespace zemrod
