#include "inventory.h"

#include "platform/report/pagerenderer.h"
#include "storage/fieldnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// One printed output and the texts it must show whole for the long values.
struct Output {
    const char* name;
    std::function<ReportDefinition()> definition;
    QStringList whole;
    const char* caption = "Generating Report";
};

void PrintTo(const Output& o, std::ostream* os) {
    *os << o.name;
}

ReportDefinition everyCustomField() {
    chooseCustomFields(allCustomChoices());
    return customReport();
}

const QString amount = "$9,999,999.99";
const QString title45 = longValues()[0].item.left(45).trimmed();
const QStringList serials = {"WRF555SDFZ-MK1234567", "C02XK1ABJG5H-US-1234"};

std::function<ReportDefinition()> listing(ShortReport which) {
    return [which] { return shortReport(which); };
}

std::function<ReportDefinition()> labels(LabelStock stock) {
    return [stock] { return labelSheet(stock); };
}

std::vector<Output> outputs() {
    const QStringList totals = {
        amount, "Total Value of Collection:", "Total Purchase Price of Collection:"};
    return {
        {"ShortTitle", listing(ShortReport::Title), {title45}},
        {"ShortRoom", listing(ShortReport::Artist), {title45}},
        {"ShortCategory", listing(ShortReport::Category), {title45}},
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
        {"AllFields", titleReport, QStringList{title45, amount} + serials},
        {"Description", titleReviewReport, {title45}},
        {"Custom", everyCustomField, QStringList{amount} + serials, "Report"},
        {"Insurance", insuranceInventory, QStringList{amount} + serials,
         "Generating Insurance Inventory"},
        {"Labels5160", labels(LabelStock::Avery5160), {}},
        {"Labels5198", labels(LabelStock::AudioCassette5198), {}},
        {"Labels5371", labels(LabelStock::BusinessCards5371), {}},
        {"Labels5196", labels(LabelStock::Diskette5196), {}},
        {"Labels5315", labels(LabelStock::NoteCard5315), {}},
        {"Labels5167", labels(LabelStock::ReturnAddress5167), {}},
        {"Labels5066", labels(LabelStock::FileFolder5066), serials},
    };
}

bool shows(const std::vector<Page>& pages, const QString& text) {
    return std::any_of(pages.begin(), pages.end(),
                       [&](const Page& page) { return page.find(text) != nullptr; });
}
} // namespace

class EveryOutput : public TrovellaTestWithParam<Output> {
protected:
    void SetUp() override { loadFieldNames(); }
};

TEST_P(EveryOutput, ShowsLongValuesWholeOrCutWithASign) {
    makeInventory(longValues());
    const std::vector<Page> pages = capturePages(GetParam().definition(), GetParam().caption);
    ASSERT_FALSE(pages.empty());
    for (const Page& page : pages)
        expectEveryTextFits(page);
    for (const QString& text : GetParam().whole)
        EXPECT_TRUE(shows(pages, text)) << text.toStdString();
}

TEST_P(EveryOutput, RendersTheSampleInventory) {
    // The sample and its photos, which it names relative to itself.
    ASSERT_TRUE(QFile::copy(TROVELLA_SAMPLE_ITEM_FILE, "Example.trv"));
    QDir().mkpath("photos");
    const QDir photos(QFileInfo(TROVELLA_SAMPLE_ITEM_FILE).absoluteDir().filePath("photos"));
    for (const QString& name : photos.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(photos.filePath(name), "photos/" + name));
    ZEPHIRAFILE = "Example.trv";
    ZEPHIRA.setName("Example.trv");
    const std::vector<Page> pages = capturePages(GetParam().definition(), GetParam().caption);
    ZEPHIRAFILE.clear();
    ASSERT_FALSE(pages.empty());
    for (const Page& page : pages) {
        expectEveryTextFits(page);
        EXPECT_FALSE(pagePicture(page, 850).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, EveryOutput, testing::ValuesIn(outputs()),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
