#include "printedoutputs.h"

#include "reportchoices.h"
#include "reportdeclarations.h"
#include "reportparts.h"

namespace {
constexpr const char* shortReportText = "Print Sorted by %1 - Short Report";

template <LabelStock stock> PrintedOutput labels(int control, const char* menuText) {
    return {.control = control,
            .menu = OutputMenu::Labels,
            .menuText = menuText,
            .caption = 0,
            .toolName = labelStockNumber(stock),
            .definition =
                [](const ReportChoices& choices) {
                    return labelSheetToPrint(stock, choices.labelOffset);
                },
            .stock = stock};
}

PrintedOutput report(int control, const char* menuText, int caption, const char* toolName,
                     ReportDefinition (*definition)(const ReportChoices&)) {
    return {.control = control,
            .menu = OutputMenu::Reports,
            .menuText = menuText,
            .caption = caption,
            .toolName = toolName,
            .definition = definition};
}
} // namespace

const std::vector<PrintedOutput>& printedOutputs() {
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
               [](const ReportChoices& choices) { return customReport(choices.custom); }),
        report(Feq::PRINTTITLELIST, "Print %1 List", 1, "list",
               [](const ReportChoices&) { return shortReport(ShortReport::TitleList); }),
        report(Feq::JUSTTITLEREPORT, shortReportText, 1, "title",
               [](const ReportChoices&) { return shortReport(ShortReport::Title); }),
        report(Feq::JUSTARTISTREPORT, shortReportText, 3, "room",
               [](const ReportChoices&) { return shortReport(ShortReport::Artist); }),
        report(Feq::JUSTCATEGORYREPORT, shortReportText, 2, "category",
               [](const ReportChoices&) { return shortReport(ShortReport::Category); }),
        report(Feq::JUSTRATINGREPORT, shortReportText, 6, "store",
               [](const ReportChoices&) { return shortReport(ShortReport::Rating); }),
        report(Feq::JUSTDATEREPORT, shortReportText, 10, "warranty",
               [](const ReportChoices&) { return shortReport(ShortReport::Date); }),
        report(Feq::JUSTMEDIAREPORT, shortReportText, 5, "model",
               [](const ReportChoices&) { return shortReport(ShortReport::Media); }),
        report(Feq::JUSTLABELREPORT, shortReportText, 9, "insured",
               [](const ReportChoices&) { return shortReport(ShortReport::Label); }),
        report(Feq::JUSTLOCATIONREPORT, shortReportText, 4, "brand",
               [](const ReportChoices&) { return shortReport(ShortReport::Location); }),
        report(Feq::JUSTLENDDATEREPORT, shortReportText, 16, "buydate",
               [](const ReportChoices&) { return shortReport(ShortReport::LendDate); }),
        report(Feq::JUSTCUSTOM1REPORT, shortReportText, 17, "custom1",
               [](const ReportChoices&) { return shortReport(ShortReport::Custom1); }),
        report(Feq::JUSTCUSTOM2REPORT, shortReportText, 18, "custom2",
               [](const ReportChoices&) { return shortReport(ShortReport::Custom2); }),
        report(Feq::JUSTVALUEREPORT, shortReportText, 8, "value",
               [](const ReportChoices&) { return shortReport(ShortReport::Value); }),
        report(Feq::TITLEREPORT, "Print Sorted by %1 - All Fields Included", 1, "full",
               [](const ReportChoices&) { return titleReport(); }),
        report(Feq::TITLEREVIEWREPORT, "Print Sorted by %1 - Description Included", 1,
               "description", [](const ReportChoices&) { return titleReviewReport(); }),
        report(Feq::INSURANCEREPORT, "Print Insurance Inventory...", 0, "insurance",
               [](const ReportChoices& choices) { return insuranceInventory(choices.insurance); }),
    };
    return outputs;
}

const PrintedOutput* printedOutputOf(int control) {
    for (const PrintedOutput& output : printedOutputs())
        if (output.control == control)
            return &output;
    return nullptr;
}

const PrintedOutput* printedOutputNamed(const QString& toolName) {
    for (const PrintedOutput& output : printedOutputs())
        if (toolName == QLatin1String(output.toolName))
            return &output;
    return nullptr;
}

QString menuText(const PrintedOutput& output) {
    const QString text = QString::fromUtf8(output.menuText);
    return output.caption ? text.arg(caption(output.caption)) : text;
}

QString outputName(const PrintedOutput& output) {
    QString name = menuText(output);
    if (name.startsWith(QLatin1String("Print ")))
        name.remove(0, 6);
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    return name;
}

void print(const PrintedOutput& output, const ReportChoices& choices) {
    ReportDefinition report = output.definition(choices);
    report.title = outputName(output);
    runReport(report);
}
