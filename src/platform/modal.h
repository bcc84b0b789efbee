#pragma once

#include <QString>
#include <QStringList>
#include <cstdlib>
#include <memory>

class QObject;
class QPrinter;

// Every modal interaction of the program goes through this seam: the program
// shows real dialogs, tests answer them from a script.
namespace Modal {
enum Button { Ok = 1, Yes = 2, No = 4 };
enum class Icon { None, Exclamation, Question, Stop };
enum class FileDialog { Open, Save };

class Seam {
public:
    virtual ~Seam() = default;
    // Returns the button that closed the box.
    virtual int message(const QString& text, const QString& title, Icon icon, int buttons,
                        int defaultButton) = 0;
    // Returns true and the chosen path when the user confirmed. A save dialog asks
    // before replacing an existing file.
    virtual bool chooseFile(FileDialog kind, const QString& title, QString& path,
                            const QString& filter) = 0;
    // The open dialog choosing any number of files at once; true and the chosen paths
    // when the user confirmed.
    virtual bool chooseFiles(const QString& title, QStringList& paths, const QString& filter) {
        QString path;
        if (!chooseFile(FileDialog::Open, title, path, filter))
            return false;
        paths = QStringList{path};
        return true;
    }
    // Runs a window (a QDialog) modally; returns its result code.
    virtual int run(QObject* window) = 0;
    // The print dialog, started from the printer's settings, offering pages 1 to
    // pageCount; true when the user chose Print, the choices then in the printer. A
    // seam without a person prints nothing.
    virtual bool choosePrinter(QPrinter& /*printer*/, int /*pageCount*/) { return false; }
    // Ends the program after the "Halt" box.
    [[noreturn]] virtual void halt(const QString& text) = 0;
};

// The seam in force; the program installs the dialog one at start-up. install() returns
// the seam it replaces, for a seam that passes on to it.
Seam& seam();
std::unique_ptr<Seam> install(std::unique_ptr<Seam> seam);

inline int message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                   int buttons = Ok, int defaultButton = Ok) {
    return seam().message(text, title, icon, buttons, defaultButton);
}
inline bool chooseFile(FileDialog kind, const QString& title, QString& path,
                       const QString& filter) {
    return seam().chooseFile(kind, title, path, filter);
}
inline bool chooseFiles(const QString& title, QStringList& paths, const QString& filter) {
    return seam().chooseFiles(title, paths, filter);
}
inline int run(QObject* window) {
    return seam().run(window);
}
inline bool choosePrinter(QPrinter& printer, int pageCount) {
    return seam().choosePrinter(printer, pageCount);
}
[[noreturn]] inline void halt(const QString& text) {
    seam().halt(text);
    std::abort();
}
} // namespace Modal
