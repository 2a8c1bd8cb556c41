#include "prepared/prepared_notation.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/decimal_mark_choice.h"
#include "engine/unicode_text.h"
#include "icu/currency_names.h"
#include "icu/currency_symbols.h"
#include "prepared/currency_tables.h"
#include "prepared/notation_rules.h"
#include "prepared/plural_table.h"
#include "prepared/session.h"

namespace tavix {

namespace {

// The compact words of a locale's forms, each with the power it stands for
// and the powers of ten of the amounts it is written for; the last form
// goes on for every larger amount. A word written for several magnitudes
// is listed once, in the order first met: the words of "other" first, then
// of the other plural categories, short words before long ones. Each
// word notes which of the descriptions (bit 1 the first, 2 the second)
// write it.
std::vector<compact_word> compact_words_of(
    const std::vector<const tavix_icu::compact_description*>& described) {
  std::vector<compact_word> words;
  std::map<std::tuple<std::string, std::string, int>, std::size_t> seen;
  // Records one word at one magnitude. A word with shift 3 met at magnitudes 3, 4 and 5 ends as
  // one entry with lowest 3 and highest 5; met at the last magnitude, its highest becomes 99.
  const auto add = [&](const std::string& after, const std::string& before,
                       std::size_t shift, std::size_t magnitude, std::size_t last,
                       unsigned forms) {
    // Without a shift the amount is not scaled, and without text there is no word to recognise.
    if (shift == 0 || (after.empty() && before.empty())) return;
    const int lowest = static_cast<int>(magnitude);
    const int highest = magnitude == last ? 99 : lowest;
    const auto key = std::make_tuple(after, before, static_cast<int>(shift));
    const auto found = seen.find(key);
    if (found == seen.end()) {
      seen.emplace(key, words.size());
      words.push_back({after, before, static_cast<int>(shift), lowest, highest, forms});
      return;
    }
    // The range only widens, so magnitudes between two meetings count as covered even if another
    // word is written there.
    compact_word& word = words[found->second];
    word.forms |= forms;
    word.lowest = std::min(word.lowest, lowest);
    word.highest = std::max(word.highest, highest);
  };
  constexpr auto other = static_cast<std::size_t>(plural_category::other);
  unsigned form = 1;
  for (const tavix_icu::compact_description* about : described) {
    const unsigned forms = form;
    form <<= 1;
    // With no magnitudes this wraps around, but then neither loop below runs and the value is not
    // used.
    const std::size_t last = about->magnitudes.size() - 1;
    // This pass puts the words of "other" first. The pass over all categories meets them again and
    // only merges them into the entries already there.
    for (std::size_t m = 0; m < about->magnitudes.size(); ++m) {
      const tavix_icu::compact_category_form& most = about->magnitudes[m].by_category[other];
      add(most.compact, most.compact_before, about->magnitudes[m].shift, m, last, forms);
    }
    for (std::size_t category = 0; category < plural_category_count; ++category) {
      for (std::size_t m = 0; m < about->magnitudes.size(); ++m) {
        const tavix_icu::compact_category_form& each =
            about->magnitudes[m].by_category[category];
        add(each.compact, each.compact_before, about->magnitudes[m].shift, m, last, forms);
      }
    }
  }
  return words;
}

// A currency name as it stands beside the digits, spaces left out.
std::string name_alone(const std::string& name) {
  // Only plain spaces at the ends go; those inside the name and no-break spaces stay. A name of
  // nothing but spaces gives an empty string, which callers must check for.
  std::size_t first = 0;
  std::size_t end = name.size();
  while (first < end && name[first] == ' ') ++first;
  while (end > first && name[end - 1] == ' ') --end;
  return name.substr(first, end - first);
}

// The forms that write no digits ("mille euros" for exactly one), each
// with every currency name, and the power of ten they stand for.
std::vector<std::pair<std::string, int>> whole_texts_of(
    const tavix_icu::compact_description& about) {
  std::vector<std::pair<std::string, int>> out;
  // U+00A4 in UTF-8, the place in an affix where the name goes.
  const std::string place = "\xC2\xA4";
  for (const tavix_icu::compact_magnitude& magnitude : about.magnitudes) {
    std::vector<const tavix::affixes*> forms;
    if (magnitude.has_exact_one && !magnitude.exact_one.digits) {
      forms.push_back(&magnitude.exact_one.positive);
    }
    for (const tavix_icu::compact_category_form& each : magnitude.by_category) {
      if (!each.digits) forms.push_back(&each.positive);
    }
    std::vector<std::string> names(about.names.begin(), about.names.end());
    names.insert(names.end(), magnitude.names.begin(), magnitude.names.end());
    for (const tavix::affixes* form : forms) {
      for (const std::string& name : names) {
        if (name.empty()) continue;
        // With no digits between them, prefix and suffix join into the whole text: "mille ¤" with
        // the name "euros" and shift 3 gives "mille euros" and 3.
        std::string text = form->prefix + form->suffix;
        const std::size_t at = text.find(place);
        // A form without the place gives the same text for every name; the search before adding
        // keeps it once.
        if (at != std::string::npos) text.replace(at, place.size(), name);
        const std::size_t first = text.find_first_not_of(' ');
        // A text of spaces alone would match nothing useful, and leaving here also means the trim
        // below always finds a last character.
        if (first == std::string::npos) continue;
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
        const std::pair<std::string, int> whole{text, static_cast<int>(magnitude.shift)};
        if (std::find(out.begin(), out.end(), whole) == out.end()) out.push_back(whole);
      }
    }
  }
  return out;
}

// The characters beyond ASCII in a locale's minus sign, for the readers to accept. U+2212 is
// returned; a plain hyphen, alone or beside a direction mark, gives an empty list. Replacement
// characters are left out, so that damaged text is not taken for a sign.
std::vector<char32_t> minus_signs_of(const std::string& minus) {
  std::vector<char32_t> out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(minus.data());
  for (std::size_t at = 0; at < minus.size();) {
    char32_t code = 0;
    at += decode_utf8(bytes, minus.size(), at, code);
    if (code >= 0x80 && !is_direction_mark(code) && code != 0xFFFD) out.push_back(code);
  }
  return out;
}

// Whether `text` is a word of letters, with full stops or slashes between
// them ("CHF", "Ksh", "z\u0142", "Bs.S"), that a dash may follow.
bool written_in_letters(const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  bool letter = false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += decode_utf8(bytes, text.size(), at, code);
    if (code == '.' || code == '/') continue;
    if (!is_letter(code) || digit_value(code) >= 0) return false;
    letter = true;
  }
  return letter;
}

// The text of a symbol and, where it has several words ("F\u202fCFA"),
// each of them, as a dash may follow its last: those of letters go to
// `words`. Words are parted by spaces, also the no-break ones.
void add_currency_words(const std::string& text, std::vector<std::string>& words) {
  if (written_in_letters(text)) words.push_back(text);
  std::string parted;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\xC2\xA0") == 0 || text.compare(at, 3, "\xE2\x80\xAF") == 0) {
      at += text[at] == '\xC2' ? 1 : 2;
      parted.push_back(' ');
    } else {
      parted.push_back(text[at]);
    }
  }
  if (parted.find(' ') == std::string::npos) return;
  for (std::size_t start = 0; start <= parted.size();) {
    const std::size_t space = std::min(parted.find(' ', start), parted.size());
    const std::string word = parted.substr(start, space - start);
    if (written_in_letters(word)) words.push_back(word);
    start = space + 1;
  }
}

