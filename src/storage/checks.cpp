/*
 * Opens item files, creating or repairing them where it can, and words the message boxes for what
 * went wrong. checkOpen tries the open and hands the failures it cannot mend to standardWarning,
 * whose fatal cases show a box and halt the program, while the others return the user's answer.
 * createFile serves checkOpen when the file is not there. tellError is the milder way: it shows
 * the error and lets its caller go on.
 */
#include "checks.h"

#include "platform/modal.h"

namespace {
// Gives the error as its text followed by its code in parentheses: for a file system failure the
// reason and reason code it carries, otherwise the text and number of the error code. The limit of
// 150 characters is applied last, so it counts the code too.
QString errorTextForWarning(const Result& failure) {
    QString text;
    if (failure.code() == ErrorCode::FileSystemError)
        text = withoutTrailingBlanks(failure.reason()) + QStringLiteral(" (") +
               withoutTrailingBlanks(failure.reasonCode()) + QStringLiteral(")");
    else
        text = withoutTrailingBlanks(errorTextFor(failure.code())) + QStringLiteral(" (") +
               QString::number(failure.code()) + QStringLiteral(")");
    return text.left(150);
}

// Never returns, which lets the cases of standardWarning that call it stand without a break:
// control cannot fall into the next case.
[[noreturn]] void fatal(const QString& title, const QString& text, const QString& haltText) {
    Modal::message(text, title, Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
    Modal::halt(haltText);
}

// Both warnings here are fatal, so a failed creation never gets as far as the open, and a result
// that is returned is a success.
Result createFile(ItemFile& file, int openMode) {
    if (const Result made = createItemFile(file); !made)
        standardWarning(StandardWarning::FileCreationError, made, file.name());
    const Result opened = file.open(openMode);
    if (!opened)
        standardWarning(StandardWarning::CreatedFileOpenError, opened, file.name());
    return opened;
}
} // namespace

long standardWarning(StandardWarning id, const Result& failure, const QString& nameGiven) {
    const QString errorText = errorTextForWarning(failure);
    const QString name = withoutTrailingBlanks(nameGiven);
    const QString end = QStringLiteral(".  Press OK to end this application.");
    switch (id) {
    case StandardWarning::InvalidFile:
        fatal(QStringLiteral("Invalid File"),
              QStringLiteral("Error: (") + errorText + QStringLiteral(") accessing ") + name + end,
              QStringLiteral("Invalid File!"));
    case StandardWarning::InvalidKey: {
        const int answer =
            Modal::message(name + QStringLiteral(" key file is invalid.  Do you want to rebuild "
                                                 "the key?"),
                           QStringLiteral("Invalid Key"), Modal::Icon::Question,
                           Modal::Yes | Modal::No, Modal::Yes);
        // Any answer but Yes ends the program, so a caller that gets control back may go on to
        // rebuild the keys.
        if (answer != Modal::Yes)
            Modal::halt(QStringLiteral("Invalid Key!"));
        return Modal::Yes;
    }
    case StandardWarning::KeyRebuildError:
        fatal(QStringLiteral("Key Rebuild Error"),
              QStringLiteral("Error: (") + errorText + QStringLiteral(") repairing key for ") +
                  name + end,
              QStringLiteral("Error Rebuilding Key!"));
    case StandardWarning::FileCreationError:
        fatal(QStringLiteral("File Creation Error"),
              QStringLiteral("Error: (") + errorText + QStringLiteral(") creating ") + name + end,
              QStringLiteral("File Creation Error!"));
    case StandardWarning::CreatedFileOpenError:
        fatal(QStringLiteral("File Creation Error"),
              QStringLiteral("Error: (") + errorText + QStringLiteral(") opening created file:") +
                  name + end,
              QStringLiteral("File Creation Error!"));
    // From here on the warnings return the answer, leaving it to the caller whether the program
    // goes on: checkOpen halts after this one.
    case StandardWarning::FileAccessError:
        return Modal::message(
            QStringLiteral("File (") + name + QStringLiteral(") could not be opened.  Error: ") +
                errorText + QStringLiteral("."),
            QStringLiteral("File Access Error"), Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
    case StandardWarning::RecordRetrievalError:
        return Modal::message(QStringLiteral("Error: (") + errorText +
                                  QStringLiteral(") attempting to access a record from the ") +
                                  name + QStringLiteral(" file.  Returning to previous window."),
                              QStringLiteral("Record Retrieval Error"), Modal::Icon::Exclamation,
                              Modal::Ok, Modal::Ok);
    case StandardWarning::ViewOpenError:
        return Modal::message(QStringLiteral("Error: (") + errorText +
                                  QStringLiteral(") attempting to open the current VIEW. Filter "
                                                 "and Range Limits ignored."),
                              QStringLiteral("View Open Error"), Modal::Icon::Exclamation,
                              Modal::Ok, Modal::Ok);
    default:
        return 0;
    }
}

Result checkOpen(ItemFile& file, int overrideCreate, int overrideOpenMode) {
    // Zero counts as a mode given by the caller; only a negative value, like the default -1,
    // stands for Standard.
    const int openMode = overrideOpenMode >= 0 ? overrideOpenMode : OpenMode::Standard;
    Result opened = file.open(openMode);
    if (opened.code() == ErrorCode::FileLocked) {
        // Done once only: a file still locked after this goes through the switch to its default
        // and ends in the File Access Error box.
        file.removeStaleLock();
        opened = file.open(openMode);
    }
    switch (opened.code()) {
    case ErrorCode::None:
    // A file that is already open counts as a success, without a look at the mode it was opened
    // in.
    case ErrorCode::FileAlreadyOpen:
        return {};
    case ErrorCode::FileNotFound:
        if (overrideCreate == 1)
            return createFile(file, openMode);
        standardWarning(StandardWarning::FileCreationError, opened, file.name());
        break;
    case ErrorCode::InvalidRecordDeclaration:
        standardWarning(StandardWarning::InvalidFile, opened, file.name());
        break;
    case ErrorCode::KeyFileMustBeRebuilt:
        standardWarning(StandardWarning::InvalidKey, opened, file.name());
        // Reached only after a Yes. The keys are rebuilt before the second open, whose result
        // replaces the first and is judged below like any other.
        if (const Result rebuilt = file.buildKeys(); !rebuilt)
            standardWarning(StandardWarning::KeyRebuildError, rebuilt, file.name());
        opened = file.open(openMode);
        break;
    default:
        break;
    }
    // Left for a lock that stayed, an error without a case of its own, or an open that failed even
    // after the rebuild. Any answer but 0 halts the program.
    if (!opened && standardWarning(StandardWarning::FileAccessError, opened, file.name()) != 0)
        Modal::halt(QStringLiteral("Disk Error"));
    return opened;
}

long tellError(const Result& outcome) {
    if (outcome)
        return 0;
    // The message is shown in full, without the trimming and the 150 character limit of the
    // standard warnings.
    Modal::message(QStringLiteral("Error: ") + outcome.message(), QString(), Modal::Icon::None,
                   Modal::Ok, Modal::Ok);
    return outcome.code();
}

void tellError(const Result& outcome, const QString& caption) {
    if (outcome)
        return;
    Modal::message(QString(10, QLatin1Char(' ')) + outcome.message(), caption,
                   Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
}
