// Find: the items whose record holds a text, under a tab of their own.
#include "orvanta.h"

#include "finddocuments.h"
#include "findimage.h"
#include "getfindstring.h"
#include "platform/modal.h"
#include "platform/stretches.h"
#include "storage/checks.h"
#include "storage/itemnumbers.h"

#include <QLineEdit>
#include <QTabBar>
#include <QThread>

#include <algorithm>

namespace {
// Whether the record image holds the upper-cased text with letter case ignored, one
// character at a time: the image is never upper-cased as a whole.
bool holdsIgnoringCase(QStringView image, QStringView upper) {
    const auto same = [](char16_t c, char16_t u) {
        if (c == u)
            return true;
        if (c < 128)
            return c >= u'a' && c <= u'z' && c - (u'a' - u'A') == u;
        return QChar::toUpper(c) == u;
    };
    const qsizetype m = upper.size();
    const char16_t* h = image.utf16();
    const char16_t* n = upper.utf16();
    for (qsizetype i = 0; i + m <= image.size(); ++i) {
        if (!same(h[i], n[0]))
            continue;
        qsizetype k = 1;
        while (k < m && same(h[i + k], n[k]))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

// The live records after `after` up to `upTo` that hold the wanted text, beyond ASCII,
// in file order.
FoundStretch findInRange(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                         const QString& wanted, bool ignoreCase, qsizetype blankRunLimit) {
    using namespace ItemField;
    FoundStretch stretch;
    QString image;
    stretch.failure = file.readRange(after, upTo, [&](std::int64_t position, const Row& row) {
        if (std::get<std::int64_t>(row[Deleted]) != 0)
            return;
        rowImage(row, image, 9, blankRunLimit);
        if (ignoreCase ? !holdsIgnoringCase(image, wanted) : !image.contains(wanted))
            return;
        addFound(stretch.found, position, std::get<QString>(row[TitleKey]),
                 std::get<QString>(row[RoomKey]));
    });
    return stretch;
}

QString plainValueText(Amount value) {
    QString text = value.toPlainText();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
} // namespace

void Orvanta::find() {
    getFindString(findChoices_);
    if (findChoices_.text.isBlank())
        return;
    const QString tabText =
        QStringLiteral("Has \"") + findChoices_.text.trimmed() + QStringLiteral("\"");
    if (findChoices_.ignoreCase)
        findChoices_.text = findChoices_.text.trimmed().toUpper();
    const QString wanted = findChoices_.text.trimmed();
    const bool ignoreCase = findChoices_.ignoreCase;
    // Padding beyond the text's longest run of blanks cannot take part in a match.
    qsizetype longestBlankRun = 0;
    for (qsizetype i = 0, run = 0; i < wanted.size(); ++i) {
        run = wanted[i] == u' ' ? run + 1 : 0;
        longestBlankRun = std::max(longestBlankRun, run);
    }

    // The results go to a list of their own first, so a find without results leaves
    // the list of the tab on show as it was. An ASCII text is looked for in the kept image
    // of the records; any other in the records after the header, read in stretches side
    // by side, each on a connection of its own.
    KeyedFile& file = inventory_.items.file();
    std::vector<FoundStretch> found;
    if (std::all_of(wanted.begin(), wanted.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        found = findImage_.find(file, wanted.toStdString(), ignoreCase, longestBlankRun + 1);
    } else {
        const auto [ranged, first, last] = file.positionRange();
        if (!ranged) {
            tellError(ranged, QStringLiteral("Find Matching Item Entries"));
            return;
        }
        found = inStretches(first, last, std::clamp(QThread::idealThreadCount(), 1, 8),
                            [&](std::int64_t after, std::int64_t upTo) {
                                return findInRange(file, after, upTo, wanted, ignoreCase,
                                                   longestBlankRun + 1);
                            });
    }
    // The evidence is searched too: the names and notes of the items' documents.
    FoundStretch byDocuments;
    if (const QString failure = findInDocuments(file, wanted, ignoreCase, found, byDocuments);
        !failure.isEmpty()) {
        Modal::message(failure, QStringLiteral("Find Matching Item Entries"),
                       Modal::Icon::Exclamation);
        return;
    }
    found.push_back(std::move(byDocuments));
    // A stretch that could not be read is told: its items are not "not found".
    for (const FoundStretch& stretch : found)
        if (!stretch.failure) {
            tellError(stretch.failure, QStringLiteral("Find Matching Item Entries"));
            return;
        }
    // An item number written with its prefix finds its item, which no field holds.
    if (const std::optional<std::int64_t> number = parseItemNumber(wanted, true)) {
        const auto [read, numbered] = liveItemNumbered(file, *number);
        if (!read) {
            tellError(read, QStringLiteral("Find Matching Item Entries"));
            return;
        }
        const auto listed = [&](std::int64_t position) {
            return std::any_of(found.begin(), found.end(), [&](const FoundStretch& stretch) {
                return std::any_of(stretch.found.begin(), stretch.found.end(),
                                   [&](const BrowseEntry& e) { return e.POINTER == position; });
            });
        };
        if (numbered && !listed(numbered->position)) {
            using namespace ItemField;
            FoundStretch& byNumber = found.emplace_back();
            addFound(byNumber.found, numbered->position, std::get<QString>(numbered->row[TitleKey]),
                     std::get<QString>(numbered->row[RoomKey]));
        }
    }
    Queue<BrowseEntry> results;
    for (FoundStretch& stretch : found)
        for (BrowseEntry& e : stretch.found) {
            if (lists_.goneItems.leftOut(e.POINTER))
                continue;
            results.buffer = std::move(e);
            results.add();
        }
    // One sort, keeping finds of equal text in the file's order.
    results.sortByText([](const BrowseEntry& e) { return e.SORTKEY.trimmed(); });

    if (results.records() == 0) {
        Modal::message(QStringLiteral("No Matching Items Were Found"),
                       QStringLiteral("Find Matching Item Entries"));
        if (PENDINGFIND != 0) {
            quiet_ = true;
            sheet_->removeTab(PENDINGFIND - Feq::ALL);
            sheet_->setCurrentIndex(0);
            quiet_ = false;
            PENDINGFIND = 0;
            QTimer::singleShot(0, this, &Orvanta::tabChanged);
        }
        return;
    }
    lists_.TABQUEUE = std::move(results);
    const int findTab = Feq::FIRSTCATEGORYTAB + int(lists_.CATEGORYQUEUE.records());
    quiet_ = true;
    if (PENDINGFIND == 0)
        setTabLabel(sheet_->addTab(QString()), tabText);
    else
        setTabLabel(findTab - Feq::ALL, tabText);
    quiet_ = false;
    enableSave(false);
    enableUndo(false);
    // Found items are only shown: a new one is added on the other tabs.
    enableNewAndDuplicate(false);
    selectTab(findTab);
    CURRENTTAB = PENDINGFIND = findTab;
    CURRENTTEXT = tabText;
    lists_.ACTQUEUE = &lists_.TABQUEUE;
    lists_.actSortField_ = SortField::SortKey;
    showActiveList();
    selectRow(1);
    showSelectionAndPhoto();
}

void Orvanta::markFoundText() {
    const QString wanted = findChoices_.text.trimmed();
    const auto folded = [this](const QString& s) {
        return findChoices_.ignoreCase ? s.toUpper() : s;
    };
    const std::pair<int, QString> fields[] = {
        {Feq::MOV_ARTIST, shownItem_.room.text()},
        {Feq::MOV_LOCATION, shownItem_.brand.text()},
        {Feq::MOV_MEDIA, shownItem_.model.text()},
        {Feq::MOV_PRODUCER, shownItem_.quantity.text()},
        {Feq::MOV_CONDITION, shownItem_.condition.text()},
        {Feq::MOV_VALUE, plainValueText(shownItem_.value)},
        {Feq::MOV_LABEL, shownItem_.insured.text()},
        {Feq::MOV_COPYDATE, shownItem_.warranty.text()},
        {Feq::MOV_LENTTO, shownItem_.location.text()},
        {Feq::MOV_RATING, shownItem_.store.text()},
        {Feq::MOV_ENGINEER, shownItem_.heir.text()},
        // The Item field is marked from its own text.
        {Feq::MOV_TITLE, shownItem_.title.text()},
        {Feq::MOV_CUSTOM1, shownItem_.custom1.text()},
        {Feq::MOV_CUSTOM2, shownItem_.custom2.text()},
    };
    for (const auto& [control, text] : fields) {
        const qsizetype at = folded(text).indexOf(wanted);
        if (at < 0)
            continue;
        giveFocus(control);
        for (const EntryField& f : fields_)
            if (f.binding->control == control)
                f.edit->setSelection(int(at), int(wanted.size()));
    }
}
