#include "csvfile.h"

#include "csvwriter.h"
#include "platform/errorstate.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
bool folderExists(const QString& name) {
    return QFileInfo(QFileInfo(name).absolutePath()).isDir();
}

void setDeviceError(const QFileDevice& device) {
    // Qt keeps no number of the system's error: errno is that of the write that failed.
    if (device.error() == QFileDevice::PermissionsError)
        setError(ErrorCode::AccessDenied);
    else if ((device.error() == QFileDevice::WriteError ||
              device.error() == QFileDevice::ResourceError) &&
             isNoRoomErrno(errno))
        setDiskFullError();
    else
        setFileSystemError(device.errorString(), QString::number(int(device.error())));
}
} // namespace

CsvFile::CsvFile(CsvColumns columns) : columns_(std::move(columns)) {}

CsvFile::~CsvFile() = default;

bool CsvFile::isOpen() const {
    return writeOpen_ || reading_;
}

void CsvFile::create() {
    if (isOpen() || writing_) {
        setError(ErrorCode::FileAlreadyOpen);
        return;
    }
    if (name_.trimmed().isEmpty()) {
        setError(ErrorCode::InvalidFilename);
        return;
    }
    if (!folderExists(name_)) {
        setError(ErrorCode::PathNotFound);
        return;
    }
    const QFileInfo info(name_);
    if (info.isDir() || (info.exists() && !info.isWritable())) {
        setError(ErrorCode::AccessDenied);
        return;
    }
    auto file = std::make_unique<QSaveFile>(name_);
    if (!file->open(QIODevice::WriteOnly)) {
        if (file->error() == QFileDevice::ResourceError)
            setDeviceError(*file);
        else
            setError(ErrorCode::AccessDenied);
        return;
    }
    writing_ = std::move(file);
    clearError();
}

void CsvFile::open(int) {
    if (isOpen()) {
        setError(ErrorCode::FileAlreadyOpen);
        return;
    }
    if (writing_) {
        writeOpen_ = true;
        clearError();
        return;
    }
    openForReading();
}

void CsvFile::openForReading() {
    if (name_.trimmed().isEmpty()) {
        setError(ErrorCode::InvalidFilename);
        return;
    }
    const QFileInfo info(name_);
    if (!info.exists()) {
        setError(folderExists(name_) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound);
        return;
    }
    auto file = std::make_unique<QFile>(name_);
    if (info.isDir() || !file->open(QIODevice::ReadOnly)) {
        setError(ErrorCode::AccessDenied);
        return;
    }
    reading_ = std::move(file);
    reader_ = std::make_unique<CsvReader>(*reading_, columns_);
    problem_ = {};
    clearError();
}

void CsvFile::close() {
    reader_.reset();
    reading_.reset();
    writeOpen_ = false;
    streaming_ = false;
    if (!writing_) {
        clearError();
        return;
    }
    const std::unique_ptr<QSaveFile> file = std::move(writing_);
    if (!file->commit()) {
        setDeviceError(*file);
        return;
    }
    clearError();
}

void CsvFile::abandon() {
    writing_.reset();
    writeOpen_ = false;
    streaming_ = false;
}

void CsvFile::set() {
    if (!reading_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    if (!reading_->seek(0)) {
        setDeviceError(*reading_);
        return;
    }
    reader_ = std::make_unique<CsvReader>(*reading_, columns_);
    problem_ = {};
    clearError();
}

void CsvFile::next(Row& row) {
    if (!reader_) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    switch (reader_->next(row)) {
    case CsvReader::Record:
        clearError();
        break;
    case CsvReader::End:
        setError(ErrorCode::RecordNotAvailable);
        break;
    case CsvReader::Malformed:
        problem_ = reader_->problem();
        setError(ErrorCode::InvalidDataFile);
        break;
    case CsvReader::ReadFailed:
        setDeviceError(*reading_);
        break;
    }
}

long CsvFile::cutTexts() const {
    return reader_ ? reader_->cutTexts() : 0;
}

CsvProblem CsvFile::firstCut() const {
    return reader_ ? reader_->firstCut() : CsvProblem{};
}

void CsvFile::append(const Row& row) {
    if (!writeOpen_) {
        setError(reading_ ? ErrorCode::AccessDenied : ErrorCode::FileNotOpen);
        return;
    }
    const QByteArray line = csvLine(row, columns_);
    if (writing_->write(line) != line.size() || (!streaming_ && !writing_->flush())) {
        dropWrittenFile();
        return;
    }
    clearError();
}

void CsvFile::stream() {
    if (!isOpen()) {
        setError(ErrorCode::FileNotOpen);
        return;
    }
    streaming_ = true;
    clearError();
}

void CsvFile::flush() {
    streaming_ = false;
    if (writeOpen_ && !writing_->flush()) {
        dropWrittenFile();
        return;
    }
    clearError();
}

// A file that could not be written whole never replaces the one before it.
void CsvFile::dropWrittenFile() {
    setDeviceError(*writing_);
    writing_.reset();
    writeOpen_ = false;
}
