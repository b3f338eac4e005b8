#include "host/settings.h"

#include "host/files.h"
#include "host/hostpaths.h"
#include "host/numeric_text.h"
#include "host/text.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zemrod {

namespace {

// The profile reader answers into a buffer of this many characters, the last one its zero.
constexpr size_t kAnswerBuffer = 160;

// What the profile format trims around names and values.
bool IsProfileSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimProfile(std::string_view s) {
    while (!s.empty() && IsProfileSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsProfileSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A value wrapped in matching double or single quotes is read without them.
std::string_view WithoutQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class LineKind { Other, Section, Key };

struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string_view name; // section or key name, trimmed
    size_t equals = 0;     // Key: offset of the first '='
};

LineInfo Classify(std::string_view text) {
    LineInfo info;
    const size_t start = text.find_first_not_of(" \t\r\v\f");
    if (start == std::string_view::npos)
        return info;
    if (text[start] == '[') {
        const size_t close = text.rfind(']');
        if (close != std::string_view::npos && close > start) {
            info.kind = LineKind::Section;
            info.name = TrimProfile(text.substr(start + 1, close - start - 1));
            return info;
        }
    }
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return info; // a line without '=' is not a key
    info.kind = LineKind::Key;
    info.name = TrimProfile(text.substr(0, eq));
    info.equals = eq;
    return info;
}

// A profile file as lines, with an index of its visible sections and keys. Edits keep every
// line they do not touch byte for byte; new keys and sections are kept apart and placed when
// the file is put together again, so a batch of edits costs one pass over the file.
class Profile {
public:
    explicit Profile(const std::string& bytes) {
        size_t pos = 0;
        // A byte-order mark (as some editors write) is kept but does not hide the first line.
        if (std::string_view(bytes).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            bom_ = true;
            pos = kUtf8Bom.size();
        }
        while (pos < bytes.size()) {
            Line line;
            const size_t nl = bytes.find('\n', pos);
            size_t end = nl == std::string::npos ? bytes.size() : nl;
            if (nl != std::string::npos) {
                // One assignment of the line break: GCC 12 at -O3 misreads a second one into
                // the short-string buffer as a read of uninitialised bytes.
                const bool crlf = end > pos && bytes[end - 1] == '\r';
                if (crlf)
                    --end;
                line.eol = crlf ? std::string_view("\r\n") : std::string_view("\n");
                if (newline_.empty())
                    newline_ = line.eol;
            }
            line.text = bytes.substr(pos, end - pos);
            pos = nl == std::string::npos ? bytes.size() : nl + 1;
            lines_.push_back(std::move(line));
        }
        if (newline_.empty())
            newline_ = "\r\n"; // the Windows form of a new file

        size_t current = kNone; // keys before the first section, or in a repeated one, are hidden
        for (size_t i = 0; i < lines_.size(); ++i) {
            const LineInfo info = Classify(lines_[i].text);
            if (info.kind == LineKind::Section) {
                auto [it, added] =
                    sectionIndex_.try_emplace(LowerAscii(info.name), sections_.size());
                current = kNone;
                if (added) {
                    current = sections_.size();
                    Section s;
                    s.name = std::string(info.name);
                    s.anchor = i;
                    sections_.push_back(std::move(s));
                }
            } else if (info.kind == LineKind::Key && current != kNone) {
                Section& s = sections_[current];
                s.anchor = i;
                s.keys.try_emplace(LowerAscii(info.name), Slot{false, i});
            }
        }
    }

    // The stored value text (outer blanks removed, quotes kept), or nullopt for a missing key.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
        const auto s = sectionIndex_.find(LowerAscii(TrimProfile(section)));
        if (s == sectionIndex_.end())
            return std::nullopt;
        const Section& sec = sections_[s->second];
        const auto k = sec.keys.find(LowerAscii(TrimProfile(key)));
        if (k == sec.keys.end())
            return std::nullopt;
        return ValueOf(TextOf(sec, k->second));
    }

    void Set(std::string_view sectionName, std::string_view keyName, const std::string& value) {
        sectionName = TrimProfile(sectionName);
        keyName = TrimProfile(keyName);
        auto [sit, newSection] =
            sectionIndex_.try_emplace(LowerAscii(sectionName), sections_.size());
        if (newSection) {
            Section s;
            s.name = std::string(sectionName);
            sections_.push_back(std::move(s));
            newSections_.push_back(sit->second);
        }
        Section& sec = sections_[sit->second];
        auto [kit, newKey] =
            sec.keys.try_emplace(LowerAscii(keyName), Slot{true, sec.added.size()});
        if (newKey) {
            sec.added.push_back(std::string(keyName) + '=' + value);
            if (sec.anchor != kNone)
                anchors_.try_emplace(sec.anchor, sit->second);
            changed_ = true;
            return;
        }
        // A replaced value keeps its line, its key's spelling and the blanks after '='; a line
        // that already holds the value stays as it is.
        std::string& text = TextOf(sec, kit->second);
        if (ValueOf(text) == value)
            return;
        const size_t eq = Classify(text).equals;
        size_t keep = eq + 1;
        while (keep < text.size() && (text[keep] == ' ' || text[keep] == '\t'))
            ++keep;
        std::string replaced = text.substr(0, keep) + value;
        if (replaced != text) {
            text = std::move(replaced);
            changed_ = true;
        }
    }

    bool Changed() const { return changed_; }

    std::string Bytes() const {
        std::string out;
        if (bom_)
            out += kUtf8Bom;
        bool open = false;     // the last line written has no line break yet
        bool lastBlank = true; // nothing written, or the last line is blank
        const auto put = [&](std::string_view text, std::string_view eol) {
            if (open)
                out += newline_;
            out += text;
            out += eol;
            open = eol.empty();
            lastBlank = TrimProfile(text).empty();
        };
        const auto putAdded = [&](const Section& s) {
            for (const std::string& text : s.added)
                put(text, newline_);
        };
        for (size_t i = 0; i < lines_.size(); ++i) {
            put(lines_[i].text, lines_[i].eol);
            if (const auto a = anchors_.find(i); a != anchors_.end())
                putAdded(sections_[a->second]);
        }
        for (const size_t index : newSections_) {
            if (!lastBlank)
                put("", newline_);
            put('[' + sections_[index].name + ']', newline_);
            putAdded(sections_[index]);
        }
        return out;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    static std::string_view ValueOf(std::string_view keyLine) {
        return TrimProfile(keyLine.substr(Classify(keyLine).equals + 1));
    }

    struct Line {
        std::string text; // without its line break
        std::string eol;  // "\r\n", "\n", or "" for a last line without one
    };
    struct Slot {
        bool added;   // a key added by this edit (index into Section::added), else a line
        size_t index; // line number or added-key number
    };
    struct Section {
        std::string name;
        size_t anchor = kNone; // the line after which new keys go: its last key, else its header
        std::vector<std::string> added;             // new key lines, in the order they were set
        std::unordered_map<std::string, Slot> keys; // lower-case name -> first occurrence
    };

    std::string& TextOf(Section& s, const Slot& slot) {
        return slot.added ? s.added[slot.index] : lines_[slot.index].text;
    }
    const std::string& TextOf(const Section& s, const Slot& slot) const {
        return slot.added ? s.added[slot.index] : lines_[slot.index].text;
    }

    bool bom_ = false;
    std::string newline_;
    std::vector<Line> lines_;
    std::vector<Section> sections_; // first occurrences in file order, then new ones
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::unordered_map<size_t, size_t> anchors_; // line -> section whose new keys follow it
    std::vector<size_t> newSections_;
    bool changed_ = false;
};

enum class FileState { Missing, Unreadable, Read };

FileState ReadWhole(FileLayer& files, const std::string& path, std::string& bytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(FsPath(path), ec);
    if (st.type() == fs::file_type::not_found)
        return FileState::Missing;
    if (ec || fs::is_directory(st))
        return FileState::Unreadable;
    return files.ReadAll(path, bytes) ? FileState::Read : FileState::Unreadable;
}

// Whether the user made the existing settings file read-only; such a file stays as it is.
bool ReadOnly(const fs::path& target) {
#ifndef _WIN32
    return ::access(target.c_str(), W_OK) != 0;
#else
    std::error_code ec;
    return (fs::status(target, ec).permissions() & fs::perms::owner_write) == fs::perms::none;
#endif
}

// Replaces the file's content through the file layer's safe replace (a temporary file renamed
// over it), so that a crash never leaves half a settings file; where no file can be made beside
// it, it is rewritten in place, but only when the new content is sure to fit. A file the user
// made read-only is left as it is on purpose, which is no failure.
FileResult WriteWhole(FileLayer& files, const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::path target = FsPath(path);
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec)
            return FileResult::Failure("cannot follow the link " + path + " (" + ec.message() +
                                       ")");
        target = resolved;
    }
    unsigned mode = 0;
    const FileResult existing = files.GetMode(PathText(target), mode);
    const bool exists = existing || !existing.notFound;
    if (!exists && target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    if (exists && ReadOnly(target))
        return FileResult::Success();
    RemoveLeftovers(files, PathText(target));
    // A new file gets what the user's umask leaves of 0666, as any new file of theirs.
    bool noTemp = false;
    FileResult replaced =
        ReplaceFile(files, PathText(target), bytes, exists && existing, mode, &noTemp);
    if (replaced || !noTemp || !exists)
        return replaced;
    return RewriteInPlace(files, PathText(target), bytes);
}

// Names that would break the line structure if written as they are; such an entry is not
// stored (a class name must go through SafeIniKey first).
bool Storable(const IniEntry& e) {
    if (e.section.find_first_of("\r\n") != std::string::npos ||
        e.key.find_first_of("\r\n=") != std::string::npos)
        return false;
    const std::string_view key = TrimProfile(e.key);
    return key.empty() || key.front() != '[';
}

// A value is one line: a line break inside it is stored as a blank.
std::string OneLine(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    return value;
}

} // namespace

