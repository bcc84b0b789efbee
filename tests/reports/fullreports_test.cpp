/*
 * Prints the all-fields and the description report and checks where their texts land, above all
 * when a description or history is long. Each test makes an inventory, may give its first item
 * long texts, captures the pages and then finds the text runs by wording, font or position. The
 * last suite adds the custom report and checks that an item split over pages goes on under its own
 * name.
 */
#include "inventory.h"

#include "storage/fieldnames.h"

namespace {
// A description of whole words, 5000 characters long.
QString longDescription() {
    // A word takes nine characters with its blank, so 555 of them make 4995 and the next passes
    // 5000. Cutting at 4999 leaves "word" of the last one, and the full stop brings the length to
    // 5000. The numbers make a lost or repeated line show up in a comparison.
    QString text;
    for (int n = 0; text.size() < 5000; ++n)
        text += QString("word%1 ").arg(n, 4, 10, QChar('0'));
    return text.left(4999) + ".";
}

// The lines of the multi-line texts in the given font size, page after page, joined.
QString joinedLines(const std::vector<Page>& pages, int points, bool italic) {
    // Wrapping drops the blank at a line break; joining with a blank restores it, so the result
    // can be compared with the source text. Bold runs, such as the name over a continued item, are
    // left out.
    QStringList lines;
    for (const Page& page : pages)
        for (const TextRun& run : page.texts())
            if (run.font.points == points && run.font.italic == italic && !run.font.bold)
                lines << run.text;
    return lines.join(" ");
}

class FullReportsTest : public TrovellaTest, protected WithInventory {
protected:
    void SetUp() override { names.load(); }
    FieldNames names;
};
} // namespace

TEST_F(FullReportsTest, AFiveThousandCharacterDescriptionPrintsWholeAndTheNextItemFollows) {
    makeInventory(inventory, {{.item = "Armchair"}, {.item = "Bookcase"}});
    setFirstItemTexts(inventory, longDescription());
    for (const ReportDefinition& report : {titleReviewReport(names), titleReport(names)}) {
        const std::vector<Page> pages = capturePages(inventory, report);
        // Both reports set the description in 8 points italic, so one check serves them.
        EXPECT_EQ(joinedLines(pages, 8, true), longDescription());
        // Bookcase must stand on the last page, below the description lines that end there. Those
        // lines start with "word", since the text breaks between words.
        const Page& last = pages.back();
        const TextRun* next = last.find("Bookcase");
        ASSERT_TRUE(next);
        for (const TextRun& run : last.texts())
            if (run.text.startsWith("word")) {
                EXPECT_LT(run.rect.y(), next->rect.y());
            }
    }
}

// Twenty sentences of 33 characters make a description of 660, and the History label has to move
// down to stay below it.
TEST_F(FullReportsTest, AllFieldsReportPutsHistoryBelowAGrownDescription) {
    makeInventory(inventory, {{.item = "Lamp", .room = "Hall", .value = 1250, .serial = "SN-7"}});
    setFirstItemTexts(inventory, QString("Brass lamp with a pleated shade. ").repeated(20),
                      "Bought at the fair.");
    const std::vector<Page> pages = capturePages(inventory, titleReport(names));
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    const TextRun* history = page.find("History:");
    const TextRun* historyText = page.find("Bought at the fair.");
    ASSERT_TRUE(history && historyText);
    for (const TextRun& run : page.texts())
        if (run.text.startsWith("Brass")) {
            EXPECT_LT(run.rect.bottom(), history->rect.y());
        }
    EXPECT_GT(historyText->rect.y(), history->rect.y());
    // The right-hand column ends near the band's right edge.
    const TextRun* value = page.find("$12.50");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->align, Align::Right);
    // x plus width is the edge itself, whereas QRect::right() would give one less.
    EXPECT_EQ(value->rect.x() + value->rect.width(), 1000 + 5938);
    EXPECT_TRUE(page.find("SN-7"));
}

TEST_F(FullReportsTest, EmptyTextsLeaveTheirLabelsAndTheHeaderRecordIsNotPrinted) {
    makeInventory(inventory, {{.item = "Lamp"}, {.item = "Gone", .deleted = true}});
    const std::vector<Page> pages = capturePages(inventory, titleReport(names));
    ASSERT_EQ(pages.size(), 1u);
    // One rule stands for one printed item: neither the deleted item nor the file's header record
    // may add another.
    EXPECT_EQ(rules(pages[0]), 1);
    EXPECT_TRUE(pages[0].find("Description:"));
    EXPECT_TRUE(pages[0].find("History:"));
    EXPECT_FALSE(pages[0].find("Gone"));
}

