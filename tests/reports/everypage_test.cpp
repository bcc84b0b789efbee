/*
 * Holds a table of printed outputs, from short lists to label sheets, and puts each through the
 * same tests: long values, the sample inventory, and the paper of two locales. A row gives a
 * function that builds the report definition, the texts that must appear uncut and the caption
 * handed to capturePages. The definition is built inside the test, once the field names, the
 * inventory and the locale are in place, because it may depend on them. Two further tests cover
 * the choice of paper by locale and the title of a PDF.
 */
#include "inventory.h"

#include "platform/report/pagerenderer.h"
#include "reports/printedoutputs.h"
#include "reports/reportchoices.h"
#include "storage/fieldnames.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {
// One printed output and the texts it must show whole for the long values.
struct Output {
    const char* name;
    // A function rather than a finished definition, since the field names and the inventory it
    // takes exist only while a test runs.
    std::function<ReportDefinition(const FieldNames&, Inventory&)> definition;
    // At least one page must show each of these. A row may leave the list empty, and then the
    // long-value test checks just that its texts fit.
    QStringList whole;
    // Comes last, so that rows with the usual caption can leave it out.
    const char* caption = "Generating Report";
};

void PrintTo(const Output& o, std::ostream* os) {
    *os << o.name;
}

ReportDefinition everyCustomField(const FieldNames& names, Inventory&) {
    return customReport(chosenCustomFields(allCustomChoices()), names);
}

// Empty braces give the insurance choices as they stand before anything is set.
ReportDefinition insuranceAsAtStart(const FieldNames& names, Inventory& inventory) {
    return insuranceInventory({}, names, inventory);
}

const QString amount = "$9,999,999.99";
// Taken from the fixture's first long title, so a change there reaches the expected texts by
// itself.
const QString titleCutAt45 = cutByField(longValues()[0].item, 45);
const QStringList serials = {"WRF555SDFZ-MK1234567", "C02XK1ABJG5H-US-1234"};

// The returned function outlives this call, so it keeps its own copy of which.
std::function<ReportDefinition(const FieldNames&, Inventory&)> listing(ShortReport which) {
    return [which](const FieldNames& names, Inventory&) { return shortReport(which, names); };
}

std::function<ReportDefinition(const FieldNames&, Inventory&)> labels(LabelStock stock) {
    return [stock](const FieldNames&, Inventory&) { return labelSheet(stock); };
}

// Each name becomes part of a test's name, so it must be unique and made of letters, digits or
// underscores. The enumerators often say something else than the row: ShortRoom uses
// ShortReport::Artist and ShortStore uses ShortReport::Rating. A name that starts with Labels also
// makes the paper test expect a label sheet.
std::vector<Output> outputs() {
    const QStringList totals = {
        amount, "Total Value of Collection:", "Total Purchase Price of Collection:"};
    return {
        {"ShortTitle", listing(ShortReport::Title), {titleCutAt45}},
        {"ShortRoom", listing(ShortReport::Artist), {titleCutAt45}},
        {"ShortCategory", listing(ShortReport::Category), {titleCutAt45}},
        {"ShortStore", listing(ShortReport::Rating), {}},
        {"ShortWarranty", listing(ShortReport::Date), {}},
        {"ShortModel", listing(ShortReport::Media), {}},
        {"ShortInsured", listing(ShortReport::Label), {}},
        {"ShortBrand", listing(ShortReport::Location), {}},
        {"ShortBuyDate", listing(ShortReport::LendDate), {"12/01/2011"}},
        {"ShortCustom1", listing(ShortReport::Custom1), {}},
        {"ShortCustom2", listing(ShortReport::Custom2), {}},
        {"ShortValue", listing(ShortReport::Value), totals},
        {"TitleList", listing(ShortReport::TitleList), {longValues()[0].item}},
        {"AllFields", [](const FieldNames& names, Inventory&) { return titleReport(names); },
         QStringList{titleCutAt45, amount} + serials},
        {"Description",
         [](const FieldNames& names, Inventory&) { return titleReviewReport(names); },
         {titleCutAt45}},
        {"Custom", everyCustomField, QStringList{amount} + serials, "Report"},
        {"Insurance", insuranceAsAtStart, QStringList{amount} + serials,
         "Generating Insurance Inventory"},
        {"Labels5160", labels(LabelStock::Avery5160), {titleCutAt45}},
        {"Labels5198", labels(LabelStock::AudioCassette5198), {titleCutAt45}},
        {"Labels5371", labels(LabelStock::BusinessCards5371), {titleCutAt45}},
        {"Labels5196", labels(LabelStock::Diskette5196), {titleCutAt45}},
        {"Labels5315", labels(LabelStock::NoteCard5315), {titleCutAt45}},
        {"Labels5167", labels(LabelStock::ReturnAddress5167), {}},
        {"Labels5066", labels(LabelStock::FileFolder5066), QStringList{titleCutAt45} + serials},
    };
}

