// CLDR's cardinal plural rules, read once from the text ICU gives for a
// locale and kept as a small flat program that picks the category of each
// amount as written ("1 dollar", "1.00 dollars") from its operands, with no
// allocation and no ICU call per amount. No R or ICU headers.
#ifndef TAVIX_ENGINE_PLURAL_RULES_H
#define TAVIX_ENGINE_PLURAL_RULES_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavix {

enum class plural_category : unsigned char { zero, one, two, few, many, other };
constexpr std::size_t plural_category_count = 6;

// "zero", "one", "two", "few", "many", "other"
const char* plural_category_name(plural_category category);
// false for a name that is none of those
bool plural_category_of_name(std::string_view name, plural_category& category);

// An integer operand that may have any number of digits: its value modulo
// 10^18, exact below that, and whether it reaches 10^18. CLDR's moduli
// (10, 100, 1000, 1000000) divide 10^18, so the remainder is always exact;
// a large value is beyond every range the rules name.
struct plural_integer {
  static constexpr std::uint64_t limit = 1000000000000000000ULL;  // 10^18
  std::uint64_t low = 0;
  bool large = false;
  bool is_zero() const { return low == 0 && !large; }
};

// CLDR's operands of a decimal number as written, the compact exponent
// applied: "1.2" with exponent 6 is 1200000 with no visible fraction.
struct plural_operands {
  plural_integer i;      // the integer digits
  plural_integer f;      // the visible fraction digits as an integer
  plural_integer t;      // the same without trailing zeros
  std::size_t v = 0;     // the number of visible fraction digits
  std::size_t w = 0;     // the same without trailing zeros
  std::uint64_t e = 0;   // the compact exponent; c is the same
  // n, the absolute value, is i with a fraction that is nonzero when t is.
  bool n_has_fraction() const { return !t.is_zero(); }
};

// `text`: an optional '-' or '+', ASCII digits, optionally '.' and at least
// one more digit ("1.00", "-1234.50", "12"); `exponent`: the compact
// exponent (6 for "1.2 million", where text is "1.2"), 0 when none. Throws
// tavix::refusal (kind text) for other text, (kind argument) for a negative
// exponent.
plural_operands plural_operands_of(std::string_view text, int exponent = 0);

class plural_rules {
 public:
  plural_rules();  // every number is "other"
  // The rules' text as ICU's PluralRules::getRules() gives it ("one: i = 1
  // and v = 0; few: ...; other: "), CLDR's "=", "!=", "%" and ICU's "in",
  // "not in", "within", "is", "mod" alike; @integer and @decimal samples are
  // skipped. Throws tavix::refusal (kind icu) naming the rule it cannot read.
  explicit plural_rules(std::string_view rules_text);

  plural_category select(const plural_operands& operands) const;
  plural_category select(std::string_view text, int exponent = 0) const;
  // The categories these rules have, "other" included, in the order zero..other.
  std::vector<plural_category> categories() const;

  enum class operand : unsigned char { n, i, f, t, v, w, e };
  struct range {
    std::uint64_t low;
    std::uint64_t high;
  };
  // One comparison: the operand (taken modulo `modulus` when that is not 0)
  // in one of its ranges, or not. Over "in" and "=" a number with a
  // fraction is in no range; over "within" and "is" the fraction counts.
  struct relation {
    operand of;
    bool negated;
    bool integer_only;
    std::uint64_t modulus;
    std::uint32_t first_range;
    std::uint32_t end_range;
  };
  // Relations joined by "and"; a rule holds when one of its lists holds.
  struct and_list {
    std::uint32_t first_relation;
    std::uint32_t end_relation;
  };
  struct rule {
    plural_category category;
    std::uint32_t first_list;
    std::uint32_t end_list;  // first_list == end_list: holds for every number
  };

 private:
  bool holds(const relation& test, const plural_operands& operands) const;

  std::vector<rule> rules_;
  std::vector<and_list> lists_;
  std::vector<relation> relations_;
  std::vector<range> ranges_;
  unsigned char present_ = 1u << static_cast<unsigned>(plural_category::other);
};

}  // namespace tavix

#endif
