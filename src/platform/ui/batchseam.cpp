/*
 * Answers the program's message boxes, file dialogs and windows without a person, looking each one
 * up by title in tables filled beforehand. A message with no prepared answer goes to standard
 * error and returns its default button; the first one that is not a warning also keeps the error
 * state.
 */
#include "batchseam.h"

#include <QDialog>

#include <cstdio>
#include <cstdlib>
#include <utility>

int BatchSeam::message(const QString& text, const QString& title, Modal::Icon, int,
                       int defaultButton) {
    // A question the batch was told how to answer is no failure.
    const auto answered = buttons_.constFind(title);
    if (answered != buttons_.constEnd())
        return *answered;
    // A warning stops at the first test and leaves the flag alone; exchange lets only the first
    // failure store its error state.
    if (!warnings_.contains(title) && !std::exchange(anyMessage_, true))
        firstFailure_ = KeptError();
    QString line = text.trimmed();
    // Nobody can ask what a file system error was: its own words go with it.
    if (errorCode() == ErrorCode::FileSystemError && !line.contains(fileErrorText()))
        line += QStringLiteral(" (") + fileErrorText() + QStringLiteral(")");
    if (!title.isEmpty())
        line = title + QStringLiteral(": ") + line;
    if (!subject_.isEmpty())
        line = subject_ + QStringLiteral(": ") + line;
    std::fprintf(stderr, "%s\n", qPrintable(line));
    return defaultButton;
}

bool BatchSeam::chooseFile(Modal::FileDialog, const QString& title, QString& path, const QString&) {
    const auto it = answers_.constFind(title);
    if (it == answers_.constEnd())
        return false;
    path = *it;
    return true;
}

// Zero is also the result for a window that is no QDialog.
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
