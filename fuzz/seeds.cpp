// zemrod-fuzz-seeds <corpus-dir>: writes the seed corpora (catalogue/, settings/, registry/) from
// the demo catalogue and small hand-made inputs. The seeds are kept in the repository; run this
// again only to renew them.
#include "classfile/archive.h"
#include "classfile/classfilebytes.h"
#include "classfile/writer.h"
#include "tools/lib/demo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zemrod::ByteWriter;
using zemrod::ClassRecord;

void Put(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (dir / name).string().c_str());
        std::exit(1);
    }
}

std::string Archive(const std::vector<ClassRecord>& classes) {
    return zemrod::ClassFileBytes(classes);
}

void Catalogues(const std::filesystem::path& dir) {
    const std::vector<ClassRecord> demo = zemrod::DemoCatalogue();
    const std::vector<ClassRecord> one(demo.begin(), demo.begin() + 1);
    const std::vector<ClassRecord> two(demo.begin(), demo.begin() + 2);
    Put(dir, "demo-one-class", Archive(one));
    Put(dir, "demo-two-classes", Archive(two));
    Put(dir, "zero-words-first", std::string(4, '\0') + Archive(one));
    const std::string both = Archive(two);
    Put(dir, "ends-inside-second-class", both.substr(0, both.size() - 3000));
    Put(dir, "header-counts-none", zemrod::ArchiveHeader(0));

    // A name in the long form with blanks around it, and list entries with blanks: the reader
    // keeps them, the writer trims them.
    ClassRecord spaced = demo[0];
    spaced.Name.clear();
    if (!spaced.Skills.empty())
        spaced.Skills[0] = "  " + spaced.Skills[0] + " ";
    ByteWriter record;
    zemrod::WriteRecord(record, spaced);
    const std::string name = "  Spaced Long Form  ";
    std::string bytes = zemrod::ArchiveHeader(1);
    bytes += '\xFF';
    bytes += static_cast<char>(name.size());
    bytes += '\0';
    bytes += name;
    bytes += record.Bytes().substr(1); // after the empty name's length byte
    Put(dir, "long-form-name-with-blanks", bytes);
}

void Settings(const std::filesystem::path& dir) {
    const std::string ops = "\x1e";
    const std::string f = "\x1f";
    Put(dir, "setup-read-write",
        "[Setup]\r\nUseRegister=0\r\nClassFile=C:\\Games\\Runeholm\\\r\n" + ops + "NSetup" + f +
            "UseRegister" + f + "1" + ops + "GSetup" + f + "ClassFile" + f + "C:\\" + ops +
            "PSetup" + f + "ClassFile" + f + "  /home/me/game/  " + ops + "GSETUP" + f +
            "classfile" + f + "C:\\");
    Put(dir, "missing-file-defaults",
        ops + "GSetup" + f + "UseRegister" + f + "1" + ops + "GSetup" + f + "ClassFile" + f +
            "C:\\" + ops + "NSetup" + f + "UseRegister" + f + "1");
    Put(dir, "profile-oddities",
        "; comment\n[Setup]\nUseRegister = \" 1 \" \nUseRegister=2\nno equals sign\n\n[setup]\n"
        "Extra=hidden\n[Other]\nKey='quoted'\nEmpty=\nLong=" +
            std::string(200, 'x') + "\n[Last]\nTail=no line break" + ops + "GSetup" + f +
            "UseRegister" + f + "1" + ops + "GSetup" + f + "Extra" + f + "d" + ops + "GOther" + f +
            "Long" + f + "d" + ops + "POther" + f + "New" + f + "value" + ops + "PLast" + f +
            "Tail" + f + "replaced" + ops + "PNew Section" + f + "Key" + f + "v" + ops + "GOther" +
            f + "Empty" + f + "d");
    Put(dir, "field-dump-batch",
        "[Setup]\r\nUseRegister=0\r\n" + ops + "MClassType" + f + "Mage" + f + "0" + f +
            "ClassType" + f + "Fighter" + f + "1" + f + "Field14sub08" + f + "Mage" + f +
            "-2147418112" + f + "ClassAbrev" + f + "Mage" + f + "  Ma  " + f + "ClassType" + f +
            "MAGE" + f + "3" + ops + "GClassType" + f + "mage" + f + "x");
}

void Registries(const std::filesystem::path& dir) {
    const std::string head = "WINE REGISTRY Version 2\n;; All keys relative to "
                             "\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n";
    const std::string key = "[Software\\\\Velmora\\\\Runeholm\\\\directories] 1700000000\n"
                            "#time=1d9a0b0c0d0e0f0\n";
    Put(dir, "string-value",
        head + "[Software\\\\Other] 1700000000\n\"Database\"=\"C:\\\\Wrong\\\\\"\n\n" + key +
            "\"Database\"=\"C:\\\\Games\\\\Runeholm\\\\Data\\\\\"\n\"Other\"=\"x\"\n");
    Put(dir, "dword-value", head + key + "\"Database\"=dword:00000102\n");
    Put(dir, "escapes-and-types",
        head + key + "@=\"default\"\n\"database\"=str(2):\"%HOME%\\\\caf\\x00e9\\\"q\\\"\"\n");
    Put(dir, "hex-value", head + key + "\"Database\"=hex:43,3a,5c,00\n");
    Put(dir, "missing-value", head + key + "\"Data\"=\"C:\\\\\"\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zemrod-fuzz-seeds <corpus-dir>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    Catalogues(root / "catalogue");
    Settings(root / "settings");
    Registries(root / "registry");
    return 0;
}
