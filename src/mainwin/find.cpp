// Find: the items whose record holds a text, under a tab of their own.
#include "orvanta.h"

#include "getfindstring.h"
#include "platform/modal.h"
#include "platform/stretches.h"
#include "storage/checks.h"

#include <QLineEdit>
#include <QTabBar>
#include <QThread>

#include <algorithm>
#include <cstring>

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

void addFound(std::vector<BrowseEntry>& found, std::int64_t position, const QString& titleKey,
              const QString& artistKey) {
    BrowseEntry& e = found.emplace_back();
    e.POINTER = position;
    e.SORTKEY = titleKey.isEmpty() ? artistKey : titleKey;
    e.KEYTYPE = titleKey.isEmpty() ? 2 : 1;
}

// The byte of a character beyond ASCII in an image searched for an ASCII text: the
// upper-case letter it matches, or a byte no such text holds.
char upperOrNothing(char16_t c) {
    const char32_t u = QChar::toUpper(char32_t(c));
    return u < 0x80 ? char(u) : char(0x80);
}
char nothing(char16_t) {
    return char(0x80);
}

// Upper-cases the letters a to z, eight bytes at a time; other bytes are left alone.
void upperCaseAscii(std::string& s) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x80 * ones;
    const auto fold = [](std::uint64_t x) {
        const std::uint64_t low7 = x & ~highs;
        const std::uint64_t atLeastA = low7 + (0x80 - 'a') * ones;
        const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * ones;
        const std::uint64_t lower = atLeastA & ~aboveZ & ~x & highs;
        return x ^ (lower >> 2);
    };
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, s.data() + i, 8);
        x = fold(x);
        std::memcpy(s.data() + i, &x, 8);
    }
    for (; i < s.size(); ++i)
        s[i] = s[i] >= 'a' && s[i] <= 'z' ? char(s[i] - ('a' - 'A')) : s[i];
}

// What a search of one stretch needs to know of the wanted text, which ends with no blank:
// padding beyond its longest run of blanks is skipped.
struct Wanted {
    QString text;
    std::string ascii; // the text, when it is all ASCII
    qsizetype longestBlankRun = 0;
    bool ignoreCase = false;
};

// What a stretch of the file gives the find: the records found, and whether all were read.
struct FoundStretch {
    std::vector<BrowseEntry> found;
    KeptError failure{ErrorCode::None};
};

