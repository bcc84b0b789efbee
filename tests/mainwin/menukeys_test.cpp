/*
 * Tests the keyboard's way through the menus: mnemonic letters and the Ctrl+Q and Ctrl+P
 * shortcuts. menusOf() sorts the items by the menu they stand in, and expectMnemonicsUnique()
 * looks for clashes within one menu at a time, since the same letter may serve in different menus.
 * Field names appear in menu texts, so the check is repeated after answerNames() has scripted the
 * dialog that changes them. The preview window's menu bar goes through the same check.
 */
#include "mainwindowfixture.h"

#include "platform/ui/menumnemonics.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {
// The items of a menu and its submenus, separators left out, by the menu's title.
void collectMenus(QMenu& menu, QHash<QString, QList<QAction*>>& out) {
    for (QAction* a : menu.actions()) {
        if (a->isSeparator())
            continue;
        // An item that opens a submenu is listed in its parent too, as it needs a letter there.
        // Menus with the same title would share one list and so be checked as one.
        out[menu.title()] << a;
        if (a->menu())
            collectMenus(*a->menu(), out);
    }
}

// The bar's own entries go in under a null title. Each of them must open a menu, as menu() is used
// without a check.
QHash<QString, QList<QAction*>> menusOf(QMenuBar& bar) {
    QHash<QString, QList<QAction*>> out;
    out.insert(QString(), bar.actions());
    for (QAction* a : bar.actions())
        collectMenus(*a->menu(), out);
    return out;
}

// Every item of every menu is reached by a letter of its own. The Help menu's two
// "Go to" items share the letter their texts are given with.
void expectMnemonicsUnique(QMenuBar& bar) {
    const auto menus = menusOf(bar);
    for (auto it = menus.begin(); it != menus.end(); ++it) {
        QHash<QChar, QString> takenBy;
        for (QAction* a : it.value()) {
            const QChar letter = mnemonicOf(a->text());
            EXPECT_FALSE(letter.isNull())
                << it.key().toStdString() << ": " << a->text().toStdString() << " has none";
            // A missing letter has just been reported. Entering it as taken would report a second
            // such item as a clash as well.
            if (letter.isNull() || (it.key() == "&Help" && letter == u'g'))
                continue;
            EXPECT_FALSE(takenBy.contains(letter))
                << it.key().toStdString() << ": " << takenBy.value(letter).toStdString() << " and "
                << a->text().toStdString();
            // Keeps the text and not just the letter, so that a failure can name both items.
            takenBy.insert(letter, a->text());
        }
    }
}

// Only scripts the answer, so call it before the command that opens the dialog. The names are
// captured by copy because the handler runs after this function has returned.
void answerNames(std::vector<std::pair<int, QString>> names) {
    script().expectWindow("Set Field Names", [=](QDialog& d) {
        for (const auto& [n, text] : names) {
            auto* entry = d.findChild<QLineEdit*>(QStringLiteral("FIELD%1").arg(n));
            entry->setText(text);
            // setText() sends neither returnPressed nor editingFinished; the Return key does, as
            // when a user completes the entry.
            QTest::keyClick(entry, Qt::Key_Return);
        }
        d.findChild<QPushButton*>("OKBUTTON")->click();
        return d.result();
    });
}

struct NamesCase {
    const char* what;
    std::vector<std::pair<int, QString>> names;
};

TEST_F(MainWindowTest, EveryMenuItemHasALetterOfItsOwnWhateverTheFieldNames) {
    start();
    // The second case gives six fields the same initial, so the first letter cannot serve for all
    // of them. The third puts in the character that marks a mnemonic, once as the whole name.
    const NamesCase cases[] = {
        {"default names", {}},
        {"names sharing initials",
         {{1, "Thing"}, {2, "Type"}, {3, "Town"}, {4, "Tag"}, {6, "Till"}, {10, "Term"}}},
        {"names with an ampersand", {{3, "House & Garden"}, {4, "&"}}},
    };
    // The cases share one window and follow one another, so names typed in one are not reset
    // before the next. The default names therefore have to come first.
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.names.empty()) {
            answerNames(c.names);
            choose(Feq::CUSTOMFIELDS);
        }
        expectMnemonicsUnique(*window->menuBar());
    }
}

TEST_F(MainWindowTest, AnAmpersandInAFieldNameIsShownAsOne) {
    start();
    answerNames({{3, "Arts & Co"}});
    choose(Feq::CUSTOMFIELDS);
    // In a menu text a single "&" marks a mnemonic, so one from a field name must be doubled
    // there. shownText() turns "Arts && Co" back into "Arts & Co"; without the doubling the sign
    // would be lost.
    EXPECT_EQ(shownText(window->menuItem(Feq::JUSTARTISTREPORT)),
              "Print Sorted by Arts & Co - Short Report");
}

TEST_F(MainWindowTest, CtrlQQuits) {
    start();
    EXPECT_EQ(window->menuItem(Feq::FILEEXIT)->shortcut().toString(), "Ctrl+Q");
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, CtrlPRunsTheReportLastChosenAgain) {
    startWith({{"Lamp", "Lighting", "Attic"}});
    // Goes through the range of report numbers and lists the items that hold Ctrl+P. Numbers with
    // no menu item behind them give null and are passed over.
    const auto carriers = [&] {
        QList<int> out;
        for (int n = Feq::AVERY5160; n <= Feq::INSURANCEREPORT; ++n)
            if (QAction* a = window->menuItem(n); a && a->shortcut().toString() == "Ctrl+P")
                out << n;
        return out;
    };
    // Before a report has been chosen, the shortcut belongs to none.
    EXPECT_TRUE(carriers().isEmpty());
    QStringList previews;
    // Scripts the three windows one run brings up, so it is called before each run. The preview's
    // handler notes the page label in previews, which leaves one entry per run.
    const auto expectRun = [&] {
        script().expectWindow("Generating Report");
        script().expectWindow("Choose Pages to Print", [](QDialog& d) {
            d.findChild<QPushButton*>("OK")->click();
            return int(QDialog::Accepted);
        });
        script().expectWindow("Report Preview", [&](QDialog& d) {
            // The preview's own menus are reached by letters of their own too.
            expectMnemonicsUnique(*d.findChild<QMenuBar*>());
            previews << d.findChild<QLabel*>("zone2")->text();
            d.reject();
            return int(QDialog::Rejected);
        });
    };
    expectRun();
    choose(Feq::JUSTARTISTREPORT);
    EXPECT_EQ(carriers(), QList<int>{Feq::JUSTARTISTREPORT});
    expectRun();
    // The window the preview hands the keys back to.
    window->activateWindow();
    settle();
    // Nothing is chosen from the menu this time. The second entry in previews can only come from
    // the shortcut.
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_EQ(previews, (QStringList{"Page 1 of 1", "Page 1 of 1"}));
    expectRun();
    choose(Feq::JUSTCATEGORYREPORT);
    // The list must hold the new report alone, which shows that the shortcut was also taken from
    // the earlier one. Two items with the same shortcut would be ambiguous to Qt, and neither
    // would be triggered.
    EXPECT_EQ(carriers(), QList<int>{Feq::JUSTCATEGORYREPORT});
}
} // namespace
