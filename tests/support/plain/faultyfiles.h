// A file layer over the real one that counts every operation and can make one of them fail, or
// stop everything from one operation on as a crash would.
#pragma once

#include "host/files.h"

#include <set>
#include <string>
#include <vector>

namespace zemrod::test {

class FaultyFileLayer : public FileLayer {
public:
    enum class Mode {
        FailOnce, // operation N fails, the ones after it work again
        Crash,    // operation N and every later one fail without touching the disk
    };

    explicit FaultyFileLayer(FileLayer& inner = SystemFiles()) : inner_(inner) {}

    // 0 never fails. A failing Write first writes half its bytes, as a full disk would.
    void FailAt(int operation, Mode mode = Mode::FailOnce) {
        failAt_ = operation;
        mode_ = mode;
        failName_.clear();
    }

    // The given occurrence (1-based) of the named operation fails once ("CreateNew", ...).
    void FailOn(std::string operation, int occurrence = 1) {
        failName_ = std::move(operation);
        failOccurrence_ = occurrence;
        failAt_ = 0;
    }

    // Every occurrence of the named operation fails from now on, besides any failure set above
    // (a full disk: "CreateTemp", "Reserve").
    void FailEvery(std::string operation) { failEvery_.insert(std::move(operation)); }

    // Names of the operations so far, in order ("Write", "Rename", ...); operation N is log[N-1].
    const std::vector<std::string>& Log() const { return log_; }
    int Count() const { return static_cast<int>(log_.size()); }

    bool IsFile(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool HasAnyFile(const std::string& dir) override;
    FileResult ReadAll(const std::string& path, std::string& bytes) override;
    FileResult Stat(const std::string& path, FileInfo& info) override;
    FileResult List(const std::string& dir, std::vector<std::string>& names) override;
    FileResult SetOwner(const std::string& path, long owner, long group) override;
    FileResult OpenExisting(const std::string& path, FileHandle& handle) override;
    FileResult Reserve(FileHandle handle, uint64_t size) override;
    FileResult Truncate(FileHandle handle, uint64_t size) override;
    FileResult RenameNew(const std::string& from, const std::string& to) override;
    std::string WriterMark() override;
    bool WriterGone(const std::string& mark) override;
    FileResult GetMode(const std::string& path, unsigned& mode) override;
    FileResult SetMode(const std::string& path, unsigned mode) override;
    FileResult CreateTemp(const std::string& target, FileHandle& handle,
                          std::string& tempPath) override;
    FileResult CreateNew(const std::string& path, FileHandle& handle) override;
    FileResult Write(FileHandle handle, std::string_view bytes) override;
    FileResult Flush(FileHandle handle) override;
    FileResult Close(FileHandle handle) override;
    FileResult ResolveLink(const std::string& path, std::string& target) override;
    FileResult Rename(const std::string& from, const std::string& to) override;
    FileResult Remove(const std::string& path) override;
    FileResult FlushDirectory(const std::string& dir) override;

private:
    // Logs the operation; true when it is to fail.
    bool Fails(const char* name);
    static FileResult Injected() { return FileResult::Failure("injected failure"); }

    FileLayer& inner_;
    int failAt_ = 0;
    std::string failName_;
    int failOccurrence_ = 0;
    Mode mode_ = Mode::FailOnce;
    std::set<std::string> failEvery_;
    std::vector<std::string> log_;
};

// Whether the real file system of `dir` can promise room for a file's growth (Wine, for one,
// cannot), which a rewrite in place of a longer content needs.
bool CanReserve(const std::string& dir);

} // namespace zemrod::test
