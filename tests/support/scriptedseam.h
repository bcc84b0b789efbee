#pragma once

#include "platform/modal.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QPrinter;

// Thrown where the program would end through the "Halt" box.
struct Halted {
    QString text;
};

// Answers the program's modal windows from a script, in order, by title. A window
// the script does not expect fails the test with its title and text.
class ScriptedSeam : public Modal::Seam {
public:
    struct Shown {
        QString title;
        QString text;
        QString proposed{}; // a file dialog's start path
    };

    void expectMessage(const QString& title, int answer = Modal::Ok);
    // From now on every message box is recorded and closed with its default button.
    void acceptEveryMessage() { acceptEveryMessage_ = true; }
    // An empty path cancels the dialog.
    void expectFile(const QString& title, const QString& path);
    // The dialog choosing several files; an empty list cancels it.
    void expectFiles(const QString& title, const QStringList& paths);
    // action drives the window and returns its result; without one the window runs for real.
    void expectWindow(const QString& caption, std::function<int(QDialog&)> action = {});
    // answer plays the user in the print dialog: it may change the printer and says
    // whether Print was chosen; it is given the number of pages offered.
    void expectPrintDialog(std::function<bool(QPrinter&, int pageCount)> answer);

    // inspect sees every window the program runs, before the script answers it.
    void inspectEveryWindow(std::function<void(QDialog&)> inspect) {
        inspect_ = std::move(inspect);
    }

    // Every message box shown so far, in order.
    const std::vector<Shown>& messages() const { return messages_; }
    const Shown& lastMessage() const;
    // Filters and start paths the file dialogs were given.
    const std::vector<Shown>& fileDialogs() const { return files_; }
    bool allAnswered() const { return script_.empty(); }
    // For a run whose windows depend on where it failed.
    void dropUnanswered() { script_.clear(); }
    void failUnanswered();

    int message(const QString& text, const QString& title, Modal::Icon icon, int buttons,
                int defaultButton) override;
    bool chooseFile(Modal::FileDialog kind, const QString& title, QString& path,
                    const QString& filter) override;
    bool chooseFiles(const QString& title, QStringList& paths, const QString& filter) override;
    int run(QObject* window) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;
    [[noreturn]] void halt(const QString& text) override;

private:
    enum class Kind { Message, File, Window, Print };
    struct Step {
        Kind kind;
        QString title;
        int answer = 0;
        QString path;
        std::function<int(QDialog&)> action;
        std::function<bool(QPrinter&, int)> print;
        QStringList paths;
    };
    bool take(Kind kind, const QString& title, Step& step, const QString& text);

    std::deque<Step> script_;
    std::vector<Shown> messages_;
    std::vector<Shown> files_;
    bool acceptEveryMessage_ = false;
    std::function<void(QDialog&)> inspect_;
};

// The seam of the running test; a fresh one is installed before every test.
ScriptedSeam& script();
