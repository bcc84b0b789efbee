/*
 * Keeps one table of what can be printed and serves the menu texts, the lookups and the printing
 * from it. Each row joins a control number and its texts to a function that builds a
 * ReportDefinition from the choices, the field names and the inventory. A run finds its row by
 * control number or tool name, then print calls the row's function, fills in the settings common
 * to all outputs and passes the result to runReport. The helpers labels, boxLabelOutput and report
 * fill the rows, so that a row states little more than its own data.
 */
#include "printedoutputs.h"

#include "lossclaim.h"
#include "reportchoices.h"
#include "reportdeclarations.h"
#include "reportparts.h"
#include "worthreports.h"

#include "storage/fieldnames.h"

namespace {
// Shared by the short report rows, which differ in their caption. A change here alters their menu
// items and, through outputName, their page titles together.
constexpr const char* shortReportText = "Print Sorted by %1 - Short Report";

// The stock is a template parameter rather than an argument so that the lambda can use it without
// a capture: a capturing lambda does not convert to the plain function pointer in PrintedOutput.
// The text from labelStockNumber is kept as a pointer in the table, so it must stay valid as long
// as the table does.
template <LabelStock stock> PrintedOutput labels(int control, const char* menuText) {
    return {.control = control,
            .menu = OutputMenu::Labels,
            .menuText = menuText,
            .caption = 0,
            .toolName = labelStockNumber(stock),
            .definition =
                [](const ReportChoices& choices, const FieldNames&, Inventory& inventory) {
                    return labelSheetToPrint(stock, choices.labelOffsetsFile, choices.labelOffset,
                                             choices.labels, inventory);
                },
            .stock = stock};
}

// Belongs to the Labels menu but leaves stock empty, so a row's menu alone does not tell whether
// stock holds a value.
PrintedOutput boxLabelOutput() {
    return {
        .control = Feq::BOXLABEL,
        .menu = OutputMenu::Labels,
        .menuText = "Print Box Label...",
        .caption = 0,
        .toolName = "box",
        .definition = [](const ReportChoices& choices, const FieldNames&, Inventory& inventory) {
            return boxLabel(choices.box, choices.labelOffsetsFile, choices.labelOffset, inventory);
        }};
}

// Takes definition as a plain function pointer, so a row's lambda may capture nothing and must
// draw all it needs from the three arguments. Rows of the worth submenu name their menu after the
// lambda; the others take the default. The stock stays empty.
PrintedOutput report(int control, const char* menuText, int caption, const char* toolName,
                     ReportDefinition (*definition)(const ReportChoices&, const FieldNames&,
                                                    Inventory&),
                     OutputMenu menu = OutputMenu::Reports) {
    return {.control = control,
            .menu = menu,
            .menuText = menuText,
            .caption = caption,
            .toolName = toolName,
            .definition = definition};
}
} // namespace

