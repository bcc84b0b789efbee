/*
 * Runs the window that sets up the custom report and prints from it. Each check box and list
 * writes into the caller's choices as soon as it changes, so there is no gathering step at Print,
 * and Cancel does not restore what was there before. A change of the sort field reads the item
 * file again to refill both range lists. Print first checks the range limits, then runs the
 * report, and closes the window only after that.
 */
#include "customchoices.h"
#include "reportparts.h"
#include "reports.h"

#include "platform/modal.h"
#include "platform/ui/namedcombobox.h"
#include "platform/ui/themedicon.h"
#include "platform/ui/windowbuilder.h"
#include "storage/fieldnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A bold text of the window, navy when it heads a group of choices.
QLabel* text(WindowBuilder& build, const QString& words, QPoint at, bool heading, int points = 8) {
    const TextLook look{build.boldFont(points), heading ? navy : QColor()};
    return build.text({}, words, at.x(), at.y(), look);
}

// The box is named by the prompt above it.
QComboBox* comboBox(WindowBuilder& build, QLabel* prompt, const char* name, QPoint at,
                    int maxLength) {
    auto* box = build.place(new NamedComboBox, QString::fromLatin1(name), at.x(), at.y(), 130, 12);
    prompt->setBuddy(box);
    box->setEditable(true);
    // Enter must not add the typed text to the list, which holds only field names or values read
    // from the file.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The callers pass the size of the FixedText the text goes into: 40 for CUSTOMKEY, 100 for a
    // range limit.
    box->lineEdit()->setMaxLength(maxLength);
    return box;
}

// Offers the values in the list and leaves the typed text as it stands.
void offer(QComboBox* box, const QStringList& values) {
    // Clearing and filling the list changes the edit text on the way; unblocked, the box would
    // report those changes and its handler would write them into the range limits.
    const QSignalBlocker quiet(box);
    const QString typed = box->currentText();
    box->clear();
    box->addItems(values);
    // Qt selects the first item added to an empty list, so the selection is dropped again. That
    // also empties the edit line, which is why the typed text goes back last.
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

QStringList rangeValues(const CustomChoices& choices, const FieldNames& names,
                        Inventory& inventory) {
    Queue<CustomEntry> queue = customQueue(choices, names, inventory);
    QStringList values;
    for (long i = 1; i <= queue.records(); ++i)
        values << queue.at(i).QUEUEKEY.trimmed();
    return values;
}
} // namespace

bool chooseCustomOptions(CustomChoices& choices, const FieldNames& names, Inventory& inventory,
                         const QString& settingsFile, bool showGone) {
    QDialog window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("CUSTOMOPTIONS"));
    WindowBuilder build(window, QStringLiteral("Set Custom Report Options"), 320, 215);
    bool cancelled = false;
    // A blank limit means no limit, so the range starts open whatever was typed the last time.
    choices.RANGELOW.clear();
    choices.RANGEHIGH.clear();

    text(build, QStringLiteral("Select Options for Printing"), {80, 5}, true, 14);
    text(build, QStringLiteral("Select Fields to print:"), {15, 33}, true);
    for (const CustomField& f : customFields()) {
        auto* box = build.place(new QCheckBox(customFieldText(f, names)),
                                QString::fromLatin1(f.name), f.x, f.y, 64, 10);
        if (f.caption)
            box->setFont(build.boldFont());
        box->setChecked(choices.*f.chosen);
        QObject::connect(box, &QCheckBox::toggled, box,
                         [&choices, chosen = f.chosen](bool on) { choices.*chosen = on; });
    }

    QComboBox* sortBy = comboBox(build, text(build, QStringLiteral("Sort By:"), {170, 33}, false),
                                 "CUSTOMKEY", {170, 45}, 40);
    sortBy->addItems(names.inOrder());
    sortBy->setCurrentIndex(-1);
    sortBy->setEditText(choices.CUSTOMKEY.trimmed());
    text(build, QStringLiteral("Select printing Range"), {170, 70}, true);
    QComboBox* rangeLow =
        comboBox(build, text(build, QStringLiteral("Print from:"), {170, 88}, false), "RANGELOW",
                 {170, 100}, 100);
    QComboBox* rangeHigh = comboBox(build, text(build, QStringLiteral("To:"), {170, 118}, false),
                                    "RANGEHIGH", {170, 130}, 100);

    // The two boxes are captured as copied pointers, because the handler of sortBy keeps its own
    // copy of this lambda; choices, names and inventory are the caller's and outlive the window.
    const auto refillRanges = [=, &choices, &names, &inventory] {
        const QStringList values = rangeValues(choices, names, inventory);
        offer(rangeLow, values);
        offer(rangeHigh, values);
    };
    refillRanges();
    QObject::connect(sortBy, &QComboBox::currentTextChanged, &window,
                     [=, &choices](const QString& typed) {
                         // The key must be stored before the refill, which reads it from choices.
                         // A half typed name that matches no field leaves both lists empty, while
                         // the limits typed so far stay.
                         choices.CUSTOMKEY = typed;
                         refillRanges();
                     });
    QObject::connect(rangeLow, &QComboBox::currentTextChanged, &window,
                     [&choices](const QString& typed) { choices.RANGELOW = typed; });
    QObject::connect(rangeHigh, &QComboBox::currentTextChanged, &window,
                     [&choices](const QString& typed) { choices.RANGEHIGH = typed; });

    auto* print = build.place(
        new QPushButton(themedIcon(QStringLiteral("document-print")), QStringLiteral("Print")),
        QStringLiteral("PRINT2"), 180, 165, 40, 16);
    print->setDefault(true);
    auto* cancel = build.place(
        new QPushButton(themedIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel")),
        QStringLiteral("CANCEL"), 250, 165, 40, 16);
    QObject::connect(print, &QPushButton::clicked, &window, [&] {
        // A limit to mend keeps the window open with every choice in it.
        if (const QString problem = customRangeProblem(choices, names); !problem.isEmpty()) {
            Modal::message(problem, QStringLiteral("Set Custom Report Options"),
                           Modal::Icon::Exclamation);
            return;
        }
        runCustomReport(choices, names, inventory, settingsFile, showGone);
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, [&window, &cancelled] {
        cancelled = true;
        window.reject();
    });
    Modal::run(&window);
    return !cancelled;
}
