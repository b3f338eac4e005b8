// The names a catalogue knows (schools or spheres) as display texts in the editor's sorted
// order, sorted again only when the catalogue's list changed: showing a class in a catalogue of
// thousands of names would otherwise sort them all on every show.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace zemrod {

class KnownNames {
public:
    // Takes the catalogue's current list; true when it differs from the one sorted last (and
    // Sorted() now holds the new order).
    bool Update(const std::vector<std::string>& known);
    const QStringList& Sorted() const { return sorted_; }
    // Sorted() less the names in `chosen` (exact texts), still sorted.
    QStringList Without(const QStringList& chosen) const;

private:
    std::vector<std::string> source_;
    QStringList sorted_;
    bool filled_ = false;
};

} // namespace zemrod
