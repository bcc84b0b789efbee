/*
 * Puts the requests that reach the Modal seam to a person through Qt's modal dialogs. Each call
 * builds its dialog on the stack, waits in exec() and turns the outcome into the seam's own terms:
 * a button value, a flag with a path filled in, or a result code. Both file choosers share
 * nameFilters and the process's current folder, which an accepted choice changes for the next one.
 * halt goes through message and then ends the process.
 */
#include "dialogseam.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <cstdlib>

// "Photos|*.bmp;*.jpg" becomes "Photos (*.bmp *.jpg)", as Qt parts patterns by blanks. The loop
// takes whole pairs, so a last description without a pattern is dropped.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return filters;
}

int DialogSeam::message(const QString& text, const QString& title, Modal::Icon icon, int buttons,
                        int defaultButton) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Modal::Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Modal::Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Modal::Icon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case Modal::Icon::None:
        break;
    }
    struct Choice {
        int button;
        QMessageBox::StandardButton standard;
    };
    // Ties each bit of `buttons` to Qt's button, for adding the buttons and for reading the answer
    // back.
    const Choice choices[] = {
        {Modal::Ok, QMessageBox::Ok}, {Modal::Yes, QMessageBox::Yes}, {Modal::No, QMessageBox::No}};
    for (const Choice& c : choices) {
        if (buttons & c.button) {
            QPushButton* b = box.addButton(c.standard);
            if (c.button == defaultButton)
                box.setDefaultButton(b);
        }
    }
    // Without a Cancel button Escape does nothing: only a button closes the box.
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.exec();
    for (const Choice& c : choices)
        if (box.clickedButton() && box.standardButton(box.clickedButton()) == c.standard)
            return c.button;
    // Reached when the box closed without one of these buttons being clicked.
    return defaultButton;
}

// `path` is both the proposal and the answer; it stays as it was when the user cancels.
bool DialogSeam::chooseFile(Modal::FileDialog kind, const QString& title, QString& path,
                            const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setNameFilters(nameFilters(filter));
    dialog.setAcceptMode(kind == Modal::FileDialog::Save ? QFileDialog::AcceptSave
                                                         : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet.
    dialog.setFileMode(kind == Modal::FileDialog::Save ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    const QString start = path.trimmed();
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        // A path that ends in a slash gives its folder here and an empty file name below, so the
        // dialog opens there with nothing proposed.
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    // The choice moves the current folder, as the dialogs of the platform do.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    return true;
}

// Replaces the contents of `paths` with the choice, and leaves them alone on cancel.
bool DialogSeam::chooseFiles(const QString& title, QStringList& paths, const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setNameFilters(nameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDirectory(QDir::currentPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    paths = dialog.selectedFiles();
    QDir::setCurrent(QFileInfo(paths.constFirst()).absolutePath());
    return true;
}

int DialogSeam::run(QObject* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    // 0 is also QDialog::Rejected, so an object that is no dialog reads as cancelled.
    return dialog ? dialog->exec() : 0;
}

bool DialogSeam::choosePrinter(QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setMinMax(1, pageCount);
    // Sets the whole set of options, so those not listed, such as printing a selection, are off.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

void DialogSeam::halt(const QString& text) {
    message(text, QStringLiteral("Halt"), Modal::Icon::Stop, Modal::Ok, Modal::Ok);
    // A program ended by a failure must not tell its caller it succeeded.
    std::exit(1);
}
