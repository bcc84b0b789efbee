/*
 * Matches table headers to item fields by comparing words stripped of case, blanks and
 * punctuation. guessSheetFields lets claimsOf gather ranked claims for each header from the user's
 * names, the default names and the alias table, sorts them all together and hands out fields from
 * the surest claim on, so that a field goes to one column at most. sheetFieldsOfMap instead takes
 * an explicit "Header=Field" text and refuses what it cannot match. Both give one entry per
 * header, noField where nothing was set.
 */
#include "sheetfields.h"

#include "storage/captionedfields.h"
#include "storage/fieldnames.h"

#include <algorithm>

namespace {
// Lower-case letters and digits alone: "Serial #" and "serial_number" look alike.
QString simplified(const QString& text) {
    // "Serial #" becomes "serial" and "serial_number" becomes "serialnumber"; the aliases list
    // both. A header of punctuation alone becomes empty.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

// A header's word, the field it names and how surely: lower ranks are taken first, so a
// "Location" beside a "Room" fills the location and alone fills the room.
struct Alias {
    // Compared as it stands with a simplified header, so it must be written in lower case without
    // blanks or punctuation.
    const char* word;
    int field;
    int rank;
};

// A word may stand here more than once with different fields. Take the headers "Description" and
// "Notes", with no caption of those names: the first gets Description at rank 0, so "Notes" finds
// its rank 1 claim on that field taken and falls to History at rank 2.
constexpr Alias aliases[] = {
    {"name", ItemField::Title, 1},
    {"itemname", ItemField::Title, 1},
    {"title", ItemField::Title, 1},
    {"product", ItemField::Title, 2},
    {"productname", ItemField::Title, 1},
    {"article", ItemField::Title, 2},
    {"categories", ItemField::Category, 1},
    {"type", ItemField::Category, 2},
    {"kind", ItemField::Category, 2},
    {"labels", ItemField::Category, 2},
    {"tags", ItemField::Category, 2},
    {"group", ItemField::Category, 2},
    {"rooms", ItemField::Room, 1},
    {"location", ItemField::Room, 1},
    {"area", ItemField::Room, 2},
    {"manufacturer", ItemField::Brand, 1},
    {"make", ItemField::Brand, 1},
    {"maker", ItemField::Brand, 1},
    {"modelnumber", ItemField::Model, 1},
    {"modelno", ItemField::Model, 1},
    {"modelname", ItemField::Model, 1},
    {"purchasedfrom", ItemField::Store, 1},
    {"purchasefrom", ItemField::Store, 1},
    {"boughtfrom", ItemField::Store, 1},
    {"shop", ItemField::Store, 1},
    {"retailer", ItemField::Store, 1},
    {"seller", ItemField::Store, 2},
    {"vendor", ItemField::Store, 2},
    {"serial", ItemField::Serial, 1},
    {"serialnumber", ItemField::Serial, 1},
    {"serialno", ItemField::Serial, 1},
    {"serialnum", ItemField::Serial, 1},
    {"sn", ItemField::Serial, 2},
    {"currentvalue", ItemField::Value, 1},
    {"estimatedvalue", ItemField::Value, 1},
    {"replacementvalue", ItemField::Value, 1},
    {"replacementcost", ItemField::Value, 1},
    {"marketvalue", ItemField::Value, 1},
    {"worth", ItemField::Value, 1},
    {"insurance", ItemField::Insured, 1},
    {"warrantydetails", ItemField::Warranty, 1},
    {"warrantyexpires", ItemField::Warranty, 2},
    {"warrantyexpiry", ItemField::Warranty, 2},
    {"warrantyend", ItemField::Warranty, 2},
    {"beneficiary", ItemField::Heir, 1},
    {"inheritedby", ItemField::Heir, 1},
    {"qty", ItemField::Quantity, 1},
    {"count", ItemField::Quantity, 2},
    {"pieces", ItemField::Quantity, 2},
    {"state", ItemField::Condition, 2},
    {"purchaseprice", ItemField::BuyPrice, 1},
    {"price", ItemField::BuyPrice, 1},
    {"cost", ItemField::BuyPrice, 1},
    {"pricepaid", ItemField::BuyPrice, 1},
    {"purchasecost", ItemField::BuyPrice, 1},
    {"originalprice", ItemField::BuyPrice, 1},
    {"paid", ItemField::BuyPrice, 2},
    {"location", ItemField::Location, 2},
    {"storagelocation", ItemField::Location, 1},
    {"sublocation", ItemField::Location, 1},
    {"place", ItemField::Location, 2},
    {"shelf", ItemField::Location, 2},
    {"purchasedate", ItemField::BuyDate, 1},
    {"purchasetime", ItemField::BuyDate, 1},
    {"datepurchased", ItemField::BuyDate, 1},
    {"dateofpurchase", ItemField::BuyDate, 1},
    {"purchased", ItemField::BuyDate, 1},
    {"dateacquired", ItemField::BuyDate, 1},
    {"acquired", ItemField::BuyDate, 2},
    {"itemhistory", ItemField::History, 1},
    {"notes", ItemField::Description, 1},
    {"note", ItemField::Description, 1},
    {"details", ItemField::Description, 2},
    {"comments", ItemField::Description, 2},
    {"itemdescription", ItemField::Description, 1},
    {"notes", ItemField::History, 2},
    {"note", ItemField::History, 2},
    {"comments", ItemField::History, 3},
};

// One field a column could fill. A column may have several claims; the losing ones are simply
// passed over.
struct Claim {
    int rank;
    int column;
    int field;
};

// What a simplified header may fill.
void claimsOf(const QString& word, int column, const FieldNames& names, std::vector<Claim>& out) {
    // Without this, a header without letters or digits would match a caption that also simplifies
    // to nothing.
    if (word.isEmpty())
        return;
    // A field's own name is surest, unless the word is one other programs use otherwise.
    const auto rankOf = [&word](int field) {
        // So a field called "Location" is claimed at its alias rank 2 and not at 0, which leaves
        // the rank 1 claim on Room ahead of it.
        for (const Alias& a : aliases)
            if (a.field == field && word == QLatin1String(a.word))
                return a.rank;
        return 0;
    };
    // The three loops can push the same claim more than once, for instance when the user kept a
    // default name. That does no harm: the first one taken blocks its repeats.
    for (const CaptionedField& f : captionedFields)
        if (simplified(names.shown(f.caption)) == word)
            out.push_back({rankOf(f.column), column, f.column});
    for (const SheetField& f : sheetFields())
        if (simplified(f.name) == word)
            out.push_back({rankOf(f.field), column, f.field});
    for (const Alias& a : aliases)
        if (word == QLatin1String(a.word))
            out.push_back({a.rank, column, a.field});
}
} // namespace

const std::vector<SheetField>& sheetFields() {
    static const std::vector<SheetField> fields = [] {
        // defaultName is asked, not shown, so this list, built once on the first call, does not
        // depend on the user's renaming.
        const FieldNames defaults;
        std::vector<SheetField> out;
        for (const CaptionedField& f : captionedFields)
            out.push_back({f.column, defaults.defaultName(f.caption).trimmed()});
        out.push_back({ItemField::History, QStringLiteral("History")});
        out.push_back({ItemField::Description, QStringLiteral("Description")});
        return out;
    }();
    return fields;
}

QString sheetFieldName(int field) {
    for (const SheetField& f : sheetFields())
        if (f.field == field)
            return f.name;
    return {};
}

std::vector<int> guessSheetFields(const QStringList& headers, const FieldNames& names) {
    std::vector<Claim> claims;
    for (int column = 0; column < headers.size(); ++column) {
        const QString& header = headers[column];
        std::vector<Claim> own;
        claimsOf(simplified(header), column, names, own);
        // "HB.purchase_price": the words after the prefix.
        const qsizetype dot = header.lastIndexOf(QLatin1Char('.'));
        // The prefix is dropped only when the whole header claims nothing. "HB.purchase_price"
        // gives "hbpurchaseprice", which no alias has, then "purchaseprice", the BuyPrice field.
        // "Serial No." matches whole, so the empty text after its dot is not tried.
        if (own.empty() && dot >= 0)
            claimsOf(simplified(header.mid(dot + 1)), column, names, own);
        claims.insert(claims.end(), own.begin(), own.end());
    }
    // Rank is compared before column, so a sure match further right beats a weak one on the left:
    // with "Paid" in column 0 and "Price" in column 1, BuyPrice goes to "Price" at rank 1, ahead
    // of "Paid" at rank 2.
    std::stable_sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
        return std::pair(a.rank, a.column) < std::pair(b.rank, b.column);
    });
    std::vector<int> fields(std::size_t(headers.size()), noField);
    for (const Claim& claim : claims) {
        // A claim needs both its field and its column still free.
        const bool taken = std::find(fields.begin(), fields.end(), claim.field) != fields.end();
        if (!taken && fields[std::size_t(claim.column)] == noField)
            fields[std::size_t(claim.column)] = claim.field;
    }
    return fields;
}

