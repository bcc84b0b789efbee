#pragma once

#include "csvcolumn.h"
#include "csvreader.h"
#include "platform/keyedfile.h"

#include <QString>
#include <memory>

class QFile;
class QSaveFile;

// A comma-delimited file under the file interface: every operation sets the error
// state. A new file is written to a temporary file beside its name and moved into
// place by close(), so the file of that name is only ever replaced whole.
class CsvFile {
public:
    explicit CsvFile(CsvColumns columns);
    ~CsvFile();
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    const CsvColumns& columns() const { return columns_; }
    void setName(const QString& name) { name_ = name; }
    const QString& name() const { return name_; }

    // Starts a new, empty file under the name.
    void create();
    // After create(): opens the new file for appending. Otherwise opens the existing
    // file for reading; the mode's sharing bits do not apply to comma-delimited files.
    void open(int mode = OpenMode::Standard);
    // A new file takes its name here, with every record appended before.
    void close();
    // Drops a new file instead: the file of the name stays as it was.
    void abandon();
    bool isOpen() const;

    // Reading: set() goes back to the first record; next() ends with 33 and gives
    // 36 "Invalid Data File" for a line it cannot read, with problem() saying why.
    void set();
    void next(Row& row);
    // The same, the values as an item file stores them (see CsvReader).
    void next(std::vector<KeyedFile::StoredField>& fields);
    const CsvProblem& problem() const { return problem_; }
    // Texts longer than their column since set(), and where the first one was.
    long cutTexts() const;
    CsvProblem firstCut() const;

    // Writing: without stream() every record goes to disk at once.
    void append(const Row& row);
    // The same from the fields as an item file stores them (see appendStoredCsvLine).
    void appendStored(const std::vector<KeyedFile::StoredField>& fields);
    void stream();
    void flush();

private:
    void openForReading();
    void takeResult(CsvReader::Result result);

    CsvColumns columns_;
    QString name_;
    void dropWrittenFile();
    bool writable();
    void writePending();

    std::unique_ptr<QSaveFile> writing_;
    QByteArray pending_; // lines not yet written
    bool writeOpen_ = false;
    bool streaming_ = false;
    std::unique_ptr<QFile> reading_;
    std::unique_ptr<CsvReader> reader_;
    CsvProblem problem_;
};
