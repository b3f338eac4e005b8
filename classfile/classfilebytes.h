// A whole class file made from a catalogue's classes, and whether they can be written.
#pragma once

#include "classfile/classrecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemrod {

// Why `classes` cannot be written as a class file, naming the class and the property (UTF-8);
// nullopt when every record can be written.
std::optional<std::string> CheckClassFile(const std::vector<ClassRecord>& classes);

// "The class "<name>" (entry <position> of the catalogue) cannot be written: <problem>".
std::string Refusal(const ClassRecord& record, size_t position, const std::string& problem);

// The bytes of a rebuilt class file for `classes`: header with the object count, record 1, then
// the tag and each further record. Precondition: CheckClassFile(classes) is nullopt.
std::string ClassFileBytes(const std::vector<ClassRecord>& classes);

} // namespace zemrod
