#pragma once

#include "../modal.h"

#include <QHash>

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
    // Whether any message was shown: the batch treats it as a failure.
    bool anyMessage() const { return anyMessage_; }

private:
    QHash<QString, QString> answers_;
    QHash<QString, int> buttons_;
    bool anyMessage_ = false;
};
