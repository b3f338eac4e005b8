// CLASS.DAT from arbitrary bytes: parse, and when every class can be written, rebuild and parse
// the rebuild (fuzz/checks.h says what must hold).
#include "fuzz/checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem =
        zemrod::fuzz::CheckCatalogue({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "catalogue rule broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
