#pragma once

#include "../errorstate.h"
#include "../modal.h"

#include <QHash>
#include <QStringList>
#include <functional>

class QDialog;

// The seam of programs that run without a person: file dialogs are answered with
// the paths given by title, messages go to standard error, windows run on their own.
class BatchSeam : public Modal::Seam {
public:
    explicit BatchSeam(QHash<QString, QString> answers) : answers_(std::move(answers)) {}

    int message(const QString& text, const QString& title, Modal::Icon icon, int buttons,
                int defaultButton) override;
    bool chooseFile(Modal::FileDialog kind, const QString& title, QString& path,
                    const QString& filter) override;
    int run(QObject* window) override;
    [[noreturn]] void halt(const QString& text) override;

    // The button that answers a question box of the given title (else its default).
    void answer(const QString& title, int button) { buttons_.insert(title, button); }
    // How a window of the given title is driven (else it runs on its own).
    void answerWindow(const QString& title, std::function<int(QDialog&)> action) {
        windows_.insert(title, std::move(action));
    }
    // A message of the given title is shown but is no failure: a warning.
    void warnOnly(const QString& title) { warnings_ << title; }
    // What each message is about, written before it: the batch's files, say.
    void setSubject(const QString& subject) { subject_ = subject; }
    // Whether any message but a warning was shown: the batch treats it as a failure.
    bool anyMessage() const { return anyMessage_; }
    // The error state when the first such message was shown.
    const KeptError& firstFailure() const { return firstFailure_; }

private:
    QHash<QString, QString> answers_;
    QHash<QString, int> buttons_;
    QHash<QString, std::function<int(QDialog&)>> windows_;
    QStringList warnings_;
    QString subject_;
    bool anyMessage_ = false;
    KeptError firstFailure_;
};