// Where an item of the page is drawn.
QRect boundsOf(const PageItem& item) {
    if (const auto* text = std::get_if<TextRun>(&item))
        return text->rect;
    if (const auto* box = std::get_if<BoxItem>(&item))
        return box->rect;
    if (const auto* photo = std::get_if<PhotoItem>(&item))
        return photo->rect;
    // A line is the last kind left; std::get throws if a new kind of item is added without a
    // branch here.
    const LineItem& line = std::get<LineItem>(item);
    // A line may run leftwards or upwards; normalized() turns it into a rectangle of positive
    // size.
    return QRect(line.from, line.to).normalized();
}

// The locale the test runs under, put back when it ends.
class LocaleForTest {
public:
    explicit LocaleForTest(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleForTest() { QLocale::setDefault(before_); }

private:
    // A default-constructed QLocale is a copy of the current default. Members are initialised
    // before the constructor's body runs, so this holds the locale from before setDefault().
    QLocale before_;
};

bool shows(const std::vector<Page>& pages, const QString& text) {
    return std::any_of(pages.begin(), pages.end(),
                       [&](const Page& page) { return page.find(text) != nullptr; });
}
} // namespace

class EveryOutput : public TrovellaTestWithParam<Output>, protected WithInventory {
protected:
    void SetUp() override { names.load(); }
    FieldNames names;
};

// The same set-up without a parameter, for a test that runs once instead of once per output.
class EveryOutputTitles : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override { names.load(); }
    FieldNames names;
};

TEST_P(EveryOutput, ShowsLongValuesWholeOrCutWithASign) {
    makeInventory(inventory, longValues());
    const std::vector<Page> pages =
        capturePages(inventory, GetParam().definition(names, inventory), GetParam().caption);
    // Without any page the loop below would check nothing and pass.
    ASSERT_FALSE(pages.empty());
    for (const Page& page : pages)
        expectEveryTextFits(page);
    for (const QString& text : GetParam().whole)
        EXPECT_TRUE(shows(pages, text)) << text.toStdString();
}

TEST_P(EveryOutput, RendersTheSampleInventory) {
    copySample();
    // Both the path and the item file's name are pointed at the copied sample before the
    // definition is built.
    inventory.path = "Example.trv";
    inventory.items.setName("Example.trv");
    const std::vector<Page> pages =
        capturePages(inventory, GetParam().definition(names, inventory), GetParam().caption);
    ASSERT_FALSE(pages.empty());
    for (const Page& page : pages) {
        expectEveryTextFits(page);
        EXPECT_FALSE(pagePicture(page, 850).isNull());
    }
}