SettingsStore::SettingsStore(std::string directory, FileLayer& files)
    : directory_(std::move(directory)), files_(&files) {}

std::string SettingsStore::FilePath(const std::string& fileKey) const {
    std::string dir = directory_;
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += fs::path::preferred_separator == '\\' ? '\\' : '/';
    const std::string name = fileKey + ".INI";
    // As on Windows, "zemrod.ini" is the same file as "Zemrod.INI".
    if (std::optional<std::string> found = HostPaths("").FindFile(dir, name))
        return *found;
    return dir + name;
}

std::string SettingsStore::GetIniValue(const std::string& fileKey, const std::string& section,
                                       const std::string& key, const std::string& def) const {
    std::string value;
    if (std::optional<std::string> stored = FindIniValue(fileKey, section, key)) {
        value = std::move(*stored);
    } else {
        // The reader gives the default less its trailing blanks, cut to the answer's room.
        std::string padded = def;
        padded.resize(kAnswerBuffer, ' ');
        const size_t last = padded.find_last_not_of(' ');
        std::string answer = last == std::string::npos ? std::string() : padded.substr(0, last + 1);
        if (answer.size() > kAnswerBuffer - 1)
            answer.resize(kAnswerBuffer - 1);
        value = std::string(TrimBlanks(StripNuls(answer)));
    }
    if (value == TrimBlanks(StripNuls(def)))
        PutIniValue(fileKey, section, key, value);
    return value;
}

