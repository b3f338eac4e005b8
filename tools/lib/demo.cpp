#include "tools/lib/demo.h"

#include "tools/lib/jsondump.h"

#include <cstdio>
#include <cstdlib>

namespace zemrod {

extern const std::string_view kDemoClassesJson; // generated from data/demo-classes.json

std::string_view DemoCatalogueJson() {
    return kDemoClassesJson;
}

std::vector<ClassRecord> DemoCatalogue() {
    const Json json = Json::parse(kDemoClassesJson, nullptr, false);
    Catalogue data;
    if (const auto error = JsonToCatalogue(json, data)) {
        // The data is part of the build and checked by the tests; a broken copy is a build fault.
        std::fprintf(stderr, "zemrod: the built-in demo catalogue is broken: %s\n", error->c_str());
        std::abort();
    }
    return std::move(data.Classes);
}

} // namespace zemrod
