#include "store/classjson.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"

#include <ostream>

namespace zemrod::classdat {

int Dump(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckFileArgument("dump", args, out, err))
        return *code;
    bool damaged = false;
    const auto data =
        LoadInput(args.front(), err, "every class that could be read is shown", true, &damaged);
    if (!data)
        return 1;
    // Class by class, so that the text of the whole file is never held at once.
    ClassJsonWriter writer(out);
    for (const ClassRecord& record : data->Classes)
        if (!writer.Add(record))
            break;
    if (!writer.Finish())
        return OutputFailed(err);
    return damaged ? 1 : 0;
}

} // namespace zemrod::classdat
