#include "classfile/cp1252.h"
#include "classfile/text.h"
#include "store/classjson.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"

#include <ostream>

namespace zemrod::classdat {

int Export(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckArguments("export", args, 2, "FILE and at least one NAME", out, err, true))
        return *code;
    const std::string& path = args.front();
    const auto data = LoadInput(path, err, "nothing was exported");
    if (!data)
        return 1;

    // Every class of each name, names in the order given; a name is compared trimmed.
    std::vector<const ClassRecord*> chosen;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::optional<std::string> name = Utf8ToCp1252(TrimBlanks(args[i]));
        size_t found = 0;
        if (name)
            for (const ClassRecord& record : data->Classes)
                if (TrimBlanks(record.Name) == *name) {
                    chosen.push_back(&record);
                    ++found;
                }
        if (found == 0) {
            err << "zemrod-classdat: " << path << " has no class named \"" << args[i]
                << "\"; nothing was exported\n";
            return 1;
        }
    }
    ClassJsonWriter writer(out);
    for (const ClassRecord* record : chosen)
        if (!writer.Add(*record))
            break;
    return writer.Finish() ? 0 : OutputFailed(err);
}

} // namespace zemrod::classdat
