// How the element loops look for a user interrupt or a time limit: with
// R's own check, so that an interrupt is R's interrupt condition and a time
// limit set by setTimeLimit() R's error, as in R's own loops. That check
// costs microseconds, so it runs once some 50 ms of work have passed; the
// clock that tells is read once a stride of elements, the stride halved
// where elements cost much and doubled where they cost little, so that
// neither a cheap element pays for a clock read nor a dear one waits for
// thousands of others. R headers, no ICU.
#ifndef TAVIX_ROUTINES_INTERRUPT_CHECK_H
#define TAVIX_ROUTINES_INTERRUPT_CHECK_H

#include <Rinternals.h>
#include <R_ext/Utils.h>

#include <chrono>

namespace tavix_r {

class interrupt_check {
 public:

  // Runs body(next) while next < n, counting `next` up. It must run where
  // R may jump (inside protected_from_r()): R's check jumps out on an
  // interrupt or a time limit. A C++ exception of `body` leaves `next` at
  // the element that threw.
  template <typename Body>
  void run(R_xlen_t& next, R_xlen_t n, Body& body) {
    if (look_first_) {
      look_first_ = false;
      look();
    }
    while (next < n) {
      const R_xlen_t end = n - next > stride_ ? next + stride_ : n;
      // A local index, which the loop keeps in a register.
      R_xlen_t i = next;
      try {
        for (; i < end; ++i) body(i);
      } catch (...) {
        next = i;
        throw;
      }
      next = end;
      if (next < n) look();
    }
  }

  // Work was done outside run() (preparing what the next element needs):
  // the clock is read before the next element.
  void worked_outside() { look_first_ = true; }

 private:
  using clock = std::chrono::steady_clock;
  static constexpr R_xlen_t longest_stride = 1024;

  void look() {
    using std::chrono::microseconds;
    const clock::time_point now = clock::now();
    // The clock starts at the first look: most calls end before it.
    if (!started_) {
      started_ = true;
      looked_ = checked_ = now;
      return;
    }
    const clock::duration took = now - looked_;
    looked_ = now;
    if (took < microseconds(500)) {
      if (stride_ < longest_stride) stride_ *= 2;
    } else if (took > microseconds(4000)) {
      stride_ = stride_ > 8 ? stride_ / 8 : 1;
    }
    if (now - checked_ >= microseconds(50000)) {
      checked_ = now;
      R_CheckUserInterrupt();
    }
  }

  clock::time_point looked_;
  clock::time_point checked_;
  R_xlen_t stride_ = 64;
  bool started_ = false;
  bool look_first_ = false;
};

}  // namespace tavix_r

#endif
