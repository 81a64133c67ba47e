#include "parallel.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

class Pool {
public:
    Pool()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        const int count = cores > 1 ? int(cores) - 1 : 1;
        for (int i = 0; i < count; ++i)
            workers_.emplace_back([this] { work(); });
    }
    ~Pool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
        progress_.notify_all();
    }

    // Runs one waiting job on the calling thread; false when none waits.
    bool run_one()
    {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (jobs_.empty())
                return false;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        return true;
    }

    int size() const { return int(workers_.size()) + 1; }

    // Sleeps until a job waits or the count has reached its goal.
    void wait_for_progress(const std::atomic<int>& done, int goal)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.wait(lock, [&] { return done.load() >= goal || !jobs_.empty(); });
    }
    // Wakes those waiting for a count (taken under the lock, so that none
    // of them can miss it between its test and its sleep).
    void report_progress()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
        }
        progress_.notify_all();
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty())
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::vector<std::thread> workers_;
    std::deque<std::function<void()>> jobs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable progress_;
    bool stopping_ = false;
};

Pool& pool()
{
    static Pool instance;
    return instance;
}

// Waits for a count to reach its goal, running other jobs meanwhile and
// sleeping while there are none.
void help_until(const std::atomic<int>& done, int goal)
{
    while (done.load() < goal)
        if (!pool().run_one())
            pool().wait_for_progress(done, goal);
}

// Counts one more done; the last one wakes the waiting caller.
void count_done(std::atomic<int>& done, int goal)
{
    if (++done == goal)
        pool().report_progress();
}

}  // namespace

int pool_size()
{
    return pool().size();
}

void run_tasks(const std::vector<std::function<void()>>& tasks)
{
    struct Shared {
        std::atomic<int> done{0};
        std::mutex mutex;
        std::exception_ptr error;
    };
    auto shared = std::make_shared<Shared>();
    const int count = int(tasks.size());
    for (const std::function<void()>& task : tasks)
        pool().post([task, shared, count] {
            try {
                task();
            } catch (...) {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (!shared->error)
                    shared->error = std::current_exception();
            }
            count_done(shared->done, count);
        });
    help_until(shared->done, count);
    if (shared->error)
        std::rethrow_exception(shared->error);
}

void parallel_for(int begin, int end, const std::function<void(int)>& body)
{
    if (end <= begin)
        return;
    struct Shared {
        std::atomic<int> next;
        std::atomic<int> done{0};
    };
    auto shared = std::make_shared<Shared>();
    shared->next = begin;
    const int count = end - begin;
    // Helpers that start after the last index was taken return at once and
    // never touch body.
    auto chew = [shared, end, count, &body] {
        for (int i = shared->next++; i < end; i = shared->next++) {
            body(i);
            count_done(shared->done, count);
        }
    };
    const int helpers = std::min(pool().size() - 1, count - 1);
    for (int i = 0; i < helpers; ++i)
        pool().post(chew);
    chew();
    help_until(shared->done, count);
}
