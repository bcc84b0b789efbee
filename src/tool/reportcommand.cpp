/*
 * Prints one report, label sheet, box label or calibration page to a PDF with nobody at the
 * screen. The words become a ReportRequest in parse(), and reportCommand() turns that into
 * ReportChoices, opens the item file read only and calls print(). The dialogs that come up are
 * answered by a BatchSeam, which has to hold its answers before Modal::install() takes it; the
 * answer to the preview saves the PDF and sets a flag. Success takes that flag and a seam without
 * messages. Calibration leaves this path early, as it has no item file.
 */
#include "toolcommands.h"

#include "platform/modal.h"
#include "platform/textorder.h"
#include "platform/ui/batchseam.h"
#include "platform/ui/pageprinter.h"
#include "reports/customchoices.h"
#include "reports/insurance.h"
#include "reports/lossclaim.h"
#include "reports/printedoutputs.h"
#include "reports/reportchoices.h"
#include "reports/reportdeclarations.h"
#include "reports/reports.h"
#include "storage/fieldnames.h"
#include "storage/inventory.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <utility>

namespace {
// What the words of the command say, filled by parse(). Texts stay as typed until a step can check
// them: start becomes startLabel and offset becomes labelOffset once the stock is known, and items
// is split by chooseItems() and chooseClaim(). An accepted request has exactly one of calibrated
// and printed set, and owns neither.
struct ReportRequest {
    QString name;
    QString itemFile;
    QString output;
    QString settings; // the settings file the names and kept offsets are read from
    QStringList fields;
    QString sort;
    QString from;
    QString to;
    QString start;
    QString offset;
    QString since; // the day the report of items not seen since asks about
    QString csv;   // where the loss claim's spreadsheet goes
    bool photos = false;
    int startLabel = 1;
    // Empty when --offset was not given, which differs from an offset of zero: a calibration page
    // then takes the one kept in the settings.
    std::optional<LabelOffset> labelOffset;
    const PrintedOutput* calibrated = nullptr; // the label sheet of a calibration page
    QString items;                          // --items: item numbers, with their prefix or without
    QString stock;                          // --stock: the box label's
    bool codes = false;                     // a sheet named STOCK-qr
    const PrintedOutput* printed = nullptr; // the report or sheet named
    // Its rooms hold --rooms for the label sheets, the box label and the loss claim too.
    InsuranceChoices insurance;
};

// The stock a label sheet is, or the box label is printed on: --stock.
std::optional<LabelStock> stockOf(const PrintedOutput& output, const ReportRequest& r) {
    // The box label has no sheet of its own, so --stock names one; a name that is unknown or
    // belongs to a report without a stock gives nothing.
    if (output.control != Feq::BOXLABEL)
        return output.stock;
    const PrintedOutput* sheet = printedOutputNamed(r.stock);
    return sheet ? sheet->stock : std::nullopt;
}

// --start and --offset, which only a label sheet or the box label takes.
bool parseLabelOptions(const PrintedOutput& output, ReportRequest& r) {
    const QString prefix = QStringLiteral("report ") + r.name + QStringLiteral(": ");
    const std::optional<LabelStock> stock = stockOf(output, r);
    if (output.control == Feq::BOXLABEL && !stock) {
        complain(prefix + QStringLiteral("--stock names the label stock it is printed on, one "
                                         "of the label sheets; see --help"));
        return false;
    }
    if (!r.stock.isEmpty() && output.control != Feq::BOXLABEL) {
        complain(prefix + QStringLiteral("--stock is for the box label"));
        return false;
    }
    // Past this test a given --start or --offset means that stock has a value, which the code
    // below relies on when it dereferences it.
    if ((!r.start.isEmpty() || !r.offset.isEmpty()) && !stock) {
        complain(prefix + QStringLiteral("--start and --offset are for label sheets"));
        return false;
    }
    if (!r.start.isEmpty()) {
        // Labels count from 1: on a sheet of 30, 1 and 30 pass while 0, 31 and x are refused. The
        // check is needed here because the value ends in a QSpinBox, which quietly pulls a number
        // outside its range back into it.
        const int perSheet = labelsPerSheet(*stock);
        bool number = false;
        r.startLabel = r.start.toInt(&number);
        if (!number || r.startLabel < 1 || r.startLabel > perSheet) {
            complain(prefix + QStringLiteral("--start %1 is no label of the sheet, which holds "
                                             "labels 1 to %2")
                                  .arg(r.start)
                                  .arg(perSheet));
            return false;
        }
    }
    if (!r.offset.isEmpty()) {
        r.labelOffset = parseLabelOffset(r.offset);
        if (!r.labelOffset) {
            complain(prefix + QStringLiteral("--offset %1 is not X,Y in inches, each from -0.50 "
                                             "to 0.50 in hundredths (for example 0.05,-0.02)")
                                  .arg(r.offset));
            return false;
        }
        // The offset is compared with the one the helper would allow, and a difference refuses it.
        // If 0.30,0.00 came back as 0.12,0.00, the user is told the second rather than given
        // labels in a place not asked for.
        const LabelOffset onPage = offsetKeepingLabelsOnPage(*stock, *r.labelOffset);
        if (onPage != *r.labelOffset) {
            complain(prefix + QStringLiteral("--offset %1 moves labels off the page; the largest "
                                             "offset that keeps every label on it is %2")
                                  .arg(r.offset, labelOffsetText(onPage)));
            return false;
        }
    }
    return true;
}

// The output named, a label sheet's "-qr" name setting its codes.
const PrintedOutput* outputNamed(ReportRequest& r) {
    const QString suffix = QStringLiteral("-qr");
    if (!r.name.endsWith(suffix))
        return printedOutputNamed(r.name);
    // 5160-qr is looked up as 5160, while r.name keeps its suffix for the messages.
    const PrintedOutput* sheet = printedOutputNamed(r.name.chopped(suffix.size()));
    // A report, an unknown name or a stock whose labels carry no code ends as an unknown name in
    // parse(); codes is set only past this test.
    if (!sheet || !sheet->stock || !hasCodedLabels(*sheet->stock))
        return nullptr;
    r.codes = true;
    return sheet;
}

// --items and --rooms of a label sheet: one room, or items, not both.
bool parseItemChoice(const PrintedOutput& output, const ReportRequest& r) {
    const QString prefix = QStringLiteral("report ") + r.name + QStringLiteral(": ");
    const bool box = output.control == Feq::BOXLABEL;
    if (!r.items.isEmpty() && !output.stock && !box && output.control != Feq::LOSSCLAIM) {
        complain(prefix + QStringLiteral("--items is for label sheets and the loss claim"));
        return false;
    }
    if (box && r.items.isEmpty() && r.insurance.rooms.isEmpty()) {
        complain(prefix + QStringLiteral("--rooms ROOM or --items N,N,... names what the box "
                                         "holds"));
        return false;
    }
    // reportCommand() hands labels the first room alone, so a second one would be dropped without
    // a word. Other reports may name several.
    if ((output.stock || box) && r.insurance.rooms.size() > 1) {
        complain(prefix + QStringLiteral("a label sheet takes one room"));
        return false;
    }
    // For labels the choice of items would overwrite the choice of a room later on, and the room
    // would be ignored.
    if (!r.items.isEmpty() && !r.insurance.rooms.isEmpty()) {
        complain(prefix + QStringLiteral("--items and --rooms cannot both be given"));
        return false;
    }
    return true;
}

// The items of the numbers in --items, from the open item file; false, told, for a number no
// item has.
bool chooseItems(const ReportRequest& r, LabelChoices& choices, const Inventory& inventory) {
    const auto [read, numbers] = readItemNumbers(inventory.items.file());
    if (!read) {
        complain(r.itemFile + QStringLiteral(": ") + read.message());
        return false;
    }
    // From "trv-12, 31" come 12, its prefix cut, and 31, its blank trimmed. Items are added in the
    // order typed, and a number typed twice is added twice.
    for (const QString& word : r.items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString text = word.trimmed();
        if (text.startsWith(QLatin1String("TRV-"), Qt::CaseInsensitive))
            text.remove(0, 4);
        bool isNumber = false;
        const std::int64_t number = text.toLongLong(&isNumber);
        const auto found = std::find_if(numbers.begin(), numbers.end(),
                                        [&](const NumberedItem& n) { return n.number == number; });
        // toLongLong() gives 0 for text that is no number, so isNumber is tested too: the search
        // alone could take such a word for an item numbered 0.
        if (!isNumber || found == numbers.end()) {
            complain(QStringLiteral("report %1: no item has the number %2").arg(r.name, word));
            return false;
        }
        choices.chosen.push_back(found->item);
    }
    choices.items = LabelChoices::Items::Chosen;
    return true;
}

// "calibration STOCK": the page of a label stock, which takes --offset only.
bool parseCalibration(const QString& stockName, ReportRequest& r) {
    r.calibrated = printedOutputNamed(stockName);
    // Label rolls are refused here, although they have a stock.
    if (!r.calibrated || !r.calibrated->stock || isLabelRoll(*r.calibrated->stock)) {
        complain(QStringLiteral("report calibration: no label stock named ") + stockName +
                 QStringLiteral("; see --help"));
        return false;
    }
    // parseLabelOptions() could accept --start here, since the output has a stock, so it is
    // refused before the call.
    if (!r.start.isEmpty()) {
        complain(QStringLiteral("report calibration: --start is for label sheets"));
        return false;
    }
    return parseLabelOptions(*r.calibrated, r);
}

// The insurance inventory's switches; false for any other word.
bool insuranceFlag(const QString& a, InsuranceChoices& c) {
    if (a == QLatin1String("--no-photos"))
        c.photos = false;
    else if (a == QLatin1String("--thumbnails"))
        c.thumbnails = true;
    else if (a == QLatin1String("--photos-only"))
        c.photosOnly = true;
    else if (a == QLatin1String("--as-many-as-fit"))
        c.onePerPage = false;
    else if (a == QLatin1String("--by-heir"))
        c.byHeir = true;
    else
        return false;
    return true;
}

// Fills r and returns false on a usage error, already told. Options may stand before, between or
// after the two plain words; a repeated -o or --sort keeps the last value, while --rooms lists add
// up. Options are checked against the output named only after the loop, when the name is known.
bool parse(const QStringList& args, ReportRequest& r) {
    QStringList words;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnded || a == QLatin1String("--")) {
            // exchange() gives the old state: the first -- finds false and is dropped, and from
            // then on each word is kept as a plain one, a second -- included.
            if (std::exchange(optionsEnded, true))
                words << a;
            continue;
        }
        QString* value = nullptr;
        if (a == QLatin1String("-o"))
            value = &r.output;
        else if (a == QLatin1String("--settings"))
            value = &r.settings;
        else if (a == QLatin1String("--sort"))
            value = &r.sort;
        else if (a == QLatin1String("--from"))
            value = &r.from;
        else if (a == QLatin1String("--to"))
            value = &r.to;
        else if (a == QLatin1String("--start"))
            value = &r.start;
        else if (a == QLatin1String("--offset"))
            value = &r.offset;
        else if (a == QLatin1String("--since"))
            value = &r.since;
        else if (a == QLatin1String("--csv"))
            value = &r.csv;
        else if (a == QLatin1String("--items"))
            value = &r.items;
        else if (a == QLatin1String("--stock"))
            value = &r.stock;
        if (a == QLatin1String("--photos")) {
            r.photos = true;
            continue;
        }
        // New in each round, so that the code below can tell by their content, or by the address
        // in value, which option was just read.
        QString fields, rooms, limit;
        if (a == QLatin1String("--fields"))
            value = &fields;
        else if (a == QLatin1String("--rooms"))
            value = &rooms;
        else if (a == QLatin1String("--limit"))
            value = &limit;
        if (insuranceFlag(a, r.insurance))
            continue;
        if (value) {
            // The next word is taken whatever it looks like, so --offset -0.05,0.02 works.
            // Afterwards a still refers to the option, which the message names.
            if (++i == args.size()) {
                complain(QStringLiteral("report: ") + a + QStringLiteral(" needs a value"));
                return false;
            }
            *value = args[i];
            if (!fields.isEmpty())
                r.fields = fields.split(QLatin1Char(','));
            for (const QString& room : rooms.split(QLatin1Char(','), Qt::SkipEmptyParts))
                r.insurance.rooms << room.trimmed();
            if (value == &limit) {
                const std::optional<Amount> amount = Amount::parse(limit.trimmed());
                // Zero is a valid limit; a negative amount is not.
                if (!amount || *amount < Amount()) {
                    complain(QStringLiteral("report: --limit takes an amount such as 2500.00"));
                    return false;
                }
                r.insurance.limit = *amount;
            }
        } else if (a.startsWith(QLatin1Char('-'))) {
            complain(QStringLiteral("report: unknown option ") + a);
            return false;
        } else {
            words << a;
        }
    }
    if (words.size() != 2 || r.output.isEmpty()) {
        complain(QStringLiteral("report takes NAME ITEMFILE -o OUT.pdf; see --help"));
        return false;
    }
    r.name = words[0];
    r.itemFile = words[1];
    r.settings = r.settings.isEmpty() ? QString::fromLatin1(defaultSettingsFile)
                                      : QFileInfo(r.settings).absoluteFilePath();
    // Here the second word is a stock, so r.itemFile names no file and r.printed stays null.
    // reportCommand() must look at calibrated before it uses either.
    if (r.name == QLatin1String("calibration"))
        return parseCalibration(words[1], r);
    const PrintedOutput* output = r.printed = outputNamed(r);
    if (!output) {
        complain(QStringLiteral("no report named ") + r.name + QStringLiteral("; see --help"));
        return false;
    }
    return parseLabelOptions(*output, r) && parseItemChoice(*output, r);
}

