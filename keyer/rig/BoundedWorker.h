#pragma once
// One thread that runs jobs in order, for a device whose calls may block
// (a radio that does not answer, a network peer that went away). The caller
// waits for a job at most a given time; a job that takes longer finishes in
// the background, and the jobs queued after it wait for it.
//
// The thread blocks every signal, so that a signal meant for the program is
// handled on the program's own thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace vesk {

class BoundedWorker {
public:
    BoundedWorker();
    // Lets the jobs already queued finish, then ends the thread.
    ~BoundedWorker();
    BoundedWorker(const BoundedWorker&) = delete;
    BoundedWorker& operator=(const BoundedWorker&) = delete;

    // Queues the job and returns at once.
    void Post(std::function<void()> job);

    // Queues the job and waits for it at most `bound`. Returns the job's
    // result (an exception it throws is thrown here), or nothing when the
    // bound passed first.
    template <class R>
    std::optional<R> Run(std::function<R()> job, std::chrono::milliseconds bound) {
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(job));
        std::future<R> result = task->get_future();
        Post([task] { (*task)(); });
        if (result.wait_for(bound) != std::future_status::ready) return std::nullopt;
        return result.get();
    }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace vesk
