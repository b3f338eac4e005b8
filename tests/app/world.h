// A private world for one test: settings folder, fake Wine prefix, class data and scripted
// dialogs, so that no test sees the user's files or another test's state.
#pragma once

#include "appkit/appcontext.h"
#include "appkit/busy.h"
#include "appkit/dialogs.h"
#include "classfile/archive.h"
#include "classfile/catalogue.h"
#include "classfile/writer.h"
#include "host/files.h"
#include "store/classstore.h"
#include "store/environment.h"
#include "tests/support/gui/scripteddialogs.h"
#include "tests/support/plain/tempdir.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace zemrod::test {

inline const QString kMissingClassDat =
    QStringLiteral("Class.Dat file does not exist in Setup directory\rPlease re-enter on setup "
                   "screen");

// Records what a window showed while a message was up.
class WatchingDialogs : public ScriptedDialogs {
public:
    struct Seen {
        QString panel;
        bool enabled = true;
    };
    QWidget* watched = nullptr;
    QList<Seen> seen;

    void Message(const QString& text, const QString& title = kAppTitle) override {
        if (watched)
            seen.append({StatusPanelText(*watched), watched->isEnabled()});
        ScriptedDialogs::Message(text, title);
    }
};

struct World {
    TempDir settingsDir;
    TempDir prefixDir;
    TempDir files; // folders the tests browse
    Environment env{Locations{settingsDir.dirText(), prefixDir.path().string()}};
    ClassData data;
    WatchingDialogs dialogs;
    ClassStore store{env};
    AppContext ctx{data, env, dialogs, SystemFiles(), store};

    World() {
        std::filesystem::create_directories(prefixDir.path() / "drive_c");
        std::filesystem::create_directories(prefixDir.path() / "dosdevices");
        Link("c:", "../drive_c");
    }

    std::filesystem::path DriveC() const { return prefixDir.path() / "drive_c"; }

    // A drive link of the prefix, as Wine keeps it in dosdevices.
    void Link(const std::string& name, const std::string& target) const {
        std::filesystem::create_symlink(target, prefixDir.path() / "dosdevices" / name);
    }

    // The host's registry value, in the user.reg form of a Wine prefix.
    void SetDatabase(const std::string& directory) const {
        std::string escaped;
        for (char c : directory) {
            if (c == '\\' || c == '"')
                escaped += '\\';
            escaped += c;
        }
        prefixDir.write("user.reg", "WINE REGISTRY Version 2\n"
                                    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
                                    "#arch=win32\n\n"
                                    "[Software\\\\Velmora\\\\Runeholm\\\\directories] 1700000000\n"
                                    "#time=1d9f0a0b0c0d0e0\n"
                                    "\"Database\"=\"" +
                                        escaped + "\"\n");
    }

    void WriteSettings(const std::string& useRegister,
                       const std::optional<std::string>& classFile) const {
        std::string text = "[Setup]\r\nUseRegister=" + useRegister + "\r\n";
        if (classFile)
            text += "ClassFile=" + *classFile + "\r\n";
        settingsDir.write("Zemrod.INI", text);
    }

    std::string SettingsText() const { return settingsDir.read("Zemrod.INI"); }

    // A key of section Setup as it is on disk, read without the store's write-back: the value
    // after the first '=', outer blanks removed; names without regard to case; the first wins.
    std::optional<std::string> Stored(const std::string& key) const {
        std::istringstream in(settingsDir.read("Zemrod.INI"));
        auto trimmed = [](std::string text) {
            const auto first = text.find_first_not_of(" \t\r");
            if (first == std::string::npos)
                return std::string();
            return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
        };
        auto same = [](const std::string& a, const std::string& b) {
            return QString::fromStdString(a).compare(QString::fromStdString(b),
                                                     Qt::CaseInsensitive) == 0;
        };
        bool inSetup = false;
        for (std::string line; std::getline(in, line);) {
            line = trimmed(line);
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                inSetup = same(trimmed(line.substr(1, line.size() - 2)), "Setup");
                continue;
            }
            const auto eq = line.find('=');
            if (inSetup && eq != std::string::npos && same(trimmed(line.substr(0, eq)), key))
                return trimmed(line.substr(eq + 1));
        }
        return std::nullopt;
    }

    // A folder below `files`, created; its text with the trailing separator.
    std::string Folder(const std::string& relative) const {
        std::filesystem::create_directories(files.path() / relative);
        return (files.path() / relative).string() + "/";
    }
};

// A CLASS.DAT as the program writes it: the header and one class.
inline std::string OneClassFile(const std::string& name, int32_t classNumber) {
    ClassRecord record;
    record.Name = name;
    record.ClassAbrev = name.substr(0, 2);
    record.ClassNumber = classNumber;
    record.Field10.assign(12, 0);
    record.Field11.assign(11, 0);
    record.Field13.assign(5, 0);
    record.Field14.assign(8, 0);
    record.Field15.assign(11, 0);
    record.Field16.assign(8, 0);
    record.MinAttributes.assign(6, 3);
    record.Primes.assign(6, 0);
    record.Levels.assign(100, 0);
    record.SpllLvl.assign(1100, 0);
    record.SpllLvl2.assign(1100, 0);
    ByteWriter out;
    out.WriteBytes(ArchiveHeader(1));
    WriteRecord(out, record);
    return out.Bytes();
}

inline bool NoOverrideCursor() {
    return QApplication::overrideCursor() == nullptr;
}

} // namespace zemrod::test
