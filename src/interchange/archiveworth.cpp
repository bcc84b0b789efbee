/*
 * Turns a WorthRow into a JSON object and back. Writing copies the fields as they stand; reading
 * refuses the row unless each field is present, of its type and in range. A missing key yields an
 * undefined value, which fails the type checks. The keys are spelled out in both directions and
 * must stay alike.
 */
#include "archiveworth.h"

#include "storage/itemworth.h"

#include <cmath>
#include <limits>

namespace {
// A whole number within the range given; false for anything else, a text or a fraction.
bool whole(const QJsonValue& value, double lowest, double highest, std::int64_t& out) {
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // Checked before the cast, since casting a double that does not fit the integer is undefined.
    // 12.0 passes; 12.5 differs from its floor, 12, and is refused.
    if (number != std::floor(number) || number < lowest || number > highest)
        return false;
    out = std::int64_t(number);
    return true;
}

bool text(const QJsonValue& value, QString& out) {
    if (!value.isString())
        return false;
    out = value.toString();
    // A text with a NUL character inside is refused, though out already holds it.
    return !out.contains(QChar(0));
}

bool amount(const QJsonValue& value, Amount& out) {
    std::int64_t hundredths = 0;
    // Whole numbers up to 1e15 lie below 2^53, so the double holds them exactly; fitsDigits then
    // applies the column's own limit.
    if (!whole(value, -1e15, 1e15, hundredths))
        return false;
    out = Amount::fromHundredths(hundredths);
    return out.fitsDigits(9);
}

bool day(const QJsonValue& value, std::int32_t& out) {
    std::int64_t n = 0;
    // Zero passes, but a negative day does not, unlike the created stamps, which may take any
    // 32-bit value.
    if (!whole(value, 0, std::numeric_limits<std::int32_t>::max(), n))
        return false;
    out = std::int32_t(n);
    return true;
}
} // namespace

QJsonObject worthObject(const WorthRow& w) {
    return {{"itemcreateddate", w.item.createdDate},
            {"itemcreatedtime", w.item.createdTime},
            {"replacementcost", qint64(w.replacementCost.hundredths())},
            {"appraisedvalue", qint64(w.appraisedValue.hundredths())},
            {"appraisaldate", w.appraisalDate},
            {"appraiser", w.appraiser},
            {"warrantyends", w.warrantyEnds},
            {"status", w.status},
            {"statusdate", w.statusDate},
            {"statusnote", w.statusNote},
            {"lastseen", w.lastSeen}};
}

bool worthOfObject(const QJsonValue& value, WorthRow& w) {
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    std::int64_t createdDate = 0, createdTime = 0, status = 0;
    if (!whole(o.value("itemcreateddate"), lowest, highest, createdDate) ||
        !whole(o.value("itemcreatedtime"), lowest, highest, createdTime) ||
        !whole(o.value("status"), 0, ItemStatus::Count - 1, status))
        return false;
    w.item = {std::int32_t(createdDate), std::int32_t(createdTime)};
    w.status = int(status);
    // The chain stops at the first bad field, leaving w partly filled: use the row only when this
    // returns true.
    return amount(o.value("replacementcost"), w.replacementCost) &&
           amount(o.value("appraisedvalue"), w.appraisedValue) &&
           day(o.value("appraisaldate"), w.appraisalDate) &&
           text(o.value("appraiser"), w.appraiser) &&
           day(o.value("warrantyends"), w.warrantyEnds) &&
           day(o.value("statusdate"), w.statusDate) && text(o.value("statusnote"), w.statusNote) &&
           day(o.value("lastseen"), w.lastSeen);
}
