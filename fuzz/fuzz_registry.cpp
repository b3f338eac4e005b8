// The host's registry value read from an arbitrary Wine user.reg.
#include "fuzz/checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const zemrod::fuzz::ScratchFolder prefix("fuzz-registry");
    const std::string problem =
        zemrod::fuzz::CheckRegistry({reinterpret_cast<const char*>(data), size}, prefix.Path());
    if (!problem.empty()) {
        std::fprintf(stderr, "registry rule broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