// The live records after `after` up to `upTo` that hold the wanted text, in file order.
FoundStretch findInRange(const KeyedFile& file, std::int64_t after, std::int64_t upTo,
                         const Wanted& wanted) {
    using namespace ItemField;
    FoundStretch stretch;
    std::vector<BrowseEntry>& found = stretch.found;
    if (!wanted.ascii.empty()) {
        // An ASCII text is looked for in the stored bytes, no text decoded.
        std::string image;
        stretch.failure =
            file.readStoredRange(after, upTo, [&](std::int64_t position, const auto& fields) {
                if (fields[DELETED].number != 0)
                    return;
                storedRowImage(fields, image, wanted.ignoreCase ? upperOrNothing : nothing, 9,
                               wanted.longestBlankRun + 1);
                if (wanted.ignoreCase)
                    upperCaseAscii(image);
                if (!memmem(image.data(), image.size(), wanted.ascii.data(), wanted.ascii.size()))
                    return;
                const auto text = [&](int field) {
                    return QString::fromUtf8(fields[field].text.data(),
                                             qsizetype(fields[field].text.size()));
                };
                addFound(found, position, text(TITLEKEY), text(ARTISTKEY));
            });
        return stretch;
    }
    QString image;
    stretch.failure = file.readRange(after, upTo, [&](std::int64_t position, const Row& row) {
        if (std::get<std::int64_t>(row[DELETED]) != 0)
            return;
        rowImage(row, image, 9, wanted.longestBlankRun + 1);
        if (wanted.ignoreCase ? !holdsIgnoringCase(image, wanted.text)
                              : !image.contains(wanted.text))
            return;
        addFound(found, position, std::get<QString>(row[TITLEKEY]),
                 std::get<QString>(row[ARTISTKEY]));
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
    GETFINDSTRING(FINDSTRING, IGNORECASE);
    if (FINDSTRING.isBlank())
        return;
    const QString tabText = QStringLiteral("Has \"") + FINDSTRING.trimmed() + QStringLiteral("\"");
    if (IGNORECASE == 1)
        FINDSTRING = FINDSTRING.trimmed().toUpper();
    Wanted wanted;
    wanted.text = FINDSTRING.trimmed();
    wanted.ignoreCase = IGNORECASE == 1;
    if (std::all_of(wanted.text.begin(), wanted.text.end(),
                    [](QChar c) { return c.unicode() < 0x80; }))
        wanted.ascii = wanted.text.toStdString();
    for (qsizetype i = 0, run = 0; i < wanted.text.size(); ++i) {
        run = wanted.text[i] == u' ' ? run + 1 : 0;
        wanted.longestBlankRun = std::max(wanted.longestBlankRun, run);
    }

    // The results go to a list of their own first, so a find without results leaves
    // the list of the tab on show as it was. The records after the header are read in
    // stretches side by side, each on a connection of its own.
    KeyedFile& file = ZEPHIRA.file();
    const auto [first, last] = file.positionRange();
    auto found = inStretches(first, last, std::clamp(QThread::idealThreadCount(), 1, 8),
                             [&](std::int64_t after, std::int64_t upTo) {
                                 return findInRange(file, after, upTo, wanted);
                             });
    // A stretch that could not be read is told: its items are not "not found".
    for (const FoundStretch& stretch : found)
        if (stretch.failure.code != ErrorCode::None) {
            stretch.failure.restore();
            CHECKERROR(QStringLiteral("Find Matching Item Entries"));
            return;
        }
    Queue<BrowseEntry> results;
    for (FoundStretch& stretch : found)
        for (BrowseEntry& e : stretch.found) {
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
            post(Feq::SHEET, Event::NewSelection);
        }
        return;
    }
    TABQUEUE = std::move(results);
    const int findTab = Feq::FIRSTCATEGORYTAB + int(CATEGORYQUEUE.records());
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
    ACTQUEUE = &TABQUEUE;
    actSortField_ = SortField::SortKey;
    showActiveList();
    selectRow(1);
    DISPLAYSELECTION();
}

void Orvanta::markFoundText() {
    const QString wanted = FINDSTRING.trimmed();
    const auto folded = [this](const QString& s) { return IGNORECASE == 1 ? s.toUpper() : s; };
    const std::pair<int, QString> fields[] = {
        {Feq::MOV_ARTIST, MOV.ARTIST.text()},
        {Feq::MOV_LOCATION, MOV.LOCATION.text()},
        {Feq::MOV_MEDIA, MOV.MEDIA.text()},
        {Feq::MOV_PRODUCER, MOV.PRODUCER.text()},
        {Feq::MOV_CONDITION, MOV.CONDITION.text()},
        {Feq::MOV_VALUE, plainValueText(MOV.VALUE)},
        {Feq::MOV_LABEL, MOV.LABEL.text()},
        {Feq::MOV_COPYDATE, MOV.COPYDATE.text()},
        {Feq::MOV_LENTTO, MOV.LENTTO.text()},
        {Feq::MOV_RATING, MOV.RATING.text()},
        {Feq::MOV_ENGINEER, MOV.ENGINEER.text()},
        // The Item field is marked from its own text.
        {Feq::MOV_TITLE, MOV.TITLE.text()},
        {Feq::MOV_CUSTOM1, MOV.CUSTOM1.text()},
        {Feq::MOV_CUSTOM2, MOV.CUSTOM2.text()},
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
