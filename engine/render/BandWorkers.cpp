/*
 * Shares a job's numbered bands between the calling thread and the kept workers, which claim them
 * one by one under a single mutex and do the work itself unlocked. Run publishes the job, wakes
 * the workers, takes bands too, then waits for the unfinished count to reach zero.
 */
#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace eng {

BandWorkers::BandWorkers(unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, kMaxThreads);
  // Starts at 1 because the caller is a thread too: 4 threads means three workers.
  for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { Serve(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// Must be called with mutex_ held.
bool BandWorkers::TakeBand(unsigned& band) {
  if (!work_ || nextBand_ >= bands_) return false;
  band = nextBand_++;
  return true;
}

void BandWorkers::Run(unsigned bands, const std::function<void(unsigned band)>& work) {
  if (bands == 0) return;
  if (workers_.empty() || bands == 1) {
    for (unsigned band = 0; band < bands; ++band) work(band);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  work_ = &work;
  bands_ = bands;
  nextBand_ = 0;
  unfinished_ = bands;
  // Lets a worker tell a new job from the one it has already seen.
  ++generation_;
  wake_.notify_all();
  unsigned band = 0;
  while (TakeBand(band)) {
    lock.unlock();
    work(band);
    lock.lock();
    --unfinished_;
  }
  // Other threads may still be using the caller's function through work_, so it must outlive the
  // last band.
  done_.wait(lock, [this] { return unfinished_ == 0; });
  work_ = nullptr;
}

void BandWorkers::Serve() {
  std::size_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && work_); });
    if (stopping_) return;
    seen = generation_;
    unsigned band = 0;
    while (TakeBand(band)) {
      const std::function<void(unsigned)>& work = *work_;
      lock.unlock();
      work(band);
      lock.lock();
      if (--unfinished_ == 0) done_.notify_all();
    }
  }
}

}  // namespace eng
