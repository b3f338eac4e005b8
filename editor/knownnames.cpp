#include "editor/knownnames.h"

#include "editor/uihelpers.h"

#include <QSet>

namespace zemrod {

bool KnownNames::Update(const std::vector<std::string>& known) {
    if (filled_ && known == source_)
        return false;
    source_ = known;
    sorted_ = SortedNames(ListNames(known, static_cast<int>(known.size())));
    filled_ = true;
    return true;
}

QStringList KnownNames::Without(const QStringList& chosen) const {
    const QSet<QString> excluded(chosen.begin(), chosen.end());
    QStringList rest;
    rest.reserve(sorted_.size());
    for (const QString& name : sorted_)
        if (!excluded.contains(name))
            rest << name;
    return rest;
}

} // namespace zemrod
