// Reading compact amounts ("$1.2K", "1,2 Mio. €", "₹12L", "￥123万"): the
// number is read by amount_reader, the compact word beside it found here,
// and the amount scaled exactly on its digits. No R or ICU headers here.
#ifndef TAVIX_ENGINE_COMPACT_PARSE_H
#define TAVIX_ENGINE_COMPACT_PARSE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/amount_parse.h"

namespace tavix {

// A compact word and the power of ten it stands for: "K" and 3, "Cr" and
// 7. A locale may write a word on either side of the digits, or on both
// (Burmese "ကုဋေ ၁.၂ သိန်း"); each part must be there.
struct compact_word {
  std::string after;   // UTF-8, right after the digits; may be empty
  std::string before;  // UTF-8, right before the digits; may be empty
  int shift = 0;       // 0 to 22
  // The powers of ten of the amounts ICU writes with this word and shift.
  // Where one word stands for two shifts (Sindhi writes 123,000 as "123لک"
  // and 1,000,000 as "10لک"), the digits of the amount tell which.
  int lowest = 0;
  int highest = 99;
  // Which forms write it: 1 the short ones (beside symbols), 2 the long
  // ones (beside currency names), 0 not known.
  unsigned forms = 0;
};

struct compact_match {
  std::size_t after_start = 0, after_end = 0;
  std::size_t before_start = 0, before_end = 0;
};

// The letters of the English short scale (short_scale.h) after the digits.
std::vector<compact_word> short_scale_words();

// The words people write after the digits whatever the locale ("k", "MM",
// "bn", "Mio", "million", "lakh", "crore"), matched in any case and with
// an optional full stop. They are tried only where none of a locale's own
// words is there, so the locale keeps its meaning of a word.
std::vector<compact_word> common_compact_words();

// Which common word stands right after the last digit of `text` (past any
// gap), or -1. The word's place, its full stop included, goes to `match`.
// A word is passed over where letters, digits or a "/" run on from it or
// where it overlaps one of the currency `symbols`.
int find_common_compact_word(std::string_view text, const std::vector<compact_word>& words,
                             const std::vector<std::string>& symbols, compact_match& match);

// The end of the compact word (one of `words` or `common`) that starts at
// `at`, or 0 where none does.
std::size_t compact_word_end(std::string_view text, std::size_t at,
                             const std::vector<compact_word>& words,
                             const std::vector<compact_word>& common,
                             const std::vector<std::string>& symbols);

// Whether a compact word stands between two amounts ("5K-10K"): after
// digits that more digits follow. Such text is not one amount.
bool compact_word_inside(std::string_view text, const std::vector<compact_word>& words,
                         const std::vector<compact_word>& common,
                         const std::vector<std::string>& symbols);

// The amount `value` times 10^shift, rounded once: the shortest decimal of
// `value` with its exponent moved, read back, so 1.2 at 6 is exactly what
// "1200000" reads as. Non-finite values stay as they are.
double scale_exactly(double value, int shift);

// Which compact word `text` holds: its parts right after the last digit
// and right before the first, with spaces, direction marks and signs
// between. A word is passed over where it is part of one of the currency
// `symbols` there ("T" of "TSh"), or where Latin letters run on from it
// that start no symbol ("M" of "MXN"). The longest word that fits wins, the
// earlier one of two as long. Returns its index in `words`, and the places
// of its parts in `match` (as [start, end) byte pairs), or -1.
int find_compact_word(std::string_view text, const std::vector<compact_word>& words,
                      const std::vector<std::string>& symbols, compact_match& match);

// A compact word as one locale writes it, the power of ten it stands for
// there and the locale's own currency ("" where none, or for the forms
// every locale without its own takes).
struct compact_word_use {
  std::string after;   // UTF-8, right after the digits; may be empty
  std::string before;  // right before them; may be empty
  int shift = 0;
  std::string currency;
  bool english = false;  // written so in English
  // Whether the word is of the locale's own script: not a Latin word a
  // locale of another script writes as the root does ("T" of Malayalam).
  bool own_script = true;
  // Whether the locale is its currency's main one: the most likely in the
  // country the code names.
  bool main = false;
  // No word but a currency's symbol (`after`): a word that letters run on
  // from into it is a piece of the symbol ("K" of "Kč").
  bool currency_text = false;
  // Written apart from the digits ("7,7 B"), not against them ("7.7B").
  bool spaced = false;
};

// The currency a text is read with, which tells what a compact word of
// several meanings means: the one the text names or `currency =` gives, or
// the candidates of a symbol several currencies share. Neither: not known.
struct compact_currency {
  std::string_view code;
  const std::vector<std::string>* candidates = nullptr;
  bool known() const { return !code.empty() || (candidates != nullptr && !candidates->empty()); }
};

// Every locale's compact words, each with the powers of ten locales give
// it, and for each power the currencies of the locales that write it so.
class compact_words_everywhere {
 public:
  explicit compact_words_everywhere(const std::vector<compact_word_use>& uses);

