#include "purgebehind.h"

#include "platform/batchedremoval.h"
#include "storage/itemrecord.h"

#include <algorithm>
#include <chrono>

namespace {
// A batch short enough that the window never waits for it noticeably.
constexpr std::chrono::milliseconds batch{20};
} // namespace

PurgeBehind::PurgeBehind(const QString& itemFile, std::vector<std::int64_t> positions,
                         QObject* context, std::function<void(const Result&)> ended)
    : positions_((std::sort(positions.begin(), positions.end()), std::move(positions))),
      thread_([this, itemFile, context, ended = std::move(ended)] {
          // An undo may have brought a record back since the lists left it out.
          const Result failure = removeInBatches(itemFile, itemFileDeclaration().table, positions_,
                                                 QStringLiteral("deleted <> 0 OR trim(title) = ''"),
                                                 batch, [this] { return !stop_; });
          if (!stop_)
              QMetaObject::invokeMethod(
                  context, [ended, failure] { ended(failure); }, Qt::QueuedConnection);
      }) {}

bool PurgeBehind::removes(std::int64_t position) const {
    return std::binary_search(positions_.begin(), positions_.end(), position);
}

PurgeBehind::~PurgeBehind() {
    stop_ = true;
    thread_.join();
}
