#include "host/hostpaths.h"

#include "host/text.h"
#include "host/win32.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace zemrod {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string WithSeparator(std::string dir) {
    return zemrod::WithSeparator(std::move(dir), kSeparator);
}

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsNonDirectory(const fs::path& p) {
    std::error_code ec;
    const auto st = fs::status(p, ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

// The entry of `dir` spelled like `name` apart from letter case. An exact spelling wins; of
// several other spellings the smallest in byte order, so that the choice does not depend on
// the order in which the directory lists its entries.
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& name,
                                      bool wantDirectory) {
    const fs::path exact = dir / FsPath(name);
#ifdef _WIN32
    // Windows finds the file whatever its case; the listing then gives the spelling on disk, so
    // that a rewrite keeps the name the file had.
    if (!(wantDirectory ? IsDirectory(exact) : IsNonDirectory(exact)))
        return std::nullopt;
#else
    if (wantDirectory ? IsDirectory(exact) : IsNonDirectory(exact))
        return name;
#endif
    std::optional<std::string> best;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
#ifdef _WIN32
    // A listing that cannot be read still leaves the spelling asked for.
    if (ec)
        return name;
#else
    if (ec)
        return std::nullopt;
#endif
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string entry = PathText(it->path().filename());
        if (!EqualNoCase(entry, name) || (best && entry >= *best && entry != name))
            continue;
        if (wantDirectory ? IsDirectory(it->path()) : IsNonDirectory(it->path())) {
            best = entry;
            if (entry == name)
                break;
        }
    }
#ifdef _WIN32
    if (!best)
        best = name;
#endif
    return best;
}

#ifndef _WIN32

std::vector<std::string> SplitHostComponents(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

std::string CurrentDirectory() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : WithSeparator(cwd.string());
}

// Follows `components` below `base`, each matched without regard to case on disk. A component
// that matches nothing is kept as written (the folder may not exist yet; opening the file will
// say so). Below a drive root, ".." stops at the root as on Windows.
std::string Descend(const std::string& base, const std::vector<std::string>& components,
                    bool clampAtBase) {
    std::vector<std::string> names;
    for (const std::string& comp : components) {
        if (comp == ".")
            continue;
        if (comp == ".." && clampAtBase) {
            if (!names.empty())
                names.pop_back();
            continue;
        }
        fs::path current = base;
        for (const std::string& n : names)
            current /= n;
        names.push_back(comp == ".." ? comp : MatchEntry(current, comp, true).value_or(comp));
    }
    std::string result = WithSeparator(base);
    for (const std::string& n : names)
        result += n + '/';
    return result;
}

#endif

} // namespace

HostPaths::HostPaths(std::string winePrefix) : winePrefix_(std::move(winePrefix)) {}

std::optional<std::string> HostPaths::NativeDirectory(const std::string& hostDir) const {
#ifdef _WIN32
    if (hostDir.empty()) {
        std::error_code ec;
        const fs::path cwd = fs::current_path(ec);
        return ec ? std::string(".\\") : WithSeparator(PathText(cwd));
    }
    return WithSeparator(hostDir);
#else
    if (hostDir.empty())
        return CurrentDirectory();
    if (hostDir.front() == '/') {
        // A native path stays; only a closing backslash (the stored form) becomes a slash.
        std::string dir = hostDir;
        if (dir.back() == '\\')
            dir.back() = '/';
        return WithSeparator(dir);
    }
    const bool drive =
        hostDir.size() >= 2 && hostDir[1] == ':' &&
        ((hostDir[0] >= 'A' && hostDir[0] <= 'Z') || (hostDir[0] >= 'a' && hostDir[0] <= 'z'));
    if (drive) {
        const fs::path devices = fs::path(winePrefix_) / "dosdevices";
        const std::string link = std::string(1, LowerAscii(hostDir[0])) + ':';
        const std::optional<std::string> found = MatchEntry(devices, link, true);
        if (!found)
            return std::nullopt;
        std::error_code ec;
        fs::path root = fs::canonical(devices / *found, ec);
        if (ec)
            return std::nullopt;
        return Descend(root.string(), SplitHostComponents(std::string_view(hostDir).substr(2)),
                       true);
    }
    if (hostDir.front() == '\\')
        return std::nullopt; // a network path or the root of an unnamed drive
    return Descend(CurrentDirectory(), SplitHostComponents(hostDir), false);
#endif
}

std::optional<std::string> HostPaths::FindFile(const std::string& nativeDir,
                                               const std::string& name) const {
    if (name.empty())
        return std::nullopt;
    const fs::path dir = nativeDir.empty() ? fs::path(".") : FsPath(nativeDir);
    const std::optional<std::string> entry = MatchEntry(dir, name, false);
    if (!entry)
        return std::nullopt;
    return WithSeparator(nativeDir) + *entry;
}

std::optional<std::string> HostPaths::FindHostFile(const std::string& hostDir,
                                                   const std::string& name) const {
    const std::optional<std::string> dir = NativeDirectory(hostDir);
    if (!dir)
        return std::nullopt;
    return FindFile(*dir, name);
}

#ifdef _WIN32

fs::path FsPath(const std::string& text) {
    return fs::path(win32::Widen(text, CP_ACP));
}

std::string PathText(const fs::path& path) {
    return win32::Narrow(path.native(), CP_ACP);
}

#else

fs::path FsPath(const std::string& text) {
    return fs::path(text);
}

std::string PathText(const fs::path& path) {
    return path.string();
}

#endif

} // namespace zemrod
