#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The read-only copies of documents handed to the desktop's viewer, so that it can neither
// change a stored document nor be misled about what it is. They live in a folder of the
// program's run, removed when it ends; folders that ended runs left are removed with the
// first copy of the next.
class ViewerCopies {
public:
    // A copy of the stored file, named with the original's type when it is a known document
    // type and without one otherwise; empty when it could not be made.
    QString copyOf(const QString& stored, const QString& originalName);

private:
    std::unique_ptr<QTemporaryDir> folder_;
};
