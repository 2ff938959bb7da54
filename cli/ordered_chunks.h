#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace corvalen {

// Runs `work(begin, end, result)` over consecutive chunks of the items 0 to count - 1 on one
// thread per core, and hands each chunk's result to `emit` on the calling thread in the chunks'
// order, so that the output is the same as one pass would write. At most two chunks per core are
// in flight, so a long input does not pile up its results in memory; their results are kept in as
// many slots, reused from chunk to chunk so that their storage is allocated once: `work` finds a
// slot as the chunk before left it, and overwrites it. With a single core, or a single chunk,
// everything runs on the calling thread. An exception from `work` ends the run and is thrown
// again here once every thread has stopped.
template <typename Result, typename Work, typename Emit>
void ForChunksInOrder(std::size_t count, std::size_t chunkSize, Work work, Emit emit) {
    const std::size_t chunks = (count + chunkSize - 1) / chunkSize;
    const auto bounds = [count, chunkSize](std::size_t chunk) {
        return std::pair{chunk * chunkSize, std::min(count, (chunk + 1) * chunkSize)};
    };
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    if (cores == 1 || chunks <= 1) {
        Result result{};
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            const auto [begin, end] = bounds(chunk);
            work(begin, end, result);
            emit(result);
        }
        return;
    }

    const std::size_t window = 2 * cores;
    std::vector<Result> slots(window);
    std::vector<bool> ready(window, false);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;     // the next chunk a thread takes
    std::size_t emitted = 0;  // the chunks handed to emit
    bool stopping = false;
    std::exception_ptr failure;

    const auto run = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock,
                         [&] { return stopping || next >= chunks || next < emitted + window; });
            if (stopping || next >= chunks) return;
            const std::size_t chunk = next++;
            lock.unlock();
            try {
                const auto [begin, end] = bounds(chunk);
                work(begin, end, slots[chunk % window]);
            } catch (...) {
                lock.lock();
                if (!failure) failure = std::current_exception();
                stopping = true;
                changed.notify_all();
                return;
            }
            lock.lock();
            ready[chunk % window] = true;
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    const auto stopAll = [&] {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& thread : threads) thread.join();
    };
    try {
        for (std::size_t i = 0; i < std::min(cores, chunks); ++i) threads.emplace_back(run);
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return stopping || ready[chunk % window]; });
            if (stopping) break;
            lock.unlock();
            emit(slots[chunk % window]);
            lock.lock();
            ready[chunk % window] = false;
            ++emitted;
            changed.notify_all();
        }
    } catch (...) {
        stopAll();
        throw;
    }
    stopAll();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace corvalen
