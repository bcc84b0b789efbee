// The items chosen in the browse list: which they are, the line under the list that counts
// them, and the commands that act on all of them.
#include "orvanta.h"

#include "browselist.h"
#include "changechosenwindow.h"
#include "platform/modal.h"
#include "promptlabel.h"
#include "storage/checks.h"

#include <QDir>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>
#include <unordered_set>

namespace {
// Visits the stored fields of the records at the positions, read along the file once.
Result readChosen(const KeyedFile& file, const std::vector<std::int64_t>& positions,
                  const std::vector<int>& fields, const KeyedFile::StoredVisitor& visit) {
    if (positions.empty())
        return {};
    const std::unordered_set<std::int64_t> wanted(positions.begin(), positions.end());
    const auto [first, last] = std::minmax_element(positions.begin(), positions.end());
    return file.readStoredRange(
        *first - 1, *last,
        [&](std::int64_t position, const std::vector<KeyedFile::StoredField>& stored) {
            if (wanted.count(position))
                visit(position, stored);
        },
        fields);
}
} // namespace

std::vector<std::int64_t> Orvanta::chosenPositions() const {
    // Read from the ranges: asking the selection row by row takes time that grows with the
    // square of the rows chosen.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : list_->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::int64_t> positions;
    positions.reserve(rows.size());
    for (int row : rows) {
        if (row >= lists_.ACTQUEUE->records())
            continue;
        const std::int64_t position = lists_.ACTQUEUE->at(row + 1).POINTER;
        // A new item is chosen only once it is saved.
        if (position != editor_.PENDINGADD)
            positions.push_back(position);
    }
    return positions;
}

std::vector<ItemIdentity> Orvanta::chosenItems() const {
    std::vector<ItemIdentity> items;
    const Result read =
        readChosen(inventory_.items.file(), chosenPositions(),
                   {ItemField::CreatedDate, ItemField::CreatedTime},
                   [&](std::int64_t, const std::vector<KeyedFile::StoredField>& stored) {
                       items.push_back({std::int32_t(stored[ItemField::CreatedDate].number),
                                        std::int32_t(stored[ItemField::CreatedTime].number)});
                   });
    // The chosen items not read are told: none is taken for all of them.
    tellError(read, QStringLiteral("Can't Read the Chosen Items"));
    return items;
}

QString Orvanta::chosenLineText() const {
    const std::vector<std::int64_t> positions = chosenPositions();
    if (positions.size() < 2)
        return {};
    Amount value;
    const Result read =
        readChosen(inventory_.items.file(), positions, {ItemField::Value},
                   [&](std::int64_t, const std::vector<KeyedFile::StoredField>& stored) {
                       value = value + Amount::fromHundredths(stored[ItemField::Value].number);
                   });
    const QString count = QStringLiteral("%1 items chosen").arg(positions.size());
    if (!read)
        return QStringLiteral("%1; their value could not be read from %2")
            .arg(count, QDir::toNativeSeparators(inventory_.path));
    return QStringLiteral("%1, value %2")
        .arg(count, value.isZero() ? QStringLiteral("$0.00") : value.toCurrencyText());
}

// Drawn smaller where it is long, down to 6 points, and only then shortened with an
// ellipsis, whole in its tip.
void Orvanta::showChosenLine() {
    const QString text = chosenLineText();
    chosenLine_->setVisible(!text.isEmpty());
    chosenLine_->setToolTip(QString());
    const auto fits = [this](const QFont& font, const QString& shown) {
        return QFontMetrics(font).horizontalAdvance(shown) <= chosenLine_->width();
    };
    const QFont font = shrunkToFit(this->font(), [&](const QFont& f) { return fits(f, text); });
    chosenLine_->setFont(font);
    if (fits(font, text)) {
        chosenLine_->setText(text);
        return;
    }
    chosenLine_->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, chosenLine_->width()));
    chosenLine_->setToolTip(text);
}

void Orvanta::chooseRowsOf(const std::vector<std::int64_t>& positions) {
    const std::unordered_set<std::int64_t> wanted(positions.begin(), positions.end());
    QItemSelection rows;
    int current = -1;
    for (long i = 1; i <= lists_.ACTQUEUE->records(); ++i) {
        const std::int64_t position = lists_.ACTQUEUE->at(i).POINTER;
        if (position == CURRENTPOINTER)
            current = int(i - 1);
        if (!wanted.count(position))
            continue;
        const QModelIndex row = model_->index(int(i - 1));
        // Neighbouring rows make one range.
        if (!rows.isEmpty() && rows.back().bottom() == row.row() - 1)
            rows.back() = QItemSelectionRange(rows.back().topLeft(), row);
        else
            rows.select(row, row);
    }
    quiet_ = true;
    if (current >= 0)
        list_->selectionModel()->setCurrentIndex(model_->index(current),
                                                 QItemSelectionModel::NoUpdate);
    // Cleared first, and the rows given whole (the list has one column) rather than widened
    // to rows: either compares every range with every other, in time that grows with the
    // square of the rows.
    list_->selectionModel()->clearSelection();
    list_->selectionModel()->select(rows, QItemSelectionModel::Select);
    quiet_ = false;
}

void Orvanta::changeChosenItems() {
    std::vector<std::int64_t> positions = chosenPositions();
    const std::int64_t shown = CURRENTPOINTER;
    if (!editor_.leaveShownItem())
        return;
    // The shown item's edits were saved first, as a version of their own.
    std::replace(positions.begin(), positions.end(), shown, CURRENTPOINTER);
    if (positions.empty()) {
        Modal::message(QStringLiteral("Choose the items to change in the list first: Ctrl+click "
                                      "or Shift+click them, or Ctrl+Shift+A for all."),
                       changeChosenCaption);
        return;
    }
    QStringList categories, rooms;
    for (long i = 1; i <= lists_.CATEGORYQUEUE.records(); ++i)
        categories << lists_.CATEGORYQUEUE.at(i).category.trimmed();
    for (long i = 1; i <= lists_.ARTISTQUEUE.records(); ++i)
        rooms << lists_.ARTISTQUEUE.at(i).room.trimmed();
    std::vector<FieldChange> fields;
    if (askChosenChange(long(positions.size()), fieldNames_, categories, rooms, fields, written()))
        editor_.changeChosen(positions, fields);
    else
        chooseRowsOf(positions);
}
