#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// A running program answers for the item file it has open on a local socket in the user's
// runtime folder, one socket a file, so that a second start on that file brings the running
// window forward instead of opening a second one. Nothing reaches it from another machine.

// The socket's path for the file, whatever name leads to it.
QString openFileSocket(const QString& file);

class OpenFileServer : public QObject {
    Q_OBJECT
public:
    // Answers for this file from now on, and for no other; false when the socket cannot be
    // made (the second start then opens a window of its own, as without one).
    bool serve(const QString& file);
    void stop();

signals:
    // Another start asked for the file served.
    void showRequested();

private:
    void answer();

    QLocalServer server_;
};

// Asks the program that has the file open to bring its window forward, waiting at most the
// time given for its answer; false when none has it open.
bool showInRunningProgram(const QString& file, int waitMs = 3000);
