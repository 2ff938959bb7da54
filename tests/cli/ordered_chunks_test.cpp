// SPDX-License-Identifier: MIT
// Tests of cli/ordered_chunks.h.
#include "cli/ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace corvalen {
namespace {

// A chunk of consecutive items: given as its first item and count, worked into their list.
struct Items {
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<std::size_t> done;
};

// Every item is worked on once and the chunks come back in the order given, whatever their
// number, however unevenly long they take and whether the caller takes them back as soon as it
// may or only when the slots are full, though each chunk finds its slot as an earlier one left
// it. A chunk given is taken back without waiting for more to be given.
TEST(OrderedChunks, GiveEveryChunkBackOnceInOrder) {
    for (const bool eager : {false, true}) {
        for (const std::size_t count : {0U, 1U, 63U, 64U, 65U, 1000U, 5003U}) {
            std::vector<std::atomic<int>> visits(count);
            std::vector<std::size_t> emitted;
            OrderedChunks<Items> chunks([&visits](Items& items) {
                items.done.resize(items.count);
                std::iota(items.done.begin(), items.done.end(), items.first);
                // Later chunks finish first now and then, as the threads please.
                volatile std::size_t spin = (items.first / 64 % 3 == 0) ? 20000 : 0;
                while (spin > 0) spin = spin - 1;
                for (const std::size_t item : items.done) ++visits[item];
            });
            const auto takeBack = [&] {
                const Items& items = chunks.Oldest();
                emitted.insert(emitted.end(), items.done.begin(), items.done.end());
                chunks.TakeBack();
            };
            for (std::size_t first = 0; first < count; first += 64) {
                if (chunks.Full()) takeBack();
                Items& items = chunks.Next();
                items.first = first;
                items.count = std::min<std::size_t>(64, count - first);
                chunks.Give();
                if (eager) {
                    takeBack();
                    ASSERT_EQ(emitted.size(), first + items.count);
                }
            }
            while (chunks.InFlight()) takeBack();
            std::vector<std::size_t> expected(count);
            std::iota(expected.begin(), expected.end(), std::size_t{0});
            EXPECT_EQ(emitted, expected) << count;
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(visits[i].load(), 1) << i;
        }
    }
}

// A chunk that fails ends the run, whichever thread meets it, and its exception reaches the
// caller; nothing after it comes back, and no thread is left waiting.
TEST(OrderedChunks, ThrowTheFailureOfAChunkAfterStoppingEveryThread) {
    for (const std::size_t failing : {0U, 1U, 7U, 40U}) {
        std::vector<std::size_t> emitted;
        const auto run = [&] {
            OrderedChunks<std::size_t> chunks([failing](std::size_t& chunk) {
                if (chunk == failing) throw std::runtime_error("chunk failed");
            });
            for (std::size_t chunk = 0; chunk < 100; ++chunk) {
                if (chunks.Full()) {
                    emitted.push_back(chunks.Oldest());
                    chunks.TakeBack();
                }
                chunks.Next() = chunk;
                chunks.Give();
            }
            while (chunks.InFlight()) {
                emitted.push_back(chunks.Oldest());
                chunks.TakeBack();
            }
        };
        EXPECT_THROW(run(), std::runtime_error) << failing;
        ASSERT_LE(emitted.size(), failing);
        for (std::size_t i = 0; i < emitted.size(); ++i) EXPECT_EQ(emitted[i], i);
    }
}

}  // namespace
}  // namespace corvalen
