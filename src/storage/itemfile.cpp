/*
 * Moves rows between the keyed file and the one record buffer the caller owns. A read goes into
 * row_ first and reaches the record only when it succeeded, so a failed read leaves the record as
 * it was.
 */
#include "itemfile.h"

#include "documents.h"

#include "platform/stdtime.h"

#include <QDir>
#include <QFileInfo>

ItemFile::ItemFile(ItemRecord& buffer) : record(buffer), file_(itemFileDeclaration()) {}

Result ItemFile::copyTo(const QString& target) {
    // A copy that fails leaves no documents folder it made.
    const QString folder = documentFolderOf(target);
    const bool folderWasThere = QFileInfo::exists(folder);
    Result copied;
    if (!file_.isOpen()) {
        const QString failure = copyDocumentsTo(name(), target);
        if (!failure.isEmpty())
            copied = Result::fileSystemError(failure, QString(), target);
    }
    if (copied)
        copied = file_.copyTo(target);
    if (!copied && !folderWasThere)
        QDir(folder).removeRecursively();
    return copied;
}

Result ItemFile::next() {
    const Result read = file_.next(row_);
    if (read)
        record.fromRow(row_);
    return read;
}

Result ItemFile::get(std::int64_t position) {
    const Result read = file_.get(position, row_);
    if (read)
        record.fromRow(row_);
    return read;
}

void clearToHeader(ItemRecord& record) {
    record.clear();
    record.createdDate = std::int32_t(StdTime::today());
    record.createdTime = std::int32_t(StdTime::clock());
    // Copied rather than read again, so that both stamps agree even if the clock moves on between
    // the calls.
    record.changedDate = record.createdDate;
    record.changedTime = record.createdTime;
}

Result createItemFile(ItemFile& file) {
    if (const Result made = file.create(); !made)
        return made;
    if (const Result opened = file.open(); !opened)
        return opened;
    // The header is added from the caller's own buffer, so its contents are set aside and put
    // back, also when the add fails.
    const ItemRecord kept = file.record;
    clearToHeader(file.record);
    const Result added = file.add();
    file.record = kept;
    file.close();
    return added;
}