// The words of letters that name a currency, sorted: every ISO code ICU
// knows and the symbols of letters "en" writes, with the `own` symbols of
// a locale's currency. The list without a locale is ICU's data, which never
// changes, and is made once.
std::shared_ptr<const std::vector<std::string>> currency_words_of(
    const std::vector<std::string>& own) {
  static const std::shared_ptr<const std::vector<std::string>> plain = [] {
    std::vector<std::string> words;
    for (const listed_currency& listed : tavix_icu::currency_symbols_of("en")) {
      for (const std::string* text : {&listed.code, &listed.symbol, &listed.narrow}) {
        add_currency_words(*text, words);
      }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return std::make_shared<const std::vector<std::string>>(std::move(words));
  }();
  std::vector<std::string> added;
  for (const std::string& text : own) add_currency_words(text, added);
  added.erase(std::remove_if(added.begin(), added.end(),
                             [&](const std::string& word) {
                               return std::binary_search(plain->begin(), plain->end(), word);
                             }),
              added.end());
  if (added.empty()) return plain;
  std::vector<std::string> words = *plain;
  words.insert(words.end(), added.begin(), added.end());
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return std::make_shared<const std::vector<std::string>>(std::move(words));
}

// The locale's names of currencies that start with a compact word written
// after the digits or end with one written before them ("조선 민주주의 인민
// 공화국 원" and "조"): the compact reader takes them for symbols, so that
// the word inside a name stays text.
std::vector<std::string> names_holding_words(const std::string& locale,
                                             const std::vector<compact_word>& words) {
  const auto begins = [](const std::string& text, const std::string& part) {
    return !part.empty() && text.size() > part.size() && text.compare(0, part.size(), part) == 0;
  };
  const auto ends = [](const std::string& text, const std::string& part) {
    return !part.empty() && text.size() > part.size() &&
           text.compare(text.size() - part.size(), part.size(), part) == 0;
  };
  std::vector<std::string> out;
  for (const auto& named : tavix_icu::name_texts_of(*currency_names_of(locale))) {
    const std::string& text = named.first;
    for (const compact_word& word : words) {
      if (begins(text, word.after) || ends(text, word.before)) {
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
        break;
      }
    }
  }
  return out;
}

// Whether `locale` is of the Japanese language ("ja", "ja_JP").
bool writes_japanese(const std::string& locale) {
  return locale.compare(0, 2, "ja") == 0 &&
         (locale.size() == 2 || locale[2] == '_' || locale[2] == '@');
}

// Every locale's compact words, read once: a text may hold a word of any
// locale, with a locale or without.
std::shared_ptr<const compact_words_everywhere> every_locale_words() {
  static const std::shared_ptr<const compact_words_everywhere> words =
      std::make_shared<const compact_words_everywhere>(
          tavix_icu::compact_words_of_every_locale());
  return words;
}

// ICU's short compact forms beside currency names ("1,2 Mln euro"), whose
// words may differ from those beside symbols ("1,2 Mio €").
std::shared_ptr<const tavix_icu::compact_description> compact_short_names(
    const std::string& locale, const std::string& currency) {
  const compact_key key{{locale, currency, currency_display::name}, false, false};
  return current_session().compact_forms.get(key, [&] {
    return tavix_icu::describe_compact(locale, currency, currency_display::name, false,
                                       tavix_icu::compact_words::short_words);
  });
}

}  // namespace

