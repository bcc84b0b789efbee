#include "printedoutputs.h"

#include "reportdeclarations.h"
#include "reportparts.h"

namespace {
constexpr const char* shortReportText = "Print Sorted by %1 - Short Report";

PrintedOutput labels(int control, const char* menuText, const char* toolName,
                     ReportDefinition (*definition)()) {
    return {.control = control,
            .menu = OutputMenu::Labels,
            .menuText = menuText,
            .caption = 0,
            .toolName = toolName,
            .definition = definition};
}

PrintedOutput report(int control, const char* menuText, int caption, const char* toolName,
                     ReportDefinition (*definition)()) {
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
        labels(Feq::AVERY5160, "Print Address Labels (1\" x 2.63\")", "5160",
               [] { return labelSheet(LabelStock::Avery5160); }),
        labels(Feq::AUDIOCASSETTE5198, "Print Audio Cassette (1.67\" x 3.5\")", "5198",
               [] { return labelSheet(LabelStock::AudioCassette5198); }),
        labels(Feq::BUSINESSCARDS5371, "Print Business Cards (2\" x 3.5\")", "5371",
               [] { return labelSheet(LabelStock::BusinessCards5371); }),
        labels(Feq::DISKETTE5196, "Print Diskette Labels (2.75\" x 2.75\")", "5196",
               [] { return labelSheet(LabelStock::Diskette5196); }),
        labels(Feq::NOTECARD5315, "Print Note Cards (3.75\" x 5\")", "5315",
               [] { return labelSheet(LabelStock::NoteCard5315); }),
        labels(Feq::RETURNADDRESS5167, "Print Return Address Labels (.5\" x 1.75\")", "5167",
               [] { return labelSheet(LabelStock::ReturnAddress5167); }),
        labels(Feq::FILEFOLDER5066, "Print File Folder Labels (.5\" x 3\")", "5066",
               [] { return labelSheet(LabelStock::FileFolder5066); }),
        report(Feq::CUSTOMREPORT, "Custom Report", 0, "custom", customReport),
        report(Feq::PRINTTITLELIST, "Print %1 List", 1, "list",
               [] { return shortReport(ShortReport::TitleList); }),
        report(Feq::JUSTTITLEREPORT, shortReportText, 1, "title",
               [] { return shortReport(ShortReport::Title); }),
        report(Feq::JUSTARTISTREPORT, shortReportText, 3, "room",
               [] { return shortReport(ShortReport::Artist); }),
        report(Feq::JUSTCATEGORYREPORT, shortReportText, 2, "category",
               [] { return shortReport(ShortReport::Category); }),
        report(Feq::JUSTRATINGREPORT, shortReportText, 6, "store",
               [] { return shortReport(ShortReport::Rating); }),
        report(Feq::JUSTDATEREPORT, shortReportText, 10, "warranty",
               [] { return shortReport(ShortReport::Date); }),
        report(Feq::JUSTMEDIAREPORT, shortReportText, 5, "model",
               [] { return shortReport(ShortReport::Media); }),
        report(Feq::JUSTLABELREPORT, shortReportText, 9, "insured",
               [] { return shortReport(ShortReport::Label); }),
        report(Feq::JUSTLOCATIONREPORT, shortReportText, 4, "brand",
               [] { return shortReport(ShortReport::Location); }),
        report(Feq::JUSTLENDDATEREPORT, shortReportText, 16, "buydate",
               [] { return shortReport(ShortReport::LendDate); }),
        report(Feq::JUSTCUSTOM1REPORT, shortReportText, 17, "custom1",
               [] { return shortReport(ShortReport::Custom1); }),
        report(Feq::JUSTCUSTOM2REPORT, shortReportText, 18, "custom2",
               [] { return shortReport(ShortReport::Custom2); }),
        report(Feq::JUSTVALUEREPORT, shortReportText, 8, "value",
               [] { return shortReport(ShortReport::Value); }),
        report(Feq::TITLEREPORT, "Print Sorted by %1 - All Fields Included", 1, "full",
               titleReport),
        report(Feq::TITLEREVIEWREPORT, "Print Sorted by %1 - Description Included", 1,
               "description", titleReviewReport),
        report(Feq::INSURANCEREPORT, "Print Insurance Inventory...", 0, "insurance",
               insuranceInventory),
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

void print(const PrintedOutput& output) {
    runReport(output.definition());
}
