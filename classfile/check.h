// A strict well-formedness check of a class file held in memory, separate from reading: the
// reader reads as the format prescribes, past damage included; this says where and why a file
// departs from the layout that the program and the host write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zemrod {

// Where a class file first departs from the layout, and why.
struct ArchiveFault {
    int record = 0;    // 1-based record, 0 for the archive header
    size_t offset = 0; // byte offset of that record's start (of the header field for the header)
    std::string reason;

    // "record <n>, byte offset <o>: <reason>" or "header, byte offset <o>: <reason>".
    std::string Text() const;
};

// The first fault of the bytes; nullopt when they are well-formed (as CheckArchive).
std::optional<ArchiveFault> FindArchiveFault(std::string_view bytes, size_t* records = nullptr);

// nullopt when the bytes are a well-formed archive of class records (leading zero words allowed,
// a header with object count 0 and nothing after it is an empty archive); otherwise a message
// naming the record (1-based) or the header, the byte offset and the reason (the first fault's
// Text()). *records receives the number of whole records found before the first problem.
std::optional<std::string> CheckArchive(std::string_view bytes, size_t* records = nullptr);

} // namespace zemrod
