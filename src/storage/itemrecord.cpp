/*
 * Converts an item between its record, the row the item file stores and a character image in which
 * each field has a fixed place. The conversions walk the fields through forEachField() and choose
 * by type at compile time, so one list sets the order for them all. appendCompactImage() makes a
 * shorter byte form straight from stored fields, with marks in place of padding. The last part
 * derives the title and room keys and declares the table with its sort keys and upgrade steps.
 */
#include "itemrecord.h"

#include "backups.h"
#include "documents.h"
#include "fieldtable.h"
#include "household.h"
#include "itemnumbers.h"
#include "itemworth.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

// Applies f(position, field) to every field in record order (fieldTable's); fields are
// FixedText, Amount or an integer.
template <typename Record, typename F> void forEachField(Record& r, F&& f) {
    // Rows and images are filled and read by the order of these calls, not by the number passed,
    // so moving a line changes where values land. The static_assert on fieldTable checks the
    // table, not this list: a new field must go to the same place in both.
    f(ItemField::Title, r.title);
    f(ItemField::BuyDate, r.buyDate);
    f(ItemField::BuyPrice, r.buyPrice);
    f(ItemField::GivenTo, r.givenTo);
    f(ItemField::DateGiven, r.dateGiven);
    f(ItemField::Category, r.category);
    f(ItemField::Room, r.room);
    f(ItemField::Location, r.location);
    f(ItemField::Brand, r.brand);
    f(ItemField::Serial, r.serial);
    f(ItemField::Model, r.model);
    f(ItemField::Value, r.value);
    f(ItemField::Insured, r.insured);
    f(ItemField::Warranty, r.warranty);
    f(ItemField::Heir, r.heir);
    f(ItemField::Custom1, r.custom1);
    f(ItemField::Quantity, r.quantity);
    f(ItemField::Custom2, r.custom2);
    f(ItemField::Condition, r.condition);
    f(ItemField::PhotoFile, r.photoFile);
    f(ItemField::Deleted, r.deleted);
    f(ItemField::CreatedDate, r.createdDate);
    f(ItemField::CreatedTime, r.createdTime);
    f(ItemField::ChangedDate, r.changedDate);
    f(ItemField::ChangedTime, r.changedTime);
    f(ItemField::RoomKey, r.roomKey);
    f(ItemField::TitleKey, r.titleKey);
    f(ItemField::ListByStars, r.listByStars);
    f(ItemField::History, r.history);
    f(ItemField::Store, r.store);
    f(ItemField::Description, r.description);
}

template <typename T> struct IsFixedText : std::false_type {};
template <int W> struct IsFixedText<FixedText<W>> : std::true_type {};

int amountBytes(int digits) {
    // A sign nibble and the digits, rounded up to whole bytes: 9 digits make 10 nibbles, (9 + 2) /
    // 2 = 5 bytes; 7 digits make 4 bytes.
    return (digits + 2) / 2;
}

// Sign nibble first (0 positive, 0xF negative), then the digits, most significant first;
// each pair of nibbles is one unit, given to put.
template <typename Put> void packAmountUnits(Amount a, int digits, Put put) {
    std::int64_t magnitude = a.hundredths() < 0 ? -a.hundredths() : a.hundredths();
    const int nibbles = amountBytes(digits) * 2;
    QVarLengthArray<int, 32> n(nibbles);
    n[0] = a.hundredths() < 0 ? 0xF : 0;
    // Filled from the last nibble back, leaving n[0] to the sign. With 9 digits, -12.34 is -1234
    // hundredths and becomes the nibbles F000001234, given out as F0 00 00 12 34.
    for (int i = nibbles - 1; i > 0; --i) {
        n[i] = int(magnitude % 10);
        magnitude /= 10;
    }
    for (int i = 0; i < nibbles; i += 2)
        put(char16_t(n[i] << 4 | n[i + 1]));
}

void packAmount(QString& out, Amount a, int digits) {
    packAmountUnits(a, digits, [&](char16_t u) { out.append(QChar(u)); });
}

