/*
 * Reads the short numbers of items, turns them to text and back, and finds the live item a number
 * belongs to. A file that holds no numbers reads as an empty result, not as a failure. The lookup
 * goes from the number to the created stamps and from these to the row.
 */
#include "itemnumbers.h"

#include "itemrecord.h"

#include <algorithm>
#include <limits>

QString itemNumberText(std::int64_t number) {
    return number > 0 ? QStringLiteral("TRV-%1").arg(number) : QString();
}

ItemNumberRead itemNumberOf(const KeyedFile& file, ItemIdentity item) {
    ItemNumberRead read;
    if (holdsItemNumbers(file))
        read.outcome = selectItemNumber(file, item, read.number);
    return read;
}

ItemNumbersRead readItemNumbers(const KeyedFile& file) {
    ItemNumbersRead read;
    if (holdsItemNumbers(file))
        read.outcome = selectItemNumbers(file, read.numbers);
    return read;
}

std::int64_t numberIn(const std::vector<NumberedItem>& numbers, ItemIdentity item) {
    const auto stamps = [](ItemIdentity i) { return std::pair(i.createdDate, i.createdTime); };
    // A binary search, so the list must be sorted by created date and then time, as
    // readItemNumbers() gives it. The search may stop at the next greater stamps, hence the test
    // for equality after it.
    const auto found = std::lower_bound(
        numbers.begin(), numbers.end(), stamps(item),
        [&](const NumberedItem& n, const auto& wanted) { return stamps(n.item) < wanted; });
    return found != numbers.end() && found->item == item ? found->number : 0;
}

bool restoreItemNumbers(KeyedFile& file, const std::vector<NumberedItem>& numbers) {
    return replaceItemNumbers(file, numbers);
}

std::optional<std::int64_t> parseItemNumber(const QString& text, bool prefixNeeded) {
    // Taken from itemNumberText() so that the two cannot drift apart: "TRV-1" less its last
    // character is "TRV-".
    const QString prefix = itemNumberText(1).chopped(1);
    QString digits = text.trimmed();
    const bool prefixed = digits.startsWith(prefix, Qt::CaseInsensitive);
    if (prefixed)
        digits.remove(0, prefix.size());
    else if (prefixNeeded)
        return std::nullopt;
    // toLongLong() alone would pass over blanks, as in "TRV- 5"; this test refuses them. A number
    // too large for 64 bits has only digits but leaves read false.
    const bool allDigits =
        !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool read = false;
    const std::int64_t number = digits.toLongLong(&read);
    return allDigits && read && number > 0 ? std::optional(number) : std::nullopt;
}

NumberedLookup liveItemNumbered(const KeyedFile& file, std::int64_t number) {
    const auto [numbersRead, numbers] = readItemNumbers(file);
    if (!numbersRead)
        return {numbersRead, std::nullopt};
    const auto numbered = std::find_if(numbers.begin(), numbers.end(),
                                       [&](const NumberedItem& n) { return n.number == number; });
    if (numbered == numbers.end())
        return {};
    using namespace ItemField;
    std::int64_t position = 0;
    Result read = file.readStoredRange(
        0, std::numeric_limits<std::int64_t>::max(),
        [&](std::int64_t at, const std::vector<KeyedFile::StoredField>& fields) {
            // The scan asks for just the four fields it tests, and they are found by their
            // ItemField place. Should several rows match, the last one seen is kept.
            const std::string_view title = fields[Title].text;
            const bool titled = title.find_first_not_of(' ') != std::string_view::npos;
            if (fields[Deleted].number == 0 && titled &&
                fields[CreatedDate].number == numbered->item.createdDate &&
                fields[CreatedTime].number == numbered->item.createdTime)
                position = at;
        },
        {Deleted, Title, CreatedDate, CreatedTime});
    NumberedRecord record{position, {}};
    // position is still 0 when no row matched; then no row is fetched and the lookup ends well,
    // without a record.
    if (read && position > 0)
        read = file.readRange(position - 1, position,
                              [&](std::int64_t, const Row& row) { record.row = row; });
    if (!read)
        return {read, std::nullopt};
    return {{}, position > 0 ? std::optional(record) : std::nullopt};
}
