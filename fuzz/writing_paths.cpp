// Amounts written as format_currency() writes them: the writer of a
// (locale, currency, display) and settings comes from the session's table,
// which asks ICU; numbers, 64-bit integers and decimal text then go through
// it as the routine's loops take them.
//
// Input: two bytes pick a locale among ICU's (0xFFFF: none), one byte the
// currency (0: the locale's own, else one of ICU's codes), one the display,
// one of flags (bit 0 compact, bit 1 long words, bits 2-3 the negative form,
// bit 4 half even, bit 5 cash, bit 6 an increment), one the plus sign, one
// the decimals (0xFF: the currency's), one the increment, one the kind of
// amounts (0 numbers, 1 text, 2 integer64). The rest holds the amounts: 8
// bytes each for numbers and integers, lines for text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal_input.h"
#include "engine/refusal.h"
#include "engine/unicode_text.h"
#include "icu/icu_probe.h"
#include "icu/locale_notation.h"
#include "paths.h"
#include "prepared/notation_rules.h"
#include "prepared/notation_table.h"
#include "support.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

const std::vector<std::string>& locales() {
  static const std::vector<std::string> all = tavix_icu::available_locales();
  return all;
}

const std::vector<std::string>& currencies() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out(tavix_icu::iso_currencies().begin(),
                                 tavix_icu::iso_currencies().end());
    std::sort(out.begin(), out.end());
    return out;
  }();
  return codes;
}

const char* const increments[] = {"0.05", "0.25", "5", "0.001", "0.0000001", "1000", "0.5"};

enum class amount_kind { number, text, integer64 };

struct writing {
  std::optional<std::string> locale;
  std::string currency;
  tavix::currency_display display = tavix::currency_display::symbol;
  tavix::writer_options options;
  amount_kind kind = amount_kind::number;
};

// The settings as the R function's checks let them through: a step is not
// combined with compact amounts, cash not with an increment or decimals.
writing settings_of(byte_source& bytes) {
  writing out;
  const unsigned index = bytes.next() * 256u + bytes.next();
  if (index != 0xFFFF) out.locale = locales()[index % locales().size()];
  const unsigned currency = bytes.next();
  if (currency != 0) out.currency = currencies()[(currency - 1) % currencies().size()];
  out.display = static_cast<tavix::currency_display>(bytes.next() % 4);
  const unsigned flags = bytes.next();
  tavix::writer_options& options = out.options;
  options.compact = (flags & 1) != 0;
  options.compact_long = options.compact && (flags & 2) != 0;
  options.negative = static_cast<tavix::negative_form>(((flags >> 2) & 3) % 3);
  options.rounding =
      (flags & 16) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  options.positive = static_cast<tavix::positive_sign>(bytes.next() % 3);
  const unsigned digits = bytes.next();
  options.digits = digits == 0xFF ? -1 : static_cast<int>(digits % (tavix::max_fixed_digits + 1));
  const unsigned increment = bytes.next();
  if (!options.compact) {
    options.cash = (flags & 32) != 0;
    if (!options.cash && (flags & 64) != 0) {
      options.increment = increments[increment % (sizeof increments / sizeof *increments)];
    }
    if (options.cash) options.digits = -1;
  }
  out.kind = static_cast<amount_kind>(bytes.next() % 3);
  options.text = out.kind == amount_kind::text;
  return out;
}

std::string described(const writing& settings) {
  const tavix::writer_options& options = settings.options;
  return "locale=" + settings.locale.value_or("(none)") + " currency=" + settings.currency +
         " display=" + std::to_string(static_cast<int>(settings.display)) +
         " compact=" + std::to_string(options.compact) + std::to_string(options.compact_long) +
         " negative=" + std::to_string(static_cast<int>(options.negative)) +
         " positive=" + std::to_string(static_cast<int>(options.positive)) +
         " digits=" + std::to_string(options.digits) + " cash=" + std::to_string(options.cash) +
         " increment=" + options.increment;
}

// The prepared notation, as the routine resolves it: the plain notation
// without a locale or currency, "en" for a currency without a locale.
std::shared_ptr<const tavix::prepared_notation> notation_of(const writing& settings) {
  tavix::notation_table& table = tavix::session_notations();
  if (!settings.locale && settings.currency.empty()) return table.get(tavix::notation_key{});
  const std::string& canonical = table.canonical_locale(settings.locale.value_or("en"));
  return table.get({canonical, settings.currency, settings.display});
}

// What parse_currency() reads a written amount with: the notation's reader,
// with compact words where the amounts are compact.
struct written_reader {
  written_reader(const tavix::prepared_reader& of, bool compact_words)
      : reader(of), compact(compact_words) {}

  const tavix::prepared_reader& reader;
  bool compact;
  tavix::reading_scratch scratch;
  std::string rest;

  bool read(std::string_view text, double& value) {
    const bool ascii = tavix::is_ascii(text);
    if (reader.auto_mark) return reader.read_deciding(text, ascii, compact, scratch, rest, value);
    if (compact) return reader.compact->read(text, scratch, rest, value);
    return reader.reader->read(text, ascii, scratch, value);
  }
};

void check_written(std::string_view text, const std::string& where) {
  if (text.empty()) violation("an amount is written as nothing", where);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = reference_decode(bytes, text.size(), at, code);
    if (code == 0xFFFD && length == 1) violation("a written amount is not UTF-8", where);
    at += length;
  }
}

struct amounts_writer {
  amounts_writer(const tavix::prepared_writer& of, const writing& given, written_reader& back)
      : writer(of), settings(given), reader(back) {}