// Leaves about_ empty, which writer() and reader() take to mean no locale. compact(), names() and
// compact_long_names() read about_ and must not be called on such a notation.
prepared_notation::prepared_notation(notation_key key) : key_(std::move(key)) {}

prepared_notation::prepared_notation(notation_key key, tavix_icu::currency_description about)
    : key_(std::move(key)), about_(std::move(about)) {}

std::shared_ptr<const tavix_icu::compact_description> prepared_notation::compact(
    bool accounting, bool long_words) const {
  const compact_key key{{key_.locale, about_->currency, key_.display}, accounting, long_words};
  return current_session().compact_forms.get(key, [&] {
    return tavix_icu::describe_compact(key_.locale, about_->currency, key_.display, accounting,
                                       long_words ? tavix_icu::compact_words::long_words
                                                  : tavix_icu::compact_words::short_words);
  });
}

std::shared_ptr<const tavix_icu::name_forms> prepared_notation::names() const {
  const notation_key key{key_.locale, about_->currency, currency_display::name};
  return current_session().name_forms.get(
      key, [&] { return tavix_icu::describe_name_forms(key_.locale, about_->currency); });
}

std::shared_ptr<const tavix_icu::compact_description> prepared_notation::compact_long_names()
    const {
  const compact_key key{{key_.locale, about_->currency, currency_display::name}, false, true};
  return current_session().compact_forms.get(key, [&] {
    return tavix_icu::describe_compact(key_.locale, about_->currency, currency_display::name,
                                       false, tavix_icu::compact_words::long_words);
  });
}

std::shared_ptr<const prepared_writer> prepared_notation::writer(
    const writer_options& options) const {
  return current_session().writers.get({key_, options}, [&] { return make_writer(options); });
}

