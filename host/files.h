// The file operations the writers use, behind an interface so that tests can make any step fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zemrod {

// The outcome of one file operation: on failure, why, in the system's words.
struct FileResult {
    bool ok = true;
    bool exists = false;   // the name is already taken (CreateNew)
    bool notFound = false; // there is no such file
    std::string reason;

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {}; }
    static FileResult Failure(std::string why, bool taken = false, bool missing = false) {
        return {false, taken, missing, std::move(why)};
    }
};

using FileHandle = int;

// What a file is, as far as the writers need to know it.
struct FileInfo {
    enum class Kind { Regular, Directory, Other }; // Other: a FIFO, a device, a socket
    Kind kind = Kind::Regular;
    uint64_t size = 0;
    int64_t modified = 0; // nanoseconds since 1970
    unsigned mode = 0;    // permission bits, as GetMode gives them
    long owner = -1;      // user and group ids; -1 where the system has none
    long group = -1;
};

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Queries: false when the answer cannot be found out.
    virtual bool IsFile(const std::string& path) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    // True when the directory holds at least one entry that is not a directory.
    virtual bool HasAnyFile(const std::string& dir) = 0;

    // The whole content of a regular file. Anything else (a FIFO, a device, a directory) is
    // refused at once, without waiting on it.
    virtual FileResult ReadAll(const std::string& path, std::string& bytes) = 0;
    // What `path` (links followed) is; notFound when there is nothing of that name.
    virtual FileResult Stat(const std::string& path, FileInfo& info) = 0;
    // The names of the entries of `dir` ("." and ".." left out), in no particular order.
    virtual FileResult List(const std::string& dir, std::vector<std::string>& names) = 0;
    // Permission bits (the low twelve bits of the file mode); notFound when there is no file.
    virtual FileResult GetMode(const std::string& path, unsigned& mode) = 0;
    virtual FileResult SetMode(const std::string& path, unsigned mode) = 0;
    // Gives the file this owner and group; -1 leaves one as it is. Fails where the process may
    // not (a user who is not root cannot give a file away).
    virtual FileResult SetOwner(const std::string& path, long owner, long group) = 0;

    // Creates a new, empty file beside `target` under a name no other file has, open for writing;
    // `tempPath` receives its path.
    virtual FileResult CreateTemp(const std::string& target, FileHandle& handle,
                                  std::string& tempPath) = 0;
    // Creates `path` open for writing; fails with `exists` set when the name is taken, so that
    // nothing is ever overwritten.
    virtual FileResult CreateNew(const std::string& path, FileHandle& handle) = 0;
    // Opens an existing file for writing from its first byte, without cutting it short.
    virtual FileResult OpenExisting(const std::string& path, FileHandle& handle) = 0;
    // Makes sure the file has room for `size` bytes, so that writing them cannot run out of
    // space; fails (and changes nothing) where the room cannot be had or promised.
    virtual FileResult Reserve(FileHandle handle, uint64_t size) = 0;
    // Cuts the file to `size` bytes.
    virtual FileResult Truncate(FileHandle handle, uint64_t size) = 0;
    // Writes all the bytes at the end of what was written so far.
    virtual FileResult Write(FileHandle handle, std::string_view bytes) = 0;
    // Forces what was written onto the disk.
    virtual FileResult Flush(FileHandle handle) = 0;
    virtual FileResult Close(FileHandle handle) = 0;

    // The path of the file `path` names once symbolic links are followed (relative ones from the
    // link's own directory); `path` itself when it is no link or does not exist.
    virtual FileResult ResolveLink(const std::string& path, std::string& target) = 0;
    // Moves `from` to `to` in one step, replacing a file that has the name `to`.
    virtual FileResult Rename(const std::string& from, const std::string& to) = 0;
    // Moves `from` to `to` in one step only when no file has the name `to`; fails with
    // `exists` set otherwise, and `from` stays.
    virtual FileResult RenameNew(const std::string& from, const std::string& to) = 0;
    virtual FileResult Remove(const std::string& path) = 0;
    // Forces the directory's entries (a rename into it) onto the disk.
    virtual FileResult FlushDirectory(const std::string& dir) = 0;

    // This process on this machine, as its temporary files are marked: "<machine>-<process>".
    virtual std::string WriterMark() = 0;
    // True only when `mark` is of this machine and names a process that no longer runs there;
    // a mark of another machine, or one that cannot be judged, is taken as alive.
    virtual bool WriterGone(const std::string& mark) = 0;
};

// The real file system. Lives for the whole program.
FileLayer& SystemFiles();

