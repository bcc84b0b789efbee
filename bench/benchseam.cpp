/*
 * Answers modal windows with no user present: a benchmark first registers its answers by title,
 * then runs the command that asks, and each request is looked up at that moment.
 */
#include "benchseam.h"

#include <QDialog>

#include <cstdio>
#include <cstdlib>

int BenchSeam::message(const QString& text, const QString& title, Modal::Icon, int,
                       int defaultButton) {
    anyMessage_ = true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text.trimmed()));
    return defaultButton;
}

bool BenchSeam::chooseFile(Modal::FileDialog, const QString& title, QString& path, const QString&) {
    const auto it = files_.constFind(title);
    // A title with no registered answer returns false and leaves path as it was.
    if (it == files_.constEnd())
        return false;
    path = *it;
    return true;
}

int BenchSeam::run(QObject* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog)
        return 0;
    const auto it = windows_.constFind(dialog->windowTitle());
    return it == windows_.constEnd() ? dialog->exec() : (*it)(*dialog);
}

void BenchSeam::halt(const QString& text) {
    std::fprintf(stderr, "Halt: %s\n", qPrintable(text));
    std::exit(1);
}

BenchSeam& installBenchSeam() {
    auto seam = std::make_unique<BenchSeam>();
    // Taken before the move, which leaves seam empty; the object itself stays where it is.
    BenchSeam& installed = *seam;
    Modal::install(std::move(seam));
    return installed;
}
