/*
 * Compiles the text of plural rules into flat arrays and evaluates them against the operands of a
 * number. The reader appends ranges, relations, "and" lists and rules to four vectors, and each
 * level refers to the one below by a half-open pair of indices, so the vectors must keep their
 * order once read. On the other side a decimal text is split into operands whose integers are kept
 * modulo 10^18 with a flag for anything larger. Selection walks the rules in text order and takes
 * the first that holds, with "other" when none does. Text that cannot be read, on either side,
 * ends in a thrown refusal.
 */
#include "engine/plural_rules.h"

#include <string>

#include "engine/refusal.h"
#include "engine/shown_text.h"

namespace tavix {

namespace {

// Indexed by the enumerator's value in both directions, so the order here must stay that of
// plural_category.
constexpr const char* category_names[plural_category_count] = {"zero", "one",  "two",
                                                                "few",  "many", "other"};

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// Appends one decimal digit on the right. Once set, `large` stays set, while `low` keeps the last
// eighteen digits: 123456789012345678 followed by 9 leaves low at 234567890123456789 and large
// true.
void push_digit(plural_integer& value, unsigned digit) {
  std::uint64_t next = value.low * 10 + digit;  // below 1.8e19: no overflow
  if (next >= plural_integer::limit) {
    value.large = true;
    next %= plural_integer::limit;
  }
  value.low = next;
}

void push_zeros(plural_integer& value, std::uint64_t count) {
  // Besides giving the result at once, this bounds the loop below to 17 rounds however big the
  // exponent is. A zero stays zero and does not become large.
  if (count >= 18) {
    // Every digit kept so far moves beyond the last eighteen.
    value.large = value.large || value.low != 0;
    value.low = 0;
    return;
  }
  for (std::uint64_t k = 0; k < count; ++k) push_digit(value, 0);
}

// The caller must pass digits only; nothing is checked here.
void push_digits(plural_integer& value, std::string_view digits) {
  for (const char byte : digits) push_digit(value, static_cast<unsigned>(byte - '0'));
}

[[noreturn]] void refuse_text(std::string_view text) {
  throw refusal(refusal_kind::text,
                "`text` " + shown_text(text) +
                    " is not a decimal number as written (digits, optionally a sign and "
                    "a '.' followed by digits)");
}

// Moduli whose remainder the last eighteen digits of a value decide.
bool divides_limit(std::uint64_t modulus) {
  // Zero is tested first, since a remainder by zero is undefined and a stored modulus of 0 means
  // that the relation has none. What passes has no prime factors but 2 and 5: 20 is accepted, 7 is
  // not.
  return modulus != 0 && plural_integer::limit % modulus == 0;
}

// CLDR's moduli as constants, which the compiler divides by without a
// division instruction.
std::uint64_t remainder(std::uint64_t value, std::uint64_t modulus) {
  // The modulus must not be zero; holds() tests that before calling.
  switch (modulus) {
    case 10: return value % 10;
    case 100: return value % 100;
    case 1000: return value % 1000;
    case 1000000: return value % 1000000;
    default: return value % modulus;
  }
}

// The reader of a rules text: one rule ("few: n % 10 = 3..4 @integer 3")
// at a time, each condition appended to the program.
class rules_reader {
 public:
  // Keeps a view of the text and references to the vectors, so both must outlive the reader.
  rules_reader(std::string_view text, std::vector<plural_rules::rule>& rules,
               std::vector<plural_rules::and_list>& lists,
               std::vector<plural_rules::relation>& relations,
               std::vector<plural_rules::range>& ranges)
      : text_(text), rules_(rules), lists_(lists), relations_(relations), ranges_(ranges) {}

