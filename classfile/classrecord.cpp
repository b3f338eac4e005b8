#include "classfile/classrecord.h"

#include <type_traits>

namespace zemrod {

std::optional<PropertyValue> GetProperty(const ClassRecord& record, std::string_view name) {
    std::optional<PropertyValue> result;
    ForEachProperty(record, [&](std::string_view n, const auto& member) {
        if (n != name)
            return;
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_integral_v<T>)
            result.emplace(std::in_place_type<int32_t>, static_cast<int32_t>(member));
        else
            result.emplace(std::in_place_type<T>, member);
    });
    return result;
}

bool SetProperty(ClassRecord& record, std::string_view name, const PropertyValue& value) {
    bool done = false;
    ForEachProperty(record, [&](std::string_view n, auto& member) {
        if (n != name)
            return;
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_integral_v<T>) {
            if (const auto* v = std::get_if<int32_t>(&value)) {
                member = static_cast<T>(*v);
                done = true;
            }
        } else if (const auto* v = std::get_if<T>(&value)) {
            member = *v;
            done = true;
        }
    });
    return done;
}

} // namespace zemrod
