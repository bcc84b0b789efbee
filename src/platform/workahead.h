#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <utility>

void runThisThreadOnIdleCores();
void runAtNormalPriority(std::thread& thread);

// Work done ahead on a core nobody else wants, so that it never delays the thread the user
// waits for; once taken, what is left of it runs at that thread's priority, as on a busy
// machine an idle core may be long in coming.
template <typename T> class WorkAhead {
public:
    explicit WorkAhead(std::function<T()> work)
        : thread_([this, work = std::move(work)] {
              {
                  const std::lock_guard<std::mutex> lock(priority_);
                  if (!taken_)
                      runThisThreadOnIdleCores();
              }
              result_ = work();
          }) {}
    ~WorkAhead() {
        if (thread_.joinable())
            take();
    }
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    T take() {
        {
            const std::lock_guard<std::mutex> lock(priority_);
            taken_ = true;
            runAtNormalPriority(thread_);
        }
        thread_.join();
        return std::move(result_);
    }

private:
    std::mutex priority_;
    bool taken_ = false;
    T result_{};
    std::thread thread_;
};
