#include "routines/native_text.h"

#include <R_ext/Riconv.h>
#include <langinfo.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <string>

#include "engine/refusal.h"
#include "engine/unicode_text.h"

namespace tavix_r {

namespace {

void* const no_converter = reinterpret_cast<void*>(-1);
const std::size_t conversion_failed = static_cast<std::size_t>(-1);

// The C library's name of the session's encoding, upper case without
// hyphens or underscores: "UTF8", "ISO88591", "ANSIX3.41968".
std::string codeset_key(const char* name) {
  std::string key;
  for (const char* at = name; *at != '\0'; ++at) {
    if (*at == '-' || *at == '_') continue;
    key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*at))));
  }
  return key;
}

// The names the C libraries give UTF-8 and ASCII (glibc, macOS, Solaris).
bool read_as_bytes(const std::string& key) {
  return key.empty() || key == "UTF8" || key == "ANSIX3.41968" || key == "ASCII" ||
         key == "USASCII" || key == "646" || key == "POSIX";
}

}  // namespace

native_encoding::~native_encoding() {
  if (converter_ != nullptr) Riconv_close(converter_);
}

void native_encoding::decide() {
  const char* name = nl_langinfo(CODESET);
  if (name == nullptr || read_as_bytes(codeset_key(name))) {
    state_ = state::bytes;
    return;
  }
  void* const opened = Riconv_open("UTF-8", name);
  if (opened == no_converter) {
    throw tavix::refusal(tavix::refusal_kind::text,
                         std::string("Strings in the session's encoding (") + name +
                             ") cannot be read: it has no conversion to UTF-8.");
  }
  converter_ = opened;
  state_ = state::converts;
}

void native_encoding::append_utf8(std::string_view text, std::string& out) {
  // Every string starts in the initial shift state of a stateful encoding.
  Riconv(converter_, nullptr, nullptr, nullptr, nullptr);
  const char* in = text.data();
  std::size_t in_left = text.size();
  char chunk[256];
  while (in_left > 0) {
    char* to = chunk;
    std::size_t room = sizeof chunk;
    const std::size_t done = Riconv(converter_, &in, &in_left, &to, &room);
    out.append(chunk, static_cast<std::size_t>(to - chunk));
    if (done != conversion_failed || (errno == E2BIG && to != chunk)) continue;
    // A byte that starts no character (or only part of one at the end).
    tavix::encode_utf8(U'\uFFFD', out);
    ++in;
    --in_left;
  }
  char* to = chunk;
  std::size_t room = sizeof chunk;
  Riconv(converter_, nullptr, nullptr, &to, &room);
  out.append(chunk, static_cast<std::size_t>(to - chunk));
}

std::string utf8_copy(SEXP string) {
  std::string_view text(CHAR(string), static_cast<std::size_t>(LENGTH(string)));
  if (tavix::is_ascii(text)) return std::string(text);
  std::string converted;
  native_encoding native;
  as_utf8(string, text, converted, native);
  return text.data() == converted.data() ? converted : std::string(text);
}

}  // namespace tavix_r