  // The categories read, as bits.
  unsigned read() {
    unsigned seen = 0;
    for (;;) {
      skip_space();
      if (at_ == text_.size()) return seen;
      if (text_[at_] == ';') {
        ++at_;
        continue;
      }
      // Remembered so that fail() can quote the whole rule, however far into it the reading
      // stopped.
      rule_start_ = at_;
      const plural_category category = read_keyword();
      const unsigned bit = 1u << static_cast<unsigned>(category);
      if (seen & bit) fail("its category comes twice");
      seen |= bit;
      // The end index is a placeholder until the condition has been read, because reading it is
      // what appends the lists.
      plural_rules::rule made{category, size32(lists_.size()), 0};
      read_condition();
      made.end_list = size32(lists_.size());
      rules_.push_back(made);
      skip_space();
      if (at_ < text_.size() && text_[at_] == '@') skip_samples();
      skip_space();
      if (at_ < text_.size()) {
        if (text_[at_] != ';') fail("something follows its condition");
        ++at_;
      }
    }
  }

 private:
  static std::uint32_t size32(std::size_t size) {
    // The program stores 32-bit indices, so a size is checked before it is narrowed rather than
    // wrapping round to a wrong index.
    if (size >= 0xFFFFFFFFu) throw refusal(refusal_kind::icu, "The plural rules are too long");
    return static_cast<std::uint32_t>(size);
  }

  [[noreturn]] void fail(const char* why) const {
    std::size_t end = text_.find(';', rule_start_);
    if (end == std::string_view::npos) end = text_.size();
    const std::string_view rule = text_.substr(rule_start_, end - rule_start_);
    throw refusal(refusal_kind::icu,
                  "The plural rule " + shown_text(rule) + " from ICU cannot be read: " + why);
  }

  void skip_space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                  text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // The samples say nothing the condition does not: up to the rule's end.
  void skip_samples() {
    while (at_ < text_.size() && text_[at_] != ';') ++at_;
  }

  bool at_condition_end() {
    skip_space();
    return at_ == text_.size() || text_[at_] == ';' || text_[at_] == '@';
  }

  // Takes lowercase ASCII letters only. At a digit, a symbol or the end the view is empty, which
  // the callers treat as a word they do not know.
  std::string_view word() {
    skip_space();
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= 'a' && text_[at_] <= 'z') ++at_;
    return text_.substr(start, at_ - start);
  }

  // The next word, left unread.
  std::string_view peek_word() {
    const std::size_t start = at_;
    const std::string_view next = word();
    at_ = start;
    return next;
  }

  // Matches a prefix, so it suits symbols; words go through take_word(). On a mismatch only white
  // space has been passed, so another token can be tried from the same place.
  bool take(std::string_view token) {
    skip_space();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }

  // Compares the whole word, so "in" is not taken from the front of a longer word.
  bool take_word(std::string_view name) {
    if (peek_word() != name) return false;
    word();
    return true;
  }

  plural_category read_keyword() {
    const std::string_view name = word();
    plural_category category;
    if (!plural_category_of_name(name, category)) fail("its category is not a CLDR category");
    if (!take(":")) fail("its category is not followed by ':'");
    return category;
  }

  // At most eighteen digits, leading zeros included, keep the value below 10^18: the sum cannot
  // overflow, and range ends stay comparable with plural_integer::low.
  std::uint64_t read_number() {
    skip_space();
    const std::size_t start = at_;
    std::uint64_t value = 0;
    while (at_ < text_.size() && is_digit(text_[at_])) {
      if (at_ - start >= 18) fail("a number in it has more than 18 digits");
      value = value * 10 + static_cast<unsigned>(text_[at_] - '0');
      ++at_;
    }
    if (at_ == start) fail("a number is missing");
    return value;
  }

  // "and" binds tighter than "or": "n = 1 or n = 2 and v = 0" becomes two lists, the first with
  // one relation and the second with two. An empty condition adds no list, which select() reads as
  // a rule that holds.
  void read_condition() {
    if (at_condition_end()) return;  // holds for every number
    do {
      plural_rules::and_list list{size32(relations_.size()), 0};
      do {
        read_relation();
      } while (take_word("and"));
      list.end_relation = size32(relations_.size());
      lists_.push_back(list);
    } while (take_word("or"));
    if (!at_condition_end()) fail("a relation is not followed by 'and', 'or' or ';'");
  }