// The day of --since, which the report of items not seen since needs and no other takes;
// 0 for the others, nothing when it is missing, wrong or given to another.
std::optional<long> notSeenSince(const ReportRequest& r) {
    const bool notSeen = r.name == QLatin1String("not-seen");
    if (r.since.isEmpty())
        return notSeen ? std::nullopt : std::optional<long>(0);
    const std::optional<std::int32_t> day = dayOfText(r.since);
    // 0 stands for a report that takes no day, so a text read as day 0 is refused instead of
    // passing with that meaning.
    if (!notSeen || !day || *day == 0)
        return std::nullopt;
    return *day;
}

// The loss claim's items from --items and --rooms, which it needs and no other takes; its
// --photos and --csv too. False on a usage error, already told.
bool chooseClaim(const ReportRequest& r, ClaimChoices& claim) {
    const bool isClaim = r.name == QLatin1String("claim");
    if (!isClaim) {
        if (r.csv.isEmpty() && !r.photos)
            return true;
        complain(
            QStringLiteral("report %1: --csv and --photos are for the loss claim").arg(r.name));
        return false;
    }
    // Only the form is checked, as the file is not open yet: 12 and TRV-31 give 12 and 31, while 0
    // and -5 are refused. Whether an item has the number is found later by chooseItems(), which
    // reportCommand() runs for the claim too.
    for (const QString& word : r.items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString digits = word.trimmed();
        if (digits.startsWith(QLatin1String("TRV-"), Qt::CaseInsensitive))
            digits.remove(0, 4);
        bool number = false;
        const std::int64_t n = digits.toLongLong(&number);
        if (!number || n <= 0) {
            complain(QStringLiteral("report claim: --items takes item numbers such as 12,TRV-31; "
                                    "%1 is none")
                         .arg(word.trimmed()));
            return false;
        }
        claim.items.push_back(n);
    }
    claim.rooms = r.insurance.rooms;
    claim.photos = r.photos;
    if (claim.isEmpty()) {
        complain(QStringLiteral("report claim: --items N,N,... or --rooms A,B,... names what "
                                "was lost"));
        return false;
    }
    return true;
}

