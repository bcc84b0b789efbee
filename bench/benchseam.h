#pragma once

#include "platform/modal.h"

#include <QHash>
#include <functional>

class QDialog;

// The seam of the benchmarks: file dialogs are answered by title, windows are driven
// by the handler of their caption (or run for real), messages go to standard error.
class BenchSeam : public Modal::Seam {
public:
    using Handler = std::function<int(QDialog&)>;

    void answerFile(const QString& title, const QString& path) { files_.insert(title, path); }
    void onWindow(const QString& caption, Handler handler) { windows_.insert(caption, handler); }

    int message(const QString& text, const QString& title, Modal::Icon icon, int buttons,
                int defaultButton) override;
    bool chooseFile(Modal::FileDialog kind, const QString& title, QString& path,
                    const QString& filter) override;
    int run(QObject* window) override;
    [[noreturn]] void halt(const QString& text) override;

    bool anyMessage() const { return anyMessage_; }

private:
    QHash<QString, QString> files_;
    QHash<QString, Handler> windows_;
    bool anyMessage_ = false;
};

// Installs a fresh seam and returns it.
BenchSeam& installBenchSeam();
