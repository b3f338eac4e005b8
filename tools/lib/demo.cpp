#include "tools/lib/demo.h"

#include "store/classjson.h"

#include <cstdio>
#include <cstdlib>

namespace zemrod {

extern const std::string_view kDemoClassesJson; // generated from data/demo-classes.json

std::string_view DemoCatalogueJson() {
    return kDemoClassesJson;
}

std::vector<ClassRecord> DemoCatalogue() {
    std::vector<ClassRecord> classes;
    if (const auto error = ReadClassesJson(kDemoClassesJson, "demo-classes.json", &classes)) {
        // The data is part of the build and checked by the tests; a broken copy is a build fault.
        std::fprintf(stderr, "zemrod: the built-in demo catalogue is broken: %s\n", error->c_str());
        std::abort();
    }
    return classes;
}

} // namespace zemrod
