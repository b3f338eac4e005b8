// Every input a fuzz target ever found a fault with (tests/fuzzfixtures/<target>/) and every seed
// (fuzz/corpus/<target>/), replayed through the same rules the target checks.
#include "classfile/catalogue.h"
#include "fuzz/checks.h"
#include "host/registry.h"
#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zemrod::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZEMROD_SOURCE_DIR;

struct Input {
    std::string target; // catalogue, settings, registry
    std::string origin; // "found" (a fuzz finding) or "seed"
    fs::path file;
};

std::vector<Input> Inputs() {
    std::vector<Input> inputs;
    for (const char* target : {"catalogue", "settings", "registry"}) {
        for (const auto& [origin, dir] :
             {std::pair{"found", kSource / "tests/fuzzfixtures" / target},
              std::pair{"seed", kSource / "fuzz/corpus" / target}}) {
            std::vector<fs::path> files;
            if (fs::is_directory(dir))
                for (const auto& entry : fs::directory_iterator(dir))
                    if (entry.is_regular_file())
                        files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files)
                inputs.push_back({target, origin, file});
        }
    }
    return inputs;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string TestName(const testing::TestParamInfo<Input>& info) {
    std::string name = info.param.target + "_" + info.param.origin + "_";
    for (char c : info.param.file.filename().string())
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class Replay : public testing::TestWithParam<Input> {};

TEST_P(Replay, KeepsEveryRule) {
    const Input& input = GetParam();
    const std::string bytes = Slurp(input.file);
    TempDir scratch;
    std::string problem;
    if (input.target == "catalogue")
        problem = fuzz::CheckCatalogue(bytes);
    else if (input.target == "settings")
        problem = fuzz::CheckSettings(bytes, scratch.path().string());
    else
        problem = fuzz::CheckRegistry(bytes, scratch.path().string());
    EXPECT_EQ(problem, "") << input.file;
}

INSTANTIATE_TEST_SUITE_P(Inputs, Replay, testing::ValuesIn(Inputs()), TestName);

// The seeds are only worth their place while they reach what they were made for.
TEST(Seeds, CataloguesLoadTheirClasses) {
    const auto classes = [](const char* name) {
        Catalogue data;
        const LoadReport report =
            ParseCatalogue(Slurp(kSource / "fuzz/corpus/catalogue" / name), data, nullptr, nullptr);
        return std::pair{data.Classes.size(), report.damaged};
    };
    EXPECT_EQ(classes("demo-one-class"), std::pair(size_t{1}, false));
    EXPECT_EQ(classes("demo-two-classes"), std::pair(size_t{2}, false));
    EXPECT_EQ(classes("zero-words-first"), std::pair(size_t{1}, false));
    EXPECT_EQ(classes("ends-inside-second-class"), std::pair(size_t{1}, true));
    EXPECT_EQ(classes("header-counts-none"), std::pair(size_t{0}, false));

    Catalogue data;
    ParseCatalogue(Slurp(kSource / "fuzz/corpus/catalogue/long-form-name-with-blanks"), data,
                   nullptr, nullptr);
    ASSERT_EQ(data.Classes.size(), 1u);
    EXPECT_EQ(data.Classes[0].Name, "  Spaced Long Form  ");
}

TEST(Seeds, UserRegsHoldTheHostValue) {
    const auto read = [](const char* name) {
        TempDir prefix;
        prefix.write("user.reg", Slurp(kSource / "fuzz/corpus/registry" / name));
        std::string value;
        const bool ok = Registry(prefix.path().string())
                            .RegReadString(kHKeyCurrentUser, kHostKeyPath, kHostValueName, value);
        return std::pair{ok, value};
    };
    EXPECT_EQ(read("string-value"), std::pair(true, std::string("C:\\Games\\Runeholm\\Data\\")));
    EXPECT_EQ(read("dword-value"), std::pair(true, std::string("&h00000102")));
    EXPECT_EQ(read("missing-value"), std::pair(false, std::string()));
}

} // namespace
} // namespace zemrod::test
