// The file operations the writers use, behind an interface so that tests can make any step fail.
#pragma once

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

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

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Queries: false when the answer cannot be found out.
    virtual bool IsFile(const std::string& path) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    // True when the directory holds at least one entry that is not a directory.
    virtual bool HasAnyFile(const std::string& dir) = 0;

    virtual FileResult ReadAll(const std::string& path, std::string& bytes) = 0;
    // Permission bits (the low twelve bits of the file mode); notFound when there is no file.
    virtual FileResult GetMode(const std::string& path, unsigned& mode) = 0;
    virtual FileResult SetMode(const std::string& path, unsigned mode) = 0;

    // Creates a new, empty file beside `target` under a name no other file has, open for writing;
    // `tempPath` receives its path.
    virtual FileResult CreateTemp(const std::string& target, FileHandle& handle,
                                  std::string& tempPath) = 0;
    // Creates `path` open for writing; fails with `exists` set when the name is taken, so that
    // nothing is ever overwritten.
    virtual FileResult CreateNew(const std::string& path, FileHandle& handle) = 0;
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
    virtual FileResult Remove(const std::string& path) = 0;
    // Forces the directory's entries (a rename into it) onto the disk.
    virtual FileResult FlushDirectory(const std::string& dir) = 0;
};

// The real file system. Lives for the whole program.
FileLayer& SystemFiles();

// The directory part of a path, with its trailing separator ("./" when there is none).
std::string DirectoryOf(const std::string& path);

// Makes `bytes` the content of `path` so that it holds either its old bytes or exactly the new
// ones at every moment: a temp file beside it is written, flushed, given `mode` (when
// `setMode`) and renamed over it. A symbolic link is followed and its final target replaced, so
// the link stays. On failure the temp file is removed, `path` is untouched and the result says
// which step failed and why; *noTemp (when given) tells whether it was that no temp file could
// be made.
FileResult ReplaceFile(FileLayer& files, const std::string& path, std::string_view bytes,
                       bool setMode, unsigned mode, bool* noTemp = nullptr);

// Copies `bytes` (the content of a file) into the new file `path`, which must not exist yet,
// with the permission bits `mode`; flushed before it counts as done. On failure nothing is left
// under `path`.
FileResult WriteNewFile(FileLayer& files, const std::string& path, std::string_view bytes,
                        unsigned mode);

// Writes all of `bytes` through `writeSome`, which writes a first part of what it is given and
// sets how many bytes that was. A call that writes nothing fails instead of being repeated.
using PartialWrite = std::function<FileResult(std::string_view bytes, size_t& written)>;
FileResult WriteFully(std::string_view bytes, const PartialWrite& writeSome);

// Creates a new file beside `target` under a random name (target + ".zemrod-XXXXXXXX.tmp")
// through `layer.CreateNew`, trying other names while one exists; `exhausted` is the result when
// every try found a file there.
FileResult CreateTempBeside(FileLayer& layer, const std::string& target, FileHandle& handle,
                            std::string& tempPath, std::mt19937_64& random,
                            const FileResult& exhausted);

} // namespace zemrod
