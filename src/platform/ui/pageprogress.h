#pragma once

#include <QProgressDialog>

#include <cstddef>

// The pages written so far of many, with Cancel, while pages go to a PDF file or a printer.
// It never waits for the user: the work tells it of each page and asks whether to go on.
class PageProgress {
public:
    // Shown only for as many pages as take a while: a few flash by without it.
    PageProgress(const QString& title, const QString& pageText, std::size_t count);
    // False once the user has cancelled.
    bool pageWritten(std::size_t written);
    bool cancelled() const { return window_.wasCanceled(); }

private:
    QProgressDialog window_;
    QString pageText_;
    std::size_t count_;
};
