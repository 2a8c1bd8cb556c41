// One locale's notation, prepared once and kept: ICU's description of a
// (locale, currency, display), and, made when first needed, its compact
// forms, the writers of each set of options and the readers. Every path
// that writes or reads amounts takes its writer or reader from here. No R
// or ICU headers.
#ifndef TAVIX_PREPARED_PREPARED_NOTATION_H
#define TAVIX_PREPARED_PREPARED_NOTATION_H

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/compact_format.h"
#include "engine/compact_parse.h"
#include "engine/notation.h"
#include "icu/compact_notation.h"
#include "icu/locale_notation.h"
#include "prepared/format_options.h"

namespace tavix {

// What one set of options writes with: the notation and its writer (plain
// amounts) or the compact writer, and the decimals numbers get.
struct prepared_writer {
  notation form;
  std::optional<amount_writer> writer;  // refers to `form`: never moved
  std::optional<compact_writer> compact;
  int digits = 2;

  prepared_writer() = default;
  prepared_writer(const prepared_writer&) = delete;
  prepared_writer& operator=(const prepared_writer&) = delete;
};

// How one decimal mark setting reads: plain and compact readers.
struct prepared_reader {
  bool has_decimal_mark = false;
  std::string decimal_mark;  // as given
  std::string mark;          // the mark read: given, or the locale's
  amount_reading reading;
  std::optional<amount_reader> reader;
  std::optional<compact_reader> compact;
};

class prepared_notation {
 public:
  // The plain notation, without a locale.
  explicit prepared_notation(notation_key key);
  prepared_notation(notation_key key, tavix_icu::currency_description about);
  prepared_notation(const prepared_notation&) = delete;
  prepared_notation& operator=(const prepared_notation&) = delete;

  const notation_key& key() const { return key_; }
  bool plain() const { return !about_.has_value(); }
  const tavix_icu::currency_description& about() const { return *about_; }

  // ICU's compact forms, standard or accounting, asked for once.
  const tavix_icu::compact_description& compact(bool accounting);

  // The writer of `options`, made on first use. The few last used are kept.
  std::shared_ptr<const prepared_writer> writer(const writer_options& options);

  // The reader of amounts written in this locale: its decimal mark for
  // money unless one is given, its minus sign; with `compact`, its compact
  // words and currency symbols too (`narrow` is the locale's narrow
  // symbol, for telling a word from a symbol).
  std::shared_ptr<const prepared_reader> reader(bool has_decimal_mark,
                                               const std::string& decimal_mark, bool compact,
                                               const std::string& narrow_symbol);

  // Bytes held, roughly, for measuring what a full table costs.
  std::size_t writers_kept() const { return writers_.size(); }

 private:
  static constexpr std::size_t writers_capacity = 8;

  notation_key key_;
  std::optional<tavix_icu::currency_description> about_;
  std::optional<tavix_icu::compact_description> compact_[2];
  // Most recently used first.
  std::vector<std::pair<writer_options, std::shared_ptr<const prepared_writer>>> writers_;
  std::vector<std::shared_ptr<prepared_reader>> readers_;
};

}  // namespace tavix

#endif
