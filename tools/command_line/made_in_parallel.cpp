// Each thread takes the next image not yet taken, so that the threads finish together
// whichever images take longest.
#include "tools/command_line/made_in_parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

// Makes one output for each image on several threads and returns them in the images' order. The
// threads share an atomic index and write only the elements of `made` and `failures` whose number
// they drew from it, so no lock is needed. An exception is stored, since one that left a helper
// thread would end the program; the failure of the lowest index is thrown again once all threads
// have finished.
std::vector<Bytes> made_in_parallel(const std::vector<ShownImage>& images,
                                    const std::function<Bytes(const ShownImage&)>& make) {
    std::vector<Bytes> made(images.size());
    std::vector<std::exception_ptr> failures(images.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < images.size(); i = next++) {
            try {
                made[i] = make(images[i]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    // The calling thread works too, so 4 cores and 10 images start 3 helpers. hardware_concurrency
    // may give 0, which max raises to 1.
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), images.size());
    {
        // A jthread joins when it is destroyed, so the closing brace of this block waits for every
        // helper before `failures` is read.
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    return made;
}
