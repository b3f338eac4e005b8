// The Windows file layer. Narrow paths are in the ANSI code page, as the host stores them and
// as the C library's fopen reads them; messages are UTF-8, as everywhere else in the program.
// Built on Windows only; elsewhere this file is empty.
#ifdef _WIN32

#include "host/files.h"
#include "host/hostpaths.h"
#include "host/win32.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <random>
#include <string>

namespace zemrod {

namespace {

std::wstring Wide(const std::string& path) {
    return FsPath(path).native();
}

// The search pattern for every entry of the folder `dir`.
std::wstring EveryEntryOf(const std::string& dir) {
    std::wstring pattern = Wide(dir);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    return pattern += L'*';
}

std::string Utf8(const std::wstring& text) {
    return win32::Narrow(text, CP_UTF8);
}

bool InUse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    // The number names the error the same way in every language (and under Wine).
    const std::string number = "Windows error " + std::to_string(error);
    return text.empty() ? number : Utf8(text) + " (" + number + ")";
}

FileResult FromError(DWORD error) {
    std::string why = SystemText(error);
    // The host keeps CLASS.DAT open while it runs; say so plainly.
    if (InUse(error))
        why = "the file is in use by another program: " + why;
    return FileResult::Failure(why, error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS,
                               error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
}

FileResult LastError() {
    return FromError(GetLastError());
}

HANDLE HandleOf(FileHandle handle) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(handle));
}

// Another program has the file open: an open that shares nothing is refused then.
bool HeldOpenByOthers(const std::wstring& path) {
    const HANDLE h = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return InUse(GetLastError());
}

constexpr DWORD kProtective =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

