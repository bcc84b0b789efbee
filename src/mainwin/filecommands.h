#pragma once

#include "storage/backupgenerations.h"

#include <QSet>
#include <QString>

class Inventory;
class Orvanta;

// The File menu's commands that switch the item file in use: a new file, another one, a
// copy under a new name and a backup brought back; and the backups the window takes.
class FileCommands {
public:
    FileCommands(Orvanta& window, Inventory& inventory) : window_(window), inventory_(inventory) {}
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

private:
    friend class Orvanta;

    bool createNewItemFile();
    void newItemFile();
    void openItemFile();
    // Opens the file as File > Open opens the one chosen there.
    void openFile(QString path);
    void saveItemFileAs();
    // Makes the restored copy of a backup the file in use; nothing when copy is empty.
    void openRestoredCopy(const QString& copy);
    BackupLoad& backupLoad();

    Orvanta& window_;
    // The inventory the commands switch to another item file.
    Inventory& inventory_;
    // The name Save As offered last.
    QString CHANGEFILE;
    // The backup folders whose failure was told.
    QSet<QString> backupFailuresTold_;
    // The copies the load of the file of that generation took.
    BackupLoad backupLoad_;
    int backupLoadGeneration_ = -1;
};
