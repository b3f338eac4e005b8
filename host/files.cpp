#include "host/files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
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
        // Looked at before it is opened: opening a FIFO for reading waits for a writer.
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return LastError();
        if (!S_ISREG(st.st_mode))
            return NotRegular(st.st_mode);
        // Non-blocking, in case it was swapped for a FIFO in between; checked again once open.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            const FileResult refusal = NotRegular(st.st_mode);
            ::close(fd);
            return refusal;
        }
        if (st.st_size > 0)
            bytes.reserve(static_cast<size_t>(st.st_size));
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

    FileResult Stat(const std::string& path, FileInfo& info) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return LastError();
        info.kind = S_ISREG(st.st_mode)   ? FileInfo::Kind::Regular
                    : S_ISDIR(st.st_mode) ? FileInfo::Kind::Directory
                                          : FileInfo::Kind::Other;
        info.size = static_cast<uint64_t>(st.st_size);
#ifdef __APPLE__
        const struct timespec& mtime = st.st_mtimespec;
#else
        const struct timespec& mtime = st.st_mtim;
#endif
        info.modified = static_cast<int64_t>(mtime.tv_sec) * 1000000000 + mtime.tv_nsec;
        info.mode = static_cast<unsigned>(st.st_mode) & 07777u;
        info.owner = static_cast<long>(st.st_uid);
        info.group = static_cast<long>(st.st_gid);
        return FileResult::Success();
    }

    FileResult List(const std::string& dir, std::vector<std::string>& names) override {
        names.clear();
        DIR* d = ::opendir(dir.c_str());
        if (!d)
            return LastError();
        while (const dirent* entry = ::readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(d);
        return FileResult::Success();
    }

    FileResult GetMode(const std::string& path, unsigned& mode) override {
        FileInfo info;
        FileResult result = Stat(path, info);
        if (result)
            mode = info.mode;
        return result;
    }

    FileResult SetMode(const std::string& path, unsigned mode) override {
        if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult SetOwner(const std::string& path, long owner, long group) override {
        if (::chown(path.c_str(), static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0)
            return LastError();
        return FileResult::Success();
    }

    FileResult CreateTemp(const std::string& target, FileHandle& handle,
                          std::string& tempPath) override {
        return CreateTempBeside(*this, target, handle, tempPath, random_, FromErrno(EEXIST));
    }

    FileResult OpenExisting(const std::string& path, FileHandle& handle) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        handle = fd;
        return FileResult::Success();
    }

    FileResult Reserve(FileHandle handle, uint64_t size) override {
#ifdef __linux__
        // Blocks past the end are taken without making the file longer, so that it reads as
        // before until the new bytes are in.
        if (::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0)
            return LastError();
        return FileResult::Success();
#else
        // posix_fallocate may lengthen the file, and some systems emulate it by writing; only
        // a file that is long enough already is sure to take the bytes.
        struct stat st {};
        if (::fstat(handle, &st) != 0)
            return LastError();
        if (static_cast<uint64_t>(st.st_size) >= size)
            return FileResult::Success();
        return FromErrno(EOPNOTSUPP);
#endif
    }

    FileResult Truncate(FileHandle handle, uint64_t size) override {
        if (::ftruncate(handle, static_cast<off_t>(size)) != 0)
            return LastError();
        return FileResult::Success();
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

    FileResult RenameNew(const std::string& from, const std::string& to) override {
        // A second name for the file fails when `to` exists, and is one step.
        if (::link(from.c_str(), to.c_str()) == 0) {
            // The copy is complete under its name; a temp name left over is tidied by a later
            // write once this process is gone.
            ::unlink(from.c_str());
            return FileResult::Success();
        }
        if (errno == EEXIST ||
            (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK))
            return LastError();
#ifdef RENAME_NOREPLACE
        // A file system without hard links may still rename without replacing.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return FileResult::Success();
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return LastError();
#endif
        // Last resort: look, then rename; only another writer in the same instant could lose.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0)
            return FromErrno(EEXIST);
        return Rename(from, to);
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

    std::string WriterMark() override {
        return mark_;
    }

    bool WriterGone(const std::string& mark) override {
        unsigned long machine = 0;
        long pid = 0;
        if (!ParseWriterMark(mark, machine, pid) || machine != machine_ || pid == ::getpid())
            return false;
        // Signal 0 only asks whether the process exists; EPERM means it does, as someone else's.
        return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    }

private:
    static FileResult NotRegular(mode_t mode) {
        const char* what = S_ISDIR(mode)                    ? "a directory"
                           : S_ISFIFO(mode)                 ? "a FIFO (named pipe)"
                           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                           : S_ISSOCK(mode)                 ? "a socket"
                                                            : "not a file";
        return FileResult::Failure(std::string("it is ") + what + ", not a regular file");
    }

    static unsigned long ThisMachine() {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0)
            name[0] = '\0';
        return MachineNumber(name);
    }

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
    unsigned long machine_ = ThisMachine();
    std::string mark_ = MakeWriterMark(machine_, static_cast<long>(::getpid()));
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

std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\:");
#else
    const size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// Keeps the old file's owner and group where the process may set them: a user who is not root
// can at best give the file one of their own groups; what cannot be kept is let go.
void KeepOwner(FileLayer& files, const std::string& path, const FileInfo& like) {
    if (like.owner < 0 && like.group < 0)
        return;
    if (!files.SetOwner(path, like.owner, like.group) && like.group >= 0)
        files.SetOwner(path, -1, like.group);
}

// WriteTemp's work on a file already made.
FileResult FillTemp(FileLayer& files, FileHandle handle, const std::string& temp,
                    std::string_view bytes, bool setMode, unsigned mode, const FileInfo* like) {
    bool open = true;
    auto fail = [&](FileResult failure, const std::string& step) {
        if (open)
            files.Close(handle);
        files.Remove(temp);
        failure.reason = step + " " + temp + " failed (" + failure.reason + ")";
        return failure;
    };
    // Owner and bits are set before any byte is in, so that the copy is never open to more
    // users than the original was; the owner first, as changing it may clear mode bits.
    if (like)
        KeepOwner(files, temp, *like);
    if (setMode)
        if (FileResult r = files.SetMode(temp, mode); !r)
            return fail(r, "setting the permissions of");
    if (FileResult r = files.Write(handle, bytes); !r)
        return fail(r, "writing");
    if (FileResult r = files.Flush(handle); !r)
        return fail(r, "flushing");
    open = false;
    if (FileResult r = files.Close(handle); !r)
        return fail(r, "closing");
    return FileResult::Success();
}

FileResult NoTempFile(FileResult created, bool* noTemp) {
    if (noTemp)
        *noTemp = true;
    created.reason = "cannot create a temporary file beside it (" + created.reason + ")";
    return created;
}

} // namespace

FileResult WriteTemp(FileLayer& files, const std::string& target, std::string_view bytes,
                     bool setMode, unsigned mode, const FileInfo* like, std::string& tempPath,
                     bool* noTemp) {
    if (noTemp)
        *noTemp = false;
    FileHandle handle = -1;
    if (FileResult created = files.CreateTemp(target, handle, tempPath); !created)
        return NoTempFile(created, noTemp);
    return FillTemp(files, handle, tempPath, bytes, setMode, mode, like);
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
    FileInfo old;
    const bool hasOld = files.Stat(path, old) && old.kind == FileInfo::Kind::Regular;
    std::string temp;
    if (FileResult r =
            WriteTemp(files, path, bytes, setMode, mode, hasOld ? &old : nullptr, temp, noTemp);
        !r)
        return r;
    if (FileResult r = files.Rename(temp, path); !r) {
        files.Remove(temp);
        r.reason = "renaming " + temp + " failed (" + r.reason + ")";
        return r;
    }
    // The new bytes are in place now; making the rename itself durable is best effort, as the
    // file already holds either the old or the new content.
    files.FlushDirectory(DirectoryOf(path));
    return FileResult::Success();
}

FileResult ReplaceUserFile(FileLayer& files, const std::string& path, std::string_view bytes) {
    unsigned mode = 0;
    const FileResult old = files.GetMode(path, mode);
    if (!old && !old.notFound)
        return old;
    const bool exists = static_cast<bool>(old);
    return ReplaceFile(files, path, bytes, exists, mode | 0200u);
}

FileResult WriteNewFile(FileLayer& files, const std::string& path, std::string_view bytes,
                        unsigned mode, const FileInfo* like) {
    std::string chosen;
    return WriteNewFile(
        files, path, bytes, mode, like, [&](int) { return path; }, 1, chosen);
}

FileResult WriteNewFile(FileLayer& files, const std::string& target, std::string_view bytes,
                        unsigned mode, const FileInfo* like,
                        const std::function<std::string(int)>& nameFor, int tries,
                        std::string& chosen) {
    // Made through CreateNew under a temp name of `target`, so that a crash leaves only a file
    // that the next write beside it knows to remove.
    chosen = nameFor(1);
    std::mt19937_64 random{std::random_device{}()};
    FileHandle handle = -1;
    std::string temp;
    if (FileResult created = CreateTempBeside(files, target, handle, temp, random,
                                              FileResult::Failure("no free temporary name", true));
        !created)
        return NoTempFile(created, nullptr);
    if (FileResult r = FillTemp(files, handle, temp, bytes, true, mode, like); !r)
        return r;
    FileResult result = FileResult::Failure("no name to give it");
    for (int n = 1; n <= tries; ++n) {
        chosen = nameFor(n);
        result = files.RenameNew(temp, chosen);
        if (result || !result.exists)
            break;
    }
    if (!result) {
        files.Remove(temp);
        return result;
    }
    files.FlushDirectory(DirectoryOf(chosen));
    return FileResult::Success();
}

FileResult RewriteInPlace(FileLayer& files, const std::string& path, std::string_view bytes) {
    FileInfo info;
    if (FileResult r = files.Stat(path, info); !r)
        return r;
    FileHandle handle = -1;
    if (FileResult r = files.OpenExisting(path, handle); !r)
        return r;
    auto fail = [&](FileResult failure, const std::string& step) {
        files.Close(handle);
        failure.reason = step + " " + path + " failed (" + failure.reason + ")";
        return failure;
    };
    // Only bytes that have room are written over the old ones: more than the file holds need
    // that room promised first, or the file would be cut short on a full disk.
    if (bytes.size() > info.size)
        if (FileResult r = files.Reserve(handle, bytes.size()); !r) {
            files.Close(handle);
            r.reason = "there is no room for " + std::to_string(bytes.size()) + " bytes (" +
                       r.reason + "), so the file was left as it was";
            return r;
        }
    if (FileResult r = files.Write(handle, bytes); !r)
        return fail(r, "writing");
    if (FileResult r = files.Truncate(handle, bytes.size()); !r)
        return fail(r, "cutting");
    if (FileResult r = files.Flush(handle); !r)
        return fail(r, "flushing");
    if (FileResult r = files.Close(handle); !r) {
        r.reason = "closing " + path + " failed (" + r.reason + ")";
        return r;
    }
    return FileResult::Success();
}

size_t RemoveLeftovers(FileLayer& files, const std::string& target) {
    std::vector<std::string> places{target};
    // Temp files of a replace stand beside the file a link names.
    if (std::string resolved; files.ResolveLink(target, resolved) && resolved != target)
        places.push_back(resolved);
    size_t removed = 0;
    for (const std::string& place : places) {
        const std::string dir = DirectoryOf(place);
        const std::string name = FileNameOf(place);
        std::vector<std::string> names;
        if (!files.List(dir, names))
            continue;
        for (const std::string& entry : names) {
            const std::optional<std::string> mark = TempMark(name, entry);
            if (mark && files.WriterGone(*mark) && files.Remove(dir + entry))
                ++removed;
        }
    }
    return removed;
}

namespace {

constexpr char kTempLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTempRandom = 8;
constexpr std::string_view kTempInfix = ".zemrod-";
constexpr std::string_view kTempSuffix = ".tmp";

bool AllOf(std::string_view text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
        return test(static_cast<unsigned char>(c)) != 0;
    });
}

int IsTempLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int IsLowerHex(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string TempName(const std::string& target, const std::string& mark, std::mt19937_64& random) {
    std::uniform_int_distribution<size_t> pick(0, sizeof kTempLetters - 2);
    std::string name = target + std::string(kTempInfix) + mark + "-";
    for (size_t i = 0; i < kTempRandom; ++i)
        name += kTempLetters[pick(random)];
    return name + std::string(kTempSuffix);
}

std::optional<std::string> TempMark(const std::string& targetName, const std::string& name) {
    const std::string prefix = targetName + std::string(kTempInfix);
    if (name.size() <= prefix.size() + kTempRandom + 1 + kTempSuffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) != 0)
        return std::nullopt;
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - kTempSuffix.size());
    const size_t dash = middle.size() - kTempRandom - 1;
    if (middle[dash] != '-' || !AllOf(std::string_view(middle).substr(dash + 1), IsTempLetter))
        return std::nullopt;
    std::string mark = middle.substr(0, dash);
    unsigned long machine = 0;
    long pid = 0;
    if (!ParseWriterMark(mark, machine, pid))
        return std::nullopt;
    return mark;
}

std::string MakeWriterMark(unsigned long machine, long pid) {
    char text[40];
    std::snprintf(text, sizeof text, "%08lx-%ld", machine & 0xFFFFFFFFul, pid);
    return text;
}

bool ParseWriterMark(const std::string& mark, unsigned long& machine, long& pid) {
    const size_t dash = mark.find('-');
    if (dash != 8 || !AllOf(std::string_view(mark).substr(0, 8), IsLowerHex) ||
        !AllOf(std::string_view(mark).substr(9),
               [](int c) { return c >= '0' && c <= '9' ? 1 : 0; }) ||
        mark.size() > 9 + 10)
        return false;
    machine = std::stoul(mark.substr(0, 8), nullptr, 16);
    pid = std::stol(mark.substr(9));
    return pid > 0;
}

unsigned long MachineNumber(std::string_view machineName) {
    uint32_t hash = 2166136261u;
    for (char c : machineName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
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
    const std::string mark = layer.WriterMark();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TempName(target, mark, random);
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
