#pragma once

#include <QStringList>

// Exit codes of trovella-tool.
namespace ToolExit {
enum : int {
    Ok = 0,
    Failed = 1,
    Usage = 2,
    CannotOpen = 3,
    NotAnItemFile = 4,
    KeysMustBeRebuilt = 5,
    Damaged = 6,
};
}

// Each command takes the words after its name and returns the exit code.
int checkCommand(const QStringList& args);
int exportCommand(const QStringList& args);
int importCommand(const QStringList& args);
int reportCommand(const QStringList& args);
// The paragraph of --help naming every report and label sheet report prints.
QString reportNamesHelp();

// "trovella-tool: " and the text on standard error.
void complain(const QString& text);
