#include "tools/classdat/fileinput.h"

#include "classfile/check.h"
#include "host/files.h"

#include <ostream>

namespace zemrod::classdat {

std::optional<int> CheckArguments(const char* command, const Args& args, size_t count,
                                  const char* what, std::ostream& out, std::ostream& err,
                                  bool orMore) {
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        PrintUsage(out);
        return 0;
    }
    if (args.size() == count || (orMore && args.size() > count))
        return std::nullopt;
    err << "zemrod-classdat: " << command << " takes " << what << ", " << args.size() << " given\n";
    PrintUsage(err);
    return 2;
}

std::optional<int> CheckFileArgument(const char* command, const Args& args, std::ostream& out,
                                     std::ostream& err) {
    return CheckArguments(command, args, 1, "one FILE", out, err);
}

std::optional<std::string> ReadInput(const std::string& path, std::ostream& err) {
    std::string bytes;
    if (const FileResult read = SystemFiles().ReadAll(path, bytes); !read) {
        err << "zemrod-classdat: cannot read " << path << ": " << read.reason << '\n';
        return std::nullopt;
    }
    return bytes;
}

std::string DamageText(const LoadReport& report) {
    return ArchiveFault{report.record, report.offset, report.reason}.Text();
}

std::optional<Catalogue> LoadInput(const std::string& path, std::ostream& err,
                                   const std::string& consequence, bool keepDamaged,
                                   bool* damaged) {
    const auto bytes = ReadInput(path, err);
    if (!bytes)
        return std::nullopt;
    Catalogue data;
    const LoadReport report = ParseCatalogue(*bytes, data, nullptr, nullptr);
    if (damaged)
        *damaged = report.damaged;
    if (report.damaged) {
        err << "zemrod-classdat: " << path << " is damaged: " << DamageText(report) << "; "
            << consequence << '\n';
        if (!keepDamaged)
            return std::nullopt;
    }
    return data;
}

} // namespace zemrod::classdat
