#pragma once

#include "csvcolumn.h"
#include "platform/keyedfile.h"

#include <QByteArray>
#include <QStringDecoder>

class QIODevice;

// Reads the records of a comma-delimited file one at a time from a device, in one
// pass with a fixed amount of memory. Values may be quoted or not; inside quotes a
// doubled quote is one quote and commas and line breaks belong to the value. A
// UTF-8 byte-order mark at the start is skipped; a Ctrl-Z outside quotes ends the
// data; empty lines are skipped.
class CsvReader {
public:
    enum Result { Record, End, Malformed, ReadFailed };

    CsvReader(QIODevice& device, const CsvColumns& columns);

    // A Record fills fields with one value per column as an item file stores it: texts cut
    // to their column's width, without trailing blanks, in UTF-8 and valid until the next
    // read.
    Result next(std::vector<KeyedFile::StoredField>& fields);
    // The same values with the texts decoded.
    Result next(Row& row);
    // Why the last Malformed result came.
    const CsvProblem& problem() const { return problem_; }
    // Texts longer than their column (the record cuts them) and the first of them.
    long cutTexts() const { return cutTexts_; }
    const CsvProblem& firstCut() const { return firstCut_; }

private:
    struct RawValue {
        QByteArray bytes;
        bool truncated = false;
        long line = 0;
        QByteArray stored; // the text as stored, where it differs from bytes
    };
    static constexpr int end = -1;

    int peek();
    int get();
    bool fill();
    void takeLineEnd();
    void store(RawValue& value, int c, qsizetype limit);
    void takeQuotedRun(RawValue& value, qsizetype limit);
    Result readValues();
    Result malformed(long line, int column, const QString& reason);
    Result convert(std::vector<KeyedFile::StoredField>& fields);
    bool decodeText(const RawValue& value, QString& text);
    bool storeText(RawValue& value, int column, std::string_view& text);
    void noteCut(const RawValue& value, int column);

    QIODevice& device_;
    const CsvColumns& columns_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool atStart_ = true;
    bool ended_ = false;
    bool readFailed_ = false;
    long line_ = 1;
    std::vector<RawValue> values_;
    int count_ = 0; // values read of the current record
    QStringDecoder utf8_;
    std::vector<KeyedFile::StoredField> fields_;
    CsvProblem problem_;
    long cutTexts_ = 0;
    CsvProblem firstCut_;
};
