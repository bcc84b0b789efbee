#include "filebytes.h"
#include "filesizelimit.h"
#include "mainwindowfixture.h"

#include "interchange/csvconversion.h"
#include "mainwin/controls.h"
#include "platform/settings.h"
#include "platform/ui/pageprinter.h"
#include "storage/fieldnames.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace {
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct FullDiskCase {
    const char* name;
    // The file the action writes anew; it already holds an older version.
    std::function<QString()> target;
    std::function<void()> act;
    // The title of the message that tells of the failure, the last one the action expects.
    QString told;
    // What that message says of the cause.
    QString says;
};

// The main window holds its own item file; the export reads another.
void exportItems() {
    script().expectMessage("Replace File", Modal::Yes);
    script().expectWindow("Converting File");
    script().expectMessage("");
    EXPECT_FALSE(exportToCsv({QStringLiteral("Other.trv"), QStringLiteral("Other.csv")}));
}

// The import replaces an item file the main window does not hold.
QString importTarget() {
    writeFile("Stock.csv", QByteArray("\"Lamp\"\r\n"));
    return QStringLiteral("Stock.trv");
}

void importItems() {
    script().expectMessage("Replace File", Modal::Yes);
    script().expectMessage("");
    EXPECT_FALSE(importFromCsv({QStringLiteral("Stock.csv"), QStringLiteral("Stock.trv")}));
}

void renameFirstField() {
    script().expectWindow("Set Field Names", [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("FIELD1"))->setText("Possession");
        d.findChild<QPushButton*>("OKBUTTON")->click();
        return d.result();
    });
    script().expectMessage("Set Field Names");
}

void savePdf() {
    Page page{QSize(8500, 11000),
              {TextRun{QRect(1000, 1000, 4000, 300), "Possession", ReportFont{}}}};
    script().expectFile("Save as PDF", QDir::current().absoluteFilePath("report.pdf"));
    script().expectMessage("Save as PDF");
    savePagesAsPdf({&page});
}

QStringList filesIn(const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            files << info.absoluteFilePath();
    return files;
}

class FullDisk : public MainWindowTest {};

TEST_F(FullDisk, LeavesThePreviousFileAndNoTemporaryOneAndTellsTheUser) {
    std::vector<TestItem> items;
    for (int i = 1; i <= 50; ++i)
        items.push_back({QStringLiteral("Item %1").arg(i), "Books", "Attic"});
    writeItemFile("Other.trv", items);
    start();
    // The check behind the lists, and the day's backup after it, end before the disk fills.
    awaitPageCheck();
    const FullDiskCase cases[] = {
        {"comma-delimited export", [] { return QStringLiteral("Other.csv"); }, exportItems, "",
         "The disk is full"},
        {"item file import", importTarget, importItems, "", ""},
        {"settings file", [] { return Settings::path(settingsFile); },
         [this] {
             renameFirstField();
             choose(Feq::CUSTOMFIELDS);
         },
         "Set Field Names", ""},
        {"PDF", [] { return QStringLiteral("report.pdf"); }, savePdf, "Save as PDF", ""},
    };
    int changed = 0;
    int leftOver = 0;
    int untold = 0;
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = QFileInfo(c.target()).absoluteFilePath();
        if (!QFile::exists(target))
            writeFile(target, QByteArray("an older version\n").repeated(40));
        const QByteArray before = bytesOf(target);
        const QStringList folders{QDir::currentPath(), QFileInfo(target).absolutePath()};
        const QStringList filesBefore = filesIn(folders);
        {
            // The new version is longer than the older one, so it cannot be written;
            // lock files, being shorter, can.
            FileSizeLimit limit(rlim_t(before.size()));
            c.act();
        }
        changed += bytesOf(target) != before;
        leftOver += filesIn(folders) != filesBefore;
        const bool told = script().allAnswered() && script().lastMessage().title == c.told;
        untold += !told;
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_EQ(filesIn(folders), filesBefore);
        EXPECT_TRUE(told);
        EXPECT_TRUE(script().lastMessage().text.contains(c.says))
            << script().lastMessage().text.toStdString();
        script().failUnanswered();
    }
    std::printf("full disk: %zu writes, previous files changed %d, temporary files left %d, "
                "failures not told %d\n",
                std::size(cases), changed, leftOver, untold);
}
} // namespace
