#include "store/import.h"

#include "classfile/cp1252.h"
#include "classfile/text.h"
#include "store/classjson.h"

#include <limits>

namespace zemrod {

namespace {

// The class of the catalogue whose trimmed `field` is `text`, if any.
const ClassRecord* Holder(const Catalogue& catalogue, std::string_view text,
                          std::string ClassRecord::*field) {
    for (const ClassRecord& record : catalogue.Classes)
        if (TrimBlanks(record.*field) == text)
            return &record;
    return nullptr;
}

// Why a class cannot be added, and the text at fault when it is one the user could mend.
struct Problem {
    std::optional<ClassField> field;
    std::string why;
};

std::optional<Problem> ProblemOf(const Catalogue& catalogue, const ClassRecord& record) {
    const std::string_view name = TrimBlanks(record.Name);
    const std::string_view abbrev = TrimBlanks(record.ClassAbrev);
    if (name.empty())
        return Problem{ClassField::Name, "it has no name"};
    if (Holder(catalogue, name, &ClassRecord::Name))
        return Problem{ClassField::Name,
                       "a class named " + QuotedUtf8(name) + " is already in the file"};
    if (abbrev.empty())
        return Problem{ClassField::Abbrev, "it has no abbreviation"};
    if (const ClassRecord* holder = Holder(catalogue, abbrev, &ClassRecord::ClassAbrev))
        return Problem{ClassField::Abbrev, "the abbreviation " + QuotedUtf8(abbrev) +
                                               " is already taken by " +
                                               QuotedUtf8(TrimBlanks(holder->Name))};
    constexpr auto kMaxClasses = static_cast<size_t>(std::numeric_limits<int16_t>::max());
    if (catalogue.Classes.size() >= kMaxClasses)
        return Problem{std::nullopt, "the file already holds " + std::to_string(kMaxClasses) +
                                         " classes, the most it can"};
    if (catalogue.HighestClassNumber == std::numeric_limits<int32_t>::max())
        return Problem{std::nullopt, "no Help ID is left: the highest one, " +
                                         std::to_string(catalogue.HighestClassNumber) +
                                         ", is already in use"};
    return std::nullopt;
}

} // namespace

std::optional<std::string> NewClassProblem(const Catalogue& catalogue, const ClassRecord& record) {
    if (std::optional<Problem> problem = ProblemOf(catalogue, record))
        return std::move(problem->why);
    return std::nullopt;
}

namespace {

// The first problem the remedy could not mend; nullopt once the class can be added.
std::optional<std::string> Mended(const Catalogue& catalogue, ClassRecord& record,
                                  const ImportRemedy& remedy) {
    for (;;) {
        std::optional<Problem> problem = ProblemOf(catalogue, record);
        if (!problem)
            return std::nullopt;
        if (!remedy || !problem->field || !remedy(record, *problem->field, problem->why))
            return std::move(problem->why);
    }
}

} // namespace

ImportSummary ImportClasses(ClassStore& store, const std::string* path, std::string_view json,
                            const std::string& source, Catalogue& catalogue, FileLayer& files,
                            Feedback& feedback, const ImportRemedy& remedy) {
    ImportSummary summary;
    std::vector<ClassRecord> incoming;
    if (auto refusal = ReadClassesJson(json, source, &incoming)) {
        summary.refused = std::move(refusal);
        return summary;
    }
    for (size_t i = 0; i < incoming.size(); ++i) {
        ClassRecord& record = incoming[i];
        const std::string name = Cp1252ToUtf8(TrimBlanks(record.Name));
        if (summary.status != WriteStatus::Written) {
            summary.skipped.push_back({name, "not tried after the write that failed"});
            continue;
        }
        if (auto problem = Mended(catalogue, record, remedy)) {
            summary.skipped.push_back({name, std::move(*problem)});
            continue;
        }
        record.Name = std::string(TrimBlanks(record.Name));
        record.ClassAbrev = std::string(TrimBlanks(record.ClassAbrev));
        record.ClassNumber = catalogue.HighestClassNumber + 1;
        catalogue.Classes.push_back(std::move(record));
        const auto count = static_cast<int16_t>(catalogue.Classes.size());
        const ClassRecord& added = catalogue.Classes.back();
        const WriteStatus status =
            path ? store.AppendTo(*path, catalogue, count, added, count, true, files, feedback)
                 : store.Append(catalogue, count, added, count, true, files, feedback);
        if (status != WriteStatus::Written) {
            // As with Write New: a class that is not in the file is not kept in the catalogue.
            catalogue.Classes.pop_back();
            summary.status = status;
            summary.skipped.push_back(
                {name, status == WriteStatus::ChangedOnDisk
                           ? "CLASS.DAT was changed by another program since it was read; "
                             "nothing was written"
                           : "the write failed"});
            continue;
        }
        catalogue.HighestClassNumber = added.ClassNumber;
        summary.added.push_back(Cp1252ToUtf8(added.Name));
    }
    return summary;
}

std::string ImportSummary::Text() const {
    if (refused)
        return "Nothing was imported: " + *refused;
    std::string text;
    text += "Added " + std::to_string(added.size()) + (added.size() == 1 ? " class" : " classes");
    for (size_t i = 0; i < added.size(); ++i)
        text += (i == 0 ? ": \"" : ", \"") + added[i] + "\"";
    text += ".";
    for (const Skipped& skip : skipped)
        text += "\rSkipped \"" + skip.name + "\": " + skip.why + ".";
    return text;
}

} // namespace zemrod
