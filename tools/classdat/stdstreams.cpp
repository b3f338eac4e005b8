#include "tools/classdat/stdstreams.h"

#include <ostream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zemrod::classdat {

bool GuardStandardStreams(std::ostream& err) {
#ifndef _WIN32
    const auto closed = [](int fd) {
        return fcntl(fd, F_GETFD) == -1;
    };
    const bool outClosed = closed(STDOUT_FILENO);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!closed(fd))
            continue;
        // open() takes the lowest free number, which is fd itself when it is the only gap;
        // otherwise the copy below moves it there.
        const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
    if (outClosed) {
        err << "zemrod-classdat: the standard output is closed; nothing was done\n";
        return false;
    }
#else
    (void)err;
#endif
    return true;
}

} // namespace zemrod::classdat
