/*
 * Keeps one fixed table that links each written symbol or word to the ISO codes it can stand for,
 * and lends it out read-only. Nothing is looked up or decided here: "SR" simply carries both SAR
 * and SCR, and the choice is left to whoever reads the row.
 */
#include "prepared/informal_symbols.h"

namespace tavix {

// The table is built on the first call, which C++ guards against threads racing, and later calls
// reuse it. Nothing sorts or checks the rows, so a new one must list its codes in ascending order
// itself. Spelling variants need their own rows, as "Rs" and "Rs." have, since no text is
// normalised here.
const std::vector<informal_symbol>& informal_symbols() {
  static const std::vector<informal_symbol> rows = {
      // The rupees of South Asia and the Indian Ocean.
      {"Rs", {"INR", "LKR", "MUR", "NPR", "PKR", "SCR"}, false, "South Asia, Mauritius, Seychelles"},
      {"Rs.", {"INR", "LKR", "MUR", "NPR", "PKR", "SCR"}, false, "South Asia, Mauritius, Seychelles"},
      {"SR", {"SAR", "SCR"}, false, "Saudi Arabia, Seychelles"},
      {"L.E.", {"EGP"}, false, "Egypt"},
      {"LE", {"EGP"}, false, "Egypt"},
      {"Fr.", {"CHF"}, false, "Switzerland"},
      {"SFr.", {"CHF"}, false, "Switzerland"},
      {"DM", {"DEM"}, false, "Germany, before the euro"},
      {"TL", {"TRY"}, false, "Turkey"},
      {"Mex$", {"MXN"}, false, "Mexico"},
      {"U$S", {"USD"}, false, "Argentina, Uruguay"},
      {"zl", {"PLN"}, false, "Poland, without the stroke"},
      {"Kc", {"CZK"}, false, "Czechia, without the caron"},
      {"RMB", {"CNY"}, false, "China"},
      {"\u5186", {"JPY"}, false, "Japan"},
      {"\u5143", {"CNY", "HKD", "TWD"}, false, "China, Hong Kong, Taiwan"},
      {"\u5706", {"CNY"}, false, "China"},
      {"\u00a5", {"CNY", "JPY"}, false, "Japan, China"},
      {"\uffe5", {"CNY", "JPY"}, false, "Japan, China"},
      {"\uc6d0", {"KPW", "KRW"}, false, "South and North Korea"},
      {"US$", {"USD"}, false, "the Americas"},
      {"C$", {"CAD", "NIO"}, false, "Canada, Nicaragua"},
      {"\u0111", {"VND"}, false, "Vietnam, without the stroke below"},
      {"\u0440\u0443\u0431.", {"RUB"}, false, "Russia"},
      {"\u0440\u0443\u0431", {"RUB"}, false, "Russia"},
      {"KD", {"KWD"}, false, "Kuwait"},
      {"BD", {"BHD"}, false, "Bahrain"},
      // Words of the languages, without the adjective of ICU's names.
      {"real", {"BRL"}, true, "Brazil"},
      {"reais", {"BRL"}, true, "Brazil"},
      {"z\u0142oty", {"PLN"}, true, "Poland"},
      {"z\u0142ote", {"PLN"}, true, "Poland"},
      {"z\u0142otych", {"PLN"}, true, "Poland"},
      {"yen", {"JPY"}, true, "Japan"},
      {"yuan", {"CNY"}, true, "China"},
      {"\u062c\u0646\u064a\u0647", {"EGP", "GBP", "SDG", "SSP"}, true,
       "Egypt, Sudan, South Sudan; the pound sterling"},
  };
  // The static outlives the call, so the reference stays valid until the program's statics are
  // destroyed.
  return rows;
}

}  // namespace tavix
