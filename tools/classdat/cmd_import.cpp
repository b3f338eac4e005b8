#include "host/files.h"
#include "host/locations.h"
#include "store/classstore.h"
#include "store/import.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"

#include <ostream>

namespace zemrod::classdat {

namespace {

// The store's messages, one line each, on the error stream.
class StreamFeedback : public SilentFeedback {
public:
    explicit StreamFeedback(std::ostream& err) : err_(err) {}
    void Message(const std::string& text, const std::string&) override {
        std::string line = text;
        for (char& c : line)
            if (c == '\r')
                c = ' ';
        err_ << "zemrod-classdat: " << line << '\n';
    }

private:
    std::ostream& err_;
};

std::string Lines(std::string text) {
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text + '\n';
}

} // namespace

int Import(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckArguments("import", args, 2, "FILE and JSON", out, err))
        return *code;
    const std::string& path = args[0];
    const std::string& jsonPath = args[1];
    // A damaged file would be written anew without its damaged part; that is for the user to
    // decide with rewrite, not a side effect of an import.
    auto data = LoadInput(path, err, path + " was not changed");
    if (!data)
        return 1;
    const auto text = ReadInput(jsonPath, err);
    if (!text)
        return 1;

    // The store reads no settings here: the file is named, so no location is looked up.
    const Environment env(Locations{});
    ClassStore store(env);
    StreamFeedback feedback(err);
    const ImportSummary summary =
        ImportClasses(store, &path, *text, jsonPath, *data, SystemFiles(), feedback);
    if (summary.refused) {
        err << "zemrod-classdat: " << *summary.refused << "; " << path << " was not changed\n";
        return 1;
    }
    out << Lines(summary.Text());
    // A script learns from the status alone whether every class arrived.
    return summary.status == WriteStatus::Written && summary.skipped.empty() ? 0 : 1;
}

} // namespace zemrod::classdat
