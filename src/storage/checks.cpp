#include "checks.h"

#include "platform/modal.h"

namespace {
QString errorTextForWarning() {
    QString text;
    if (errorCode() == ErrorCode::FileSystemError)
        text = withoutTrailingBlanks(fileErrorText()) + QStringLiteral(" (") +
               withoutTrailingBlanks(fileErrorCode()) + QStringLiteral(")");
    else
        text = withoutTrailingBlanks(errorText()) + QStringLiteral(" (") +
               QString::number(errorCode()) + QStringLiteral(")");
    return text.left(150);
}

[[noreturn]] void fatal(const QString& title, const QString& text, const QString& haltText) {
    Modal::message(text, title, Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
    Modal::halt(haltText);
}

void createFile(ItemFile& file, int openMode) {
    createItemFile(file);
    if (errorCode() != ErrorCode::None)
        standardWarning(StandardWarning::FileCreationError, file.name());
    file.open(openMode);
    if (errorCode() != ErrorCode::None)
        standardWarning(StandardWarning::CreatedFileOpenError, file.name());
}
} // namespace

long standardWarning(StandardWarning id, const QString& nameGiven) {
    const QString errorText = errorTextForWarning();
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

void checkOpen(ItemFile& file, int overrideCreate, int overrideOpenMode) {
    const int openMode = overrideOpenMode >= 0 ? overrideOpenMode : OpenMode::Standard;
    file.open(openMode);
    if (errorCode() == ErrorCode::FileLocked) {
        file.removeStaleLock();
        file.open(openMode);
    }
    switch (errorCode()) {
    case ErrorCode::None:
    case ErrorCode::FileAlreadyOpen:
        return;
    case ErrorCode::FileNotFound:
        if (overrideCreate == 1) {
            createFile(file, openMode);
            return;
        }
        standardWarning(StandardWarning::FileCreationError, file.name());
        break;
    case ErrorCode::InvalidRecordDeclaration:
        standardWarning(StandardWarning::InvalidFile, file.name());
        break;
    case ErrorCode::KeyFileMustBeRebuilt:
        standardWarning(StandardWarning::InvalidKey, file.name());
        file.buildKeys();
        if (errorCode() != ErrorCode::None)
            standardWarning(StandardWarning::KeyRebuildError, file.name());
        file.open(openMode);
        break;
    default:
        break;
    }
    if (errorCode() != ErrorCode::None &&
        standardWarning(StandardWarning::FileAccessError, file.name()) != 0)
        Modal::halt(QStringLiteral("Disk Error"));
}

long tellError() {
    const long code = errorCode();
    if (code == ErrorCode::None)
        return 0;
    Modal::message(QStringLiteral("Error: ") + errorTextWithReason(), QString(), Modal::Icon::None,
                   Modal::Ok, Modal::Ok);
    return code;
}

void tellError(const QString& caption) {
    if (errorCode() == ErrorCode::None)
        return;
    Modal::message(QString(10, QLatin1Char(' ')) + errorTextWithReason(), caption,
                   Modal::Icon::Exclamation, Modal::Ok, Modal::Ok);
}
