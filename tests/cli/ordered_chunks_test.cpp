#include "ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace corvalen {
namespace {

// Every item is worked on once and the chunks come out in order, whatever their number and
// however unevenly long they take, though each chunk finds its slot as an earlier one left it.
TEST(ForChunksInOrder, EmitsEveryChunkOnceInOrder) {
    for (const std::size_t count : {0U, 1U, 63U, 64U, 65U, 1000U, 5003U}) {
        std::vector<std::atomic<int>> visits(count);
        std::vector<std::size_t> emitted;
        ForChunksInOrder<std::vector<std::size_t>>(
            count, 64,
            [&visits](std::size_t begin, std::size_t end, std::vector<std::size_t>& items) {
                items.resize(end - begin);
                std::iota(items.begin(), items.end(), begin);
                // Later chunks finish first now and then, as the threads please.
                volatile std::size_t spin = (begin / 64 % 3 == 0) ? 20000 : 0;
                while (spin > 0) spin = spin - 1;
                for (const std::size_t item : items) ++visits[item];
            },
            [&emitted](const std::vector<std::size_t>& items) {
                emitted.insert(emitted.end(), items.begin(), items.end());
            });
        std::vector<std::size_t> expected(count);
        std::iota(expected.begin(), expected.end(), std::size_t{0});
        EXPECT_EQ(emitted, expected) << count;
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(visits[i].load(), 1) << i;
    }
}

// A chunk that fails ends the run, whichever thread meets it, and its exception reaches the
// caller; nothing after it is emitted, and no thread is left waiting.
TEST(ForChunksInOrder, ThrowsTheFailureOfAChunkAfterStoppingEveryThread) {
    for (const std::size_t failing : {0U, 1U, 7U, 40U}) {
        std::vector<std::size_t> emitted;
        EXPECT_THROW(ForChunksInOrder<std::size_t>(
                         std::size_t{100} * 16, 16,
                         [failing](std::size_t begin, std::size_t /*end*/, std::size_t& chunk) {
                             chunk = begin / 16;
                             if (chunk == failing) throw std::runtime_error("chunk failed");
                         },
                         [&emitted](std::size_t chunk) { emitted.push_back(chunk); }),
                     std::runtime_error)
            << failing;
        ASSERT_LE(emitted.size(), failing);
        for (std::size_t i = 0; i < emitted.size(); ++i) EXPECT_EQ(emitted[i], i);
    }
}

}  // namespace
}  // namespace corvalen
