#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <future>
#include <thread>

namespace corvalen {

// Runs `work(begin, end)` over consecutive chunks of the items 0 to count - 1 on every core,
// and hands each chunk's result to `emit` in the chunks' order, so that the output is the same
// as one pass would write. At most two chunks per core are in flight, so a long input does not
// pile up its results in memory. With a single core everything runs on the calling thread.
template <typename Work, typename Emit>
void ForChunksInOrder(std::size_t count, std::size_t chunkSize, Work work, Emit emit) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    if (cores == 1 || count <= chunkSize) {
        for (std::size_t begin = 0; begin < count; begin += chunkSize) {
            auto result = work(begin, std::min(count, begin + chunkSize));
            emit(result);
        }
        return;
    }
    using Result = decltype(work(std::size_t{0}, std::size_t{0}));
    std::deque<std::future<Result>> pending;
    const auto emitOldest = [&pending, &emit] {
        Result result = pending.front().get();
        pending.pop_front();
        emit(result);
    };
    for (std::size_t begin = 0; begin < count; begin += chunkSize) {
        const std::size_t end = std::min(count, begin + chunkSize);
        pending.push_back(
            std::async(std::launch::async, [&work, begin, end] { return work(begin, end); }));
        if (pending.size() >= 2 * cores) emitOldest();
    }
    while (!pending.empty()) emitOldest();
}

}  // namespace corvalen
