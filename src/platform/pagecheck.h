#pragma once

#include <QString>

#include <functional>
#include <future>
#include <thread>

struct sqlite3;

// The storage engine's quick check of every page of a database file.
struct PageCheckVerdict {
    int rc = 0;         // the check's own result code: SQLITE_ROW when it ran
    bool sound = false; // the check found nothing wrong
};

PageCheckVerdict checkPages(sqlite3* db);

// The check on a read-only connection and a thread of its own, so other reads of the file
// go on meanwhile. Ending it before it is done stops the check. ended, when given, is
// called on the check's thread once the verdict is in.
class BackgroundPageCheck {
public:
    BackgroundPageCheck(const QString& path, std::function<void()> ended);
    ~BackgroundPageCheck();
    BackgroundPageCheck(const BackgroundPageCheck&) = delete;
    BackgroundPageCheck& operator=(const BackgroundPageCheck&) = delete;

    bool done() const;
    // Waits for the check to end; once only.
    PageCheckVerdict verdict();

private:
    sqlite3* db_ = nullptr;
    std::future<PageCheckVerdict> result_;
    std::thread thread_;
};
