#include "tests/support/plain/faultyfiles.h"

#include <algorithm>

namespace zemrod::test {

bool FaultyFileLayer::Fails(const char* name) {
    log_.emplace_back(name);
    const int n = Count();
    if (failEvery_.count(name))
        return true;
    if (!failName_.empty())
        return name == failName_ &&
               std::count(log_.begin(), log_.end(), failName_) == failOccurrence_;
    if (failAt_ <= 0)
        return false;
    return mode_ == Mode::FailOnce ? n == failAt_ : n >= failAt_;
}

bool FaultyFileLayer::IsFile(const std::string& path) {
    return !Fails("IsFile") && inner_.IsFile(path);
}

bool FaultyFileLayer::IsDirectory(const std::string& path) {
    return !Fails("IsDirectory") && inner_.IsDirectory(path);
}

bool FaultyFileLayer::HasAnyFile(const std::string& dir) {
    return !Fails("HasAnyFile") && inner_.HasAnyFile(dir);
}

FileResult FaultyFileLayer::ReadAll(const std::string& path, std::string& bytes) {
    return Fails("ReadAll") ? Injected() : inner_.ReadAll(path, bytes);
}

FileResult FaultyFileLayer::Stat(const std::string& path, FileInfo& info) {
    return Fails("Stat") ? Injected() : inner_.Stat(path, info);
}

FileResult FaultyFileLayer::List(const std::string& dir, std::vector<std::string>& names) {
    return Fails("List") ? Injected() : inner_.List(dir, names);
}

FileResult FaultyFileLayer::SetOwner(const std::string& path, long owner, long group) {
    return Fails("SetOwner") ? Injected() : inner_.SetOwner(path, owner, group);
}

FileResult FaultyFileLayer::OpenExisting(const std::string& path, FileHandle& handle) {
    return Fails("OpenExisting") ? Injected() : inner_.OpenExisting(path, handle);
}

FileResult FaultyFileLayer::Reserve(FileHandle handle, uint64_t size) {
    return Fails("Reserve") ? Injected() : inner_.Reserve(handle, size);
}

FileResult FaultyFileLayer::Truncate(FileHandle handle, uint64_t size) {
    return Fails("Truncate") ? Injected() : inner_.Truncate(handle, size);
}

FileResult FaultyFileLayer::RenameNew(const std::string& from, const std::string& to) {
    return Fails("RenameNew") ? Injected() : inner_.RenameNew(from, to);
}

// Asking for the process's mark or another's life changes nothing, so it is not logged.
std::string FaultyFileLayer::WriterMark() {
    return inner_.WriterMark();
}

bool FaultyFileLayer::WriterGone(const std::string& mark) {
    return inner_.WriterGone(mark);
}

FileResult FaultyFileLayer::GetMode(const std::string& path, unsigned& mode) {
    return Fails("GetMode") ? Injected() : inner_.GetMode(path, mode);
}

FileResult FaultyFileLayer::SetMode(const std::string& path, unsigned mode) {
    return Fails("SetMode") ? Injected() : inner_.SetMode(path, mode);
}

FileResult FaultyFileLayer::CreateTemp(const std::string& target, FileHandle& handle,
                                       std::string& tempPath) {
    return Fails("CreateTemp") ? Injected() : inner_.CreateTemp(target, handle, tempPath);
}

FileResult FaultyFileLayer::CreateNew(const std::string& path, FileHandle& handle) {
    return Fails("CreateNew") ? Injected() : inner_.CreateNew(path, handle);
}

FileResult FaultyFileLayer::Write(FileHandle handle, std::string_view bytes) {
    if (!Fails("Write"))
        return inner_.Write(handle, bytes);
    // A full disk or a crash half-way leaves part of the data written.
    inner_.Write(handle, bytes.substr(0, bytes.size() / 2));
    return Injected();
}

FileResult FaultyFileLayer::Flush(FileHandle handle) {
    return Fails("Flush") ? Injected() : inner_.Flush(handle);
}

FileResult FaultyFileLayer::Close(FileHandle handle) {
    if (!Fails("Close"))
        return inner_.Close(handle);
    // A failed close still releases the descriptor, as POSIX close does; a crash releases it too.
    inner_.Close(handle);
    return Injected();
}

FileResult FaultyFileLayer::ResolveLink(const std::string& path, std::string& target) {
    return Fails("ResolveLink") ? Injected() : inner_.ResolveLink(path, target);
}

FileResult FaultyFileLayer::Rename(const std::string& from, const std::string& to) {
    return Fails("Rename") ? Injected() : inner_.Rename(from, to);
}

FileResult FaultyFileLayer::Remove(const std::string& path) {
    return Fails("Remove") ? Injected() : inner_.Remove(path);
}

FileResult FaultyFileLayer::FlushDirectory(const std::string& dir) {
    return Fails("FlushDirectory") ? Injected() : inner_.FlushDirectory(dir);
}

bool CanReserve(const std::string& dir) {
    FileLayer& files = SystemFiles();
    const std::string probe = dir + "reserve-probe";
    FileHandle handle = -1;
    if (!files.CreateNew(probe, handle))
        return false;
    const bool can = static_cast<bool>(files.Reserve(handle, 4096));
    files.Close(handle);
    files.Remove(probe);
    return can;
}

} // namespace zemrod::test
