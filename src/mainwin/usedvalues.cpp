/*
 * Keeps one list model for each column, filled with the texts in use there. update() compares the
 * file's change stamp with that of the last read and, when they differ, lets readUsedValues() scan
 * the records and refills the models. The model objects stay the same throughout, so whoever holds
 * a pointer from model() sees the new texts, but must not use it after this object is gone.
 */
#include "usedvalues.h"

#include "platform/fixedtext.h"
#include "platform/textorder.h"
#include "storage/checks.h"
#include "storage/itemrecord.h"

#include <QStringListModel>

#include <algorithm>
#include <set>
#include <string>

UsedValues::UsedValues(std::vector<int> columns) : columns_(std::move(columns)) {
    for (int column : columns_)
        models_[column] = new QStringListModel();
}

UsedValues::~UsedValues() {
    for (auto& [column, model] : models_)
        delete model;
}

// at() throws for a column the constructor was not given, so ask offers() first.
QStringListModel* UsedValues::model(int column) const {
    return models_.at(column);
}

void UsedValues::update(KeyedFile& file) {
    if (read_ && file.changeStamp() == readAt_)
        return;
    std::map<int, QStringList> values;
    const Result failure = readUsedValues(file, columns_, values);
    readAt_ = file.changeStamp();
    read_ = true;
    // After a failed read the map has no entry for the column; operator[] then gives an empty
    // list, which clears the old offers.
    for (int column : columns_)
        models_[column]->setStringList(values[column]);
    tellError(failure, QStringLiteral("Can't Read the Values in Use"));
}

Result readUsedValues(KeyedFile& file, const std::vector<int>& columns,
                      std::map<int, QStringList>& out) {
    out.clear();
    std::map<int, std::set<std::string>> seen;
    std::vector<int> fields = columns;
    // The deleted mark must be read along with the columns, as the callback below tests it on each
    // record.
    fields.push_back(ItemField::Deleted);
    const auto [ranged, first, last] = file.positionRange();
    if (!ranged)
        return ranged;
    const Result failure = file.readStoredRange(
        first - 1, last,
        [&](std::int64_t, const std::vector<KeyedFile::StoredField>& stored) {
            if (stored[ItemField::Deleted].number != 0)
                return;
            for (int column : columns)
                if (!stored[std::size_t(column)].text.empty())
                    seen[column].emplace(stored[std::size_t(column)].text);
        },
        fields);
    if (!failure)
        return failure;
    for (int column : columns) {
        QStringList& texts = out[column];
        for (const std::string& text : seen[column]) {
            const QString decoded = withoutTrailingBlanks(QString::fromUtf8(text));
            if (!decoded.isEmpty())
                texts << decoded;
        }
        // The set dropped only texts with equal stored bytes; "Oak" and "Oak " become equal once
        // the trailing blanks are cut.
        texts.removeDuplicates();
        std::stable_sort(texts.begin(), texts.end(),
                         [](const QString& a, const QString& b) { return lessNoCase(a, b); });
    }
    return failure;
}
