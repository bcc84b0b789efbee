#include "inventory.h"

#include "mainwin/fieldnames.h"

namespace {
// A description of whole words, 5000 characters long.
QString longDescription() {
    QString text;
    for (int n = 0; text.size() < 5000; ++n)
        text += QString("word%1 ").arg(n, 4, 10, QChar('0'));
    return text.left(4999) + ".";
}

// The lines of the multi-line texts in the given font size, page after page, joined.
QString joinedLines(const std::vector<Page>& pages, int points, bool italic) {
    QStringList lines;
    for (const Page& page : pages)
        for (const TextRun& run : page.texts())
            if (run.font.points == points && run.font.italic == italic && !run.font.bold)
                lines << run.text;
    return lines.join(" ");
}

class FullReportsTest : public TrovellaTest {
protected:
    void SetUp() override { loadFieldNames(); }
};
} // namespace

TEST_F(FullReportsTest, AFiveThousandCharacterDescriptionPrintsWholeAndTheNextItemFollows) {
    makeInventory({{.item = "Armchair"}, {.item = "Bookcase"}});
    ZEPHIRA.open();
    ZEPHIRA.set();
    ZEPHIRA.next();
    ZEPHIRA.next();
    MOV.SONGS = longDescription();
    ZEPHIRA.put();
    ZEPHIRA.close();
    for (const ReportDefinition& report : {titleReviewReport(), titleReport()}) {
        const std::vector<Page> pages = capturePages(report);
        EXPECT_EQ(joinedLines(pages, 8, true), longDescription());
        const Page& last = pages.back();
        const TextRun* next = last.find("Bookcase");
        ASSERT_TRUE(next);
        for (const TextRun& run : last.texts())
            if (run.text.startsWith("word")) {
                EXPECT_LT(run.rect.y(), next->rect.y());
            }
    }
}

TEST_F(FullReportsTest, AllFieldsReportPutsHistoryBelowAGrownDescription) {
    makeInventory({{.item = "Lamp", .room = "Hall", .value = 1250, .serial = "SN-7"}});
    ZEPHIRA.open();
    ZEPHIRA.set();
    ZEPHIRA.next();
    ZEPHIRA.next();
    MOV.SONGS = QString("Brass lamp with a pleated shade. ").repeated(20);
    MOV.CONTENTS = "Bought at the fair.";
    ZEPHIRA.put();
    ZEPHIRA.close();
    const std::vector<Page> pages = capturePages(titleReport());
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
    EXPECT_EQ(value->rect.x() + value->rect.width(), 1000 + 5938);
    EXPECT_TRUE(page.find("SN-7"));
}

TEST_F(FullReportsTest, EmptyTextsLeaveTheirLabelsAndTheHeaderRecordIsNotPrinted) {
    makeInventory({{.item = "Lamp"}, {.item = "Gone", .deleted = true}});
    const std::vector<Page> pages = capturePages(titleReport());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(rules(pages[0]), 1);
    EXPECT_TRUE(pages[0].find("Description:"));
    EXPECT_TRUE(pages[0].find("History:"));
    EXPECT_FALSE(pages[0].find("Gone"));
}

TEST_F(FullReportsTest, RenamedCaptionsShowInTheStrip) {
    setFieldName(1, "Belongings");
    setFieldName(7, "Serial no.");
    makeInventory({{.item = "Lamp"}});
    const QStringList header = textsWithin(capturePages(titleReport())[0], {1000, 600, 6000, 1750});
    EXPECT_EQ(header.count("Belonging"), 2); // heading and strip
    EXPECT_TRUE(header.contains("Serial no"));
    const QStringList review =
        textsWithin(capturePages(titleReviewReport())[0], {1000, 600, 6000, 1063});
    EXPECT_EQ(review.count("Belonging"), 2);
    EXPECT_TRUE(review.contains("Room"));
}