  const tavix::prepared_writer& writer;
  const writing& settings;
  written_reader& reader;
  // Whether an amount reads back exactly as the decimal it was written
  // from: in a locale's own digits and marks, with a symbol or code and
  // the minus sign.
  bool reads_back = false;
  std::string buffer = std::string(64, '\0');
  std::string spill;
  std::string storage;
  std::string rounded;
  std::string number;
  char digits[tavix::step_text_capacity];
  char whole_digits[tavix::integer_text_capacity];

  std::string where(const std::string& amount) const {
    return described(settings) + " amount=" + escaped(amount);
  }

  void number_of(double value) {
    const std::string at = where(show_double(value));
    if (settings.options.compact) {
      buffer.clear();
      const bool written = writer.compact->write(value, buffer);
      if (written != std::isfinite(value)) violation("a compact amount is written iff finite", at);
      if (written) check_written(buffer, at);
      return;
    }
    if (!std::isfinite(value)) return;  // NA, as the routine gives
    const std::string_view amount = writer.amount_text(value, digits, spill);
    const std::string_view text = writer.writer_for(amount).write_into(amount, buffer);
    check_written(text, at);
    check_read_back(text, amount, at);
  }

  void check_read_back(std::string_view text, std::string_view amount, const std::string& at) {
    double read = 0;
    const bool found = reader.read(text, read);
    if (!reads_back) return;
    const double expected = reference_strtod(std::string(amount));
    if (!found || !same_double(read == 0 ? 0.0 : read, expected == 0 ? 0.0 : expected)) {
      violation("a written amount reads back as another",
                at + " text=" + escaped(text) + " read=" + (found ? show_double(read) : "NA"));
    }
  }

  void integer_of(std::int64_t value) {
    if (value == tavix::integer64_na) return;
    const std::string at = where(std::to_string(value));
    if (!settings.options.compact) {
      const std::string_view whole =
          tavix::integer_text(value, writer.step ? 0 : writer.digits, whole_digits);
      const std::string_view amount = writer.exact_amount_text(whole, rounded);
      const std::string_view text = writer.writer_for(amount).write_into(amount, buffer);
      check_written(text, at);
      check_read_back(text, amount, at);
      return;
    }
    double exact = 0.0;
    if (!tavix::exact_double(value, exact) && settings.options.digits >= 0) return;  // refused
    buffer.clear();
    if (!writer.compact->write(exact, buffer)) violation("an integer is not written", at);
    check_written(buffer, at);
  }

  void text_of(std::string_view given, std::size_t element) {
    const std::string at = where(std::string(given));
    std::string_view amount;
    if (!tavix::read_exact_decimal(given, storage, amount)) return;  // refused
    if (settings.options.compact) {
      number.assign(amount);
      const double value = std::strtod(number.c_str(), nullptr);
      buffer.clear();
      const bool written = writer.compact->write(value, buffer);
      if (written != std::isfinite(value)) violation("a compact text amount is written iff finite", at);
      if (written) check_written(buffer, at);
      return;
    }
    if (!writer.step && amount.find('.') != std::string_view::npos) {
      tavix::check_decimals_written(writer.form, 1, static_cast<long long>(element));
    }
    const std::string_view written = writer.exact_amount_text(amount, rounded);
    check_written(writer.writer_for(written).write_into(written, buffer), at);
  }
};

}  // namespace

void writing_input(const std::uint8_t* data, std::size_t size) {
  byte_source bytes{as_text(data, size)};
  const writing settings = settings_of(bytes);
  std::string_view rest = bytes.bytes.substr(std::min(bytes.at, bytes.bytes.size()));
  try {
    const std::shared_ptr<const tavix::prepared_notation> notation = notation_of(settings);
    const std::shared_ptr<const tavix::prepared_writer> writer =
        notation->writer(settings.options);
    const tavix::writer_options& options = settings.options;
    std::string narrow;
    if (options.compact && !notation->plain()) {
      narrow = tavix::session_notations()
                   .get({notation->key().locale, notation->about().currency,
                         tavix::currency_display::narrow})
                   ->about()
                   .symbol;
    }
    // Without a locale, parse_currency() decides the mark of each string.
    const std::shared_ptr<const tavix::prepared_reader> reader =
        notation->reader(false, "", options.compact, narrow, notation->plain());
    written_reader read(*reader, options.compact);
    amounts_writer write(*writer, settings, read);
    write.reads_back = !notation->plain() && !options.compact &&
                       settings.display != tavix::currency_display::name &&
                       options.negative == tavix::negative_form::minus;
    exact_pieces pieces;
    if (settings.kind == amount_kind::text) {
      for (std::size_t element = 0; !rest.empty() && element < 16; ++element) {
        write.text_of(pieces.copy(take_line(rest)), element);
      }
      return;
    }
    for (int element = 0; rest.size() >= 8 && element < 16; ++element) {
      if (settings.kind == amount_kind::number) {
        double value = 0;
        std::memcpy(&value, rest.data(), 8);
        write.number_of(value);
      } else {
        std::int64_t value = 0;
        std::memcpy(&value, rest.data(), 8);
        write.integer_of(value);
      }
      rest.remove_prefix(8);
    }
  } catch (const tavix::refusal& refused) {
    // Settings ICU's data cannot write (a locale without a currency of its
    // own, decimals a step cannot have) are refused as the caller's; ICU
    // failing is never the caller's.
    if (refused.kind() == tavix::refusal_kind::icu) {
      violation("ICU failed on settings that were taken", described(settings) + ": " +
                                                             refused.what());
    }
  }
}

}  // namespace tavix_fuzz
