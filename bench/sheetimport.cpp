// `trovella-bench-sheet DIR ITEMS REPS`: the same items imported from the program's own CSV
// and from a spreadsheet's table of them (a header of the default names, then one row an
// item, amounts and dates as a spreadsheet writes them), each import REPS times, taking
// turns. Prints the two medians in milliseconds and their ratio.
#include "inventory.h"
#include "mustsucceed.h"
#include "timing.h"

#include "interchange/csvconversion.h"
#include "interchange/sheetfields.h"
#include "interchange/sheetimport.h"
#include "platform/modal.h"
#include "platform/stdtime.h"
#include "storage/fieldnames.h"
#include "storage/itemfile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
// Windows run for real, every question answered Yes; a message is a failure.
class Seam : public Modal::Seam {
public:
    // Set by the first message and never cleared; main turns it into exit code 1.
    bool told = false;
    // Answers at once in place of a message window, so an import never waits for a user.
    int message(const QString& text, const QString& title, Modal::Icon, int, int) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        told = true;
        return Modal::Yes;
    }
    bool chooseFile(Modal::FileDialog, const QString&, QString&, const QString&) override {
        return false;
    }
    int run(QObject* window) override { return static_cast<QDialog*>(window)->exec(); }
    // Exit code 3 keeps a halt apart from a failed run (1) and wrong arguments (2).
    [[noreturn]] void halt(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(3);
    }
};

// Doubles the quotes inside the text and puts it between quotes, so that commas and line breaks
// stay within one cell: 6" jug becomes "6"" jug".
QByteArray quoted(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// The live items of the file as a spreadsheet saves them.
void writeTable(const QString& itemFile, const QString& table) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(itemFile);
    mustSucceed(file.open(OpenMode::ReadOnly | OpenMode::DenyNone));
    QFile out(table);
    out.open(QIODevice::WriteOnly);
    QStringList header;
    // The header follows the order of sheetFields(), while the values below are listed by hand.
    // The two orders must agree, as nothing here checks them against each other.
    for (const SheetField& f : sheetFields())
        header << f.name;
    out.write(header.join(',').toUtf8() + "\r\n");
    Result read = file.set();
    // A failed set() skips the loop, and the first next() that fails ends it.
    while (read && (read = file.next())) {
        if (r.deleted || r.title.isBlank())
            continue;
        // The date is kept as text holding a day number. A blank one converts to 0, which leaves
        // the cell empty below.
        const long day = r.buyDate.trimmed().toLong();
        // The currency text is put between quotes by hand, so a comma in it would not split the
        // cell; the buying price goes out as a bare number.
        const QList<QByteArray> values = {
            quoted(r.title.trimmed()),       quoted(r.category.trimmed()),
            quoted(r.room.trimmed()),        quoted(r.store.trimmed()),
            quoted(r.brand.trimmed()),       quoted(r.serial.trimmed()),
            quoted(r.model.trimmed()),       r.value.toCurrencyText().toUtf8().prepend('"').append('"'),
            quoted(r.insured.trimmed()),     quoted(r.warranty.trimmed()),
            quoted(r.heir.trimmed()),        quoted(r.custom1.trimmed()),
            quoted(r.quantity.trimmed()),    quoted(r.custom2.trimmed()),
            quoted(r.condition.trimmed()),   r.buyPrice.toPlainText().toUtf8(),
            quoted(r.location.trimmed()),    day > 0 ? StdTime::dateText(day).toUtf8() : QByteArray(),
            quoted(r.history.trimmed()),     quoted(r.description.trimmed())};
        out.write(values.join(',') + "\r\n");
    }
    file.close();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: trovella-bench-sheet DIR ITEMS REPS\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int items = std::atoi(argv[2]);
    const int reps = std::atoi(argv[3]);
    auto owned = std::make_unique<Seam>();
    // Taken before the ownership moves to Modal, so that told can still be read at the end.
    Seam& seam = *owned;
    Modal::install(std::move(owned));
    const QString source = dir.filePath(QStringLiteral("sheetsource.trv"));
    const QString csv = dir.filePath(QStringLiteral("sheetsource.csv"));
    const QString table = dir.filePath(QStringLiteral("sheettable.csv"));
    // The table is written last, so finding it means that the CSV was exported before it. Later
    // runs in the same DIR skip the setup, so ITEMS has to stay the same for that DIR.
    if (!QFile::exists(table)) {
        writeInventory(source, items);
        if (!exportToCsv({source, csv, OpenMode::ReadOnly | OpenMode::DenyNone}))
            return 1;
        writeTable(source, table);
    }
    std::vector<double> fromCsv, fromTable;
    for (int i = 0; i < reps; ++i) {
        const QString csvTarget = dir.filePath(QStringLiteral("fromcsv.trv"));
        const QString tableTarget = dir.filePath(QStringLiteral("fromtable.trv"));
        // Both targets are removed outside the timed calls, so each import starts without a file
        // from the round before and the removal is not counted.
        QFile::remove(csvTarget);
        QFile::remove(tableTarget);
        // One repetition a call gives a list of one time. Timing singly lets the two imports
        // alternate, so a machine that slows down during the run weighs on both.
        fromCsv.push_back(timed(1, [&] { (void)importFromCsv({csv, csvTarget}); })[0]);
        SheetImportOptions options;
        options.source = table;
        options.target = tableTarget;
        SheetOutcome outcome;
        fromTable.push_back(timed(1, [&] { (void)importSheet(options, FieldNames(), outcome); })[0]);
        // writeInventory gives every item a title and marks none deleted, so the table has one row
        // for each of the ITEMS.
        if (outcome.items != items)
            std::fprintf(stderr, "the table gave %ld items of %d\n", outcome.items, items);
    }
    // The table's median is printed first: 300 ms against 200 ms for the CSV gives a ratio of
    // 1.500. REPS must be at least 1, since the median of no times is 0 and would be the divisor.
    std::printf("%.3f %.3f %.3f\n", median(fromTable), median(fromCsv),
                median(fromTable) / median(fromCsv));
    return seam.told ? 1 : 0;
}