// The custom report's choices from the options: field names as the user calls them.
bool chooseCustomFields(const ReportRequest& r, const FieldNames& names, CustomChoices& choices) {
    if (r.fields.isEmpty()) {
        complain(QStringLiteral("report custom: --fields names the fields to print, such as "
                                "--fields Item,Room; without it the report prints only a rule "
                                "under each item"));
        return false;
    }
    for (const QString& wanted : r.fields) {
        bool found = false;
        // The loop goes on after a match, so two fields with the same name are both chosen.
        for (const CustomField& f : customFields()) {
            if (customFieldText(f, names).compare(wanted.trimmed(), Qt::CaseInsensitive) == 0) {
                choices.*f.chosen = true;
                found = true;
            }
        }
        if (!found) {
            complain(QStringLiteral("report custom: no field named ") + wanted.trimmed());
            return false;
        }
    }
    choices.CUSTOMKEY = r.sort;
    choices.RANGELOW = r.from;
    choices.RANGEHIGH = r.to;
    // Key and range are judged together, so all three are copied first; an empty text means no
    // problem.
    if (const QString problem = customRangeProblem(choices, names); !problem.isEmpty()) {
        complain(QStringLiteral("report custom: ") + problem);
        return false;
    }
    return true;
}
// Every room asked for is one an item stands in: a room typed wrong would print an empty
// inventory. Reads the open item file.
bool roomsExist(const ReportRequest& r, Inventory& inventory) {
    const QStringList rooms = roomsOfItems(inventory);
    for (const QString& wanted : r.insurance.rooms) {
        // Case does not matter: attic finds Attic.
        if (std::none_of(rooms.begin(), rooms.end(),
                         [&](const QString& room) { return compareNoCase(room, wanted) == 0; })) {
            complain(QStringLiteral("report %1: no item is in a room named %2; the rooms are %3")
                         .arg(r.name, wanted,
                              rooms.isEmpty() ? QStringLiteral("none") : rooms.join(", ")));
            return false;
        }
    }
    return true;
}

