#pragma once

#include <deque>

#include "run/Track.h"

/// The pieces of one lane that are still laid, addressed by their number in the run: piece i
/// is the i-th piece laid on the lane, from 0. Pieces the train has passed are dropped from
/// the front, so the numbers held run from first() to laid() - 1 and a number, once given,
/// always names the same piece while it is held.
class TrackLane {
 public:
  /// Pieces laid on the lane in this run: one past the number of the newest.
  int laid() const { return first_ + static_cast<int>(pieces_.size()); }
  /// The number of the oldest piece still held; laid() when none is.
  int first() const { return first_; }
  bool empty() const { return pieces_.empty(); }
  bool holds(int i) const { return i >= first_ && i < laid(); }

  /// Piece number i; holds(i) must be true.
  const Track& operator[](int i) const { return pieces_[static_cast<std::size_t>(i - first_)]; }
  Track& operator[](int i) { return pieces_[static_cast<std::size_t>(i - first_)]; }
  const Track& front() const { return pieces_.front(); }
  const Track& back() const { return pieces_.back(); }

  /// Lays the next piece: it takes the number laid() had.
  void push_back(const Track& piece) { pieces_.push_back(piece); }
  /// Drops the oldest piece held; the numbers of the others stay as they were.
  void pop_front() {
    pieces_.pop_front();
    ++first_;
  }

  /// The pieces held, oldest first.
  auto begin() const { return pieces_.begin(); }
  auto end() const { return pieces_.end(); }

 private:
  std::deque<Track> pieces_;
  int first_ = 0;
};