  plural_rules::operand read_operand() {
    const std::string_view name = word();
    if (name.size() == 1) {
      switch (name[0]) {
        case 'n': return plural_rules::operand::n;
        case 'i': return plural_rules::operand::i;
        case 'f': return plural_rules::operand::f;
        case 't': return plural_rules::operand::t;
        case 'v': return plural_rules::operand::v;
        case 'w': return plural_rules::operand::w;
        case 'c':
        case 'e': return plural_rules::operand::e;
        default: break;
      }
    }
    fail("an operand is not one of n, i, f, t, v, w, c, e");
  }

  // Reads one comparison. "n % 100 != 12..14" is stored with modulus 100, negated and integer_only
  // set, and the single range 12 to 14.
  void read_relation() {
    plural_rules::relation made{};
    made.of = read_operand();
    if (take_word("mod") || take("%")) {
      made.modulus = read_number();
      if (!divides_limit(made.modulus)) fail("a modulus does not divide 10^18");
    }
    made.first_range = size32(ranges_.size());
    if (take_word("is")) {
      made.negated = take_word("not");
      const std::uint64_t value = read_number();
      ranges_.push_back({value, value});
    } else {
      if (take("!=")) {
        made.negated = true;
        made.integer_only = true;
      } else if (take("=")) {
        made.integer_only = true;
      } else {
        made.negated = take_word("not");
        if (take_word("in")) {
          made.integer_only = true;
        } else if (!take_word("within")) {
          fail("a relation has none of 'is', 'in', 'within', '=' or '!='");
        }
      }
      read_ranges();
    }
    made.end_range = size32(ranges_.size());
    relations_.push_back(made);
  }

  // Appends the ranges next to each other, as the index pair of the relation requires. "3..4,7"
  // gives {3, 4} and {7, 7}, a single number being a range with equal ends.
  void read_ranges() {
    do {
      const std::uint64_t low = read_number();
      std::uint64_t high = low;
      if (take("..")) high = read_number();
      if (low > high) fail("a range ends below its start");
      ranges_.push_back({low, high});
    } while (take(","));
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t rule_start_ = 0;
  std::vector<plural_rules::rule>& rules_;
  std::vector<plural_rules::and_list>& lists_;
  std::vector<plural_rules::relation>& relations_;
  std::vector<plural_rules::range>& ranges_;
};

}  // namespace

const char* plural_category_name(plural_category category) {
  const auto index = static_cast<std::size_t>(category);
  return index < plural_category_count ? category_names[index] : "other";
}

// Leaves `category` untouched when the name is unknown.
bool plural_category_of_name(std::string_view name, plural_category& category) {
  for (std::size_t k = 0; k < plural_category_count; ++k) {
    if (name == category_names[k]) {
      category = static_cast<plural_category>(k);
      return true;
    }
  }
  return false;
}

// For "-1.250" with exponent 1 the sign is dropped and the 2 moves into the integer: i is 12, the
// visible fraction is "50", so v is 2, f is 50, w is 1 and t is 5.
plural_operands plural_operands_of(std::string_view text, int exponent) {
  if (exponent < 0) {
    throw refusal(refusal_kind::argument,
                  "`exponent` " + std::to_string(exponent) + " is negative");
  }
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t integer_start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  const std::string_view integer_digits = text.substr(integer_start, at - integer_start);
  std::string_view fraction_digits;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_start = ++at;
    while (at < text.size() && is_digit(text[at])) ++at;
    fraction_digits = text.substr(fraction_start, at - fraction_start);
    if (fraction_digits.empty()) refuse_text(text);
  }
  // Digits are required before the full stop and nothing may follow the number, so "", ".5" and
  // "1,000" are all refused.
  if (integer_digits.empty() || at != text.size()) refuse_text(text);

  // The exponent moves fraction digits into the integer and, past them,
  // appends zeros: "1.25" with 3 is 1250.
  const auto shift = static_cast<std::uint64_t>(exponent);
  const std::size_t moved =
      shift < fraction_digits.size() ? static_cast<std::size_t>(shift) : fraction_digits.size();
  plural_operands operands;
  operands.e = shift;
  push_digits(operands.i, integer_digits);
  push_digits(operands.i, fraction_digits.substr(0, moved));
  // The part of the exponent that the fraction could not supply: "1.2" with 6 moves one digit to
  // make 12, then appends five zeros for 1200000.
  push_zeros(operands.i, shift - moved);

