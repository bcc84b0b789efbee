/*
 * Runs the real main window for the tests and acts on it as a user would. A test's items go into a
 * file whose name is put in the settings, and launch() scripts the opening windows before it
 * creates and starts the main window. The helpers for pressing, choosing, clicking and typing find
 * a widget by its control number, act on it and end in settle(), so a test can look at the outcome
 * straight away. The window is destroyed before a new item file is written and before the base
 * class tears down.
 */
#include "mainwindowfixture.h"
#include "succeeded.h"

#include "platform/settings.h"

#include "mainwin/browselist.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

// The file is tied to r, and add() writes what r holds at that moment. So r is cleared first, or
// fields of the item before would carry over, and the keys are built last, once the fields they
// come from are set.
void writeItemFile(const QString& name, const std::vector<TestItem>& items) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    EXPECT_TRUE(succeeded(createItemFile(file)));
    EXPECT_TRUE(succeeded(file.open()));
    for (const TestItem& item : items) {
        r.clear();
        r.title = item.title;
        r.category = item.category;
        r.room = item.room;
        r.deleted = item.deleted;
        buildKeys(r);
        EXPECT_TRUE(succeeded(file.add()));
    }
    file.close();
}

std::vector<ItemRecord> recordsOf(const QString& name) {
    ItemRecord r;
    ItemFile file(r);
    file.setName(name);
    // Opened read-only and denying nothing to others, as tests call this while the window has the
    // file open.
    EXPECT_TRUE(succeeded(file.open(OpenMode::ReadOnly | OpenMode::DenyNone)));
    std::vector<ItemRecord> out;
    Result read = file.set();
    // next() reads into r and push_back() copies it out before the following read overwrites it.
    // The first read without success ends the loop.
    while (read && (read = file.next()))
        out.push_back(r);
    return out;
}

void rememberItemFile(const QString& name) {
    Settings::put(settingsFile, "CurrentFile", "ZephiraFile", name);
}

void MainWindowTest::TearDown() {
    window.reset();
    TrovellaTest::TearDown();
}

void MainWindowTest::start(const std::function<void()>& expectOnOpen) {
    launch(expectOnOpen);
    settle();
}

void MainWindowTest::awaitPageCheck() {
    // The spy is made before the question is asked, so an end that comes in between is not missed.
    // If no check is being watched there is nothing to wait for; otherwise the limit is one
    // minute.
    QSignalSpy ended(window.get(), &Orvanta::pageCheckEnded);
    if (window->pageCheckWatched()) {
        ASSERT_TRUE(ended.wait(60000));
    }
}

void MainWindowTest::launch(const std::function<void()>& expectOnOpen) {
    // The splash window, closed at once as a click would.
    script().expectWindow("", [](QDialog& splash) {
        splash.reject();
        return 0;
    });
    if (expectOnOpen)
        expectOnOpen();
    // This window is expected only if neither file is in the current folder and the settings name
    // none. After startWith() the settings do name one, so no answer is scripted.
    if (!QFile::exists("Newfile.trv") && !QFile::exists("Example.trv") &&
        Settings::get(settingsFile, "CurrentFile", "ZephiraFile").isEmpty())
        script().expectWindow("New File Opened", [](QDialog&) { return 1; });
    window = std::make_unique<Orvanta>(settingsFile);
    // Has to come before startUp(), which sets off the reading this hook runs ahead of.
    window->setBeforeListsRead(beforeListsRead);
    window->startUp(screen);
    // Qt matches shortcuts against the active window, so tests that send Ctrl+Q or Ctrl+P depend
    // on this.
    QApplication::setActiveWindow(window.get());
}

void MainWindowTest::startWith(const std::vector<TestItem>& items) {
    // The window of an earlier start holds the file: it goes before the file is written.
    window.reset();
    writeItemFile("Items.trv", items);
    rememberItemFile("Items.trv");
    start();
}

QStringList MainWindowTest::rows() const {
    QStringList out;
    const QAbstractItemModel* model = window->list()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

QStringList MainWindowTest::highlighted() const {
    QStringList out;
    for (const QModelIndex& i : window->list()->selectionModel()->selectedRows())
        out << i.data().toString();
    return out;
}

QStringList MainWindowTest::tabs() const {
    QStringList out;
    // tabText() takes control numbers, which run on from Feq::ALL: tab 0 is ALL, tab 1 is ALL + 1.
    for (int i = 0; i < window->sheet()->count(); ++i)
        out << window->tabText(Feq::ALL + i);
    return out;
}

// For a combo box this is the line edit inside it. The result is null for a control that holds no
// line edit, and fieldText() and typeInto() use it unchecked, so give them text fields only.
QLineEdit* MainWindowTest::edit(int control) const {
    QWidget* w = window->control(control);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

QString MainWindowTest::fieldText(int control) const {
    return edit(control)->text();
}

QString shownText(const QAction* item) {
    QString out;
    const QString text = item->text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips one "&" and takes the next character as it is. In "A && B" the second "&" is
        // copied and passed over, so it cannot start another pair. A lone "&" at the very end is
        // kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

void MainWindowTest::press(int control) {
    auto* button = qobject_cast<QAbstractButton*>(window->control(control));
    ASSERT_TRUE(button) << control;
    // click() does nothing on a disabled button, and the test would run on as if it had been
    // pressed.
    ASSERT_TRUE(button->isEnabled()) << "control " << control << " is disabled";
    button->click();
    settle();
}

void MainWindowTest::choose(int menuItem) {
    QAction* action = window->menuItem(menuItem);
    ASSERT_TRUE(action) << menuItem;
    ASSERT_TRUE(action->isEnabled()) << "menu item " << menuItem << " is disabled";
    action->trigger();
    settle();
}

void MainWindowTest::clickRow(int row) {
    BrowseList* list = window->list();
    // Rows count from 1, so clickRow(2) means model row 1. visualRect() is in viewport
    // coordinates, which is why the click goes to the viewport; the row must be scrolled into
    // view.
    const QRect r = list->visualRect(list->model()->index(row - 1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    settle();
}

void MainWindowTest::clickTab(int index) {
    window->sheet()->setCurrentIndex(index);
    settle();
}

void MainWindowTest::typeInto(int control, const QString& text) {
    QLineEdit* e = edit(control);
    QTest::mouseClick(e, Qt::LeftButton);
    // What the click set off is served first, so that it cannot undo the selection made next.
    settle();
    e->selectAll();
    // Typing no characters would leave the old text standing, so the selection is deleted instead.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
    settle();
}

namespace {
// Counts the events the application serves.
class ServedEvents : public QObject {
public:
    // Installed on the application, this sees the events of its objects before they do. Returning
    // false lets them through.
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
    int count = 0;
};
} // namespace

// Serves events in rounds, each ended by a call posted at its start, until a round serves
// nothing but that call: what the last action posted is served, and what that posted.
void MainWindowTest::settle() {
    ServedEvents served;
    qApp->installEventFilter(&served);
    // Starting at -2 makes the first test 0 - (-2) = 2, so one round is sure to run. A round that
    // serves three events and its own call takes the count from 0 to 4 and asks for another; one
    // that serves just the call goes from 4 to 5, a difference of 1, and ends the loop.
    for (int before = -2; served.count - before > 1;) {
        before = served.count;
        bool reached = false;
        // The call queues behind what is already posted, so reached turns true after that is
        // served. The captured reference stays valid because the round waits for the call.
        QMetaObject::invokeMethod(
            &served, [&reached] { reached = true; }, Qt::QueuedConnection);
        while (!reached)
            QApplication::processEvents();
    }
    qApp->removeEventFilter(&served);
}
