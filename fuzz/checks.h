// The rules each fuzz target holds its input to, shared with the regression suite that replays
// every finding (tests/fuzzfixtures). Each check returns "" when the input keeps every rule, and
// otherwise what went wrong, in words.
#pragma once

#include <string>
#include <string_view>

namespace zemrod::fuzz {

// The bytes as CLASS.DAT: parsing never fails; a parse never holds more classes than the bytes
// can carry, and dumps 70 fields per class; it reports damage exactly when the strict check
// (CheckArchive) finds a fault, naming the same first fault, and loads every class of a
// well-formed file; the catalogue's JSON form reads back to the same classes when every class
// can be written, and is refused otherwise. When every class it loaded can be written, the
// writer's file of them parses back to the same classes (strings trimmed; the eighth Field14
// value, which spans the closing zero and the next tag, not compared), undamaged, with the same
// name lists, and writing that again gives the same bytes.
std::string CheckCatalogue(std::string_view bytes);

// The input is a settings file, then (after the first "\x1e") operations separated by "\x1e":
//   G<section>\x1f<key>\x1f<default>  GetIniValue       N...  GetIniNumber (same fields)
//   P<section>\x1f<key>\x1f<value>    PutIniValue
//   M<s>\x1f<k>\x1f<v>\x1f<s>\x1f<k>\x1f<v>...  PutIniValues
// Every operation runs on two copies of the file in `folder`; PutIniValues on one copy and one
// PutIniValue per entry on the other must leave the same bytes. A value put with a plain section
// and key reads back as the value with outer blanks removed (cut to 159 characters) when it has
// no line break, NUL or outer quote; a value read reads the same again later; a put leaves the
// values of other keys alone, whatever it writes; GetIniNumber is the numeric reading of
// GetIniValue; what a read returns has at most 159 characters, no NUL and no outer blank.
std::string CheckSettings(std::string_view input, const std::string& folder);

// The input is the user.reg of a Wine prefix in `prefix`: reading the host's value never fails;
// false leaves the result empty; the text has at most 1,024 characters; key path and value name
// match without regard to letter case; a second read gives the same.
std::string CheckRegistry(std::string_view input, const std::string& prefix);

// A fresh folder under the system's temp directory (never the home or working directory),
// removed with its content when the object goes (a fuzz run that stops on a finding keeps it).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace zemrod::fuzz