std::shared_ptr<const prepared_writer> prepared_notation::make_writer(
    const writer_options& options) const {
  auto made = std::make_shared<prepared_writer>();
  const tavix_icu::currency_description* about = about_ ? &*about_ : nullptr;
  if (options.compact) {
    std::shared_ptr<const tavix_icu::compact_description> forms;
    if (about != nullptr) {
      forms = compact(options.negative == negative_form::accounting, options.compact_long);
    }
    compact_notation form = about != nullptr ? locale_compact_for(*about, *forms, options)
                                             : plain_compact_for(options);
    // The scaled amounts' plural categories pick the forms of a locale.
    if (about != nullptr) {
      made->compact_plurals = plural_rules_for(about->locale);
      form.rules = made->compact_plurals.get();
    }
    check_decimals_written(form.base, options.digits);
    made->form = form.base;
    made->digits = options.digits;
    made->compact.emplace(form, options.digits, options.rounding);
  } else {
    made->form = about != nullptr ? locale_notation_for(*about, options)
                                  : plain_notation_for(options);
    made->digits = fraction_digits_for(about, options);
    made->rounding = options.rounding;
    made->step = rounding_step_for(about, options);
    if (made->step) made->digits = made->step->decimals;
    // Text keeps the decimals it has, checked where it has some.
    if (!options.text || made->step) check_decimals_written(made->form, made->digits);
    made->writer.emplace(made->form);
    if (about != nullptr && key_.display == currency_display::name) {
      add_named_writers(*made, options);
    }
  }
  return made;
}

void prepared_notation::add_named_writers(prepared_writer& made,
                                          const writer_options& options) const {
  const std::shared_ptr<const tavix_icu::name_forms> forms = names();
  made.plurals = plural_rules_for(key_.locale);
  const std::size_t other = static_cast<std::size_t>(plural_category::other);
  for (std::size_t category = 0; category < plural_category_count; ++category) {
    const tavix_icu::name_form& form = forms->categories[category];
    if (!form.found) continue;
    // Through locale_notation_for(), as every notation, so that the
    // negative style, plus signs and marks given apply to each form alike.
    made.named_forms[category] = locale_name_notation_for(*about_, form, options);
    made.named[category].emplace(made.named_forms[category]);
  }
  for (std::size_t category = 0; category < plural_category_count; ++category) {
    made.by_category[category] =
        made.named[category] ? &*made.named[category] : &*made.named[other];
  }
}

// Picks the reader for the decimal mark a column turned out to show. The two sides are built only
// with auto_mark, so this needs a reader made that way. The pointers returned lead into this
// object and last no longer than it does.
prepared_reader::choice prepared_reader::other_choice(mark_choice shown) const {
  const auto of = [](const side& chosen) {
    return choice{&*chosen.reader, chosen.compact ? &*chosen.compact : nullptr, &chosen.mark};
  };
  const choice own{&*reader, compact ? &*compact : nullptr, &mark};
  switch (shown) {
    case mark_choice::full_stop:
      return of(point);
    case mark_choice::comma:
      return of(comma);
    case mark_choice::full_stop_or_group:
      // In "1.234" the full stop may be either mark. A locale settles it by its own decimal mark;
      // without one the full stop is taken as a group mark, so the reader with the decimal comma
      // is chosen. The comma case below mirrors this.
      return has_locale ? own : of(comma);
    case mark_choice::comma_or_group:
      return has_locale ? own : of(point);
    case mark_choice::none:
      break;
  }
  return own;
}

std::shared_ptr<const prepared_reader> prepared_notation::reader(
    bool has_decimal_mark, const std::string& decimal_mark, bool compact_words,
    const std::string& narrow_symbol, bool auto_mark) const {
  if (auto_mark) has_decimal_mark = false;
  const reader_key key{key_,          has_decimal_mark, decimal_mark,
                       compact_words, narrow_symbol,    auto_mark};
  return current_session().readers.get(key, [&] {
    return make_reader(has_decimal_mark, decimal_mark, compact_words, narrow_symbol, auto_mark);
  });
}

