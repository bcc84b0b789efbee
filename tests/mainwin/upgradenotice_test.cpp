#include "mainwindowfixture.h"
#include "olditemfile.h"

#include <QDialog>
#include <QDir>

TEST_F(MainWindowTest, AnOlderItemFileIsToldUpgradedOnceAndKeepsEveryItem) {
    writeVersion1ItemFile("Old.trv", {"Sofa", "Lamp", "Piano"});
    rememberItemFile("Old.trv");
    start([] { script().expectMessage("Trovella File Upgraded"); });
    const QString path = QDir::current().absoluteFilePath("Old.trv");
    ASSERT_EQ(script().messages().size(), 1u);
    EXPECT_EQ(script().lastMessage().text,
              path +
                  " was upgraded to this version of Trovella Manager: it now keeps documents, "
                  "the household's details, a number for each item and the worth and status of "
                  "each item.\n\nOlder versions of "
                  "the program cannot open "
                  "it any more.\n\nA copy of it as it was is kept in " +
                  QDir::toNativeSeparators(QDir::current().absoluteFilePath("Old.backups")) + ".");
    EXPECT_EQ(rows(), (QStringList{"Lamp ()", "Piano ()", "Sofa ()"}));
    EXPECT_EQ(storedVersionOf("Old.trv"), itemFileDeclaration().currentVersion());

    // Neither the reload after a report nor a new open of the file, no longer old, tells it.
    script().expectWindow("Generating Report");
    script().expectWindow("Choose Pages to Print", [](QDialog&) { return int(QDialog::Rejected); });
    choose(Feq::JUSTTITLEREPORT);
    EXPECT_EQ(script().messages().size(), 1u);
    script().expectFile("Open a Different Trovella File", path);
    choose(Feq::FILEOPEN);
    EXPECT_EQ(script().messages().size(), 1u);
    EXPECT_EQ(rows(), (QStringList{"Lamp ()", "Piano ()", "Sofa ()"}));
}
