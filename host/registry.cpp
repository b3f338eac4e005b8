#include "host/registry.h"

#include "host/text.h"

#include <cstdio>
#include <utility>

#ifdef _WIN32
#include "host/win32.h"
#else
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>
#endif

namespace zemrod {

namespace {

// The value buffer of the query: data longer than this counts as unreadable.
constexpr size_t kValueBufferBytes = 1024;

constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegDword = 4;

std::string DwordText(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "&h%08X", static_cast<unsigned>(value));
    return text;
}

#ifndef _WIN32

// Wine keeps HKEY_CURRENT_USER in <prefix>/user.reg: "[key\\path] stamp" lines open a key,
// "name"=data lines below it hold its values. Names and strings are escaped C-style; the text
// is UTF-16 on the Windows side, so it is decoded to UTF-16 units here.
using Units = std::u16string;

void AppendCodePoint(Units& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// One character of raw file text, which Wine writes in UTF-8; a byte that does not start a
// valid sequence stands for itself.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length <= 1 || i + length > s.size()) {
        ++i;
        return b;
    }
    char32_t cp = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += length;
    return cp;
}

// Reads an escaped text from s[i] up to (not including) an unescaped `close`; i ends on it.
// nullopt when the line ends first.
std::optional<Units> ParseEscaped(std::string_view s, size_t& i, char close) {
    Units out;
    while (i < s.size()) {
        const char c = s[i];
        if (c == close)
            return out;
        if (c != '\\') {
            AppendCodePoint(out, DecodeUtf8(s, i));
            continue;
        }
        if (++i >= s.size())
            return std::nullopt;
        const char e = s[i++];
        switch (e) {
        case 'a':
            out += u'\a';
            break;
        case 'b':
            out += u'\b';
            break;
        case 'e':
            out += char16_t{27};
            break;
        case 'f':
            out += u'\f';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case 'v':
            out += u'\v';
            break;
        case 'x': {
            unsigned value = 0;
            int digits = 0;
            while (digits < 4 && i < s.size() && HexDigit(s[i]) >= 0) {
                value = value * 16 + static_cast<unsigned>(HexDigit(s[i++]));
                ++digits;
            }
            out += digits ? static_cast<char16_t>(value) : u'x';
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                for (int digits = 1; digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7';
                     ++digits)
                    value = value * 8 + static_cast<unsigned>(s[i++] - '0');
                out += static_cast<char16_t>(value);
            } else {
                --i;
                AppendCodePoint(out, DecodeUtf8(s, i));
            }
        }
    }
    return std::nullopt;
}

// A key path compares without its closing backslash ("directories\" names "directories").
Units KeyPathForm(Units path) {
    while (!path.empty() && path.back() == u'\\')
        path.pop_back();
    return path;
}

Units FromCallerText(const std::string& text) {
    Units out;
    for (size_t i = 0; i < text.size();)
        AppendCodePoint(out, DecodeUtf8(text, i));
    return out;
}

// The result text of a string value: UTF-8, as native file names are.
std::string ToUtf8(const Units& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = U'?';
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The ANSI form has one byte per character (a surrogate pair is one character).
size_t AnsiSize(const Units& units) {
    size_t size = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() &&
            units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            ++i;
        ++size;
    }
    return size;
}

struct Value {
    uint32_t type = 0;
    bool text = false; // string data (quoted in the file), else bytes
    Units units;       // string data, with the terminating zero the registry stores
    std::string bytes;
};

// The data after "name=": "text", str(T):"text", dword:XXXXXXXX, hex:..., hex(T):...
// `more` supplies the continuation lines of a long hex value.
template <class More> std::optional<Value> ParseData(std::string_view s, More&& more) {
    Value v;
    std::string_view rest = s;
    std::string joined;
    const auto startsWith = [&rest](std::string_view p) {
        return rest.substr(0, p.size()) == p;
    };
    const auto readType = [&rest]() -> std::optional<uint32_t> {
        // "(T):" with T in hexadecimal
        if (rest.empty() || rest.front() != '(')
            return std::nullopt;
        const size_t close = rest.find(')');
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
            return std::nullopt;
        uint32_t type = 0;
        for (size_t k = 1; k < close; ++k) {
            const int d = HexDigit(rest[k]);
            if (d < 0)
                return std::nullopt;
            type = type * 16 + static_cast<uint32_t>(d);
        }
        rest.remove_prefix(close + 2);
        return type;
    };
    if (startsWith("\"")) {
        v.type = kRegSz;
    } else if (startsWith("str")) {
        rest.remove_prefix(3);
        const std::optional<uint32_t> type = readType();
        if (!type || !startsWith("\""))
            return std::nullopt;
        v.type = *type;
    } else if (startsWith("dword:")) {
        rest.remove_prefix(6);
        uint32_t value = 0;
        for (size_t k = 0; k < rest.size() && k < 8 && HexDigit(rest[k]) >= 0; ++k)
            value = value * 16 + static_cast<uint32_t>(HexDigit(rest[k]));
        v.type = kRegDword;
        for (int k = 0; k < 4; ++k)
            v.bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
        return v;
    } else if (startsWith("hex")) {
        rest.remove_prefix(3);
        if (startsWith(":")) {
            rest.remove_prefix(1);
            v.type = 3; // REG_BINARY
        } else {
            const std::optional<uint32_t> type = readType();
            if (!type)
                return std::nullopt;
            v.type = *type;
        }
        joined.assign(rest);
        // A trailing backslash continues the byte list on the next line.
        while (true) {
            size_t end = joined.find_last_not_of(" \t");
            if (end == std::string::npos || joined[end] != '\\')
                break;
            joined.resize(end);
            std::optional<std::string> next = more();
            if (!next)
                break;
            joined += *next;
        }
        int pending = -1;
        for (char c : joined) {
            const int d = HexDigit(c);
            if (d >= 0) {
                pending = pending < 0 ? d : pending * 16 + d;
                if (pending > 0xFF) // more than two digits: not a byte list
                    return std::nullopt;
            } else if (c == ',') {
                if (pending >= 0)
                    v.bytes += static_cast<char>(pending);
                pending = -1;
            }
        }
        if (pending >= 0)
            v.bytes += static_cast<char>(pending);
        return v;
    } else {
        return std::nullopt;
    }
    // A quoted string; the registry stores it with its terminating zero.
    size_t i = static_cast<size_t>(rest.data() - s.data()) + 1;
    std::optional<Units> text = ParseEscaped(s, i, '"');
    if (!text)
        return std::nullopt;
    v.text = true;
    v.units = std::move(*text);
    v.units += u'\0';
    return v;
}

