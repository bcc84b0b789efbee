#include "inventory.h"

#include "mainwin/fieldnames.h"

#include "platform/report/pagerenderer.h"

#include <QFile>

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

std::vector<Output> outputs() {
    std::vector<Output> list;
    const std::pair<const char*, ShortReport> shorts[] = {
        {"ShortTitle", ShortReport::Title},       {"ShortRoom", ShortReport::Artist},
        {"ShortCategory", ShortReport::Category}, {"ShortStore", ShortReport::Rating},
        {"ShortWarranty", ShortReport::Date},     {"ShortModel", ShortReport::Media},
        {"ShortInsured", ShortReport::Label},     {"ShortBrand", ShortReport::Location},
        {"ShortBuyDate", ShortReport::LendDate},  {"ShortCustom1", ShortReport::Custom1},
        {"ShortCustom2", ShortReport::Custom2},   {"ShortValue", ShortReport::Value},
        {"TitleList", ShortReport::TitleList},
    };
    for (const auto& [name, which] : shorts)
        list.push_back({name, [which] { return shortReport(which); }, {}});
    list[1].whole = {title45};
    list[8].whole = {"12/01/2011"};
    list[11].whole = {amount, "Total Value of Collection:", "Total Purchase Price of Collection:"};
    list[12].whole = {longValues()[0].item};
    list.push_back({"AllFields", titleReport, QStringList{title45, amount} + serials});
    list.push_back({"Description", titleReviewReport, {title45}});
    list.push_back({"Custom", everyCustomField, QStringList{amount} + serials, "Report"});
    const std::pair<const char*, LabelStock> stocks[] = {
        {"Labels5160", LabelStock::Avery5160},
        {"Labels5198", LabelStock::AudioCassette5198},
        {"Labels5371", LabelStock::BusinessCards5371},
        {"Labels5196", LabelStock::Diskette5196},
        {"Labels5315", LabelStock::NoteCard5315},
        {"Labels5167", LabelStock::ReturnAddress5167},
        {"Labels5066", LabelStock::FileFolder5066},
    };
    for (const auto& [name, stock] : stocks)
        list.push_back({name, [stock] { return labelSheet(stock); }, {}});
    list.back().whole = serials;
    return list;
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
    ASSERT_TRUE(QFile::copy(TROVELLA_SAMPLE_ITEM_FILE, "Example.trv"));
    ZEPHIRA.setName("Example.trv");
    const std::vector<Page> pages = capturePages(GetParam().definition(), GetParam().caption);
    ASSERT_FALSE(pages.empty());
    for (const Page& page : pages) {
        expectEveryTextFits(page);
        EXPECT_FALSE(pagePicture(page, 850).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, EveryOutput, testing::ValuesIn(outputs()),
                         [](const auto& info) { return std::string(info.param.name); });
