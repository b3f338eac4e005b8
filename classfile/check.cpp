#include "classfile/check.h"

#include "classfile/archive.h"
#include "classfile/layout.h"
#include "classfile/le.h"

#include <cstdio>
#include <utility>

namespace zemrod {

namespace {

std::string Hex16(uint16_t v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", v);
    return text;
}

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The record layout of the class file, step by step, for naming where a record breaks.
enum class Step { Text, Ints, List, Word, ClosingZero };
struct LayoutStep {
    Step step;
    const char* name;
    int count; // values of Ints
};
constexpr LayoutStep kRecordLayout[] = {
    {Step::Text, "Name", 1},
    {Step::Ints, "ClassType and ClassID", 2},
    {Step::Ints, "MinAttributes", int(layout::kAbilities)},
    {Step::Ints, "Primes", int(layout::kAbilities)},
    {Step::Ints, "the scalars from Field01 to Field09", 20},
    {Step::Ints, "Levels", int(layout::kLevels)},
    {Step::Ints, "Field10", int(layout::kField10)},
    {Step::Ints, "SpllLvl", int(layout::kSpellTable)},
    {Step::Ints, "Field15", int(layout::kField15)},
    {Step::Ints, "SpllLvl2", int(layout::kSpellTable2OnFile)},
    {Step::Ints, "ClassNumber", 1},
    {Step::Ints, "Field16", int(layout::kField16)},
    {Step::Text, "SchoolOfStudy", 1},
    {Step::Text, "ClassAbrev", 1},
    {Step::Ints, "Field11", int(layout::kField11)},
    {Step::Ints, "UsePriest to LimitedStudy", 5},
    {Step::Ints, "Field13", int(layout::kField13)},
    {Step::List, "Skills", 0},
    {Step::Word, "FieldI01", 0},
    {Step::List, "Alignments", 0},
    {Step::List, "RecSkills", 0},
    {Step::List, "SpheresMajor", 0},
    {Step::List, "Schools", 0},
    {Step::List, "SpheresMinor", 0},
    {Step::Ints, "Field14", int(layout::kField14OnFile)},
    {Step::ClosingZero, "the closing zero word", 0},
};

class Checker {
public:
    explicit Checker(std::string_view bytes) : bytes_(bytes) {}

    std::optional<ArchiveFault> Run(size_t* records) {
        const auto problem = Walk();
        if (records)
            *records = found_;
        return problem;
    }

private:
    std::optional<ArchiveFault> Walk() {
        size_t pos = 0;
        while (pos + 2 <= bytes_.size() && Word(pos) == 0)
            pos += 2;
        if (pos + 2 > bytes_.size())
            return Header(pos, "the file holds no archive header");

        int count;
        size_t tagPos;
        size_t countPos = pos;
        if (pos >= 2 && Word(pos) == kNewClassTag) {
            count = 0; // the count was the last zero word
            countPos = pos - 2;
            tagPos = pos;
        } else {
            count = static_cast<int16_t>(Word(pos));
            if (count < 0)
                return Header(pos, "negative object count " + std::to_string(count));
            tagPos = pos + 2;
        }
        if (tagPos + 6 > bytes_.size())
            return Header(pos, "the header is cut short");
        if (Word(tagPos) != kNewClassTag)
            return Header(tagPos,
                          "expected the new-class tag 0xFFFF, found " + Hex16(Word(tagPos)));
        if (static_cast<int16_t>(Word(tagPos + 2)) != kArchiveSchema)
            return Header(tagPos + 2, "schema " + std::to_string(int16_t(Word(tagPos + 2))) +
                                          ", expected " + std::to_string(kArchiveSchema));
        const std::string_view expectedName = kArchiveClassName;
        const size_t nameLength = Word(tagPos + 4);
        const size_t namePos = tagPos + 6;
        if (nameLength != expectedName.size() || namePos + nameLength > bytes_.size() ||
            bytes_.substr(namePos, nameLength) != expectedName)
            return Header(tagPos + 4, "the archive class is not named \"CClassOb\"");
        pos = namePos + nameLength;

        if (count == 0) {
            if (pos < bytes_.size())
                return Problem(1, pos,
                               Plural(bytes_.size() - pos, "byte follows", "bytes follow") +
                                   " a header that counts no classes");
            return std::nullopt;
        }

        for (;;) {
            if (auto problem = CheckRecord(static_cast<int>(found_) + 1, pos))
                return problem;
            ++found_;
            if (pos == bytes_.size())
                break;
            const size_t rest = bytes_.size() - pos;
            const bool tagged = rest >= 2 && Word(pos) == kClassTag;
            if (!tagged && found_ >= static_cast<size_t>(count))
                return Problem(static_cast<int>(found_), pos,
                               Plural(rest, "byte", "bytes") + " after the last record");
            if (!tagged)
                return Problem(static_cast<int>(found_) + 1, pos,
                               rest < 2 ? "cut short before its class tag 0x8001"
                                        : "missing class tag 0x8001 between records (found " +
                                              Hex16(Word(pos)) + ")");
            pos += 2;
        }
        if (found_ != static_cast<size_t>(count))
            return Header(countPos, "the header counts " + Plural(count, "class", "classes") +
                                        ", the file holds " + std::to_string(found_));
        return std::nullopt;
    }