Amount unpackAmount(QStringView in, int digits) {
    const int bytes = amountBytes(digits);
    std::int64_t value = 0;
    bool negative = false;
    for (int i = 0; i < bytes; ++i) {
        const int b = in[i].unicode() & 0xff;
        const int hi = b >> 4, lo = b & 0xf;
        // The first byte gives the sign and one digit, the others two digits each. Any sign nibble
        // but 0 reads as negative, and the remainder by 10 keeps a nibble above 9 to a single
        // digit.
        if (i == 0)
            negative = hi != 0;
        else
            value = value * 10 + (hi % 10);
        value = value * 10 + (lo % 10);
    }
    return Amount::fromHundredths(negative ? -value : value);
}

// Least significant byte first, a unit each.
template <typename Put> void packIntegerUnits(std::uint32_t v, int bytes, Put put) {
    // With 4 bytes, 0x01020304 goes out as 04 03 02 01; unpackInteger() shifts them back in the
    // same order.
    for (int i = 0; i < bytes; ++i)
        put(char16_t((v >> (8 * i)) & 0xff));
}

void packInteger(QString& out, std::uint32_t v, int bytes) {
    packIntegerUnits(v, bytes, [&](char16_t u) { out.append(QChar(u)); });
}

std::uint32_t unpackInteger(QStringView in, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint32_t(in[i].unicode() & 0xff) << (8 * i);
    return v;
}
} // namespace

Row ItemRecord::toRow() const {
    Row row;
    // 31 is the number of fields forEachField() visits.
    row.reserve(31);
    forEachField(*this, [&](int, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (IsFixedText<T>::value)
            row.emplace_back(field.trimmed());
        else if constexpr (std::is_same_v<T, Amount>)
            row.emplace_back(field.hundredths());
        else
            row.emplace_back(std::int64_t(field));
    });
    return row;
}

void ItemRecord::fromRow(const Row& row) {
    std::size_t i = 0;
    forEachField(*this, [&](int, auto& field) {
        using T = std::decay_t<decltype(field)>;
        const FieldValue& v = row.at(i++);
        if constexpr (IsFixedText<T>::value) {
            // A value of the other type gives a blank text, or 0 below, instead of an exception.
            const auto* s = std::get_if<QString>(&v);
            field = s ? *s : QString();
        } else {
            const auto* n = std::get_if<std::int64_t>(&v);
            if constexpr (std::is_same_v<T, Amount>)
                field = Amount::fromHundredths(n ? *n : 0);
            else
                field = T(n ? *n : 0);
        }
    });
}

int ItemRecord::imageLength(int amountDigits) {
    // 9303 is the length with 5-byte amounts: 9275 characters of text, 10 for the two amounts and
    // 18 for the integers. With 7 digits each amount takes 4 bytes, which gives 9301.
    return 9303 - 2 * (5 - amountBytes(amountDigits));
}

QString ItemRecord::image(int amountDigits) const {
    QString out;
    rowImage(toRow(), out, amountDigits);
    return out;
}

namespace {
// Blanks of padding, stopped where they would make a run of blanks longer than runLimit.
void appendPadding(QString& out, qsizetype blanks, qsizetype runLimit) {
    const qsizetype size = out.size();
    // The run counts blanks that out already ends with, whether from the text or from the fields
    // before it, so the limit holds across fields. With a limit of 3 and one blank at the end, 10
    // blanks of padding become 2. A negative limit means full padding.
    if (runLimit >= 0) {
        qsizetype run = 0;
        while (run < runLimit && run < size && out[size - 1 - run] == u' ')
            ++run;
        blanks = std::min(blanks, runLimit - run);
    }
    out.resize(size + blanks, QLatin1Char(' '));
}
} // namespace