// The directory part of a path, with its trailing separator ("./" when there is none).
std::string DirectoryOf(const std::string& path);

// Makes `bytes` the content of `path` so that it holds either its old bytes or exactly the new
// ones at every moment: a temp file beside it is written, flushed, given `mode` (when
// `setMode`) and the old file's owner and group (where the process may) and renamed over it. A
// symbolic link is followed and its final target replaced, so the link stays. On failure the temp
// file is removed, `path` is untouched and the result says which step failed and why; *noTemp (when
// given) tells whether it was that no temp file could be made.
FileResult ReplaceFile(FileLayer& files, const std::string& path, std::string_view bytes,
                       bool setMode, unsigned mode, bool* noTemp = nullptr);

// ReplaceFile for a file the user names: an existing file keeps its permission bits (plus the
// owner's write bit, so that it can be replaced again), a new one gets the user's defaults. On
// failure `path` is untouched and the result says why.
FileResult ReplaceUserFile(FileLayer& files, const std::string& path, std::string_view bytes);

// Writes `bytes` into a new temporary file beside `target` (see TempName), with the permission
// bits `mode` and, when `like` is given, its owner and group where the process may; flushed and
// closed. `tempPath` receives its name. On failure nothing is left; *noTemp (when given) tells
// whether it was that no temp file could be made.
FileResult WriteTemp(FileLayer& files, const std::string& target, std::string_view bytes,
                     bool setMode, unsigned mode, const FileInfo* like, std::string& tempPath,
                     bool* noTemp = nullptr);

// Makes the new file `path` hold `bytes` with the permission bits `mode` (and the owner and
// group of `like`, when given): written under a temporary name and then given its own, so that
// under `path` there is either nothing or the whole copy. Fails with `exists` set when the name
// is taken; nothing is ever overwritten, and on failure no temp file is left.
FileResult WriteNewFile(FileLayer& files, const std::string& path, std::string_view bytes,
                        unsigned mode, const FileInfo* like = nullptr);
// The same under the first of nameFor(1) ... nameFor(tries) that no file has (*chosen receives
// it), the bytes written once; the temp file is named after `target`, the file they belong to.
FileResult WriteNewFile(FileLayer& files, const std::string& target, std::string_view bytes,
                        unsigned mode, const FileInfo* like,
                        const std::function<std::string(int)>& nameFor, int tries,
                        std::string& chosen);

// Rewrites the existing file `path` where it stands, for when no file can be made beside it:
// only when the new bytes are sure to fit (the room for them reserved first, or no more bytes
// than the file has), then cut to their length and flushed. Otherwise the file is left exactly
// as it was and the result says why.
FileResult RewriteInPlace(FileLayer& files, const std::string& path, std::string_view bytes);

// Removes the temporary files that writers which no longer run on this machine left beside
// `target` (names as TempName makes them, with a mark WriterGone accepts); a live writer's, or
// any other file, stays. Returns how many were removed; failures to look or remove count none.
size_t RemoveLeftovers(FileLayer& files, const std::string& target);

// The name of a temporary file beside `target`: target + ".zemrod-" + mark + "-" + eight
// letters or digits + ".tmp". `mark` is the writer's (WriterMark).
std::string TempName(const std::string& target, const std::string& mark, std::mt19937_64& random);
// The writer's mark in a temporary file name of `targetName` (the file name, no directory);
// nullopt when `name` is not one that TempName makes for it.
std::optional<std::string> TempMark(const std::string& targetName, const std::string& name);

// A writer mark (see FileLayer::WriterMark) from a machine number and a process id, and back;
// ParseWriterMark is false for text that MakeWriterMark does not make.
std::string MakeWriterMark(unsigned long machine, long pid);
bool ParseWriterMark(const std::string& mark, unsigned long& machine, long& pid);
// A number for the machine's name, the same on every run (32 bits).
unsigned long MachineNumber(std::string_view machineName);

// The file-name part of a path.
std::string FileNameOf(const std::string& path);

// Writes all of `bytes` through `writeSome`, which writes a first part of what it is given and
// sets how many bytes that was. A call that writes nothing fails instead of being repeated.
using PartialWrite = std::function<FileResult(std::string_view bytes, size_t& written)>;
FileResult WriteFully(std::string_view bytes, const PartialWrite& writeSome);

// Creates a new file beside `target` under a TempName through `layer.CreateNew`, trying other
// names while one exists; `exhausted` is the result when every try found a file there.
FileResult CreateTempBeside(FileLayer& layer, const std::string& target, FileHandle& handle,
                            std::string& tempPath, std::mt19937_64& random,
                            const FileResult& exhausted);

} // namespace zemrod
