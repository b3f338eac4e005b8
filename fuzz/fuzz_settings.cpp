// The settings store on an arbitrary settings file, driven by the operations that follow it in
// the input (fuzz/checks.h gives the format and the rules).
#include "fuzz/checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const zemrod::fuzz::ScratchFolder folder("fuzz-settings");
    const std::string problem =
        zemrod::fuzz::CheckSettings({reinterpret_cast<const char*>(data), size}, folder.Path());
    if (!problem.empty()) {
        std::fprintf(stderr, "settings rule broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