void rowImage(const Row& row, QString& out, int amountDigits, qsizetype blankRunLimit) {
    // Lends only the types and order of the fields; the values come from the row. With a blank run
    // limit the fields lose their fixed places, so setImage() can take apart only an image made
    // without one.
    static const ItemRecord layout;
    out.clear();
    out.reserve(ItemRecord::imageLength(amountDigits));
    std::size_t i = 0;
    forEachField(layout, [&](int, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        const FieldValue& value = row.at(i++);
        if constexpr (IsFixedText<T>::value) {
            // Unlike fromRow(), std::get throws when the row holds a value of the other type.
            const QString& text = std::get<QString>(value);
            const qsizetype n = std::min<qsizetype>(text.size(), T::width);
            out.append(QStringView(text).left(n));
            appendPadding(out, T::width - n, blankRunLimit);
        } else if constexpr (std::is_same_v<T, Amount>) {
            packAmount(out, Amount::fromHundredths(std::get<std::int64_t>(value)), amountDigits);
        } else {
            packInteger(out, std::uint32_t(std::get<std::int64_t>(value)), int(sizeof(T)));
        }
    });
}

namespace {
// Eight bytes at a time: no byte of an ASCII text has its high bit set.
bool isAscii(std::string_view s) {
    std::uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        // Copied, since the text need not be aligned for a 64-bit read.
        std::memcpy(&word, s.data() + i, 8);
        bits |= word;
    }
    for (; i < s.size(); ++i)
        bits |= std::uint8_t(s[i]);
    return (bits & 0x8080808080808080) == 0;
}
} // namespace

void appendCompactImage(const std::vector<KeyedFile::StoredField>& fields, std::string& out,
                        CompactImage::Facts& facts) {
    static const ItemRecord layout;
    // The facts are reset for each call but out is appended to, so the key positions count from
    // the start of out, not of this item.
    facts = {};
    // Units of 0x80 and above all become the byte 0x80, so different numbers can give the same
    // bytes: 200 and 250 do.
    const auto unit = [&](char16_t c) { out.push_back(c < 0x80 ? char(c) : char(0x80)); };
    int i = 0;
    forEachField(layout, [&](int, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        const int index = i++;
        const KeyedFile::StoredField& value = fields.at(std::size_t(index));
        if constexpr (IsFixedText<T>::value) {
            const std::string_view text = value.text;
            const std::size_t at = out.size();
            qsizetype n = 0;
            // In ASCII a byte is a character, so the text can be cut to the width without decoding
            // it. Otherwise the width counts the UTF-16 units of the decoded text, and n may be
            // less than the bytes appended.
            if (isAscii(text)) {
                n = std::min<qsizetype>(qsizetype(text.size()), T::width);
                out.append(text.substr(0, std::size_t(n)));
            } else {
                // Decoded and encoded again, so that the image holds valid UTF-8 only.
                const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
                const QStringView kept = QStringView(decoded).left(T::width);
                n = kept.size();
                out.append(kept.toUtf8().toStdString());
                facts.foldsToAscii =
                    facts.foldsToAscii || kept.contains(u'\u0131') || kept.contains(u'\u017f');
            }
            if (index == ItemField::RoomKey) {
                facts.roomKeyAt = at;
                facts.roomKeyEnd = out.size();
            } else if (index == ItemField::TitleKey) {
                facts.titleKeyAt = at;
                facts.titleKeyEnd = out.size();
            }
            // The padding is written as two bytes, the mark and 0x80 plus the number of missing
            // characters, held to longestPadding. Five missing characters give 0x85 unless that
            // limit is lower; a full field gets neither byte.
            if (n < T::width) {
                out.push_back(char(CompactImage::paddingMark));
                out.push_back(
                    char(0x80 + std::min<qsizetype>(T::width - n, CompactImage::longestPadding)));
            }
        } else if constexpr (std::is_same_v<T, Amount>) {
            packAmountUnits(Amount::fromHundredths(value.number), 9, unit);
        } else {
            packIntegerUnits(std::uint32_t(value.number), int(sizeof(T)), unit);
        }
    });
}