TEST_F(FullReportsTest, RenamedCaptionsShowInTheStrip) {
    // Captions come out cut to nine characters: Belongings becomes Belonging, and "Serial no."
    // loses its full stop.
    names.setName(1, "Belongings");
    names.setName(7, "Serial no.");
    makeInventory(inventory, {{.item = "Lamp"}});
    const QStringList header =
        textsWithin(capturePages(inventory, titleReport(names))[0], {1000, 600, 6000, 1750});
    EXPECT_EQ(header.count("Belonging"), 2); // heading and strip
    EXPECT_TRUE(header.contains("Serial no"));
    const QStringList review =
        textsWithin(capturePages(inventory, titleReviewReport(names))[0], {1000, 600, 6000, 1063});
    EXPECT_EQ(review.count("Belonging"), 2);
    // Room was not renamed and must keep its own caption.
    EXPECT_TRUE(review.contains("Room"));
}

namespace {
// A report whose first item's texts run on to the next page.
struct Continued {
    const char* name;
    std::function<ReportDefinition(const FieldNames&)> definition;
    const char* caption;
    // Has to be long enough to fill the rest of the first page, or the item would not go on to a
    // second.
    QString description;
    QString history;
};

void PrintTo(const Continued& c, std::ostream* os) {
    *os << c.name;
}

// The Description row has a thousand one-word lines, so its pages break between lines set by the
// text itself instead of wrapped ones, and it has no history.
const Continued continuedReports[] = {
    {"AllFields", titleReport, "Generating Report", longDescription(),
     longDescription().left(3000)},
    {"Description", titleReviewReport, "Generating Report", QString("Line\n").repeated(1000), ""},
    {"Custom",
     [](const FieldNames& names) {
         // The item's name, description and history, which are the texts the test fills in.
         return customReport(
             chosenCustomFields({&CustomChoices::PRINTTITLE, &CustomChoices::PRINTCAST,
                                 &CustomChoices::PRINTBIGREVIEW}),
             names);
     },
     "Report", longDescription(), longDescription().left(3000)},
};
} // namespace

class ItemSplitOverPages : public TrovellaTestWithParam<Continued>, protected WithInventory {
protected:
    void SetUp() override { names.load(); }
    FieldNames names;
};

TEST_P(ItemSplitOverPages, ContinuesUnderTheItemsName) {
    makeInventory(inventory, {{.item = "Armchair"}, {.item = "Bookcase"}});
    setFirstItemTexts(inventory, GetParam().description, GetParam().history);
    const std::vector<Page> pages =
        capturePages(inventory, GetParam().definition(names), GetParam().caption);
    ASSERT_GE(pages.size(), 2u);
    const int bodyTop = GetParam().definition(names).layout().body.top();
    const QString continued = "Armchair (continued)";
    EXPECT_FALSE(pages[0].find(continued));
    for (std::size_t n = 1; n < pages.size(); ++n) {
        // The strip runs from the top of the body down to 10005 and so leaves out the page's
        // header.
        const QStringList body = textsWithin(pages[n], QRect(0, bodyTop, 8500, 10005 - bodyTop));
        // Every page the first item's texts run on to opens with its name, once.
        if (n == 1 || !pages[n].find("Bookcase")) {
            // The second page has to carry on the first item. A later page with Bookcase on it may
            // have begun with Bookcase itself, if the texts ended with the page before, so the
            // name is not required there.
            ASSERT_FALSE(body.isEmpty()) << n;
            EXPECT_EQ(body.front(), continued) << n;
            EXPECT_EQ(body.count(continued), 1) << n;
        }
        const TextRun* name = pages[n].find(continued);
        if (!name)
            continue;
        EXPECT_TRUE(name->font.bold);
        for (const TextRun& run : pages[n].texts())
            if (run.rect.top() >= bodyTop && run.text != continued) {
                // Header texts lie above bodyTop and are skipped; the other texts must start below
                // the name.
                EXPECT_GT(run.rect.top(), name->rect.bottom()) << run.text.toStdString();
            }
    }
    // Bookcase is short and must not be split in its turn.
    EXPECT_FALSE(pages.back().find("Bookcase (continued)"));
}

INSTANTIATE_TEST_SUITE_P(Reports, ItemSplitOverPages, testing::ValuesIn(continuedReports),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
