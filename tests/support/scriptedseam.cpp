/*
 * Plays the user for the program's modal windows. Tests queue steps through the expect functions,
 * and each window the program opens takes the front step if its kind and title match. Otherwise
 * the test gets a failure and the program an answer that lets it go on, such as the default button
 * or a cancelled dialog. A step that does not match stays at the front, and steps left at the end
 * are reported by failUnanswered().
 */
#include "scriptedseam.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
// The names stand in the order of Kind, whose value is the index; a new kind needs its name at the
// same place.
const char* kindName(int k) {
    static const char* names[] = {"message box", "file dialog", "window", "print dialog"};
    return names[k];
}

// Gathers the labels at any depth in the dialog, so a failure can show what an unexpected window
// said.
QString textOf(QDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(QStringLiteral(" | "));
}
} // namespace

void ScriptedSeam::expectMessage(const QString& title, int answer) {
    script_.push_back({Kind::Message, title, answer, {}, {}, {}, {}});
}

// Both file dialogs share one kind and differ only in which member is filled. A step queued here
// has no list of paths, so it would cancel chooseFiles().
void ScriptedSeam::expectFile(const QString& title, const QString& path) {
    script_.push_back({Kind::File, title, 0, path, {}, {}, {}});
}

void ScriptedSeam::expectFiles(const QString& title, const QStringList& paths) {
    script_.push_back({Kind::File, title, 0, {}, {}, {}, paths});
}

void ScriptedSeam::expectWindow(const QString& caption, std::function<int(QDialog&)> action) {
    script_.push_back({Kind::Window, caption, 0, {}, std::move(action), {}, {}});
}

void ScriptedSeam::expectPrintDialog(std::function<bool(QPrinter&, int)> answer) {
    script_.push_back({Kind::Print, QStringLiteral("Print"), 0, {}, {}, std::move(answer), {}});
}

const ScriptedSeam::Shown& ScriptedSeam::lastMessage() const {
    // It is static so that the returned reference stays valid when no message was shown. A
    // reference to a real message holds only until the next one is recorded.
    static const Shown none;
    return messages_.empty() ? none : messages_.back();
}

bool ScriptedSeam::take(Kind kind, const QString& title, Step& step, const QString& text) {
    if (script_.empty() || script_.front().kind != kind || script_.front().title != title) {
        ADD_FAILURE() << "unexpected " << kindName(int(kind)) << " \"" << title.toStdString()
                      << "\": " << text.toStdString()
                      << (script_.empty()
                              ? std::string(" (nothing expected)")
                              : " (expected " + std::string(kindName(int(script_.front().kind))) +
                                    " \"" + script_.front().title.toStdString() + "\")");
        return false;
    }
    // The step leaves the queue before its action runs, so windows opened from within that action
    // meet the following steps.
    step = std::move(script_.front());
    script_.pop_front();
    return true;
}

void ScriptedSeam::failUnanswered() {
    for (const Step& s : script_)
        ADD_FAILURE() << "expected " << kindName(int(s.kind)) << " \"" << s.title.toStdString()
                      << "\" never appeared";
    // Clearing keeps a second call from reporting the same steps again.
    script_.clear();
}

int ScriptedSeam::message(const QString& text, const QString& title, Modal::Icon, int,
                          int defaultButton) {
    // Recording comes first, so unexpected messages are listed as well.
    messages_.push_back({title, text});
    // In this mode the script is not consulted, so a message step already queued stays there
    // unanswered.
    if (acceptEveryMessage_)
        return defaultButton;
    Step step;
    return take(Kind::Message, title, step, text) ? step.answer : defaultButton;
}

bool ScriptedSeam::chooseFile(Modal::FileDialog, const QString& title, QString& path,
                              const QString& filter) {
    // The path still holds the proposed start here; a chosen file overwrites it below, while a
    // cancelled dialog leaves it as it was.
    files_.push_back({title, filter, path});
    Step step;
    if (!take(Kind::File, title, step, filter) || step.path.isEmpty())
        return false;
    path = step.path;
    return true;
}

bool ScriptedSeam::chooseFiles(const QString& title, QStringList& paths, const QString& filter) {
    files_.push_back({title, filter});
    Step step;
    if (!take(Kind::File, title, step, filter) || step.paths.isEmpty())
        return false;
    paths = step.paths;
    return true;
}

int ScriptedSeam::run(QObject* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        ADD_FAILURE() << "a modal window that is not a dialog";
        return 0;
    }
    // The inspection runs before the script is checked, so it sees unexpected windows too.
    if (inspect_)
        inspect_(*dialog);
    Step step;
    if (!take(Kind::Window, dialog->windowTitle(), step, textOf(*dialog)))
        return QDialog::Rejected;
    // Without an action, exec() blocks until something closes the dialog.
    return step.action ? step.action(*dialog) : dialog->exec();
}

bool ScriptedSeam::choosePrinter(QPrinter& printer, int pageCount) {
    Step step;
    if (!take(Kind::Print, QStringLiteral("Print"), step,
              QStringLiteral("%1 page(s)").arg(pageCount)))
        return false;
    return step.print(printer, pageCount);
}

void ScriptedSeam::halt(const QString& text) {
    // A halt takes no step from the script; it is recorded like a message and leaves by exception,
    // as the function must not return.
    messages_.push_back({QStringLiteral("Halt"), text});
    throw Halted{text};
}
