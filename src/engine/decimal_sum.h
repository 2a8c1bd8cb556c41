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
    if (exact_ && add_units(amount, decimals_)) return;
    add_inexact(amount);
  }

  // Adds the `count` amounts (at most max_quick_block) where each is
  // finite and takes the decimals of the sum so far, else adds none and
  // returns false: the amounts one at a time go through add(). Most columns
  // of money take this way, which has no test per amount and reads about
  // as fast as adding the doubles.
  bool add_fitting(const double* amounts, std::size_t count);
  static constexpr std::size_t max_quick_block = 1024;

  // The same for running sums: where it adds the amounts, `totals` gets
  // the total after each (what total() would give); where it does not, it
  // may have written there.
  bool add_fitting_running(const double* amounts, std::size_t count, double* totals);

  // The double nearest the sum.
  double total() const;

  // The double nearest the sum over `count` (at least 1).
  double mean(double count) const;

 private:
  bool add_units(double amount, int decimals) {
    const double scaled = amount * exact_powers_of_ten[decimals];
    if (!(std::fabs(scaled) < 0x1p52)) return false;
    // Nearest by truncation: below 2^52 the half added is exact enough to
    // land on the integer that `scaled` lies a part of a unit from.
    const auto units = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (static_cast<double>(units) / exact_powers_of_ten[decimals] != amount) {
      return add_with_more_decimals(amount);
    }
    std::int64_t sum = 0;
    if (__builtin_add_overflow(units_, units, &sum)) return false;
    units_ = sum;
    return true;
  }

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
