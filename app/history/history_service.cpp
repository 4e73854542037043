#include "history/history_service.h"

#include "async/error_scope.h"
#include "desktop_session/session_log.h"

namespace app {

namespace {

void reportProblem(async::Scheduler* scheduler, HistoryStore& store) {
  // While closing, the UI thread takes the line itself (the event loop may not run again).
  if (store.waitLimit()) return;
  std::string problem = store.takeProblem();
  if (!problem.empty()) scheduler->post([problem] { reportSessionLine(problem); });
}

bool pastLimit(const HistoryStore& store) {
  std::optional<HistoryStore::Clock::time_point> limit = store.waitLimit();
  return limit && HistoryStore::Clock::now() >= *limit;
}

}  // namespace

template <typename T>
struct HistoryService::Awaiter {
  std::shared_ptr<Shared> shared;
  QThreadPool* pool;
  std::function<T(HistoryStore&)> work;
  // The result is shared with the posted job, so that job still has somewhere valid to write if
  // the awaiter is gone by then.
  std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto once = std::make_shared<async::ResumeOnce>(handle);
    // The scheduler is read here, on the calling thread, because the worker could not find the
    // caller's scheduler through current().
    async::Scheduler* scheduler = &async::Scheduler::current();
    pool->start([shared = shared, work = work, result = result, once, scheduler] {
      T value = work(shared->store);
      reportProblem(scheduler, shared->store);
      scheduler->post([result, once, value = std::move(value)]() mutable {
        *result = std::move(value);
        once->resume();
      });
    });
  }
  T await_resume() { return std::move(**result); }
};

HistoryService::HistoryService(std::string folder) : shared_(std::make_shared<Shared>()) {
  // A single thread keeps the jobs in order and meets the store's rule of one thread at a time. It
  // has to be set before the first job, which opens the database.
  pool_.setMaxThreadCount(1);
  run([folder](HistoryStore& store) { store.open(folder); }, false);
}

HistoryService::~HistoryService() { flushAtClose(); }

void HistoryService::flush() { pool_.waitForDone(); }

void HistoryService::flushAtClose(std::chrono::milliseconds limit) {
  HistoryStore& store = shared_->store;
  store.setWaitLimit(HistoryStore::Clock::now() + limit);
  pool_.waitForDone();
  // The worker is idle: the store is this thread's until the next call.
  store.setWaitLimit({});
  std::string problem = store.takeProblem();
  if (!problem.empty()) reportSessionLine(problem);
  if (int dropped = shared_->dropped.exchange(0))
    reportSessionLine("history: " + std::to_string(dropped) +
                      " change(s) not written before closing (the database stayed busy); they are lost");
}

void HistoryService::run(std::function<void(HistoryStore&)> work, bool changes) {
  async::Scheduler* scheduler = &async::Scheduler::current();
  std::weak_ptr<Shared> weak = shared_;
  pool_.start([shared = shared_, work = std::move(work), scheduler, changes, weak] {
    HistoryStore& store = shared->store;
    // Closing, out of time, and the last write met a lock: the writes still
    // queued are dropped. (Without a lock they take milliseconds and still land:
    // the last save at close is the one that matters most.)
    if (changes && pastLimit(store) && store.isOpen() && store.isBusy()) {
      ++shared->dropped;
      return;
    }
    work(store);
    if (changes && store.isBusy() && store.waitLimit()) ++shared->dropped;
    reportProblem(scheduler, store);
    if (changes)
      scheduler->post([weak] {
        if (auto s = weak.lock(); s && s->onChanged) s->onChanged();
      });
  });
}

async::Task<std::optional<HistoryEntry>> HistoryService::find(std::string source) {
  // A named awaiter: GCC 12 destroys a braced temporary in co_await twice.
  Awaiter<std::optional<HistoryEntry>> awaiter{shared_, &pool_,
                                               [source](HistoryStore& store) { return store.find(source); }};
  co_return co_await awaiter;
}

async::Task<std::vector<HistoryEntry>> HistoryService::recent(int limit) {
  Awaiter<std::vector<HistoryEntry>> awaiter{shared_, &pool_,
                                             [limit](HistoryStore& store) { return store.recent(limit); }};
  co_return co_await awaiter;
}

void HistoryService::save(HistoryEntry entry) {
  run([entry = std::move(entry)](HistoryStore& store) { store.save(entry); }, true);
}

void HistoryService::remove(std::string source) {
  run([source = std::move(source)](HistoryStore& store) { store.remove(source); }, true);
}

void HistoryService::clear() {
  run([](HistoryStore& store) { store.clear(); }, true);
}

}  // namespace app
