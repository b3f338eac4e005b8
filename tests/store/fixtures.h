// Class directories and a fixed clock for the store tests.
#pragma once

#include "classfile/catalogue.h"
#include "classfile/cclass.h"
#include "host/locations.h"
#include "store/classstore.h"
#include "store/environment.h"
#include "tests/support/plain/recordfixtures.h"
#include "tests/support/plain/tempdir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace zemrod::test {

inline std::tm FixedTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// A settings folder whose Zemrod.INI names the class directory game/ (UseRegister 0).
class GameFolder {
public:
    GameFolder() {
        std::filesystem::create_directories(tmp.path() / "settings");
        std::filesystem::create_directories(tmp.path() / "game");
        env = std::make_unique<Environment>(Locations{tmp.file("settings"), tmp.file("wine")});
        PointTo(dirText());
    }

    // The directory the settings name, as stored text (native, with the trailing separator).
    void PointTo(const std::string& stored) {
        env->settings.PutIniValue(kSettingsFileKey, kSetupSection, kUseRegisterKey, "0");
        env->settings.PutIniValue(kSettingsFileKey, kSetupSection, kClassFileKey, stored);
    }

    std::string dirText() const { return tmp.file("game") + "/"; }
    std::string path(const std::string& name = "CLASS.DAT") const { return dirText() + name; }
    void write(const std::string& bytes, const std::string& name = "CLASS.DAT") const {
        tmp.write("game/" + name, bytes);
    }
    std::string read(const std::string& name = "CLASS.DAT") const {
        return tmp.read("game/" + name);
    }
    bool exists(const std::string& name = "CLASS.DAT") const {
        return std::filesystem::exists(path(name));
    }
    unsigned mode(const std::string& name = "CLASS.DAT") const {
        return static_cast<unsigned>(std::filesystem::status(path(name)).permissions()) & 07777u;
    }
    void chmod(unsigned mode, const std::string& name = "CLASS.DAT") const {
        std::filesystem::permissions(path(name), static_cast<std::filesystem::perms>(mode));
    }
    // Every file name in the class directory, sorted.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path() / "game"))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempDir tmp;
    std::unique_ptr<Environment> env;
};

// A clock that always tells `time`.
inline BackupClock At(std::tm time) {
    return [time] {
        return time;
    };
}

// Appends catalogue entry whichOne as the editor does: a fresh copy of the entry is the record.
inline WriteStatus AppendEntry(ClassStore& store, const Catalogue& catalogue, int32_t whichOne,
                               int16_t total, bool endNeeded, FileLayer& files, Feedback& feedback,
                               std::string* classFilePath = nullptr) {
    nClass record;
    record.SetClass(catalogue.Classes, whichOne);
    return store.Append(catalogue, whichOne, record, total, endNeeded, files, feedback,
                        classFilePath);
}

} // namespace zemrod::test
