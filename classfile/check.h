// A strict well-formedness check of a class file held in memory, separate from reading: the
// reader reads as the format prescribes, past damage included; this says where and why a file
// departs from the layout that the program and the host write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zemrod {

// nullopt when the bytes are a well-formed archive of class records (leading zero words allowed,
// a header with object count 0 and nothing after it is an empty archive); otherwise a message
// naming the record (1-based) or the header, the byte offset and the reason. *records receives
// the number of whole records found before the first problem.
std::optional<std::string> CheckArchive(std::string_view bytes, size_t* records = nullptr);

} // namespace zemrod