bool sheetFieldsOfMap(const QString& map, const QStringList& headers, std::vector<int>& fields,
                      QString& why) {
    // Filled in as the pairs are read, so after a false return it holds the pairs before the bad
    // one.
    fields.assign(std::size_t(headers.size()), noField);
    for (const QString& pair : map.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The last "=" parts the two, so a header may hold one itself; a comma cannot be part of
        // it.
        const qsizetype equals = pair.lastIndexOf(QLatin1Char('='));
        const QString header = pair.left(equals).trimmed();
        const QString fieldName = pair.mid(equals + 1).trimmed();
        if (equals < 0 || header.isEmpty()) {
            why = QStringLiteral("\"%1\" is not Column=Field").arg(pair.trimmed());
            return false;
        }
        qsizetype column = -1;
        for (qsizetype i = 0; i < headers.size() && column < 0; ++i)
            if (simplified(headers[i]) == simplified(header))
                column = i;
        if (column < 0) {
            why = QStringLiteral("the table has no column \"%1\"").arg(header);
            return false;
        }
        int field = noField;
        QStringList known;
        // No early exit on a match: known has to list all the fields for the message below.
        for (const SheetField& f : sheetFields()) {
            known << f.name;
            if (simplified(f.name) == simplified(fieldName))
                field = f.field;
        }
        if (field == noField) {
            why = QStringLiteral("\"%1\" is no field; the fields are %2")
                      .arg(fieldName, known.join(QStringLiteral(", ")));
            return false;
        }
        if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
            why = QStringLiteral("two columns are given the field \"%1\"").arg(fieldName);
            return false;
        }
        fields[std::size_t(column)] = field;
    }
    return true;
}
