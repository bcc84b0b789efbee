#pragma once

#include <QPointer>
#include <QString>

class QDialog;

// The Help menu's first two items: the manual at its contents, and at its search. The
// manual's window stays beside the others, so the user can read and work; it is one window
// at a time, opened anew where the user asked to start.
class Manual {
public:
    // Unless given, the help file is the one beside the program, else the one in the
    // installed data folder, else the one of the build tree.
    Manual();
    explicit Manual(QString file);

    // The window shown, or null when the help file cannot be read (the user is told).
    QDialog* contents();
    QDialog* search();

    const QString& file() const { return file_; }

private:
    QString file_;
    QPointer<QDialog> shown_;
};
