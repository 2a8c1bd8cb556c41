// Sums of amounts taken as the decimals they are written as, so that 0.1 +
// 0.2 is 0.3, as money is added on paper. No R headers here.
#ifndef TAVIX_ENGINE_DECIMAL_SUM_H
#define TAVIX_ENGINE_DECIMAL_SUM_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/powers_of_ten.h"

namespace tavix {

// Amounts are counted in units of 10^-decimals in a 64-bit integer, the
// decimals growing as amounts need them (none for 5, two once 0.25 comes),
// so the total is exact and read out as the double nearest to it. An
// amount takes d decimals where its shortest decimal has no more: then
// amount * 10^d, below 2^52, is that decimal's units give or take a part
// of one, and the units read back as the amount. From the first amount
// that needs more decimals than a double's exact powers of ten reach, or
// whose units would leave 64 bits, the rest is added with compensation
// (Neumaier's), from the exact total so far: never less exact than adding
// the doubles.
class decimal_sum {
 public:
  // `amount` is finite.
  void add(double amount) {
    if (exact_ && add_units(amount)) return;
    add_inexact(amount);
  }

  // Adds the `count` amounts (at most max_quick_block) where each is
  // finite and takes the decimals of the sum so far, else adds none and
  // returns false: the amounts one at a time go through add(). With
  // `skip_missing` a NaN (R's NA too) is left out; `added` gets the number
  // of amounts added. Most columns of money take this way, which has no
  // test per amount and reads about as fast as adding the doubles.
  bool add_fitting(const double* amounts, std::size_t count, bool skip_missing,
                   std::size_t& added) {
    return skip_missing ? add_block<false, true>(amounts, count, nullptr, added)
                        : add_block<false, false>(amounts, count, nullptr, added);
  }
  static constexpr std::size_t max_quick_block = 1024;

  // The same for running sums, which leave nothing out: where it adds the
  // amounts, `totals` gets the total after each (what total() would give);
  // where it does not, it may have written there.
  bool add_fitting_running(const double* amounts, std::size_t count, double* totals) {
    std::size_t added = 0;
    return add_block<true, false>(amounts, count, totals, added);
  }

  // The double nearest the sum.
  double total() const;

  // The double nearest the sum over `count` (at least 1).
  double mean(double count) const;

 private:
  // Whether `amount` is `units` of 10^-decimals: it is where its shortest
  // decimal has no more decimals and the units stay below 2^52, so that the
  // scaled double lies within a part of a unit of them. Too large where
  // more decimals cannot help.
  enum class fit { fits, more_decimals, too_large };
  static fit units_at(double amount, int decimals, std::int64_t& units) {
    const double scaled = amount * exact_powers_of_ten[decimals];
    if (!(std::fabs(scaled) < 0x1p52)) return fit::too_large;
    // Nearest by truncation: below 2^52 the half added is exact enough.
    units = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    return static_cast<double>(units) / exact_powers_of_ten[decimals] == amount
               ? fit::fits
               : fit::more_decimals;
  }

  bool add_units(double amount) {
    std::int64_t units = 0;
    const fit how = units_at(amount, decimals_, units);
    if (how == fit::more_decimals) return add_with_more_decimals(amount);
    std::int64_t sum = 0;
    if (how == fit::too_large || __builtin_add_overflow(units_, units, &sum)) return false;
    units_ = sum;
    return true;
  }

  template <bool running, bool skip_missing>
  bool add_block(const double* amounts, std::size_t count, double* totals, std::size_t& added);
  bool add_with_more_decimals(double amount);
  void add_inexact(double amount);

  std::int64_t units_ = 0;
  int decimals_ = 0;
  bool exact_ = true;
  // The compensated sum, high + low, once exact_ is false.
  double high_ = 0;
  double low_ = 0;
};

}  // namespace tavix

#endif