// The pages the preview shows go to the PDF, through its own Save as PDF.
void savePreviewAsPdf(BatchSeam& seam, bool& saved) {
    // The tool's user named the file: it is not told where it went.
    seam.answer(savedAsPdfTitle, Modal::Ok);
    // Runs later, when the preview comes up, and writes through its reference, so the caller's
    // variable must still exist then. A true saved means that the action was triggered, not that
    // the file was written, which is why both callers look at anyMessage() as well.
    seam.answerWindow(QStringLiteral("Report Preview"), [&saved](QDialog& d) {
        d.findChild<QAction*>(QStringLiteral("SAVEPDF"))->trigger();
        saved = true;
        d.reject();
        return d.result();
    });
}

// Without an item file: the stock's offset told, else the one kept in the settings.
int printCalibration(const ReportRequest& r) {
    bool saved = false;
    auto seam = std::make_unique<BatchSeam>(
        QHash<QString, QString>{{QStringLiteral("Save as PDF"), r.output}});
    savePreviewAsPdf(*seam, saved);
    BatchSeam& batch = *seam;
    batch.setSubject(QStringLiteral("trovella-tool: report calibration"));
    Modal::install(std::move(seam));
    const LabelOffset offset = r.labelOffset.value_or(
        labelOffset(r.settings, QString::fromLatin1(r.calibrated->toolName)));
    // A message raised while the offset was looked up stops the command before a page is printed.
    if (batch.anyMessage())
        return ToolExit::Failed;
    printCalibrationPage(*r.calibrated, offset, r.settings);
    if (batch.anyMessage() || !saved)
        return ToolExit::Failed;
    return ToolExit::Ok;
}
} // namespace

