#include "bench/scratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace zemrod::bench {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "zemrod-bench: %s\n", what.c_str());
    std::exit(2);
}

class ScratchRoot {
public:
    ScratchRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zemrod-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Fail("cannot create a scratch folder in " + pattern);
        path_ = pattern;
    }
    ~ScratchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Root() {
    static ScratchRoot root;
    return root.Path();
}

} // namespace

std::filesystem::path NewFolder(const std::string& name) {
    static int serial = 0;
    const auto dir = Root() / (name + "-" + std::to_string(++serial));
    std::error_code error;
    if (!std::filesystem::create_directories(dir, error))
        Fail("cannot create " + dir.string() + ": " + error.message());
    return dir;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        Fail("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
        Fail("cannot read " + path.string());
    return bytes;
}

ClassFolder::ClassFolder(const std::string& name) : dir_(NewFolder(name)) {
    Locations where;
    where.settingsDir = dir_.string();
    where.winePrefix = (dir_ / "no-wine-prefix").string();
    env_ = std::make_unique<Environment>(where);
    ResetSettings();
}

void ClassFolder::ResetSettings() {
    WriteFile(SettingsFile(), "[Setup]\r\nUseRegister=0\r\nClassFile=" + dir_.string() + "/\r\n");
}

} // namespace zemrod::bench