std::shared_ptr<const prepared_reader> prepared_notation::make_reader(
    bool has_decimal_mark, const std::string& decimal_mark, bool compact_words,
    const std::string& narrow_symbol, bool auto_mark) const {
  auto made = std::make_shared<prepared_reader>();
  made->has_decimal_mark = has_decimal_mark;
  made->decimal_mark = decimal_mark;
  made->auto_mark = auto_mark;
  made->has_locale = about_.has_value();
  // A locale that writes no groups (en_US_POSIX) has no group mark.
  if (about_ && about_->primary_group > 0) {
    made->marks.locale_groups_with[0] = about_->group_mark == ".";
    made->marks.locale_groups_with[1] = about_->group_mark == ",";
  }
  if (about_) {
    made->marks.locale_decimal_is[0] = about_->decimal_mark == ".";
    made->marks.locale_decimal_is[1] = about_->decimal_mark == ",";
  }
  // A notation asked for by its currency is that of a currency the call
  // names.
  made->marks.three_decimals = auto_mark && has_three_decimals(key_.currency);
  made->marks.no_decimals = auto_mark && has_no_decimals(key_.currency);
  const std::string mark =
      auto_mark && !about_ ? std::string(".")
      : has_decimal_mark || about_ == std::nullopt ? decimal_mark
                                                   : about_->decimal_mark;
  made->mark = mark;
  made->reading.decimal_marks = mark_set::characters(mark);
  if (about_) made->reading.minus_signs = minus_signs_of(about_->minus_sign);
  // No locale writes a minus after an amount the yen sign opens.
  made->reading.dash_closes_yen = !about_ || writes_japanese(about_->locale);
  made->reading.currency_words =
      about_ ? currency_words_of({about_->currency, about_->symbol, narrow_symbol})
             : currency_words_of({});
  made->reader.emplace(made->reading);
  std::vector<compact_word> words;
  std::vector<std::string> symbols;
  std::vector<std::pair<std::string, int>> whole_texts;
  std::vector<std::string> names;  // of the long forms
  if (compact_words) {
    if (about_) {
      symbols.push_back(about_->currency);
      for (const std::string& symbol : {about_->symbol, narrow_symbol}) {
        if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) {
          symbols.push_back(symbol);
        }
      }
      // Long words stand beside currency names, which are read as
      // symbols there.
      const std::shared_ptr<const tavix_icu::compact_description> long_names =
          compact_long_names();
      const std::shared_ptr<const tavix_icu::compact_description> short_names =
          compact_short_names(key_.locale, about_->currency);
      for (const auto* described : {long_names.get(), short_names.get()}) {
        for (const std::string& name : described->names) {
          const std::string alone = name_alone(name);
          if (alone.empty()) continue;
          if (std::find(symbols.begin(), symbols.end(), alone) == symbols.end()) {
            symbols.push_back(alone);
          }
          if (std::find(names.begin(), names.end(), alone) == names.end()) {
            names.push_back(alone);
          }
        }
      }
      words = compact_words_of({compact(false).get(), long_names.get()});
      // The short forms beside names may write words the long ones do not
      // ("1,2 Mln euro"); a word the long ones write keeps their powers
      // beside names.
      for (compact_word& word : compact_words_of({short_names.get()})) {
        const bool known = std::any_of(words.begin(), words.end(), [&](const compact_word& own) {
          return own.after == word.after && own.before == word.before && (own.forms & 2) != 0;
        });
        if (known) continue;
        word.forms = 2;
        words.push_back(std::move(word));
      }
      for (std::string& name : names_holding_words(about_->locale, words)) {
        symbols.push_back(std::move(name));
      }
      whole_texts = whole_texts_of(*long_names);
    } else {
      words = short_scale_words();
    }
    made->compact.emplace(made->reading, words, symbols, whole_texts, names,
                          every_locale_words(), about_.has_value());
  }
  if (auto_mark) {
    for (prepared_reader::side* side : {&made->point, &made->comma}) {
      side->mark = side == &made->point ? "." : ",";
      side->reading.decimal_marks = mark_set::characters(side->mark);
      side->reading.minus_signs = made->reading.minus_signs;
      side->reading.currency_words = made->reading.currency_words;
      side->reading.dash_closes_yen = made->reading.dash_closes_yen;
      side->reader.emplace(side->reading);
      if (compact_words) {
        side->compact.emplace(side->reading, words, symbols, whole_texts, names,
                              every_locale_words(), about_.has_value());
      }
    }
  }
  return made;
}

}  // namespace tavix