const std::vector<PrintedOutput>& printedOutputs() {
    // Built on the first call and constant from then on, so the pointers that the lookups return
    // into it stay valid until the program ends. The definitions themselves are not built here,
    // only the functions that make them.
    static const std::vector<PrintedOutput> outputs = {
        labels<LabelStock::Avery5160>(Feq::AVERY5160, "Print Address Labels (1\" x 2.63\")"),
        labels<LabelStock::AudioCassette5198>(Feq::AUDIOCASSETTE5198,
                                              "Print Audio Cassette (1.67\" x 3.5\")"),
        labels<LabelStock::BusinessCards5371>(Feq::BUSINESSCARDS5371,
                                              "Print Business Cards (2\" x 3.5\")"),
        labels<LabelStock::Diskette5196>(Feq::DISKETTE5196,
                                         "Print Diskette Labels (2.75\" x 2.75\")"),
        labels<LabelStock::NoteCard5315>(Feq::NOTECARD5315, "Print Note Cards (3.75\" x 5\")"),
        labels<LabelStock::ReturnAddress5167>(Feq::RETURNADDRESS5167,
                                              "Print Return Address Labels (.5\" x 1.75\")"),
        labels<LabelStock::FileFolder5066>(Feq::FILEFOLDER5066,
                                           "Print File Folder Labels (.5\" x 3\")"),
        report(Feq::CUSTOMREPORT, "Custom Report", 0, "custom",
               [](const ReportChoices& choices, const FieldNames& names, Inventory&) {
                   return customReport(choices.custom, names);
               }),
        report(Feq::PRINTTITLELIST, "Print %1 List", 1, "list",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::TitleList, names);
               }),
        report(Feq::JUSTTITLEREPORT, shortReportText, 1, "title",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Title, names);
               }),
        report(Feq::JUSTARTISTREPORT, shortReportText, 3, "room",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   // Control, enum and tool names need not agree: this row joins Artist to "room",
                   // and the Label row joins to "insured". The field name a user sees depends on
                   // the caption number alone, so check that number when changing a row.
                   return shortReport(ShortReport::Artist, names);
               }),
        report(Feq::JUSTCATEGORYREPORT, shortReportText, 2, "category",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Category, names);
               }),
        report(Feq::JUSTRATINGREPORT, shortReportText, 6, "store",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Rating, names);
               }),
        report(Feq::JUSTDATEREPORT, shortReportText, 10, "warranty",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Date, names);
               }),
        report(Feq::JUSTMEDIAREPORT, shortReportText, 5, "model",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Media, names);
               }),
        report(Feq::JUSTLABELREPORT, shortReportText, 9, "insured",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Label, names);
               }),
        report(Feq::JUSTLOCATIONREPORT, shortReportText, 4, "brand",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Location, names);
               }),
        report(Feq::JUSTLENDDATEREPORT, shortReportText, 16, "buydate",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::LendDate, names);
               }),
        report(Feq::JUSTCUSTOM1REPORT, shortReportText, 17, "custom1",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Custom1, names);
               }),
        report(Feq::JUSTCUSTOM2REPORT, shortReportText, 18, "custom2",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Custom2, names);
               }),
        report(Feq::JUSTVALUEREPORT, shortReportText, 8, "value",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return shortReport(ShortReport::Value, names);
               }),
        report(Feq::TITLEREPORT, "Print Sorted by %1 - All Fields Included", 1, "full",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return titleReport(names);
               }),
        report(Feq::TITLEREVIEWREPORT, "Print Sorted by %1 - Description Included", 1,
               "description",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return titleReviewReport(names);
               }),
        report(Feq::INSURANCEREPORT, "Print Insurance Inventory...", 0, "insurance",
               [](const ReportChoices& choices, const FieldNames& names, Inventory& inventory) {
                   // The function gets choices.written directly, because print sets report.written
                   // only after the definition has been built.
                   return insuranceInventory(choices.insurance, names, inventory, choices.written);
               }),
        report(Feq::WARRANTIESREPORT, "Print Warranties", 0, "warranties",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return worthReport(WorthReport::Warranties, names);
               }, OutputMenu::WorthReports),
        report(Feq::NOTSEENREPORT, "Print Not Seen Since...", 0, "not-seen",
               [](const ReportChoices& choices, const FieldNames& names, Inventory&) {
                   // The day is read while the definition is built, so choices.notSeenSince must
                   // be filled in before print is called. The other worthReport rows pass no day.
                   return worthReport(WorthReport::NotSeen, names, choices.notSeenSince);
               }, OutputMenu::WorthReports),
        report(Feq::GONEREPORT, "Print Items Gone", 0, "gone",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return worthReport(WorthReport::Gone, names);
               }, OutputMenu::WorthReports),
        report(Feq::APPRAISALSREPORT, "Print Appraisals", 0, "appraisals",
               [](const ReportChoices&, const FieldNames& names, Inventory&) {
                   return worthReport(WorthReport::Appraisals, names);
               }, OutputMenu::WorthReports),
        report(Feq::LOSSCLAIM, "Loss Claim...", 0, "claim",
               [](const ReportChoices& choices, const FieldNames& names, Inventory& inventory) {
                   return lossClaim(choices.claim, names, inventory);
               }, OutputMenu::WorthReports),
        labels<LabelStock::AssetTag22805>(Feq::ASSETTAG22805, "Print Asset Tags (1.5\" x 1.5\")"),
        labels<LabelStock::Roll30252>(Feq::ROLL30252, "Print Label Roll 30252 (28 x 89 mm)"),
        labels<LabelStock::Roll30334>(Feq::ROLL30334, "Print Label Roll 30334 (57 x 32 mm)"),
        labels<LabelStock::RollDK11201>(Feq::ROLLDK11201, "Print Label Roll DK-11201 (29 x 90 mm)"),
        labels<LabelStock::RollDK11204>(Feq::ROLLDK11204, "Print Label Roll DK-11204 (17 x 54 mm)"),
        boxLabelOutput(),
    };
    return outputs;
}

// Searches the table in order and returns a pointer into it, which the caller must not delete.
const PrintedOutput* printedOutputOf(int control) {
    for (const PrintedOutput& output : printedOutputs())
        if (output.control == control)
            return &output;
    return nullptr;
}

// The comparison is exact, including case. The first match wins, so a tool name used twice would
// hide the later row.
const PrintedOutput* printedOutputNamed(const QString& toolName) {
    for (const PrintedOutput& output : printedOutputs())
        if (toolName == QLatin1String(output.toolName))
            return &output;
    return nullptr;
}

// A caption of 0 marks a text without "%1", which skips arg, since QString warns when it finds no
// place for its argument. With caption 1 and a field named Item, "Print %1 List" becomes "Print
// Item List".
QString menuText(const PrintedOutput& output, const FieldNames& names) {
    const QString text = QString::fromUtf8(output.menuText);
    return output.caption ? text.arg(names.shown(output.caption)) : text;
}

// Derived from the menu text, so a title follows its menu item and the user's field names. "Print
// Insurance Inventory..." loses 6 characters in front and 3 at the end, giving "Insurance
// Inventory"; "Loss Claim..." has no "Print " and loses only its dots. The counts 6 and 3 are the
// lengths of the texts tested and must change with them.
QString outputName(const PrintedOutput& output, const FieldNames& names) {
    QString name = menuText(output, names);
    if (name.startsWith(QLatin1String("Print ")))
        name.remove(0, 6);
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    return name;
}

// The row's function runs first and the common settings follow, so whatever it put into title,
// settingsFile or written is replaced here. A new setting that holds for every output belongs
// between that call and runReport.
void print(const PrintedOutput& output, const ReportChoices& choices, const FieldNames& names,
           Inventory& inventory) {
    ReportDefinition report = output.definition(choices, names, inventory);
    report.title = outputName(output, names);
    report.settingsFile = choices.labelOffsetsFile;
    // The choice can only add gone items: a definition that already shows them keeps doing so when
    // choices.showGone is false.
    report.showGone = report.showGone || choices.showGone;
    report.written = choices.written;
    runReport(report, inventory);
}
