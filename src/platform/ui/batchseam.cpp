#include "batchseam.h"

#include <QDialog>

#include <cstdio>
#include <cstdlib>

int BatchSeam::message(const QString& text, const QString& title, Modal::Icon, int,
                       int defaultButton) {
    // A question the batch was told how to answer is no failure.
    const auto answered = buttons_.constFind(title);
    if (answered != buttons_.constEnd())
        return *answered;
    anyMessage_ = true;
    std::fprintf(stderr, "%s%s%s\n", qPrintable(title), title.isEmpty() ? "" : ": ",
                 qPrintable(text.trimmed()));
    return defaultButton;
}

bool BatchSeam::chooseFile(Modal::FileDialog, const QString& title, QString& path, const QString&) {
    const auto it = answers_.constFind(title);
    if (it == answers_.constEnd())
        return false;
    path = *it;
    return true;
}

int BatchSeam::run(QObject* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog)
        return 0;
    const auto action = windows_.constFind(dialog->windowTitle());
    return action != windows_.constEnd() ? (*action)(*dialog) : dialog->exec();
}

void BatchSeam::halt(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}
