// The powers of ten that a double holds exactly, the one table of them in
// the engine. Multiplying or dividing by one rounds once, so an exact
// integer scaled by one of them is the correctly rounded value; 10^23 and
// beyond need more than 53 bits.
#ifndef TAVIX_ENGINE_POWERS_OF_TEN_H
#define TAVIX_ENGINE_POWERS_OF_TEN_H

namespace tavix {

inline constexpr int max_exact_power_of_ten = 22;

inline constexpr double exact_powers_of_ten[max_exact_power_of_ten + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace tavix

#endif
