/*
 * Asks the system at each call, without caching: the ANSI code page on Windows, the locale's
 * codeset elsewhere.
 */
#include "routines/native_encoding.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace tavix_r {

bool native_is_utf8() {
#ifdef _WIN32
  return GetACP() == CP_UTF8;
#else
  const char* codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
#endif
}

}  // namespace tavix_r
