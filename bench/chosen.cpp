// The change of many chosen items: `trovella-bench-chosen FILE CHOSEN REPS` loads the item
// file in a main window, chooses CHOSEN items spread over its list, sets their room with
// "Change Chosen Items..." and undoes it, REPS times; prints the change's median, minimum
// and maximum milliseconds, then the undo's.
#include "benchseam.h"
#include "mustsucceed.h"
#include "timing.h"

#include "mainwin/browselist.h"
#include "mainwin/changechosenwindow.h"
#include "mainwin/orvanta.h"
#include "platform/ui/applicationstart.h"
#include "storage/fieldnames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {
// As a user's window has it once the check of the file's pages behind the lists is over.
void settleAfterLoad(Orvanta& window) {
    mustSucceed(window.inventory().items.file().pagesChecked());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Every n-th row of the list, so that the chosen items lie all over the file.
void chooseSpread(Orvanta& window, long chosen) {
    QAbstractItemModel* model = window.list()->model();
    const int rows = model->rowCount();
    const int step = std::max(1, int(rows / std::max(1L, chosen)));
    QItemSelection selection;
    for (int row = 0, n = 0; row < rows && n < chosen; row += step, ++n)
        selection.select(model->index(row, 0), model->index(row, 0));
    window.list()->selectionModel()->clearSelection();
    window.list()->selectionModel()->select(selection, QItemSelectionModel::Select);
}

int changeAndUndo(const QString& path, long chosen, int repetitions) {
    BenchSeam& seam = installBenchSeam();
    int round = 0;
    seam.onWindow(changeChosenCaption, [&round](QDialog& d) {
        auto* room = d.findChild<QComboBox*>(ChangeChosenFeq::TEXT.arg(ItemField::Room));
        room->setEditText(QStringLiteral("Moved %1").arg(round));
        d.findChild<QCheckBox*>(ChangeChosenFeq::TICK.arg(ItemField::Room))->setChecked(true);
        d.findChild<QPushButton*>(ChangeChosenFeq::CHANGE)->click();
        return d.result();
    });
    Orvanta window(QString::fromLatin1(defaultSettingsFile));
    window.show();
    window.inventory().path = path;
    window.openInventory();
    settleAfterLoad(window);
    const long items = window.totalItems();
    std::vector<double> changes, undos;
    bool right = true;
    for (; round < repetitions; ++round) {
        chooseSpread(window, chosen);
        const std::size_t wanted = window.chosenPositions().size();
        changes.push_back(timed(1, [&] { window.menuItem(Feq::CHANGECHOSEN)->trigger(); })[0]);
        right = right && window.chosenPositions().size() == wanted && window.totalItems() == items;
        undos.push_back(timed(1, [&] { window.menuItem(Feq::ZEPHUNDO)->trigger(); })[0]);
        right = right && window.totalItems() == items && !seam.anyMessage();
        settleAfterLoad(window);
    }
    printSpread(changes);
    std::printf(" ");
    printTimes(undos);
    if (!right)
        std::fprintf(stderr, "the change or its undo did not keep every item\n");
    window.inventory().items.close();
    return right ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto application = startApplication(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: trovella-bench-chosen FILE CHOSEN REPS\n");
        return 2;
    }
    return changeAndUndo(args[0], args[1].toLong(), args[2].toInt());
}
