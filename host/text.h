// Small text rules of the outside world: blanks, ASCII letter case, hex digits, directory
// separators. Names in settings files, the registry and on disk match without regard to ASCII
// letter case, as on Windows.
#pragma once

#include <string>
#include <string_view>

namespace zemrod {

// Without leading and trailing spaces.
inline std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A to Z become a to z; every other unit stays (char, char16_t).
template <typename Unit> constexpr Unit LowerAscii(Unit c) {
    return (c >= Unit('A') && c <= Unit('Z')) ? static_cast<Unit>(c - Unit('A') + Unit('a')) : c;
}

inline std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

template <typename Unit>
bool EqualNoCase(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}
inline bool EqualNoCase(std::string_view a, std::string_view b) {
    return EqualNoCase<char>(a, b);
}
inline bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return EqualNoCase<char16_t>(a, b);
}

// The value of a hex digit (either case); -1 for any other character.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The directory text with a closing separator: `separator` is added unless it already ends in
// '/' or '\'. An empty text stays empty.
inline std::string WithSeparator(std::string dir, char separator) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
        dir += separator;
    return dir;
}

} // namespace zemrod