  const std::string_view fraction = fraction_digits.substr(moved);
  std::size_t without_zeros = fraction.size();
  while (without_zeros > 0 && fraction[without_zeros - 1] == '0') --without_zeros;
  operands.v = fraction.size();
  operands.w = without_zeros;
  for (std::size_t k = 0; k < fraction.size(); ++k) {
    const auto digit = static_cast<unsigned>(fraction[k] - '0');
    push_digit(operands.f, digit);
    if (k < without_zeros) push_digit(operands.t, digit);
  }
  return operands;
}

plural_rules::plural_rules() = default;

plural_rules::plural_rules(std::string_view rules_text) {
  rules_reader reader(rules_text, rules_, lists_, relations_, ranges_);
  present_ = static_cast<unsigned char>(
      reader.read() | (1u << static_cast<unsigned>(plural_category::other)));
}

// Only n carries a fraction, and a modulus leaves it in place: 11.5 modulo 10 is tested as 1 with
// a fraction.
bool plural_rules::holds(const relation& test, const plural_operands& operands) const {
  plural_integer value;
  bool fraction = false;
  switch (test.of) {
    case operand::n:
      value = operands.i;
      fraction = operands.n_has_fraction();
      break;
    case operand::i: value = operands.i; break;
    case operand::f: value = operands.f; break;
    case operand::t: value = operands.t; break;
    case operand::v: value.low = operands.v; break;
    case operand::w: value.low = operands.w; break;
    case operand::e: value.low = operands.e; break;
  }
  bool found = false;
  // With a fraction, "=" finds nothing, so its negation holds: 1.5 satisfies "n != 1".
  if (!(test.integer_only && fraction)) {
    if (test.modulus != 0) {
      // Exact: the modulus divides 10^18, of which low is the remainder.
      value.low = remainder(value.low, test.modulus);
      value.large = false;
    }
    // A large value is beyond every range (their ends have 18 digits at
    // most). With a fraction, n lies in [low, high] when its integer part
    // lies in [low, high).
    if (!value.large) {
      for (std::uint32_t k = test.first_range; k < test.end_range; ++k) {
        const range& bounds = ranges_[k];
        // For "within 1..2", 1.5 is found since 1 < 2, but 2.5 is not. A range with equal ends
        // never holds a fraction, so "n is 1" rejects 1.5.
        if (bounds.low <= value.low &&
            (fraction ? value.low < bounds.high : value.low <= bounds.high)) {
          found = true;
          break;
        }
      }
    }
  }
  return found != test.negated;
}

// Under "one: i = 1 and v = 0", "1" gives one, while "1.00" has v = 2 and falls through to other.
// The order of the rules matters, as nothing after the first match is looked at.
plural_category plural_rules::select(const plural_operands& operands) const {
  for (const rule& candidate : rules_) {
    if (candidate.first_list == candidate.end_list) return candidate.category;
    for (std::uint32_t l = candidate.first_list; l < candidate.end_list; ++l) {
      const and_list& list = lists_[l];
      bool all = true;
      for (std::uint32_t r = list.first_relation; r < list.end_relation && all; ++r) {
        all = holds(relations_[r], operands);
      }
      if (all) return candidate.category;
    }
  }
  return plural_category::other;
}

plural_category plural_rules::select(std::string_view text, int exponent) const {
  return select(plural_operands_of(text, exponent));
}

std::vector<plural_category> plural_rules::categories() const {
  std::vector<plural_category> out;
  // Walks the bits in enumerator order, so the result does not depend on the order of the rules in
  // the text.
  for (std::size_t k = 0; k < plural_category_count; ++k) {
    if (present_ & (1u << k)) out.push_back(static_cast<plural_category>(k));
  }
  return out;
}

}  // namespace tavix
