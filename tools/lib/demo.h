// The built-in demo catalogue: invented classes with plausible values in every field the editor
// shows, kept as readable data in data/demo-classes.json and compiled into the program.
#pragma once

#include "classfile/classrecord.h"

#include <string_view>
#include <vector>

namespace zemrod {

// The demo classes in catalogue order; the first 21 play the part of the host's own classes.
// Every record can be written as it is (counts equal to their lists, full tables).
std::vector<ClassRecord> DemoCatalogue();

// The JSON text the catalogue is read from.
std::string_view DemoCatalogueJson();

} // namespace zemrod