TEST_P(EveryOutput, IsPrintedOnTheLocalesPaperInsideItsPrintableAreaOrOnItsOwnSheet) {
    makeInventory(inventory, longValues());
    // Label sheets are expected on letter paper under both locales; the other outputs follow the
    // locale.
    const bool stock = QString(GetParam().name).startsWith("Labels");
    for (const auto& [locale, paper] :
         {std::pair{QLocale(QLocale::German, QLocale::Germany), a4Paper},
          std::pair{QLocale(QLocale::English, QLocale::UnitedStates), letterPaper}}) {
        // Lives for one round of the loop, so the first locale has been put back before the second
        // is set.
        const LocaleForTest inUse(locale);
        const std::vector<Page> pages =
            capturePages(inventory, GetParam().definition(names, inventory), GetParam().caption);
        ASSERT_FALSE(pages.empty());
        for (const Page& page : pages) {
            // The shorter side is taken as the width, so a landscape page of 11000 by 8500
            // compares equal to a portrait one of 8500 by 11000.
            const QSize upright(std::min(page.size.width(), page.size.height()),
                                std::max(page.size.width(), page.size.height()));
            EXPECT_EQ(upright, stock ? letterPaper : paper) << locale.name().toStdString();
            // Labels are printed to the sheet's edges; a report keeps clear of them.
            const QRect printable =
                QRect(QPoint(0, 0), page.size)
                    .marginsRemoved(stock ? QMargins() : QMargins(250, 250, 250, 250));
            for (const PageItem& item : page.items)
                EXPECT_TRUE(printable.contains(boundsOf(item)))
                    << locale.name().toStdString() << ": " << boundsOf(item).x() << ","
                    << boundsOf(item).y() << " " << boundsOf(item).width() << "x"
                    << boundsOf(item).height();
        }
    }
}

// The territory decides, not the language: fr_CA gets letter paper and fr_FR A4, en_US letter
// paper and en_GB A4. The C locale counts as a letter one.
TEST(ReportPaper, IsLetterWhereTheLocaleUsesItAndA4Elsewhere) {
    const std::pair<const char*, QSize> rows[] = {
        {"en_US", letterPaper}, {"en_CA", letterPaper}, {"fr_CA", letterPaper},
        {"es_MX", letterPaper}, {"C", letterPaper},     {"en_GB", a4Paper},
        {"de_DE", a4Paper},     {"fr_FR", a4Paper},     {"ja_JP", a4Paper},
        {"en_AU", a4Paper},
    };
    for (const auto& [name, paper] : rows)
        EXPECT_EQ(paperOfLocale(QLocale(name)), paper) << name;
}

TEST_F(EveryOutputTitles, APdfCarriesTheReportsAndTheFilesNameAndTheDialogProposesIt) {
    makeInventory(inventory, household());
    const PrintedOutput* output = printedOutputNamed("title");
    script().expectWindow("Generating Report");
    answerPageRangeWithAllPages();
    script().expectWindow("Report Preview", [](QDialog& d) {
        // The file dialog and the closing message both appear inside trigger(), so their answers
        // are queued first. The answer out.pdf differs from the proposed name, which shows that
        // the PDF's title does not come from the file it is saved to.
        script().expectFile("Save as PDF", "out.pdf");
        script().expectMessage("Saved as PDF");
        d.findChild<QAction*>("SAVEPDF")->trigger();
        d.reject();
        return int(QDialog::Rejected);
    });
    print(*output, ReportChoices{}, names, inventory);
    ASSERT_FALSE(script().fileDialogs().empty());
    EXPECT_EQ(script().fileDialogs().back().proposed,
              QDir::current().absoluteFilePath(
                  "Documents/Sorted by Item - Short Report - Inventory.pdf"));
    EXPECT_EQ(script().lastMessage().title, "Saved as PDF");
    QProcess info;
    // The pdfinfo program has to be installed; if it cannot be started, waitForFinished() gives
    // false and the test stops here.
    info.start("pdfinfo", {"out.pdf"});
    ASSERT_TRUE(info.waitForFinished());
    // pdfinfo prints one property per line, so the multiline option is needed for ^ and $ to match
    // at the ends of the Title line.
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput())
            .contains(QRegularExpression("^Title: +Sorted by Item - Short Report - Inventory$",
                                         QRegularExpression::MultilineOption)));
}

INSTANTIATE_TEST_SUITE_P(Reports, EveryOutput, testing::ValuesIn(outputs()),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
