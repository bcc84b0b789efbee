#include "customchoices.h"
#include "reportparts.h"
#include "reports.h"

#include "platform/modal.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/themedicon.h"
#include "storage/fieldnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* text(QDialog& window, const DialogUnits& u, const QString& words, QPoint at, bool navy,
             int points = 0) {
    auto* label = new QLabel(words, &window);
    QFont font = window.font();
    font.setBold(true);
    if (points)
        font.setPointSize(points);
    label->setFont(font);
    if (navy)
        label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
    label->move(u.point(at.x(), at.y()));
    label->adjustSize();
    return label;
}

QComboBox* comboBox(QDialog& window, const DialogUnits& u, const char* name, QPoint at,
                    int maxLength) {
    auto* box = new QComboBox(&window);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(maxLength);
    box->setGeometry(u.rect(at.x(), at.y(), 130, 12));
    return box;
}

// Offers the values in the list and leaves the typed text as it stands.
void offer(QComboBox* box, const QStringList& values) {
    const QSignalBlocker quiet(box);
    const QString typed = box->currentText();
    box->clear();
    box->addItems(values);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

QStringList rangeValues() {
    fillCustomQueue();
    QStringList values;
    for (long i = 1; i <= CUSTOMQUEUE.records(); ++i) {
        CUSTOMQUEUE.get(i);
        values << CUSTOMQUEUE.buffer.QUEUEKEY.trimmed();
    }
    return values;
}
} // namespace

void CUSTOMOPTIONS() {
    QDialog window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("CUSTOMOPTIONS"));
    window.setWindowTitle(QStringLiteral("Set Custom Report Options"));
    window.setWindowIcon(QApplication::windowIcon());
    window.setFont(windowFont());
    const DialogUnits u(window.font());
    window.setFixedSize(u.x(320), u.y(215));
    CANCELPRINT = false;
    RANGELOW.clear();
    RANGEHIGH.clear();

    text(window, u, QStringLiteral("Select Options for Printing"), {80, 5}, true, 14);
    text(window, u, QStringLiteral("Select Fields to print:"), {15, 33}, true);
    QFont bold = window.font();
    bold.setBold(true);
    for (const CustomField& f : customFields()) {
        auto* box = new QCheckBox(customFieldText(f), &window);
        box->setObjectName(QString::fromLatin1(f.name));
        if (f.caption)
            box->setFont(bold);
        box->setChecked(*f.chosen);
        box->setGeometry(u.rect(f.x, f.y, 64, 10));
        QObject::connect(box, &QCheckBox::toggled, box,
                         [chosen = f.chosen](bool on) { *chosen = on; });
    }

    text(window, u, QStringLiteral("Sort By:"), {170, 33}, false);
    QComboBox* sortBy = comboBox(window, u, "CUSTOMKEY", {170, 45}, 40);
    QStringList captions;
    for (long i = 1; i <= FIELDQUEUE.records(); ++i) {
        FIELDQUEUE.get(i);
        captions << withoutTrailingBlanks(FIELDQUEUE.buffer.FIELD.text());
    }
    sortBy->addItems(captions);
    sortBy->setCurrentIndex(-1);
    sortBy->setEditText(CUSTOMKEY.trimmed());
    text(window, u, QStringLiteral("Select printing Range"), {170, 70}, true);
    text(window, u, QStringLiteral("Print from:"), {170, 88}, false);
    QComboBox* rangeLow = comboBox(window, u, "RANGELOW", {170, 100}, 100);
    text(window, u, QStringLiteral("To:"), {170, 118}, false);
    QComboBox* rangeHigh = comboBox(window, u, "RANGEHIGH", {170, 130}, 100);

    const auto refillRanges = [=] {
        const QStringList values = rangeValues();
        offer(rangeLow, values);
        offer(rangeHigh, values);
    };
    refillRanges();
    QObject::connect(sortBy, &QComboBox::currentTextChanged, &window, [=](const QString& typed) {
        CUSTOMKEY = typed;
        refillRanges();
    });
    QObject::connect(rangeLow, &QComboBox::currentTextChanged, &window,
                     [](const QString& typed) { RANGELOW = typed; });
    QObject::connect(rangeHigh, &QComboBox::currentTextChanged, &window,
                     [](const QString& typed) { RANGEHIGH = typed; });

    auto* print = new QPushButton(themedIcon(QStringLiteral("document-print")),
                                  QStringLiteral("Print"), &window);
    print->setObjectName(QStringLiteral("PRINT2"));
    print->setGeometry(u.rect(180, 165, 40, 16));
    print->setDefault(true);
    auto* cancel = new QPushButton(themedIcon(QStringLiteral("dialog-cancel")),
                                   QStringLiteral("Cancel"), &window);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    cancel->setGeometry(u.rect(250, 165, 40, 16));
    QObject::connect(print, &QPushButton::clicked, &window, [&window] {
        CUSTOMREPORT2();
        window.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &window, [&window] {
        CANCELPRINT = true;
        window.reject();
    });
    Modal::run(&window);
}