class Win32Files : public FileLayer {
public:
    bool IsFile(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool IsDirectory(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool HasAnyFile(const std::string& dir) override {
        const std::wstring pattern = EveryEntryOf(dir);
        WIN32_FIND_DATAW entry;
        const HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE)
            return false;
        bool found = false;
        do {
            found = !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        } while (!found && FindNextFileW(find, &entry));
        FindClose(find);
        return found;
    }

    FileResult ReadAll(const std::string& path, std::string& bytes) override {
        bytes.clear();
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return FileResult::Failure("it is a directory, not a regular file");
        const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return LastError();
        // A device name (CON, NUL, COM1) opens a device; reading one may wait for ever.
        if (GetFileType(h) != FILE_TYPE_DISK) {
            CloseHandle(h);
            return FileResult::Failure("it is a device, not a regular file");
        }
        char buffer[1 << 16];
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
                const FileResult failure = LastError();
                CloseHandle(h);
                return failure;
            }
            if (n == 0)
                break;
            bytes.append(buffer, n);
        }
        CloseHandle(h);
        return FileResult::Success();
    }

    FileResult Stat(const std::string& path, FileInfo& info) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
            return LastError();
        info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileInfo::Kind::Directory
                    : (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)  ? FileInfo::Kind::Other
                                                                       : FileInfo::Kind::Regular;
        info.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        // 100-nanosecond steps since 1601.
        const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                               data.ftLastWriteTime.dwLowDateTime;
        info.modified = (static_cast<int64_t>(ticks) - 116444736000000000LL) * 100;
        info.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
        info.owner = -1;
        info.group = -1;
        return FileResult::Success();
    }

    FileResult List(const std::string& dir, std::vector<std::string>& names) override {
        names.clear();
        const std::wstring pattern = EveryEntryOf(dir);
        WIN32_FIND_DATAW entry;
        const HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE)
            return LastError();
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(win32::Narrow(name, CP_ACP));
        } while (FindNextFileW(find, &entry));
        FindClose(find);
        return FileResult::Success();
    }

    // Windows keeps no permission bits; the read-only attribute stands for a missing write bit.
    FileResult GetMode(const std::string& path, unsigned& mode) override {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return LastError();
        mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
        return FileResult::Success();
    }

    // A writable mode makes the file "archive only" (read-only, hidden and system cleared), as
    // the rewrite prescribes for CLASS.DAT.
    FileResult SetMode(const std::string& path, unsigned mode) override {
        const DWORD attributes = (mode & 0200u) ? FILE_ATTRIBUTE_ARCHIVE
                                                : FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY;
        if (!SetFileAttributesW(Wide(path).c_str(), attributes))
            return LastError();
        return FileResult::Success();
    }

    FileResult CreateTemp(const std::string& target, FileHandle& handle,
                          std::string& tempPath) override {
        return CreateTempBeside(*this, target, handle, tempPath, random_,
                                FromError(ERROR_FILE_EXISTS));
    }

    // Files get their owner from the folder's rules there; nothing of the old file's is kept.
    FileResult SetOwner(const std::string&, long, long) override { return FileResult::Success(); }

    FileResult OpenExisting(const std::string& path, FileHandle& handle) override {
        const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return LastError();
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
        if (fd < 0) {
            CloseHandle(h);
            return FromError(ERROR_TOO_MANY_OPEN_FILES);
        }
        handle = fd;
        return FileResult::Success();
    }

    // The allocation size is room on the disk taken without moving the end of the file.
    FileResult Reserve(FileHandle handle, uint64_t size) override {
        FILE_ALLOCATION_INFO info;
        info.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFileInformationByHandle(HandleOf(handle), FileAllocationInfo, &info, sizeof info))
            return LastError();
        return FileResult::Success();
    }

    FileResult Truncate(FileHandle handle, uint64_t size) override {
        const HANDLE h = HandleOf(handle);
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h))
            return LastError();
        return FileResult::Success();
    }

    FileResult CreateNew(const std::string& path, FileHandle& handle) override {
        // No sharing while it is written: nobody reads a half-written file.
        const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return LastError();
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
        if (fd < 0) {
            CloseHandle(h);
            DeleteFileW(Wide(path).c_str());
            return FromError(ERROR_TOO_MANY_OPEN_FILES);
        }
        handle = fd;
        return FileResult::Success();
    }

    FileResult Write(FileHandle handle, std::string_view bytes) override {
        const HANDLE h = HandleOf(handle);
        if (h == INVALID_HANDLE_VALUE)
            return FromError(ERROR_INVALID_HANDLE);
        // WriteFully fails a write that succeeds with no byte taken, which would loop forever.
        return WriteFully(bytes, [h](std::string_view rest, size_t& written) {
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(rest.size(), 1u << 30));
            DWORD n = 0;
            if (!WriteFile(h, rest.data(), chunk, &n, nullptr))
                return LastError();
            written = n;
            return FileResult::Success();
        });
    }

    FileResult Flush(FileHandle handle) override {
        if (!FlushFileBuffers(HandleOf(handle)))
            return LastError();
        return FileResult::Success();
    }

    FileResult Close(FileHandle handle) override {
        // Closing the descriptor closes the handle under it.
        if (_close(handle) != 0)
            return FromError(ERROR_INVALID_HANDLE);
        return FileResult::Success();
    }

    // Links to files need extra rights on Windows and are rare there; the path is taken as the
    // file itself.
    FileResult ResolveLink(const std::string& path, std::string& target) override {
        target = path;
        return FileResult::Success();
    }

    // A rename within the folder, so it is one step for the file system; write-through makes it
    // durable before it returns. A read-only, hidden or system target cannot be replaced, so it
    // is made "archive only" first, as the rewrite prescribes, and given its attributes back
    // when the move fails.
    FileResult Rename(const std::string& from, const std::string& to) override {
        const std::wstring source = Wide(from);
        const std::wstring target = Wide(to);
        const DWORD old = GetFileAttributesW(target.c_str());
        const bool cleared = old != INVALID_FILE_ATTRIBUTES && (old & kProtective) &&
                             SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_ARCHIVE);
        if (MoveFileExW(source.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return FileResult::Success();
        DWORD error = GetLastError();
        if (cleared)
            SetFileAttributesW(target.c_str(), old);
        // Replacing a file that is open elsewhere is refused as "access denied".
        if (error == ERROR_ACCESS_DENIED && HeldOpenByOthers(target))
            error = ERROR_SHARING_VIOLATION;
        return FromError(error);
    }

    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    FileResult RenameNew(const std::string& from, const std::string& to) override {
        if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
            return FileResult::Success();
        return LastError();
    }

    FileResult Remove(const std::string& path) override {
        if (!DeleteFileW(Wide(path).c_str()))
            return LastError();
        return FileResult::Success();
    }

    // MOVEFILE_WRITE_THROUGH has already made the rename durable.
    FileResult FlushDirectory(const std::string&) override { return FileResult::Success(); }

    std::string WriterMark() override { return mark_; }

    bool WriterGone(const std::string& mark) override {
        unsigned long machine = 0;
        long pid = 0;
        if (!ParseWriterMark(mark, machine, pid) || machine != machine_ ||
            static_cast<DWORD>(pid) == GetCurrentProcessId())
            return false;
        const HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
        if (!process)
            // No such process; any other refusal (access denied) means that it runs.
            return GetLastError() == ERROR_INVALID_PARAMETER;
        DWORD code = 0;
        const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
        CloseHandle(process);
        return ended;
    }

private:
    static unsigned long ThisMachine() {
        wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
        DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
        if (!GetComputerNameW(name, &size))
            size = 0;
        return MachineNumber(Utf8(std::wstring(name, size)));
    }

    std::mt19937_64 random_{std::random_device{}()};
    unsigned long machine_ = ThisMachine();
    std::string mark_ = MakeWriterMark(machine_, static_cast<long>(GetCurrentProcessId()));
};

} // namespace

FileLayer& SystemFiles() {
    static Win32Files files;
    return files;
}

} // namespace zemrod

#endif
