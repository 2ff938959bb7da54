// SPDX-License-Identifier: MIT
// Chunks of rows worked out on every core and written in their order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvalen {

// Works on chunks on one thread per core while the calling thread fills them one after another
// and takes them back in the order it gave them, so that the output is the same as one pass
// would write. At most two chunks per core are in flight, so a long input does not pile up in
// memory; the chunks live in as many slots, reused from chunk to chunk so that their storage is
// allocated once: a chunk finds its slot as the chunk before left it. A chunk is taken back as
// soon as it is done, whether or not more are given. With a single core the work runs on the
// calling thread when a chunk is given. An exception from the work ends the run: Oldest throws it
// again once every thread has stopped.
template <typename Chunk>
class OrderedChunks {
  public:
    explicit OrderedChunks(std::function<void(Chunk&)> work)
        : work_(std::move(work)),
          cores_(std::max(1U, std::thread::hardware_concurrency())),
          slots_(2 * cores_),
          done_(slots_.size(), false) {}
    OrderedChunks(const OrderedChunks&) = delete;
    OrderedChunks& operator=(const OrderedChunks&) = delete;
    // Chunks being worked on are finished, those not begun are left.
    ~OrderedChunks() { Stop(); }

    [[nodiscard]] bool Full() const { return given_ - taken_ == slots_.size(); }
    // Whether chunks were given that are not taken back yet.
    [[nodiscard]] bool InFlight() const { return given_ != taken_; }

    // The slot for the next chunk, to fill before Give; only while not Full.
    Chunk& Next() { return slots_[given_ % slots_.size()]; }

    // Hands the chunk in Next's slot to the threads.
    void Give() {
        if (cores_ == 1) {
            try {
                work_(Next());
            } catch (...) {
                failure_ = std::current_exception();
            }
            ++given_;
            return;
        }
        if (threads_.empty()) {
            for (std::size_t i = 0; i < cores_; ++i) threads_.emplace_back([this] { Run(); });
        }
        {
            const std::lock_guard lock(mutex_);
            ++given_;
        }
        givenChanged_.notify_one();
    }

    // The oldest chunk given and not taken back, once its work is done; only while InFlight.
    Chunk& Oldest() {
        const std::size_t slot = taken_ % slots_.size();
        std::exception_ptr failure;
        {
            std::unique_lock lock(mutex_);
            if (cores_ > 1) doneChanged_.wait(lock, [&] { return failure_ || done_[slot]; });
            failure = failure_;
        }
        if (failure) {
            Stop();
            std::rethrow_exception(failure);
        }
        return slots_[slot];
    }

    // Frees the oldest chunk's slot for a later chunk.
    void TakeBack() {
        const std::lock_guard lock(mutex_);
        done_[taken_ % slots_.size()] = false;
        ++taken_;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            givenChanged_.wait(lock, [&] { return stopping_ || working_ < given_; });
            if (stopping_) return;
            const std::size_t slot = working_++ % slots_.size();
            lock.unlock();
            try {
                work_(slots_[slot]);
            } catch (...) {
                lock.lock();
                if (!failure_) failure_ = std::current_exception();
                stopping_ = true;
                givenChanged_.notify_all();
                doneChanged_.notify_one();
                return;
            }
            lock.lock();
            done_[slot] = true;
            doneChanged_.notify_one();
        }
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        givenChanged_.notify_all();
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }

    std::function<void(Chunk&)> work_;
    std::size_t cores_;
    std::vector<Chunk> slots_;
    std::vector<bool> done_;  // by slot: its chunk's work is done
    std::mutex mutex_;
    // Each wakes only who waits for it: a wake-up of every thread for every change kept the
    // threads busy waking one another.
    std::condition_variable givenChanged_;  // a chunk was given, or a stop
    std::condition_variable doneChanged_;   // a chunk's work is done, or failed
    std::vector<std::thread> threads_;
    std::size_t given_ = 0;    // the chunks given
    std::size_t working_ = 0;  // the chunks a thread has taken up
    std::size_t taken_ = 0;    // the chunks taken back
    bool stopping_ = false;
    std::exception_ptr failure_;
};

}  // namespace corvalen
