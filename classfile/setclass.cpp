#include "classfile/cclass.h"

#include <type_traits>

namespace zemrod {

void nClass::SetClass(const std::vector<ClassRecord>& classes, int32_t InClass) {
    if (InClass < 1 || static_cast<size_t>(InClass) > classes.size())
        return;
    const ClassRecord& source = classes[static_cast<size_t>(InClass) - 1];
    ForEachProperty(*this, [&](std::string_view name, auto& member) {
        using T = std::decay_t<decltype(member)>;
        const std::optional<PropertyValue> value = GetProperty(source, name);
        if (!value)
            return;
        if constexpr (std::is_integral_v<T>) {
            member = static_cast<T>(std::get<int32_t>(*value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            member = std::get<std::string>(*value);
        } else {
            // Lists grow: a second copy into the same record appends the entries again.
            const T& entries = std::get<T>(*value);
            member.insert(member.end(), entries.begin(), entries.end());
        }
    });
}

} // namespace zemrod
