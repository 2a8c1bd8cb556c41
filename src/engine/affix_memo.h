// The prefixes and suffixes of the last amounts an amount_reader read, kept
// so that the next text of the same column compares its affixes as bytes
// instead of reading them character by character. Part of the caller's
// working space (reading_scratch), never of a reader.
#ifndef TAVIX_ENGINE_AFFIX_MEMO_H
#define TAVIX_ENGINE_AFFIX_MEMO_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavix {

// The prefixes and suffixes of the last amounts read, and what they say of
// the sign: the texts of a column mostly share their affixes, which are then
// compared as bytes instead of read character by character.
class affix_memo {
 public:
  struct entry {
    std::size_t size = 0;
    bool minus = false;
    bool bracket = false;  // an opening bracket in a prefix, a closing one in a suffix
    bool used = false;
    char bytes[32];
  };

  const entry* prefix_of(std::string_view text) const {
    for (const entry& known : prefixes_) {
      if (known.used && text.size() > known.size && same_bytes(text.data(), known)) {
        return &known;
      }
    }
    return nullptr;
  }
  const entry* suffix_is(std::string_view text) const {
    for (const entry& known : suffixes_) {
      if (known.used && text.size() == known.size && same_bytes(text.data(), known)) {
        return &known;
      }
    }
    return nullptr;
  }
  void keep_prefix(std::string_view text, bool minus, bool bracket) {
    keep(prefixes_[next_prefix_], text, minus, bracket);
    next_prefix_ ^= 1;
  }
  void keep_suffix(std::string_view text, bool minus, bool bracket) {
    keep(suffixes_[next_suffix_], text, minus, bracket);
    next_suffix_ ^= 1;
  }

 private:
  // Affixes are short: compared a word at a time here, where a call of
  // memcmp would cost more than the comparison.
  static bool same_bytes(const char* text, const entry& known) {
    const std::size_t size = known.size;
    if (size >= 8) {
      // Whole words, the last one overlapping the one before it.
      std::uint64_t differ = 0;
      for (std::size_t at = 0;; at += 8) {
        if (at + 8 > size) at = size - 8;
        differ |= word<std::uint64_t>(text + at) ^ word<std::uint64_t>(known.bytes + at);
        if (at + 8 == size) return differ == 0;
      }
    }
    if (size >= 4) {
      return ((word<std::uint32_t>(text) ^ word<std::uint32_t>(known.bytes)) |
              (word<std::uint32_t>(text + size - 4) ^
               word<std::uint32_t>(known.bytes + size - 4))) == 0;
    }
    unsigned differ = 0;
    for (std::size_t at = 0; at < size; ++at)
      differ |= static_cast<unsigned char>(text[at] ^ known.bytes[at]);
    return differ == 0;
  }

  template <typename Word>
  static Word word(const char* bytes) {
    Word value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  static void keep(entry& slot, std::string_view text, bool minus, bool bracket) {
    if (text.size() > sizeof slot.bytes) return;
    slot.size = text.size();
    text.copy(slot.bytes, text.size());
    slot.minus = minus;
    slot.bracket = bracket;
    slot.used = true;
  }

  entry prefixes_[2];
  entry suffixes_[2];
  unsigned next_prefix_ = 0;
  unsigned next_suffix_ = 0;
};

// The memos of the few readers one loop reads with (a plain and a compact
// reader, the readers of either decimal mark), one each: what an affix
// means depends on the reader's marks and signs, so a memo serves the
// reader that filled it only. Readers are told apart by an id that no
// other reader of the process has.
class affix_memos {
 public:
  affix_memo& of(std::uint64_t reader) {
    for (slot& each : slots_) {
      if (each.reader == reader) return each.memo;
    }
    slot& reused = slots_[next_];
    next_ = (next_ + 1) % slot_count;
    reused.reader = reader;
    reused.memo = affix_memo();
    return reused.memo;
  }

 private:
  static constexpr unsigned slot_count = 4;
  struct slot {
    std::uint64_t reader = 0;  // 0: none
    affix_memo memo;
  };
  slot slots_[slot_count];
  unsigned next_ = 0;
};

}  // namespace tavix

#endif
