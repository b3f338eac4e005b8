#include "host/files.h"

#include <algorithm>

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zemrod {

// The Windows file layer is in files_win32.cpp.
#ifndef _WIN32
namespace {

FileResult FromErrno(int error) {
    return FileResult::Failure(std::strerror(error), error == EEXIST, error == ENOENT);
}

FileResult LastError() {
    return FromErrno(errno);
}

class PosixFiles : public FileLayer {
public:
    bool IsFile(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    bool IsDirectory(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    bool HasAnyFile(const std::string& dir) override {
        DIR* d = ::opendir(dir.c_str());
        if (!d)
            return false;
        const std::string prefix = !dir.empty() && dir.back() == '/' ? dir : dir + '/';
        bool found = false;
        while (const dirent* entry = ::readdir(d)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            struct stat st {};
            if (::stat((prefix + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                found = true;
                break;
            }
        }
        ::closedir(d);
        return found;
    }

    FileResult ReadAll(const std::string& path, std::string& bytes) override {
        bytes.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                const FileResult failure = LastError();
                ::close(fd);
                return failure;
            }
            if (n == 0)
                break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        return FileResult::Success();
    }

    FileResult GetMode(const std::string& path, unsigned& mode) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return LastError();
        mode = static_cast<unsigned>(st.st_mode) & 07777u;
        return FileResult::Success();
    }

    FileResult SetMode(const std::string& path, unsigned mode) override {
        if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult CreateTemp(const std::string& target, FileHandle& handle,
                          std::string& tempPath) override {
        return CreateTempBeside(*this, target, handle, tempPath, random_, FromErrno(EEXIST));
    }

    FileResult CreateNew(const std::string& path, FileHandle& handle) override {
        // 0666 lets the user's umask decide, as for any new file of theirs.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return LastError();
        handle = fd;
        return FileResult::Success();
    }

    FileResult Write(FileHandle handle, std::string_view bytes) override {
        return WriteFully(bytes, [handle](std::string_view rest, size_t& written) {
            for (;;) {
                const ssize_t n = ::write(handle, rest.data(), rest.size());
                if (n >= 0) {
                    written = static_cast<size_t>(n);
                    return FileResult::Success();
                }
                if (errno != EINTR)
                    return LastError();
            }
        });
    }

    FileResult Flush(FileHandle handle) override {
        if (::fsync(handle) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult Close(FileHandle handle) override {
        if (::close(handle) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult ResolveLink(const std::string& path, std::string& target) override {
        std::string current = path;
        // As many links in a row as the system itself follows before it gives up (ELOOP).
        for (int hops = 0; hops < 40; ++hops) {
            struct stat st {};
            if (::lstat(current.c_str(), &st) != 0) {
                if (errno != ENOENT)
                    return LastError();
                target = current; // a link to a file not yet there names where it goes
                return FileResult::Success();
            }
            if (!S_ISLNK(st.st_mode)) {
                target = current;
                return FileResult::Success();
            }
            std::string link;
            if (FileResult r = ReadLink(current, link); !r)
                return r;
            current = !link.empty() && link.front() == '/' ? link : DirectoryOf(current) + link;
        }
        return FromErrno(ELOOP);
    }

    FileResult Rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult Remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult FlushDirectory(const std::string& dir) override {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        const FileResult result = ::fsync(fd) == 0 ? FileResult::Success() : LastError();
        ::close(fd);
        return result;
    }

private:
    static FileResult ReadLink(const std::string& path, std::string& link) {
        for (size_t size = 256;; size *= 2) {
            link.resize(size);
            const ssize_t n = ::readlink(path.c_str(), link.data(), size);
            if (n < 0)
                return LastError();
            if (static_cast<size_t>(n) < size) {
                link.resize(static_cast<size_t>(n));
                return FileResult::Success();
            }
        }
    }

    std::mt19937_64 random_{std::random_device{}()};
};

} // namespace

FileLayer& SystemFiles() {
    static PosixFiles files;
    return files;
}
#endif

std::string DirectoryOf(const std::string& path) {
#ifdef _WIN32
    // "C:name" lies in the current folder of drive C:.
    const size_t slash = path.find_last_of("/\\:");
#else
    const size_t slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos)
        return "./";
    return path.substr(0, slash + 1);
}

FileResult ReplaceFile(FileLayer& files, const std::string& linkOrFile, std::string_view bytes,
                       bool setMode, unsigned mode, bool* noTemp) {
    if (noTemp)
        *noTemp = false;
    // A rename over a link would put a plain file in the link's place; the file it points to is
    // the one to replace, in its own directory.
    std::string path;
    if (FileResult r = files.ResolveLink(linkOrFile, path); !r) {
        r.reason = "cannot follow the link " + linkOrFile + " (" + r.reason + ")";
        return r;
    }
    FileHandle handle = -1;
    std::string temp;
    if (FileResult created = files.CreateTemp(path, handle, temp); !created) {
        if (noTemp)
            *noTemp = true;
        created.reason = "cannot create a temporary file beside it (" + created.reason + ")";
        return created;
    }

    bool open = true;
    auto fail = [&](FileResult failure, const std::string& step) {
        if (open)
            files.Close(handle);
        files.Remove(temp);
        failure.reason = step + " " + temp + " failed (" + failure.reason + ")";
        return failure;
    };

    if (FileResult r = files.Write(handle, bytes); !r)
        return fail(r, "writing");
    if (FileResult r = files.Flush(handle); !r)
        return fail(r, "flushing");
    open = false;
    if (FileResult r = files.Close(handle); !r)
        return fail(r, "closing");
    if (setMode)
        if (FileResult r = files.SetMode(temp, mode); !r)
            return fail(r, "setting the permissions of");
    if (FileResult r = files.Rename(temp, path); !r)
        return fail(r, "renaming");
    // The new bytes are in place now; making the rename itself durable is best effort, as the
    // file already holds either the old or the new content.
    files.FlushDirectory(DirectoryOf(path));
    return FileResult::Success();
}

FileResult WriteNewFile(FileLayer& files, const std::string& path, std::string_view bytes,
                        unsigned mode) {
    FileHandle handle = -1;
    if (FileResult created = files.CreateNew(path, handle); !created)
        return created;
    bool open = true;
    auto fail = [&](FileResult failure) {
        if (open)
            files.Close(handle);
        files.Remove(path);
        return failure;
    };
    // Set before any byte is in, so that the copy is never open to more users than the
    // original was.
    if (FileResult r = files.SetMode(path, mode); !r)
        return fail(r);
    if (FileResult r = files.Write(handle, bytes); !r)
        return fail(r);
    if (FileResult r = files.Flush(handle); !r)
        return fail(r);
    open = false;
    if (FileResult r = files.Close(handle); !r)
        return fail(r);
    return FileResult::Success();
}

FileResult WriteFully(std::string_view bytes, const PartialWrite& writeSome) {
    while (!bytes.empty()) {
        size_t written = 0;
        if (FileResult r = writeSome(bytes, written); !r)
            return r;
        if (written == 0)
            return FileResult::Failure("the system wrote none of the " +
                                       std::to_string(bytes.size()) + " bytes left to write");
        bytes.remove_prefix(std::min(written, bytes.size()));
    }
    return FileResult::Success();
}

FileResult CreateTempBeside(FileLayer& layer, const std::string& target, FileHandle& handle,
                            std::string& tempPath, std::mt19937_64& random,
                            const FileResult& exhausted) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".zemrod-";
        for (int i = 0; i < 8; ++i)
            name += kLetters[pick(random)];
        name += ".tmp";
        const FileResult created = layer.CreateNew(name, handle);
        if (created || !created.exists) {
            if (created)
                tempPath = name;
            return created;
        }
    }
    return exhausted;
}

} // namespace zemrod
