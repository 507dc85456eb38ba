/*
 * Hands jobs from callers to one thread through a queue under a mutex.
 */
#include "rig/BoundedWorker.h"

#include <signal.h>

namespace vesk {

BoundedWorker::BoundedWorker() {
    sigset_t all, previous;
    // A new thread inherits its creator's signal mask, so everything is blocked around the start
    // and the caller's mask is then put back.
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    thread_ = std::thread([this] { Loop(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

BoundedWorker::~BoundedWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BoundedWorker::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BoundedWorker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            // An empty queue here means ending_ is set; jobs still queued run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so a slow job does not hold up Post.
        job();
    }
}

}  // namespace vesk
