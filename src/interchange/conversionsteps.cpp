/*
 * Asks for a source, derives the target's name from it, settles whether that target may be
 * written, and blanks three fields of a stored record. Refusals are told here through the modal
 * seam, so a caller has only to stop and close its files.
 */
#include "conversionsteps.h"

#include "platform/modal.h"
#include "storage/checks.h"

#include <QFileInfo>

namespace {
void cannotReplace(const QString& text) {
    Modal::message(text, QStringLiteral("Can't Replace File"), Modal::Icon::Exclamation, Modal::Ok,
                   Modal::Ok);
}

void cannotReplace(const QString& target, const QString& why) {
    cannotReplace(target + why);
}
} // namespace

std::optional<QString> chooseSource(const QString& title, const QString& filter) {
    QString path;
    if (!Modal::chooseFile(Modal::FileDialog::Open, title, path, filter))
        return std::nullopt;
    return path;
}

QString conversionTargetName(const QString& source, const QString& extension) {
    // A dot in a folder's name is not the file's: the target stays beside its source.
    const qsizetype nameStart = source.lastIndexOf(QLatin1Char('/')) + 1;
    // The first dot counts, not the last: /a.b/list.old.csv with TRV gives /a.b/list.TRV. Without
    // a slash the search starts at 0.
    const qsizetype dot = source.indexOf(QLatin1Char('.'), nameStart);
    return dot < 0 ? source + QLatin1Char('.') + extension : source.left(dot + 1) + extension;
}

bool targetMayBeWritten(const QString& target, const QString& source, const QString& fileInUse,
                        ReplacementLock& lock) {
    if (!fileInUse.isEmpty() && isSameFile(target, fileInUse)) {
        // No system call has failed here, so the error state is set by hand for callers that build
        // their Result from it.
        setError(ErrorCode::SharingViolation);
        cannotReplace(target, QStringLiteral(" is the item file in use and can't be replaced."));
        return false;
    }
    if (!lock.take(target, {source})) {
        // An empty refusal means there is no special wording, and the error state is told instead.
        if (const QString refusal = replacementRefusal(target); !refusal.isEmpty())
            cannotReplace(refusal);
        else
            tellError(Result::fromErrorState(target));
        return false;
    }
    if (!QFileInfo::exists(target))
        return true;
    // Asked only once the lock is held; No is the default button.
    return Modal::message(target + QStringLiteral(" already exists.  Do you want to replace it?"),
                          QStringLiteral("Replace File"), Modal::Icon::Question,
                          Modal::Yes | Modal::No, Modal::No) == Modal::Yes;
}

// The three fields are reached by index without a check, so fields must already hold a whole
// record.
void assignStored(std::vector<KeyedFile::StoredField>& fields) {
    fields[ItemField::GivenTo].text = {};
    fields[ItemField::DateGiven].text = {};
    fields[ItemField::ListByStars].number = 0;
}