  // The word of `text` right after its last digit or before its first,
  // past any gap, as find_compact_word() finds one; its index, or -1.
  // A word may run on into `code`, the currency's code ("1.2kUSD"), or
  // a currency sign. With `run_on`, only a word after the digits that
  // letters run on from as into a code or, for a word of a script other
  // than Latin, into letters of its own: a word the text may mean.
  int find(std::string_view text, const std::vector<std::string>& symbols, std::string_view code,
           compact_match& match, bool run_on = false) const;
  // The power of ten the main locale of `currency` (of one of the
  // candidates, where they all agree) gives word `index`, or else the
  // locales of the currency that write it in their own script (with
  // `or_own_script`), or -1.
  int main_shift(int index, const compact_currency& currency, bool or_own_script) const;
  // A power other than `shift` that locales of `currency` writing in the
  // word's script give word `index`, or -1. Without a currency, those of
  // any locale writing in the word's script. `spacing` 1 counts only the
  // locales that write it apart from the digits, 0 those that write it
  // against them, -1 both.
  int other_shift(int index, const compact_currency& currency, int shift,
                  int spacing = -1) const;
  // Whether every locale that writes word `index` means `shift` by it.
  bool only_meaning(int index, int shift) const;
  // Whether the main locale of `currency` writes word `index` for `shift`
  // apart from the digits (`spaced`) or against them, as a text does.
  bool main_writes(int index, const compact_currency& currency, int shift, bool spaced) const;
  // Whether `text` may hold one of the words: a quick test, false only
  // where it holds none.
  bool may_hold(std::string_view text) const;
  // The index of the word written exactly so, or -1.
  int index_of(std::string_view after, std::string_view before) const;
  // The power of ten word `index` stands for beside `currency`: the one
  // meaning of the locales of that currency, or of every locale. Where
  // they give it several, the one most of them give (the English one where
  // no currency is known), with `doubtful` set and another in `other`.
  int shift_for(int index, const compact_currency& currency, bool& doubtful, int& other) const;
  // Whether a byte starts a word after the digits.
  bool may_start_after(unsigned char byte) const { return after_starts_[byte]; }
  // Whether `run` is a currency's symbol as a locale writes it.
  bool is_currency_text(std::string_view run) const {
    return std::binary_search(currency_texts_.begin(), currency_texts_.end(), run);
  }

 private:
  struct meaning {
    int shift = 0;
    std::vector<std::string> currencies;  // sorted, repeated once per locale
    std::vector<std::string> own_script;  // of the locales of the word's script
    std::vector<std::string> main;        // of the currencies' main locales
    std::vector<std::string> main_spaced;  // of those that write it apart
    std::size_t locales = 0;
    std::vector<std::string> own_script_spaced;  // of those that write it apart
    std::size_t own_script_locales = 0;   // with a currency or none
    std::size_t own_script_spaced_locales = 0;
    bool english = false;
  };
  struct word {
    std::string after, before;
    std::vector<meaning> meanings;
  };
  std::vector<word> words_;
  std::vector<std::string> currency_texts_;  // sorted
  std::array<std::vector<std::size_t>, 256> by_first_after_{};  // longest first
  std::vector<std::size_t> before_only_;                         // longest first
  std::array<bool, 256> after_starts_{};
  std::array<bool, 256> before_ends_{};
};

// Why a compact word leaves an amount doubtful, as compact_reader::doubt()
// tells it.
struct compact_doubt {
  std::string_view word;  // the word, a view into the text
  // A word written alike for two powers of ten that both fit the digits
  // (Nepali "करोड" is 10^7 in the short forms, 10^6 in the long ones).
  int shift = -1;
  int other_shift = -1;
  // A word that letters run on from, so that it is read as text: the
  // letters from its start ("mi" of "miliãu").
  std::string_view run;
  // A word that locales give several meanings, which neither the locale
  // nor the currency settles: read as `shift`, though it may be
  // `other_shift`.
  bool guessed = false;
};

class compact_reader {
 public:
  // `whole_texts`: texts that stand for a power of ten with no digits at
  // all (French "mille euros" is 10^3), matched whole. `names`: the
  // currency names the long forms write, which tell a word of the long
  // forms from one of the short forms written alike.
  compact_reader(const amount_reading& reading, std::vector<compact_word> words,
                 std::vector<std::string> symbols = {},
                 std::vector<std::pair<std::string, int>> whole_texts = {},
                 std::vector<std::string> names = {},
                 std::shared_ptr<const compact_words_everywhere> everywhere = nullptr,
                 bool own_words_settle = true);

