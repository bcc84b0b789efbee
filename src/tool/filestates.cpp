/*
 * Turns a failed result into the tool's exit code and message, so that commands report the same
 * file state in the same way. refuseFile chooses its text by the code exitCodeOf gives, which
 * keeps the two in step. The test for replacing a target stands apart: it tells the refusal but
 * leaves the exit code to its caller.
 */
#include "toolcommands.h"

#include "platform/errorstate.h"
#include "platform/keyedfile.h"
#include "platform/replacefile.h"

int exitCodeOf(const Result& failure) {
    // Tested before the code, since an interrupted change takes precedence over whatever error
    // came with it.
    if (failure.isInterruptedChange())
        return ToolExit::Interrupted;
    switch (failure.code()) {
    case ErrorCode::None:
        return ToolExit::Ok;
    case ErrorCode::InvalidRecordDeclaration:
        return ToolExit::NotAnItemFile;
    case ErrorCode::InvalidDataFile:
        return ToolExit::Damaged;
    case ErrorCode::KeyFileMustBeRebuilt:
        return ToolExit::KeysMustBeRebuilt;
    default:
        // Codes without a case of their own, such as FileNotFound, become Failed, which refuseFile
        // in turn reports as CannotOpen.
        return ToolExit::Failed;
    }
}

// To be called with a failure only: a result with ErrorCode::None would reach the default branch
// and be told as a file that cannot be opened.
int refuseFile(const QString& name, const Result& failure) {
    const int exitCode = exitCodeOf(failure);
    switch (exitCode) {
    case ToolExit::Interrupted:
        complain(name +
                 QStringLiteral(": an interrupted change (a crash or a full disk during a "
                                "save or an import) is still to be rolled back: opening "
                                "the file in Trovella Manager, or trovella-tool recover ") +
                 name + QStringLiteral(", rolls it back"));
        return exitCode;
    case ToolExit::NotAnItemFile:
        complain(name + QStringLiteral(": not an item file (") + errorTextFor(failure.code()) +
                 QStringLiteral(")"));
        return exitCode;
    case ToolExit::Damaged:
        complain(name + QStringLiteral(": damaged, or no database at all (") +
                 errorTextFor(failure.code()) + QStringLiteral(")"));
        return exitCode;
    case ToolExit::KeysMustBeRebuilt:
        complain(name + QStringLiteral(": an item file whose keys must be rebuilt: opening it in "
                                       "Trovella Manager rebuilds them"));
        return exitCode;
    default: {
        const QString why = failure.code() == ErrorCode::FileSystemError
                                ? failure.reason()
                                : errorTextFor(failure.code());
        complain(name + QStringLiteral(": cannot be opened (") + why + QStringLiteral(")"));
        return ToolExit::CannotOpen;
    }
    }
}

bool targetMayBeReplaced(const QString& target, const QStringList& sources) {
    if (mayReplace(target, sources))
        return true;
    // A refusal is printed as it stands, without the target's name put before it. When it is
    // empty, the message is built from the target and the current error text.
    const QString refusal = replacementRefusal(target);
    complain(refusal.isEmpty() ? target + QStringLiteral(": cannot be replaced (") +
                                     errorTextWithReason() + QStringLiteral(")")
                               : refusal);
    return false;
}