// What the words alone can settle is refused before the item file is opened; rooms and item
// numbers need the open file and are checked right after. Once it is open, each way out closes it
// first.
int reportCommand(const QStringList& args) {
    ReportRequest r;
    if (!parse(args, r))
        return ToolExit::Usage;
    if (r.calibrated)
        return printCalibration(r);
    if (!QFileInfo(r.itemFile).isFile()) {
        return refuseFile(r.itemFile, Result::failure(ErrorCode::FileNotFound, r.itemFile));
    }
    if (!targetMayBeReplaced(r.output, {r.itemFile}))
        return ToolExit::Failed;
    // Loaded first because --fields is matched against these names.
    FieldNames names(r.settings);
    names.load();
    ReportChoices choices;
    if (r.name == QLatin1String("custom") && !chooseCustomFields(r, names, choices.custom))
        return ToolExit::Usage;
    // The optional is tested and not the day, as 0 is a good answer here.
    if (const std::optional<long> since = notSeenSince(r)) {
        choices.notSeenSince = *since;
    } else {
        complain(QStringLiteral("report not-seen: --since takes the day, such as 03/31/2026, "
                                "and only not-seen takes it"));
        return ToolExit::Usage;
    }
    if (!chooseClaim(r, choices.claim))
        return ToolExit::Usage;
    choices.insurance = r.insurance;
    choices.labelOffset = r.labelOffset;
    choices.labelOffsetsFile = r.settings;

    bool saved = false;
    auto seam = std::make_unique<BatchSeam>(
        QHash<QString, QString>{{QStringLiteral("Save as PDF"), r.output}});
    seam->answerWindow(QStringLiteral("Choose Pages to Print"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return d.result();
    });
    seam->answerWindow(QStringLiteral("Start at Label"), [&r](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("START"))->setValue(r.startLabel);
        d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return d.result();
    });
    savePreviewAsPdf(*seam, saved);
    // Photos that could not be printed are named, and the rest of the inventory printed.
    seam->warnOnly(insuranceMessageTitle);
    // A box label that lists its items without the code that cannot hold them all.
    seam->warnOnly(QStringLiteral("Print Box Label"));
    // Taken before the move, which leaves seam null; the object stays where it is and is asked for
    // its messages after printing.
    BatchSeam& batch = *seam;
    batch.setSubject(QStringLiteral("trovella-tool: ") + r.itemFile);
    Modal::install(std::move(seam));

    // Read only and sharing: the desktop program may have the file open.
    ItemRecord record;
    Inventory inventory(record);
    inventory.path = r.itemFile; // photos named relative to it
    inventory.items.setName(r.itemFile);
    if (const Result opened = inventory.items.open(OpenMode::ReadOnly | OpenMode::DenyNone);
        !opened)
        return refuseFile(r.itemFile, opened);
    if (!roomsExist(r, inventory)) {
        inventory.items.close();
        return ToolExit::Usage;
    }
    choices.labels.codes = r.codes;
    if (!r.insurance.rooms.isEmpty()) {
        choices.labels.items = LabelChoices::Items::Room;
        choices.labels.room = r.insurance.rooms.front();
    }
    if (!r.items.isEmpty() && !chooseItems(r, choices.labels, inventory)) {
        inventory.items.close();
        return ToolExit::Usage;
    }
    // parseLabelOptions() has made sure of a stock for the box label. labels must be complete
    // here, as box takes its items from it.
    if (const std::optional<LabelStock> stock = stockOf(*r.printed, r);
        stock && r.printed->control == Feq::BOXLABEL)
        choices.box = {.stock = *stock, .start = r.startLabel, .items = choices.labels};
    // Written first, so that a spreadsheet that fails stops the command before printing; a later
    // failure in print() leaves the spreadsheet in place.
    if (!r.csv.isEmpty()) {
        if (const Result written = writeClaimSpreadsheet(r.itemFile, choices.claim, r.csv);
            !written) {
            inventory.items.close();
            complain(written.message());
            return ToolExit::Failed;
        }
    }
    print(*r.printed, choices, names, inventory);
    inventory.items.close();
    // Messages are looked at before saved, since a failure may also leave saved false and its own
    // code says more. The first failure is put back as the error state for fromErrorState() to
    // read.
    if (batch.anyMessage()) {
        batch.firstFailure().restore();
        return exitCodeOf(Result::fromErrorState());
    }
    if (!saved) {
        complain(r.itemFile + QStringLiteral(": nothing to print"));
        return ToolExit::Failed;
    }
    return ToolExit::Ok;
}

QString reportNamesHelp() {
    QStringList reports, labels;
    for (const PrintedOutput& output : printedOutputs())
        (output.menu == OutputMenu::Labels ? labels : reports)
            << QString::fromUtf8(output.toolName);
    const QString sentence = QStringLiteral("Reports: ") + reports.join(' ') +
                             QStringLiteral(", and the label sheets ") + labels.join(' ') +
                             QStringLiteral(". Each label sheet named with -qr after it, as "
                                            "5160-qr, prints the item's QR code on each label.");
    // Lines of at most 80 characters, as the rest of the help.
    QString text, line;
    for (const QString& word : sentence.split(' ')) {
        // A line of 75 takes a word of 4, making 80 with the blank, but a word of 5 starts a new
        // line. The test for an empty line lets a word longer than 80 stand alone without an empty
        // line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > 80) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return text + line + QLatin1Char('\n');
}
