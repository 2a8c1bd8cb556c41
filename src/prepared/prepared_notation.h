// One locale's notation, prepared once: ICU's description of a (locale,
// currency, display). Its compact forms, name forms, writers and readers
// are each an immutable object of its own, made when first asked for and
// kept in the session's caches (session.h); every path that writes or reads
// amounts takes its writer or reader from here. The prepared notation and
// what it gives never change once made, so that two threads may write or
// read with one writer or reader; asking for them is for R's thread, before
// a loop, as it may ask ICU. No R or ICU headers.
#ifndef TAVIX_PREPARED_PREPARED_NOTATION_H
#define TAVIX_PREPARED_PREPARED_NOTATION_H

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/compact_format.h"
#include "engine/compact_parse.h"
#include "engine/decimal_mark_choice.h"
#include "engine/increment_rounding.h"
#include "engine/notation.h"
#include "engine/plural_rules.h"
#include "icu/compact_notation.h"
#include "icu/name_forms.h"
#include "icu/locale_notation.h"
#include "prepared/format_options.h"

namespace tavix {

// What one set of options writes with: the notation and its writer (plain
// amounts) or the compact writer, the decimals numbers get, and the step
// they are rounded to with `cash` or `increment`.
struct prepared_writer {
  notation form;
  std::optional<amount_writer> writer;  // refers to `form`: never moved
  std::optional<compact_writer> compact;
  int digits = 2;
  // With currency names, the writer of each plural category (a category
  // ICU has no form of is written as "other"), picked per amount by the
  // locale's rules from the amount as written.
  std::shared_ptr<const plural_rules> plurals;
  std::array<notation, plural_category_count> named_forms;
  std::array<std::optional<amount_writer>, plural_category_count> named;
  std::array<const amount_writer*, plural_category_count> by_category{};
  // The rules the compact writer picks its forms by, held for it.
  std::shared_ptr<const plural_rules> compact_plurals;

  // The writer of `amount`, decimal text as it is written.
  const amount_writer& writer_for(std::string_view amount) const {
    if (plurals == nullptr) return *writer;
    return *by_category[static_cast<std::size_t>(plurals->select(amount))];
  }
  rounding_mode rounding = rounding_mode::half_up;
  std::optional<rounding_step> step;

  // The decimal text a finite number is written from: rounded to the step
  // or to `digits`. `buffer` holds step_text_capacity bytes; `spill` is
  // room kept from amount to amount.
  std::string_view amount_text(double value, char* buffer, std::string& spill) const {
    return step ? step_rounded_text(value, *step, rounding, buffer, spill)
                : decimal_text(value, digits, rounding, buffer);
  }
  // An exact decimal (text, 64-bit integers) as it is written: rounded to
  // the step where there is one, else as it is.
  std::string_view exact_amount_text(std::string_view decimal, std::string& out) const {
    return step ? step_rounded_decimal(decimal, *step, rounding, out) : decimal;
  }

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

  // With decimal_mark = "auto", each string is read by the reader of the
  // mark it shows (choose_decimal_mark()): '.' or ',' with the locale's
  // minus signs, or, where it shows none, the locale's own (`reader`, the
  // reader of '.' without a locale).
  bool auto_mark = false;
  bool has_locale = false;
  mark_context marks;  // what decides a single mark before three digits
  struct side {
    std::string mark;
    amount_reading reading;
    std::optional<amount_reader> reader;
    std::optional<compact_reader> compact;
  };
  side point, comma;

  struct choice {
    const amount_reader* reader;
    const compact_reader* compact;
    const std::string* mark;
  };
  // Reads `text` with the mark decided for it (auto_mark); `scratch` and
  // `rest` are the caller's working space.
  // `currency` as for compact_reader::read().
  bool read_deciding(std::string_view text, bool ascii, bool compact_words,
                     reading_scratch& scratch, std::string& rest, double& value,
                     const compact_currency& currency = {}) const {
    if (!compact_words && ascii && point.reader->read_one_decimal_mark(text, value)) return true;
    const choice chosen = for_text(text, ascii);
    return compact_words ? chosen.compact->read(text, scratch, rest, value, currency)
                         : chosen.reader->read(text, ascii, scratch, value);
  }

  // The readers of `text`, which the caller knows to be ASCII or not.
  choice for_text(std::string_view text, bool ascii) const {
    if (ascii && shows_one_decimal_point(text)) {
      return {&*point.reader, point.compact ? &*point.compact : nullptr, &point.mark};
    }
    return for_choice(choose_decimal_mark(text, marks));
  }

  // What `text` shows of its decimal mark, as for_text() decides it.
  // `against_home` as choose_decimal_mark() sets it.
  mark_choice shown_mark(std::string_view text, bool ascii, bool* against_home = nullptr) const {
    return ascii && shows_one_decimal_point(text) ? mark_choice::full_stop
                                                  : choose_decimal_mark(text, marks, against_home);
  }
  // The readers of a text that shows `shown`.
  choice for_choice(mark_choice shown) const {
    if (shown == mark_choice::full_stop) {
      return {&*point.reader, point.compact ? &*point.compact : nullptr, &point.mark};
    }
    return other_choice(shown);
  }

 private:
  choice other_choice(mark_choice shown) const;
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

  // ICU's compact forms, standard or accounting, short or long words.
  std::shared_ptr<const tavix_icu::compact_description> compact(bool accounting,
                                                                bool long_words = false) const;
  // The long words beside currency names, which only they take, for reading.
  std::shared_ptr<const tavix_icu::compact_description> compact_long_names() const;

  // ICU's full-name forms by plural category.
  std::shared_ptr<const tavix_icu::name_forms> names() const;

  // The writer of `options`.
  std::shared_ptr<const prepared_writer> writer(const writer_options& options) const;

  // The reader of amounts written in this locale: its decimal mark for
  // money unless one is given, its minus sign; with `compact`, its compact
  // words and currency symbols too (`narrow` is the locale's narrow
  // symbol, for telling a word from a symbol).
  // With `auto_mark`, the mark is decided for each string (see
  // prepared_reader).
  std::shared_ptr<const prepared_reader> reader(bool has_decimal_mark,
                                               const std::string& decimal_mark, bool compact,
                                               const std::string& narrow_symbol,
                                               bool auto_mark = false) const;

 private:
  std::shared_ptr<const prepared_writer> make_writer(const writer_options& options) const;
  void add_named_writers(prepared_writer& made, const writer_options& options) const;
  std::shared_ptr<const prepared_reader> make_reader(bool has_decimal_mark,
                                                    const std::string& decimal_mark,
                                                    bool compact_words,
                                                    const std::string& narrow_symbol,
                                                    bool auto_mark) const;

  notation_key key_;
  std::optional<tavix_icu::currency_description> about_;
};

}  // namespace tavix

#endif