    // Walks one record from pos; on success pos is just after its closing zero word.
    std::optional<ArchiveFault> CheckRecord(int record, size_t& pos) {
        const size_t start = pos;
        auto cut = [&](const char* field) {
            return Problem(record, start,
                           std::string("cut short: the file ends at byte ") +
                               std::to_string(bytes_.size()) + ", inside " + field);
        };
        auto text = [&](const char* field) -> std::optional<ArchiveFault> {
            const size_t at = pos;
            switch (SkipText(pos)) {
            case Text::Whole:
                return std::nullopt;
            case Text::Cut:
                return cut(field);
            case Text::NegativeLength:
                break;
            }
            return Problem(record, start,
                           "negative string length at byte " + std::to_string(at) + " in " + field);
        };
        for (const LayoutStep& step : kRecordLayout) {
            switch (step.step) {
            case Step::Text:
                if (auto problem = text(step.name))
                    return problem;
                break;
            case Step::Ints:
                if (!Take(pos, 4 * static_cast<size_t>(step.count)))
                    return cut(step.name);
                break;
            case Step::Word:
                if (!Take(pos, 2))
                    return cut(step.name);
                break;
            case Step::List: {
                if (pos + 2 > bytes_.size())
                    return cut(step.name);
                // A count below zero is followed by no strings, as the reader takes it and the
                // writer writes it.
                const auto n = static_cast<int16_t>(Word(pos));
                pos += 2;
                for (int i = 0; i < n; ++i)
                    if (auto problem = text(step.name))
                        return problem;
                break;
            }
            case Step::ClosingZero:
                if (pos + 2 > bytes_.size())
                    return cut(step.name);
                if (Word(pos) != 0)
                    return Problem(record, start,
                                   "the closing word at byte " + std::to_string(pos) + " is " +
                                       Hex16(Word(pos)) + ", not 0");
                pos += 2;
                break;
            }
        }
        return std::nullopt;
    }

    bool Take(size_t& pos, size_t n) {
        if (n > bytes_.size() - pos)
            return false;
        pos += n;
        return true;
    }
    enum class Text { Whole, Cut, NegativeLength };
    Text SkipText(size_t& pos) {
        if (pos >= bytes_.size())
            return Text::Cut;
        const auto first = static_cast<unsigned char>(bytes_[pos++]);
        if (first != 0xFF)
            return Take(pos, first) ? Text::Whole : Text::Cut;
        if (pos + 2 > bytes_.size())
            return Text::Cut;
        const auto length = static_cast<int16_t>(Word(pos));
        if (length < 0)
            return Text::NegativeLength;
        pos += 2;
        return Take(pos, static_cast<size_t>(length)) ? Text::Whole : Text::Cut;
    }

    uint16_t Word(size_t pos) const {
        return le::Load16(reinterpret_cast<const unsigned char*>(bytes_.data() + pos));
    }

    static ArchiveFault Problem(int record, size_t offset, std::string reason) {
        return {record, offset, std::move(reason)};
    }
    static ArchiveFault Header(size_t offset, std::string reason) {
        return {0, offset, std::move(reason)};
    }

    std::string_view bytes_;
    size_t found_ = 0;
};

} // namespace

std::string ArchiveFault::Text() const {
    return (record == 0 ? std::string("header") : "record " + std::to_string(record)) +
           ", byte offset " + std::to_string(offset) + ": " + reason;
}

std::optional<ArchiveFault> FindArchiveFault(std::string_view bytes, size_t* records) {
    return Checker(bytes).Run(records);
}

std::optional<std::string> CheckArchive(std::string_view bytes, size_t* records) {
    if (const std::optional<ArchiveFault> fault = FindArchiveFault(bytes, records))
        return fault->Text();
    return std::nullopt;
}

} // namespace zemrod
