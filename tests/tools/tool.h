// The command-line tool run as a user would run it, in a folder of its own.
#pragma once

#include "tests/support/plain/process.h"
#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zemrod::test {

using ToolRun = ProgramRun;

// Runs the tool inside work/ of the temp dir, with a home, settings folder and Wine prefix of
// its own, so that anything it wrote besides its output would show.
class Tool : public ::testing::Test {
protected:
    Tool() { std::filesystem::create_directories(tmp.path() / "work"); }

    ToolRun Run(const std::vector<std::string>& args) {
        return RunProgram(tmp.file("work"),
                          {{"HOME", tmp.file("home")},
                           {"XDG_CONFIG_HOME", tmp.file("config")},
                           {"WINEPREFIX", tmp.file("wine")}},
                          ZEMROD_CLASSDAT_TOOL, args);
    }

    std::string work(const std::string& name) const { return tmp.file("work/" + name); }
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::set<std::string> WorkFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path() / "work"))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempDir tmp;
};

} // namespace zemrod::test
