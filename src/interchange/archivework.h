#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The folder an archive command works in, `.archive-XXXXXX` beside the file it makes,
// removed when done. A lock inside it is held while the command runs, so that the next
// command in that folder removes what a killed one left, never what one running uses.
class ArchiveWork {
public:
    explicit ArchiveWork(const QString& besideFile);
    bool isValid() const { return busy_ != nullptr; }
    QString errorString() const { return dir_.errorString(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QLockFile> busy_;
};

// Removes the work folders beside the file that commands which ended before their end left.
void removeLeftArchiveWork(const QString& besideFile);
