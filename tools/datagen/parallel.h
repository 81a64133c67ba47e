// The machine's cores for the generator: one pool of workers that runs the
// files' jobs, and inside a job the rows of an image.
#pragma once

#include <functional>
#include <vector>

// Runs every task on the pool and returns when all are done.
void run_tasks(const std::vector<std::function<void()>>& tasks);

// body(i) for i in [begin, end), spread over the pool. The caller works
// too, so a task that calls it never waits on a busy pool.
void parallel_for(int begin, int end, const std::function<void(int)>& body);

// The number of worker threads (at least 1).
int pool_size();
