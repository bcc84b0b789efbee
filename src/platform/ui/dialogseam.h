#pragma once

#include "../modal.h"

// The seam of the running program: real message boxes and file dialogs.
class DialogSeam : public Modal::Seam {
public:
    int message(const QString& text, const QString& title, Modal::Icon icon, int buttons,
                int defaultButton) override;
    bool chooseFile(Modal::FileDialog kind, const QString& title, QString& path,
                    const QString& filter) override;
    bool chooseFiles(const QString& title, QStringList& paths, const QString& filter) override;
    int run(QObject* window) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;
    [[noreturn]] void halt(const QString& text) override;
};

// "Description|pattern|Description|pattern" as Qt's name filters.
QStringList nameFilters(const QString& filter);
