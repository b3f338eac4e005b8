#include "store/classdiff.h"
#include "tools/classdat/commands.h"
#include "tools/classdat/fileinput.h"

#include <ostream>

namespace zemrod::classdat {

int Diff(const Args& args, std::ostream& out, std::ostream& err) {
    if (auto code = CheckArguments("diff", args, 2, "A and B", out, err))
        return *code;
    bool damagedA = false, damagedB = false;
    // A damaged file is compared as far as it could be read, and is never equal.
    const auto a =
        LoadInput(args[0], err, "its classes that could be read are compared", true, &damagedA);
    if (!a)
        return 1;
    const auto b =
        LoadInput(args[1], err, "its classes that could be read are compared", true, &damagedB);
    if (!b)
        return 1;

    const CatalogueDiff diff = DiffCatalogues(a->Classes, b->Classes);
    for (const std::string& name : diff.removed)
        out << "removed \"" << name << "\"\n";
    for (const std::string& name : diff.added)
        out << "added \"" << name << "\"\n";
    for (const ClassChange& changed : diff.changed) {
        out << "changed \"" << changed.name << "\"\n";
        for (const PropertyChange& change : changed.changes)
            out << "  " << change.property << ": " << change.detail << '\n';
    }
    if (diff.reordered)
        out << "the classes both files hold stand in another order\n";
    out.flush();
    if (!out)
        return OutputFailed(err);
    return diff.Equal() && !damagedA && !damagedB ? 0 : 1;
}

} // namespace zemrod::classdat
