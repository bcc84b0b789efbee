/*
 * Runs the test executable again in its file-holding mode and ends it on destruction.
 */
#include "otherprocess.h"

#include <QCoreApplication>

OtherProcess::OtherProcess(const QString& itemFile) {
    process_.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--hold-item-file"), itemFile});
    // The child prints its code after its open, so the attempt is over once the line arrives.
    if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
        result_ = process_.readLine().trimmed().toLong();
}

OtherProcess::~OtherProcess() {
    kill();
}

void OtherProcess::kill() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}