  // Reads `text` as amount_reader does, the compact word left out, and
  // multiplies it by the word's power of ten. `scratch` and `rest` are
  // working space that the caller reuses across calls.
  // `currency` settles a word that locales give several meanings.
  bool read(std::string_view text, reading_scratch& scratch, std::string& rest, double& value,
            const compact_currency& currency = {}) const;

  // The compact word read() would scale `text` by (the part after the
  // digits, or else the one before), or an empty view. `ascii` is whether
  // the caller knows the text to be ASCII; `digits_end`, where its last
  // digit ends, if the caller knows it; `currency`, the currency the text
  // names, where the caller has decided it (read() takes "Cr" beside no
  // rupee for credit, no word).
  std::string_view word_in(std::string_view text, bool ascii,
                           std::size_t digits_end = std::string_view::npos,
                           const compact_currency* currency = nullptr) const;
  // Whether every word holds a letter, so that ASCII text without one
  // holds none.
  bool words_need_letter() const { return words_need_letter_; }
  // Whether the compact word of `text` leaves its amount doubtful: written
  // alike for two powers of ten that fit its digits (read() refuses it), or,
  // where no word is read, one of the locale's words after the digits that
  // letters run on from. `scratch` and `rest` as for read().
  // Or a word locales give several meanings that `currency` does not
  // settle.
  bool doubt(std::string_view text, reading_scratch& scratch, std::string& rest,
             compact_doubt& out, const compact_currency& currency = {}) const;
  // The end of a compact word that starts at `at` in `text`, or 0.
  std::size_t word_end(std::string_view text, std::size_t at) const;
  // The power of ten `text` stands for as one of the whole texts (spaces
  // around it left out), or -1.
  int whole_text_shift(std::string_view text) const;

 private:
  // The power of ten that `words_[found]` in `text`, read as `value`
  // without it, stands for: of the words written alike, the one whose
  // magnitudes fit the digits, of the forms the currency in the text is
  // written in. Where two shifts fit, -1, with both in `first`, `second`.
  int shift_of(std::string_view text, std::size_t found, double value, int& first,
               int& second) const;
  // Which forms (as compact_word::forms) the currency in `text` tells.
  unsigned forms_in(std::string_view text) const;
  bool read_without(std::string_view text, const compact_match& place, reading_scratch& scratch,
                    std::string& rest, double& value) const;
  // The power of ten the word at `place` stands for beside `currency`,
  // where locales give it several meanings and the own words do not
  // settle it; `fallback` where the word is written nowhere else.
  // `own_word`: one of words_, not a common word.
  int settled_shift(std::string_view text, const compact_match& place, int fallback,
                    bool own_word, const compact_currency& currency, bool& doubtful,
                    int& other) const;
  // The word of every locale's at `place` in `text`, or -1.
  int everywhere_word(std::string_view text, const compact_currency& currency,
                      compact_match& place) const;

  amount_reader reader_;
  std::vector<compact_word> words_;
  std::vector<compact_word> common_;
  std::vector<std::string> symbols_;
  std::vector<std::pair<std::string, int>> whole_texts_;
  std::vector<std::string> names_;
  std::shared_ptr<const compact_words_everywhere> everywhere_;
  bool own_words_settle_ = true;
  // Whether the text past the gap after its last digit (which ends at
  // `digits_end`, or is looked for where that is npos) starts with a
  // character some word after the digits starts with: a quick test that
  // most text (a symbol or nothing after the digits) holds no word.
  bool word_may_follow(std::string_view text, std::size_t digits_end) const;

  bool words_need_letter_ = true;  // every word holds a letter or non-ASCII
  bool ascii_before_ = false;       // a word written in ASCII before the digits
  bool any_before_ = false;         // a word written before the digits
  std::array<bool, 256> after_starts_{};  // the first bytes of words after them
  std::vector<char32_t> after_first_codes_;  // their first characters beyond ASCII, sorted
};

}  // namespace tavix

#endif
