#include "itemfile.h"

#include "documents.h"

#include "platform/stdtime.h"

#include <QDir>
#include <QFileInfo>

ItemFile::ItemFile(ItemRecord& buffer) : record(buffer), file_(itemFileDeclaration()) {}

void ItemFile::copyTo(const QString& target) {
    // A copy that fails leaves no documents folder it made.
    const QString folder = documentFolderOf(target);
    const bool folderWasThere = QFileInfo::exists(folder);
    if (!file_.isOpen()) {
        const QString failure = copyDocumentsTo(name(), target);
        if (!failure.isEmpty())
            setFileSystemError(failure, QString());
    }
    if (errorCode() == ErrorCode::None)
        file_.copyTo(target);
    if (errorCode() != ErrorCode::None && !folderWasThere) {
        const KeptError failure;
        QDir(folder).removeRecursively();
        failure.restore();
    }
}

void ItemFile::next() {
    file_.next(row_);
    if (errorCode() == ErrorCode::None)
        record.fromRow(row_);
}

void ItemFile::get(std::int64_t position) {
    file_.get(position, row_);
    if (errorCode() == ErrorCode::None)
        record.fromRow(row_);
}

void clearToHeader(ItemRecord& record) {
    record.clear();
    record.createdDate = std::int32_t(StdTime::today());
    record.createdTime = std::int32_t(StdTime::clock());
    record.changedDate = record.createdDate;
    record.changedTime = record.createdTime;
}

void createItemFile(ItemFile& file) {
    file.create();
    if (errorCode() != ErrorCode::None)
        return;
    file.open();
    if (errorCode() != ErrorCode::None)
        return;
    const ItemRecord kept = file.record;
    clearToHeader(file.record);
    file.add();
    const long failure = errorCode();
    file.record = kept;
    file.close();
    setError(failure);
}
