#pragma once

#include <QProcess>
#include <QString>

// Another process that holds an item file open, as a second copy of the program would.
class OtherProcess {
public:
    explicit OtherProcess(const QString& itemFile);
    ~OtherProcess();
    // The error code its open ended with.
    long openResult() const { return result_; }
    void kill();

private:
    QProcess process_;
    long result_ = -1;
};
