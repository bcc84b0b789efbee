#pragma once

#include "platform/result.h"

#include <QStringList>

// Exit codes of trovella-tool: a file in the same state gives the same code in every command.
namespace ToolExit {
enum : int {
    Ok = 0,
    Failed = 1,
    Usage = 2,
    CannotOpen = 3,
    NotAnItemFile = 4,
    KeysMustBeRebuilt = 5,
    Damaged = 6,
    Interrupted = 7,
    ContentsWrong = 8,
    RecordsLost = 9,
};
}

// Each command takes the words after its name and returns the exit code.
int checkCommand(const QStringList& args);
int recoverCommand(const QStringList& args);
int exportCommand(const QStringList& args);
int importCommand(const QStringList& args);
int importTpsCommand(const QStringList& args);
int importTableCommand(const QStringList& args);
int exportArchiveCommand(const QStringList& args);
int importArchiveCommand(const QStringList& args);
int reportCommand(const QStringList& args);
int backupsCommand(const QStringList& args);
int restoreCommand(const QStringList& args);
int householdCommand(const QStringList& args);
int exportTableCommand(const QStringList& args);
// The paragraph of --help naming every report and label sheet report prints.
QString reportNamesHelp();

// "trovella-tool: " and the text on standard error.
void complain(const QString& text);

// The exit code of an item file in the state the failure gives; Failed when that is no
// state of the file but a failure of the command.
int exitCodeOf(const Result& failure);
// Whether the command may replace target with a file made from sources: not when target is
// one of them, nor an item file a running program has open. If not, told on standard error.
// The writer takes the lock of target itself and holds it until the new file has the name.
bool targetMayBeReplaced(const QString& target, const QStringList& sources);
// Tells on standard error what keeps the named item file from being used, as the failure
// says, and returns the exit code of that state.
int refuseFile(const QString& name, const Result& failure);
