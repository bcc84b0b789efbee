#pragma once

#include "fixture.h"
#include "tempfolder.h"

#include "mainwin/mainwin.h"

#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;

// An item to put in a test's item file.
struct TestItem {
    QString title;
    QString category;
    QString room;
    std::uint8_t deleted = 0;
};

// Writes an item file holding its header record and the given items.
void writeItemFile(const QString& name, const std::vector<TestItem>& items);
// Every record of an item file in physical order, header included.
std::vector<ItemRecord> recordsOf(const QString& name);
void rememberItemFile(const QString& name);
// A menu item's text as the menu shows it: its mnemonic's "&" left out, "&&" as one "&".
QString shownText(const QAction* item);

// A main window started on the item file the test prepared.
class MainWindowTest : public TrovellaTest {
protected:
    void TearDown() override;
    // expectOnOpen scripts the windows the open of the item file shows.
    void start(const std::function<void()>& expectOnOpen = {});
    // As start(), but returns as soon as the window is started, before any event is served.
    void launch(const std::function<void()>& expectOnOpen = {});
    // Waits until the check of the pages behind the lists, and the purge after it, ended.
    void awaitPageCheck();
    void startWith(const std::vector<TestItem>& items);

    QStringList rows() const;
    // The rows the list highlights.
    QStringList highlighted() const;
    QStringList tabs() const;
    QString fieldText(int control) const;
    QLineEdit* edit(int control) const;
    // What a user does: press, choose, click, type.
    void press(int control);
    void choose(int menuItem);
    void clickRow(int row);
    void clickTab(int index);
    void typeInto(int control, const QString& text);
    void settle();

    std::unique_ptr<Orvanta> window;
    // The room the screen gives the window at start; the test's own screen's when not set.
    QSize screen;
    // Run on the thread that reads the lists behind the window at start, before it reads.
    std::function<void()> beforeListsRead;
};