std::optional<std::string> SettingsStore::FindIniValue(const std::string& fileKey,
                                                       const std::string& section,
                                                       const std::string& key) const {
    std::string bytes;
    if (ReadWhole(*files_, FilePath(fileKey), bytes) != FileState::Read)
        return std::nullopt;
    const Profile profile(bytes);
    const auto found = profile.Find(section, key);
    if (!found)
        return std::nullopt;
    std::string answer(WithoutQuotes(*found));
    if (answer.size() > kAnswerBuffer - 1)
        answer.resize(kAnswerBuffer - 1);
    return std::string(TrimBlanks(StripNuls(answer)));
}

double SettingsStore::GetIniNumber(const std::string& fileKey, const std::string& section,
                                   const std::string& key, const std::string& def) const {
    return NumericText(GetIniValue(fileKey, section, key, def));
}

void SettingsStore::PutIniValue(const std::string& fileKey, const std::string& section,
                                const std::string& key, const std::string& value) const {
    PutIniValues(fileKey, {IniEntry{section, key, value}});
}

void SettingsStore::PutIniValues(const std::string& fileKey,
                                 const std::vector<IniEntry>& entries) const {
    const std::string path = FilePath(fileKey);
    std::string bytes;
    // An existing file that cannot be read is left alone rather than replaced by the edits.
    if (ReadWhole(*files_, path, bytes) == FileState::Unreadable)
        return;
    Profile profile(bytes);
    for (const IniEntry& e : entries)
        if (Storable(e))
            profile.Set(e.section, e.key, OneLine(e.value));
    if (!profile.Changed())
        return;
    const FileResult written = WriteWhole(*files_, path, profile.Bytes());
    if (written) {
        failing_ = false;
        unreported_.clear();
    } else if (!failing_) {
        // One report for a run of failures: the next success starts afresh.
        failing_ = true;
        unreported_ = "Could not save " + path + ": " + written.reason;
    }
}

std::string SettingsStore::TakeWriteFailure() const {
    return std::exchange(unreported_, std::string());
}

std::string StripNuls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\0')
            out += c;
    return out;
}

std::string SafeIniKey(const std::string& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A line whose first visible character is one of these reads as a section or a comment.
    const size_t first = key.find_first_not_of(" \t\r\v\f");
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool leading = i == first && (c == '[' || c == ';' || c == '#');
        if (leading || c == '\r' || c == '\n' || c == '\0' || c == '=') {
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace zemrod
