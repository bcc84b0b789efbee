/*
 * Carries a delimited file through writing or reading and turns each outcome into the shared error
 * state. For writing, create() prepares a QSaveFile, open() admits records, and close() commits
 * it; records gather as lines in pending_, which writePending() hands on. For reading, open() on
 * an existing file sets up a CsvReader, and next() translates its results. A failed write drops
 * the new file, after which appends are refused.
 */
#include "csvfile.h"

#include "csvwriter.h"
#include "platform/errorstate.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
bool folderExists(const QString& name) {
    // absolutePath() resolves a bare name against the current folder, so such a name passes too.
    return QFileInfo(QFileInfo(name).absolutePath()).isDir();
}

void setDeviceError(const QFileDevice& device) {
    // Qt keeps no number of the system's error: errno is that of the write that failed.
    if (device.error() == QFileDevice::PermissionsError)
        setError(ErrorCode::AccessDenied);
    // A write cut short tells no error of its own: errno is that of the part refused.
    else if ((device.error() == QFileDevice::WriteError ||
              device.error() == QFileDevice::ResourceError ||
              device.error() == QFileDevice::NoError) &&
             isNoRoomErrno(errno))
        setDiskFullError();
    else
        setFileSystemError(device.errorString(), QString::number(int(device.error())));
}
} // namespace

CsvFile::CsvFile(CsvColumns columns) : columns_(std::move(columns)) {}

CsvFile::~CsvFile() = default;

bool CsvFile::isOpen() const {
    // A file that was created but not yet opened does not count as open, which is why create()
    // tests writing_ as well.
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
        // A resource error may be a full disk, so it is looked into; the others are told as a
        // refusal.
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
    // The name may still belong to an earlier file on disk, so the new file has to be tried before
    // reading.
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
        // Tells a missing file from a missing folder.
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
    // The reader works on the device in reading_, so it goes first.
    reader_.reset();
    reading_.reset();
    writeOpen_ = false;
    // With streaming off, writePending() writes whatever is left, however small.
    streaming_ = false;
    if (!writing_) {
        clearError();
        return;
    }
    // Lines streamed and not yet flushed belong to the file too.
    writePending();
    // The last write failed: the file is dropped and the error set, which clearError() must not
    // wipe out.
    if (!writing_)
        return;
    // Taken out of the member first, so the object can be used for a new file whether or not the
    // commit succeeds.
    const std::unique_ptr<QSaveFile> file = std::move(writing_);
    if (!file->commit()) {
        setDeviceError(*file);
        return;
    }
    clearError();
}

void CsvFile::abandon() {
    pending_.resize(0);
    // A QSaveFile destroyed without commit() discards its temporary file.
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
    // The old reader holds bytes read ahead, a line count and perhaps an end mark, none of which
    // suit the new position; a fresh one also starts the count of cut texts at 0.
    reader_ = std::make_unique<CsvReader>(*reading_, columns_);
    problem_ = {};
    clearError();
}

void CsvFile::next(Row& row) {
    if (!reader_)
        setError(ErrorCode::FileNotOpen);
    else
        takeResult(reader_->next(row));
}

void CsvFile::next(std::vector<KeyedFile::StoredField>& fields) {
    if (!reader_)
        setError(ErrorCode::FileNotOpen);
    else
        takeResult(reader_->next(fields));
}

void CsvFile::takeResult(CsvReader::Result result) {
    switch (result) {
    case CsvReader::Record:
        clearError();
        break;
    case CsvReader::End:
        setError(ErrorCode::RecordNotAvailable);
        break;
    case CsvReader::Malformed:
        // Copied out of the reader, so the reason can still be asked for after close().
        problem_ = reader_->problem();
        setError(ErrorCode::InvalidDataFile);
        break;
    case CsvReader::ReadFailed:
        setDeviceError(*reading_);
        break;
    }
}

long CsvFile::cutTexts() const {
    // The count lives in the reader: after close() it reads 0, so it must be asked for before.
    return reader_ ? reader_->cutTexts() : 0;
}

CsvProblem CsvFile::firstCut() const {
    return reader_ ? reader_->firstCut() : CsvProblem{};
}

void CsvFile::append(const Row& row) {
    if (!writable())
        return;
    pending_.append(csvLine(row, columns_));
    writePending();
}

void CsvFile::appendStored(const std::vector<KeyedFile::StoredField>& fields) {
    if (!writable())
        return;
    appendStoredCsvLine(pending_, fields, columns_);
    writePending();
}

bool CsvFile::writable() {
    if (writeOpen_)
        return true;
    // A file open for reading refuses the record; one created but not opened is told as not open.
    setError(reading_ ? ErrorCode::AccessDenied : ErrorCode::FileNotOpen);
    return false;
}

// Streamed lines are written in large pieces: one write a line costs more than the line.
void CsvFile::writePending() {
    constexpr qsizetype piece = 256 * 1024;
    // With lines of 100 bytes, the 2622nd reaches the 262144 bytes and sends them all.
    if (streaming_ && pending_.size() < piece) {
        clearError();
        return;
    }
    // A short write counts as a failure. The flush is left out while streaming, as it would force
    // each piece out at once.
    if (writing_->write(pending_) != pending_.size() || (!streaming_ && !writing_->flush())) {
        dropWrittenFile();
        pending_.resize(0);
        return;
    }
    pending_.resize(0);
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
    // Later records go to disk one by one again until stream() is called.
    streaming_ = false;
    if (writeOpen_)
        writePending();
    else
        clearError();
}

// A file that could not be written whole never replaces the one before it.
void CsvFile::dropWrittenFile() {
    // The error must be read before the reset, which destroys the device it comes from.
    setDeviceError(*writing_);
    writing_.reset();
    writeOpen_ = false;
}
