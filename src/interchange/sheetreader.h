#pragma once

#include "platform/csv/csvcolumn.h"

#include <QByteArray>
#include <string>
#include <vector>

class QIODevice;

// Reads the rows of a table another program saved as delimited text, one at a time in a
// fixed amount of memory. The values are separated by the comma, semicolon or tab that the
// first line holds most of outside quotes; inside quotes a doubled quote is one quote and
// separators and line breaks belong to the value. A row may hold fewer values than another.
// Values come as UTF-8: a value that is not UTF-8 is read as Windows-1252, in which the
// programs that do not write UTF-8 save their tables.
class SheetReader {
public:
    enum Result { Row, End, Malformed, ReadFailed };
    // More values in a row than this is no table.
    static constexpr int mostValues = 2000;
    // A value is kept up to this many bytes; a longer one is marked cut.
    static constexpr int longestValue = 64 * 1024;

    explicit SheetReader(QIODevice& device);

    // The values of the next row, valid until the next read; empty rows are skipped.
    Result next(std::vector<std::string>& values);
    // The physical line the row last read began on, from 1.
    long line() const { return rowLine_; }
    // Whether a value of the row last read was longer than longestValue.
    bool cut(std::size_t value) const { return value < cut_.size() && cut_[value] != 0; }
    // Why the last Malformed or ReadFailed came.
    const CsvProblem& problem() const { return problem_; }
    char separator() const { return separator_; }

private:
    static constexpr int end = -1;
    int peek();
    int get();
    bool fill();
    void takeLineEnd();
    void chooseSeparator();
    bool endsValue(int c) const;
    Result fail(Result result, int column, const QString& reason);
    void finishValue(std::string& value);
    static void keep(std::string& value, bool& cut, char c);
    static void keep(std::string& value, bool& cut, const char* from, qsizetype n);
    void takeQuotedRun(std::string& value, bool& cut);
    void takeUnquotedRun(std::string& value, bool& cut);

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool readFailed_ = false;
    char separator_ = ',';
    long line_ = 1;
    long rowLine_ = 0;
    std::vector<char> cut_;
    CsvProblem problem_;
};
