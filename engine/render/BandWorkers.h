#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// A few threads kept for the life of a painter, to run the same work on
// disjoint horizontal bands of a frame at once.
class BandWorkers {
 public:
  // `threads` counts the caller too; 0 picks one per core, at most kMaxThreads.
  explicit BandWorkers(unsigned threads = 0);
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;
  ~BandWorkers();

  static constexpr unsigned kMaxThreads = 8;
  unsigned threadCount() const { return static_cast<unsigned>(workers_.size()) + 1; }
  // Runs work(band) for every band in 0..bands-1 and returns when all are done.
  void Run(unsigned bands, const std::function<void(unsigned band)>& work);

 private:
  void Serve();
  bool TakeBand(unsigned& band);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(unsigned)>* work_ = nullptr;
  unsigned bands_ = 0;
  unsigned nextBand_ = 0;
  unsigned unfinished_ = 0;
  std::size_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace eng
