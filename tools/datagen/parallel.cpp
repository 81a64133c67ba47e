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
    bool stopping_ = false;
};

Pool& pool()
{
    static Pool instance;
    return instance;
}

// Waits for a count to reach its goal, running other jobs meanwhile.
void help_until(const std::atomic<int>& done, int goal)
{
    while (done.load() < goal)
        if (!pool().run_one())
            std::this_thread::yield();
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
    for (const std::function<void()>& task : tasks)
        pool().post([task, shared] {
            try {
                task();
            } catch (...) {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (!shared->error)
                    shared->error = std::current_exception();
            }
            ++shared->done;
        });
    help_until(shared->done, int(tasks.size()));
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
    auto chew = [shared, end, &body] {
        for (int i = shared->next++; i < end; i = shared->next++) {
            body(i);
            ++shared->done;
        }
    };
    const int helpers = std::min(pool().size() - 1, count - 1);
    for (int i = 0; i < helpers; ++i)
        pool().post(chew);
    chew();
    help_until(shared->done, count);
}
