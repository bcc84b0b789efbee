/*
 * Imports a table of text into a new item file in two passes over the source. SheetImport::run
 * reads the header, settles which field each column fills, and in one progress window runs check,
 * which gathers the values it cannot read, and then write, if check found nothing wrong. write
 * builds the new file beside the target and gives it the target's name last, so a failure or a
 * cancel before that leaves the target as it was. SheetRows opens and reads the table afresh for
 * each pass, and also serves readSheetStart for the preview.
 */
#include "sheetimport.h"

#include "conversionsteps.h"
#include "progresswindow.h"
#include "sheetfields.h"
#include "sheetreader.h"

#include "platform/modal.h"
#include "platform/store/itemidentity.h"
#include "storage/checks.h"
#include "storage/fieldtable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString caption = QStringLiteral("Import Spreadsheet");

void tell(const QString& text, const QString& title = caption) {
    Modal::message(text, title, Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
}

// Amounts are stored as numbers and depend on the decimal mark; the other fields a column fills go
// in as text.
bool isAmount(int field) {
    return field == ItemField::BuyPrice || field == ItemField::Value;
}

QString decoded(const std::string& value) {
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

// An empty string has no such character either, so it counts as blank.
bool isBlank(const std::string& value) {
    return value.find_first_not_of(" \t") == std::string::npos;
}

bool rowIsBlank(const std::vector<std::string>& values) {
    return std::all_of(values.begin(), values.end(), isBlank);
}

// Keeps of a UTF-8 text what a text of width characters holds (never half a pair of
// surrogates), without trailing blanks; whether something but blanks was dropped.
bool fitToWidth(std::string& text, int width) {
    // The width counts UTF-16 units while text is in bytes: a four-byte sequence is a surrogate
    // pair and takes 2, a shorter one takes 1. With width 3, "ab" and an emoji need 4, so the loop
    // stops after 2 and "ab" stays.
    std::size_t at = 0;
    int used = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        const int units = length == 4 ? 2 : 1;
        if (used + units > width)
            break;
        used += units;
        at += length;
    }
    // Looked for before the text is shortened. Blanks past the width are no loss and do not count
    // as a cut.
    const bool cut = text.find_first_not_of(' ', at) != std::string::npos;
    text.resize(at);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return cut;
}

// The rows of the table after its header, read again for each pass.
class SheetRows {
public:
    explicit SheetRows(const QString& source) : file_(source), reader_(file_) {}

    // Opens the file and reads the header; a failure names the file and says why.
    QString open(QStringList& headers) {
        if (!QFileInfo(file_.fileName()).isFile() || !file_.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 could not be opened: %2.")
                .arg(file_.fileName(), QFileInfo::exists(file_.fileName())
                                           ? file_.errorString()
                                           : QStringLiteral("there is no such file"));
        std::vector<std::string> values;
        const SheetReader::Result read = result_ = reader_.next(values);
        if (read == SheetReader::End)
            return QStringLiteral("%1 is empty: a table starts with a row of column names.")
                .arg(file_.fileName());
        if (read != SheetReader::Row)
            return failure();
        headers.clear();
        for (const std::string& v : values)
            headers << decoded(v).trimmed();
        return {};
    }
    // The next row that is not blank; false at the end or a failure, which failure() tells.
    bool next(std::vector<std::string>& values) {
        for (;;) {
            result_ = reader_.next(values);
            if (result_ != SheetReader::Row)
                return false;
            if (!rowIsBlank(values))
                return true;
        }
    }
    long line() const { return reader_.line(); }
    bool valueCut(std::size_t column) const { return reader_.cut(column); }
    // Empty unless the rows ended before the end of the file.
    QString failure() const {
        if (result_ == SheetReader::End || result_ == SheetReader::Row)
            return {};
        return QStringLiteral("%1 could not be read.\n%2.")
            .arg(file_.fileName(), reader_.problem().text());
    }

private:
    QFile file_;
    // Reads from file_, so it has to be declared after it: members are built in the order they
    // stand here.
    SheetReader reader_;
    SheetReader::Result result_ = SheetReader::Row;
};

// One import: the columns' fields and decimal marks, the passes over the rows.
class SheetImport {
public:
    SheetImport(const SheetImportOptions& options, const FieldNames& names, SheetOutcome& outcome)
        : options_(options), names_(names), outcome_(outcome) {}

    Result run();

private:
    // Tells the user and returns the same text, so a caller that gets this Result need not tell it
    // again.
    Result failure(const QString& text, const QString& file) {
        tell(text);
        return {ErrorCode::InvalidDataFile, text, file};
    }
    QString headerOf(std::size_t column) const {
        return column < std::size_t(headers_.size()) ? headers_[qsizetype(column)] : QString();
    }
    SheetProblem problem(long line, std::size_t column, const QString& value,
                         const QString& reason) const {
        return {line, int(column) + 1, headerOf(column), value, reason};
    }
    bool check(ConversionProgress& window);
    void noteValue(long line, std::size_t column, const std::string& value);
    Result write(ConversionProgress& window);
    bool fillRow(const std::vector<std::string>& values, const SheetRows& rows);
    void noteCut(long line, std::size_t column);
    void tellProblems() const;
    void tellCuts() const;

    const SheetImportOptions& options_;
    const FieldNames& names_;
    SheetOutcome& outcome_;
    QStringList headers_;
    // fields_, marks_, evidence_, notPoint_ and notComma_ are indexed by column and get the
    // header's length; texts_ and stored_ are indexed by field.
    std::vector<int> fields_;
    std::vector<DecimalMark> marks_;
    std::vector<DecimalEvidence> evidence_;
    // Per column, the amounts each mark could not read.
    std::vector<std::vector<SheetProblem>> notPoint_, notComma_;
    std::vector<SheetProblem> others_;
    // The row being written, as the item file stores it.
    std::vector<std::string> texts_;
    std::vector<KeyedFile::StoredField> stored_;
    long cuts_ = 0;
    SheetProblem firstCut_;
};

void SheetImport::noteValue(long line, std::size_t column, const std::string& value) {
    const int field = column < fields_.size() ? fields_[column] : noField;
    // run() brings fields_ to the header's length, so this is a value to the right of the last
    // header. Blank values are not passed in, so trailing empty cells do not count as a problem.
    if (column >= fields_.size()) {
        others_.push_back(
            problem(line, column, decoded(value), QStringLiteral("the header has no column here")));
        return;
    }
    if (field == ItemField::BuyDate && !readSheetDate(decoded(value), options_.dayFirst))
        others_.push_back(problem(line, column, decoded(value),
                                  options_.dayFirst
                                      ? QStringLiteral("it is no date (day/month/year or ISO)")
                                      : QStringLiteral("it is no date (month/day/year or ISO)")));
    if (!isAmount(field))
        return;
    const QString text = decoded(value);
    evidence_[column].note(text);
    QString why;
    // While the mark is still a guess, both readings are tried and their failures kept apart; a
    // mark the user chose tries one. check() later keeps the list of the mark it settles on.
    if (options_.decimalMark != DecimalMark::Comma &&
        !readSheetAmount(text, DecimalMark::Point, &why))
        notPoint_[column].push_back(problem(line, column, text, why));
    if (options_.decimalMark != DecimalMark::Point &&
        !readSheetAmount(text, DecimalMark::Comma, &why))
        notComma_[column].push_back(problem(line, column, text, why));
}

// Reads every row once; true when every value can be read.
bool SheetImport::check(ConversionProgress& window) {
    SheetRows rows(options_.source);
    QStringList headers;
    if (const QString failed = rows.open(headers); !failed.isEmpty()) {
        tell(failed);
        return false;
    }
    const std::size_t columns = fields_.size();
    evidence_.assign(columns, {});
    notPoint_.assign(columns, {});
    notComma_.assign(columns, {});
    const auto title = std::find(fields_.begin(), fields_.end(), int(ItemField::Title));
    const std::size_t titleColumn = std::size_t(title - fields_.begin());
    std::vector<std::string> values;
    long count = 0;
    while (rows.next(values)) {
        // An empty cell is no problem in itself; the title alone must be there, and is tested
        // after the loop.
        for (std::size_t c = 0; c < values.size(); ++c)
            if (!isBlank(values[c]))
                noteValue(rows.line(), c, values[c]);
        if (titleColumn >= values.size() || isBlank(values[titleColumn]))
            others_.push_back(problem(rows.line(), titleColumn, {},
                                      QStringLiteral("the row has no %1, which names the item")
                                          .arg(sheetFieldName(ItemField::Title))));
        // setCount may let the window handle its events, so a Cancel click shows up in cancelled()
        // right after it.
        window.setCount(++count);
        if (window.cancelled()) {
            outcome_.cancelled = true;
            return false;
        }
    }
    // The loop also ends at a row that cannot be read, which must not pass for the end of the
    // table.
    if (const QString failed = rows.failure(); !failed.isEmpty()) {
        tell(failed);
        return false;
    }
    // A mark the user chose holds for all columns. A guess is settled column by column, so one may
    // turn out Comma and its neighbour Point.
    marks_.assign(columns, options_.decimalMark);
    std::vector<SheetProblem>& problems = outcome_.problems;
    problems = others_;
    for (std::size_t c = 0; c < columns; ++c) {
        if (marks_[c] == DecimalMark::Guess)
            marks_[c] = evidence_[c].mark();
        // The other mark's failures are dropped: they only say that the column is not written that
        // way.
        const auto& notRead = marks_[c] == DecimalMark::Comma ? notComma_[c] : notPoint_[c];
        problems.insert(problems.end(), notRead.begin(), notRead.end());
    }
    // others_ comes in row order and the amounts column by column. Sorting brings them into the
    // table's order, which matters because tellProblems lists only the first ones.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
    return problems.empty();
}

// The first cut is remembered with its place, later ones are only counted. Value and reason stay
// empty, as tellCuts shows just the line and column.
void SheetImport::noteCut(long line, std::size_t column) {
    if (cuts_++ == 0)
        firstCut_ = problem(line, column, {}, {});
}

// The row into stored_, as the item file stores it; false for a value the check let pass
// that cannot be read now (the file changed between the passes).
bool SheetImport::fillRow(const std::vector<std::string>& values, const SheetRows& rows) {
    // The buffers are reused from row to row; without the reset a blank cell would take over the
    // value of the row before.
    for (std::string& t : texts_)
        t.clear();
    for (KeyedFile::StoredField& f : stored_)
        f = {};
    for (std::size_t c = 0; c < values.size() && c < fields_.size(); ++c) {
        const int field = fields_[c];
        if (field == noField || isBlank(values[c]))
            continue;
        if (isAmount(field)) {
            const auto amount = readSheetAmount(decoded(values[c]), marks_[c]);
            if (!amount)
                return false;
            // The number is kept in hundredths: 12.50 goes in as 1250.
            stored_[std::size_t(field)].number = amount->hundredths();
        } else if (field == ItemField::BuyDate) {
            const auto day = readSheetDate(decoded(values[c]), options_.dayFirst);
            if (!day)
                return false;
            // The date goes in among the texts, as the decimal digits of its day number.
            texts_[std::size_t(field)] = std::to_string(*day);
        } else {
            std::string& text = texts_[std::size_t(field)];
            text = values[c];
            // fitToWidth has to come first: it also shortens the text, and || would skip it if
            // valueCut were tested before and true. valueCut covers a value the reader had already
            // cut.
            if (fitToWidth(text, fieldTable[std::size_t(field)].width) || rows.valueCut(c))
                noteCut(rows.line(), c);
        }
    }
    const std::string& title = texts_[ItemField::Title];
    const std::string& room = texts_[ItemField::Room];
    if (title.empty())
        return false;
    std::string& titleKey = texts_[ItemField::TitleKey];
    // "Lamp" in "Hall" gives the keys "Lamp (Hall)" and "Hall (Lamp)"; without a room they are
    // "Lamp ()" and empty. A key cut to its width is not reported, since title and room have
    // fields of their own.
    titleKey = title + " (" + room + ")";
    fitToWidth(titleKey, fieldTable[ItemField::TitleKey].width);
    std::string& roomKey = texts_[ItemField::RoomKey];
    if (!room.empty()) {
        roomKey = room + " (" + title + ")";
        fitToWidth(roomKey, fieldTable[ItemField::RoomKey].width);
    }
    // Only fields with a width are given text; the others keep the number set above or by write().
    for (std::size_t f = 0; f < stored_.size(); ++f)
        if (fieldTable[f].width > 0)
            stored_[f].text = texts_[f];
    return true;
}

// The next stamps after the given ones, a hundredth of a second later: each item has its own.
ItemIdentity nextStamp(ItemIdentity stamp) {
    // The hundredths of a second in a day, 8,640,000. Times run from 1 up to that figure:
    // 8,639,999 is followed by 8,640,000, and that by 1 on the next day.
    constexpr std::int32_t lastTimeOfDay = 24 * 60 * 60 * 100;
    if (stamp.createdTime >= lastTimeOfDay)
        return {stamp.createdDate + 1, 1};
    return {stamp.createdDate, stamp.createdTime + 1};
}

Result SheetImport::write(ConversionProgress& window) {
    window.setPrompt(QStringLiteral("Writing Row #:"));
    window.setCount(0);
    // This is the buffer of items, so what clearToHeader puts into it is what append() writes.
    ItemRecord header;
    ItemFile items(header);
    items.setName(options_.target);
    const auto failed = [&items](const Result& failure) {
        tellError(failure);
        items.close();
        return failure;
    };
    // Until its keys are built and it takes its name, the new file is beside the target.
    if (const Result made = items.file().createReplacement(); !made)
        return failed(made);
    if (const Result opened = items.open(OpenMode::Standard); !opened)
        return failed(opened);
    // The keys go before the first record is added and are built in one go by buildKeys() after
    // the last.
    if (const Result dropped = items.dropKeys(); !dropped)
        return failed(dropped);
    if (const Result streamed = items.stream(); !streamed)
        return failed(streamed);
    clearToHeader(header);
    // The header record has to be in before the items, and its stamp is the one they count on
    // from.
    if (const Result appended = items.append(); !appended)
        return failed(appended);
    ItemIdentity stamp{header.createdDate, header.createdTime};
    SheetRows rows(options_.source);
    QStringList headers;
    if (const QString notOpened = rows.open(headers); !notOpened.isEmpty()) {
        items.close();
        return failure(notOpened, options_.source);
    }
    texts_.assign(fieldTable.size(), {});
    stored_.assign(fieldTable.size(), {});
    std::vector<std::string> values;
    long count = 0;
    while (rows.next(values)) {
        if (!fillRow(values, rows)) {
            items.close();
            return failure(QStringLiteral("%1 changed while it was imported, at line %2; %3 was "
                                          "not written.")
                               .arg(options_.source)
                               .arg(rows.line())
                               .arg(options_.target),
                           options_.source);
        }
        stamp = nextStamp(stamp);
        stored_[ItemField::CreatedDate].number = stored_[ItemField::ChangedDate].number =
            stamp.createdDate;
        stored_[ItemField::CreatedTime].number = stored_[ItemField::ChangedTime].number =
            stamp.createdTime;
        if (const Result appended = items.file().appendStored(stored_); !appended)
            return failed(appended);
        window.setCount(++count);
        // The empty Result counts as success, so run() goes by outcome_.cancelled instead. The new
        // file has not taken the target's name.
        if (window.cancelled()) {
            outcome_.cancelled = true;
            items.close();
            return {};
        }
    }
    // Without this, a table that breaks off at a bad row would be written as if it were complete.
    if (const QString notRead = rows.failure(); !notRead.isEmpty()) {
        items.close();
        return failure(notRead, options_.source);
    }
    if (const Result flushed = items.flush(); !flushed)
        return failed(flushed);
    if (const Result built = items.buildKeys(); !built)
        return failed(built);
    // Only now does the new file take the target's place. The outcome's items and written are set
    // after it, so an earlier return does not report them.
    if (const Result replaced = items.file().replaceWithNew(); !replaced)
        return failed(replaced);
    items.close();
    outcome_.items = count;
    outcome_.written = true;
    return {};
}

void SheetImport::tellProblems() const {
    const auto& problems = outcome_.problems;
    QStringList lines;
    for (std::size_t i = 0; i < problems.size() && i < std::size_t(options_.problemsListed); ++i)
        lines << problems[i].text();
    QString text =
        (problems.size() == 1
             ? QStringLiteral("A value of %1 could not be read, so nothing was imported:")
                   .arg(options_.source)
             : QStringLiteral("%1 values of %2 could not be read, so nothing was imported:")
                   .arg(problems.size())
                   .arg(options_.source)) +
        QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    // With 25 problems and problemsListed at 20, twenty lines are shown and this adds "... and 5
    // more."
    if (problems.size() > std::size_t(lines.size()))
        text +=
            QStringLiteral("\n... and %1 more.").arg(problems.size() - std::size_t(lines.size()));
    text += QStringLiteral("\n\nMend them in the table, or leave their columns out, and import "
                           "it again.");
    tell(text, QStringLiteral("Values Not Read"));
}

void SheetImport::tellCuts() const {
    if (cuts_ == 0)
        return;
    const QString where =
        QStringLiteral("line %1, column %2").arg(firstCut_.line).arg(firstCut_.column);
    tell(cuts_ == 1
             ? QStringLiteral("A text was longer than its field and was cut to fit: %1.").arg(where)
             : QStringLiteral("%1 texts were longer than their fields and were cut to fit, the "
                              "first at %2.")
                   .arg(cuts_)
                   .arg(where),
         QStringLiteral("Texts Cut"));
}

Result SheetImport::run() {
    {
        // The block closes the table again once the header is read, as each pass opens it for
        // itself.
        SheetRows rows(options_.source);
        if (const QString failed = rows.open(headers_); !failed.isEmpty())
            return failure(failed, options_.source);
    }
    fields_ = options_.fields.empty() ? guessSheetFields(headers_, names_) : options_.fields;
    // Given too few fields, the remaining columns are left out; surplus ones are dropped. From
    // here on a column index below the header's length fits fields_.
    fields_.resize(std::size_t(headers_.size()), noField);
    if (std::find(fields_.begin(), fields_.end(), int(ItemField::Title)) == fields_.end())
        return failure(QStringLiteral("No column of %1 is set to %2, which names each item: set "
                                      "the column that does.")
                           .arg(options_.source, sheetFieldName(ItemField::Title)),
                       options_.source);
    ReplacementLock lock;
    if (!targetMayBeWritten(options_.target, options_.source, options_.fileInUse, lock))
        return Result::fromErrorState(options_.target);
    // The new item file takes the lock itself.
    lock.release();
    ConversionProgress window(caption, ConversionProgress::WithCancel,
                              QStringLiteral("Reading Row #:"));
    Result result;
    bool checked = false;
    // Both passes share the window. result stays a success if write() is not reached, which is why
    // checked is looked at separately below.
    window.run([&] {
        checked = check(window);
        if (checked)
            result = write(window);
    });
    // Comes first: a cancelled check() also returns false, and would otherwise be taken for a
    // table that could not be read.
    if (outcome_.cancelled) {
        tell(QStringLiteral("The import was cancelled: %1 was not written.").arg(options_.target));
        return {};
    }
    if (!checked && !outcome_.problems.empty()) {
        tellProblems();
        return {ErrorCode::InvalidDataFile,
                QStringLiteral("%1 values could not be read").arg(outcome_.problems.size()),
                options_.source};
    }
    // check() has told the user already, so this only gives the caller a Result.
    if (!checked)
        return {ErrorCode::InvalidDataFile, QStringLiteral("the table could not be read"),
                options_.source};
    if (result)
        tellCuts();
    return result;
}
} // namespace

QString SheetProblem::text() const {
    const QString where =
        header.isEmpty()
            ? QStringLiteral("Line %1, column %2").arg(line).arg(column)
            : QStringLiteral("Line %1, column %2 (%3)").arg(line).arg(column).arg(header);
    if (value.isEmpty())
        return where + QStringLiteral(": ") + reason;
    // The three texts go in with one arg() call, so a "%2" inside a value is not taken for a place
    // to fill. A long value is shown by its first 40 characters.
    return QStringLiteral("%1: \"%2\": %3").arg(where, value.left(40), reason);
}

Result readSheetStart(const QString& source, int rowCount, SheetStart& out) {
    SheetRows rows(source);
    if (const QString failed = rows.open(out.headers); !failed.isEmpty()) {
        tell(failed);
        return {ErrorCode::InvalidDataFile, failed, source};
    }
    out.rows.clear();
    std::vector<std::string> values;
    // The count is tested first, so no row past the last wanted one is read. Blank rows do not
    // count, and a short table gives fewer rows.
    while (int(out.rows.size()) < rowCount && rows.next(values)) {
        QStringList row;
        for (const std::string& v : values)
            row << decoded(v);
        out.rows.push_back(row);
    }
    if (const QString failed = rows.failure(); !failed.isEmpty()) {
        tell(failed);
        return {ErrorCode::InvalidDataFile, failed, source};
    }
    return {};
}

Result importSheet(const SheetImportOptions& options, const FieldNames& names,
                   SheetOutcome& outcome) {
    // Cleared first, so a caller may use one outcome for several imports.
    outcome = {};
    return SheetImport(options, names, outcome).run();
}