struct Lookup {
    bool keyFound = false;
    std::optional<Value> value;
};

Lookup FindInUserReg(const std::string& file, const Units& keyPath, const Units& valueName) {
    Lookup found;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return found;
    std::string line;
    bool inKey = false;
    const auto nextLine = [&in, &line]() -> std::optional<std::string> {
        if (!std::getline(in, line))
            return std::nullopt;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    };
    while (nextLine()) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos)
            continue;
        const std::string_view s = std::string_view(line).substr(start);
        if (s.front() == '[') {
            size_t i = 1;
            const std::optional<Units> name = ParseEscaped(s, i, ']');
            inKey = name && EqualNoCase(KeyPathForm(*name), keyPath);
            found.keyFound = found.keyFound || inKey;
            continue;
        }
        if (!inKey)
            continue;
        Units name;
        size_t i = 0;
        if (s.front() == '@') {
            i = 1;
        } else if (s.front() == '"') {
            i = 1;
            std::optional<Units> parsed = ParseEscaped(s, i, '"');
            if (!parsed)
                continue;
            name = std::move(*parsed);
            ++i;
        } else {
            continue; // "#time=..." and other key attributes
        }
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= s.size() || s[i] != '=')
            continue;
        ++i;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        // The value text is copied: reading continuation lines reuses `line`.
        const std::string data(s.substr(i));
        std::optional<Value> value = ParseData(data, nextLine);
        // The registry loader lets a later line for the same name replace an earlier one.
        if (value && EqualNoCase(name, valueName))
            found.value = std::move(value);
    }
    return found;
}

#endif

} // namespace

Registry::Registry(std::string winePrefix) : winePrefix_(std::move(winePrefix)) {}

#ifdef _WIN32

bool Registry::RegReadString(uint32_t root, const std::string& keyPath,
                             const std::string& valueName, std::string& result) const {
    // The predefined root handles are sign-extended 32-bit values.
    const HKEY rootKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
    HKEY key = nullptr;
    if (RegOpenKeyExA(rootKey, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        result.clear();
        return false;
    }
    BYTE data[kValueBufferBytes] = {};
    DWORD type = 0;
    DWORD size = sizeof data;
    const LONG status = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, data, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        result.clear();
        return false;
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    if (type == kRegSz)
        result = std::move(text);
    else if (type == kRegDword)
        result =
            DwordText(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                      static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
    return true;
}

#else

bool Registry::RegReadString(uint32_t root, const std::string& keyPath,
                             const std::string& valueName, std::string& result) const {
    if (root != kHKeyCurrentUser || winePrefix_.empty()) {
        result.clear();
        return false;
    }
    const std::string file =
        winePrefix_ + (winePrefix_.back() == '/' ? "" : "/") + std::string("user.reg");
    const Lookup found =
        FindInUserReg(file, KeyPathForm(FromCallerText(keyPath)), FromCallerText(valueName));
    if (!found.keyFound || !found.value) {
        result.clear();
        return false;
    }
    const Value& v = *found.value;
    // String types reach an ANSI caller converted, one byte per character.
    const bool stringType = v.type == kRegSz || v.type == 2 || v.type == 7;
    Units units = v.units;
    if (!v.text && stringType) {
        for (size_t k = 0; k + 1 < v.bytes.size(); k += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(v.bytes[k]) |
                                           static_cast<unsigned char>(v.bytes[k + 1]) << 8);
    }
    const size_t size = stringType ? AnsiSize(units) : v.bytes.size();
    if (size > kValueBufferBytes) {
        result.clear();
        return false;
    }
    if (v.type == kRegSz) {
        if (!units.empty() && units.back() == u'\0')
            units.pop_back();
        result = ToUtf8(units);
    } else if (v.type == kRegDword) {
        uint32_t value = 0;
        for (size_t k = 0; k < 4 && k < v.bytes.size(); ++k)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(v.bytes[k])) << (8 * k);
        result = DwordText(value);
    }
    // Any other type leaves the result text as it was.
    return true;
}

#endif

} // namespace zemrod