void ItemRecord::setImage(const QString& image, int amountDigits) {
    // Filled with zero units or cut to the full length, so that each field finds its units:
    // numbers past the end of a short image read as 0. amountDigits must be the one the image was
    // made with, or the fields after the first amount shift.
    QString padded = image.leftJustified(imageLength(amountDigits), QChar(0), true);
    qsizetype at = 0;
    forEachField(*this, [&](int, auto& field) {
        using T = std::decay_t<decltype(field)>;
        const QStringView rest = QStringView(padded).mid(at);
        if constexpr (IsFixedText<T>::value) {
            field = rest.left(T::width).toString();
            at += T::width;
        } else if constexpr (std::is_same_v<T, Amount>) {
            field = unpackAmount(rest, amountDigits);
            at += amountBytes(amountDigits);
        } else {
            field = T(unpackInteger(rest, int(sizeof(T))));
            at += qsizetype(sizeof(T));
        }
    });
}

bool ItemRecord::operator==(const ItemRecord& other) const {
    // Compared as images, so every field counts, the stamps and derived keys included.
    return image() == other.image();
}

void buildKeys(ItemRecord& r) {
    // Title "Lamp" in room "Attic" gives "Lamp (Attic)" and the room key "Attic (Lamp)". Without a
    // room the title key is "Lamp ()" and the room key stays blank.
    r.titleKey = r.title.trimmed() + QStringLiteral(" (") + r.room.trimmed() + QStringLiteral(")");
    if (r.room.isBlank())
        r.roomKey = QString();
    else
        r.roomKey =
            r.room.trimmed() + QStringLiteral(" (") + r.title.trimmed() + QStringLiteral(")");
}

const FileDeclaration& itemFileDeclaration() {
    // Built once, at the first call, and shared by every item file after that.
    static const FileDeclaration decl = [] {
        FileDeclaration d;
        d.table = QStringLiteral("item");
        d.applicationId = 0x54525631;
        d.userVersion = 1;
        d.beforeUpgrade = backUpBeforeUpgrade;
        ItemRecord sample;
        forEachField(sample, [&](int position, const auto& field) {
            using T = std::decay_t<decltype(field)>;
            // The stored names differ from the members' names: Room is the column "artist",
            // Location is "lentto" and Brand is "location".
            const std::string_view column = fieldTable[position].column;
            const QString name = QString::fromLatin1(column.data(), qsizetype(column.size()));
            if constexpr (IsFixedText<T>::value)
                d.fields.push_back({name, FieldDeclaration::Text, T::width});
            else
                d.fields.push_back({name, FieldDeclaration::Number, 0});
        });
        auto key = [&](const char* name, QStringList components, bool noCase = true,
                       bool optional = true) {
            d.keys.push_back({QString::fromLatin1(name), components, noCase, optional});
        };
        // The components are stored column names, so "locationkey" sorts by Brand and "lenttokey"
        // by Location. This key alone is neither case-blind nor optional.
        key("createdkey", {"createddate", "createdtime", "deleted"}, false, false);
        key("lenddatekey", {"lenddate", "title"});
        key("deletekey", {"deleted"});
        key("starskey", {});
        key("giventokey", {"givento", "title"});
        key("dategivenkey", {"dategiven", "title"});
        key("starskeykey", {});
        key("titlekeykey", {"title", "category", "artist"});
        key("artistkeykey", {"artist", "title", "category"});
        key("locationkey", {"location", "title", "category"});
        key("mediakey", {"media", "title", "category"});
        key("copydatekey", {"copydate", "title"});
        key("categorykey", {"category", "title"});
        key("lenttokey", {"lentto", "title"});
        key("custom2key", {"custom2", "title"});
        key("lengthkey", {"length", "title"});
        key("producerkey", {"producer", "title"});
        key("engineerkey", {"engineer", "title"});
        key("labelkey", {"label", "title"});
        key("custom1key", {"custom1", "title"});
        key("conditionkey", {"condition", "title"});
        key("ratingkey", {"rating", "title", "artist"});
        key("valuekey", {"value", "title"});
        // These steps build on version 1, the item table alone; the documents step, first in the
        // list, carries the number 2.
        d.steps = {documentsSchemaStep(), householdSchemaStep(), itemNumbersSchemaStep(),
                   worthSchemaStep()};
        return d;
    }();
    return decl;
}
