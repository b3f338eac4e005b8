// Blanks around the strings of a record: the file keeps them as typed, the writer trims them.
#pragma once

#include <string_view>

namespace zemrod {

// The text without its leading and trailing blanks (spaces only, as the host trims).
inline std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline bool IsBlank(std::string_view text) {
    return TrimBlanks(text).empty();
}

} // namespace zemrod
