#!/bin/sh
# Runs the GC torture tests (tests/testthat/test-gctorture.R) with an R built
# with the strict write barrier, which turns a use of a collected object into
# an error on the spot; stock Debian R lets most such uses pass unnoticed.
# That R is built once, from Debian's source package of the installed R, into
# a cache folder outside the repository:
#
#   TAVIX_R_STRICT   where it lives (default ~/.cache/tavix-r-strict)
#   JOBS             parallel make jobs for the build (default 4)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
cache=${TAVIX_R_STRICT:-${XDG_CACHE_HOME:-$HOME/.cache}/tavix-r-strict}
strict_r="$cache/R/bin/R"

build_strict_r() {
  rm -rf "$cache/apt" "$cache/src" "$cache/R"
  mkdir -p "$cache/apt/sources.list.d" "$cache/apt/lists/partial" \
    "$cache/apt/cache/archives/partial" "$cache/src"
  # The machine's own package sources, as source entries, in a private apt
  # state so that the system's lists stay as they are.
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -r "$list" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$list" >"$cache/apt/sources.list.d/$(basename "$list")"
  done
  if [ -r /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$cache/apt/sources.list.d/sources.list"
  fi
  set -- -o Dir::Etc::SourceList=/dev/null \
    -o "Dir::Etc::SourceParts=$cache/apt/sources.list.d" \
    -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache"
  apt-get "$@" -o APT::Sandbox::User=root -qq update
  version=$(dpkg-query -W -f='${source:Version}' r-base-core)
  echo "== fetching r-base $version from the distribution's sources"
  (cd "$cache/src" && apt-get "$@" -o APT::Sandbox::User=root -qq source "r-base=$version")
  srcdir=$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name 'r-base-*' | head -n 1)
  [ -n "$srcdir" ] || { echo "no r-base source tree in $cache/src" >&2; exit 1; }

  echo "== building R with the strict barrier in $cache (several minutes)"
  mkdir -p "$cache/build"
  (cd "$cache/build" &&
    "$srcdir/configure" --prefix="$cache/R" --enable-strict-barrier \
      --without-recommended-packages --without-x --disable-java \
      --with-readline=no >configure.log 2>&1 &&
    make -j"${JOBS:-4}" >make.log 2>&1 &&
    make install >install.log 2>&1) || {
      echo "building R failed; logs in $cache/build" >&2
      exit 1
    }
  rm -rf "$cache/build" "$cache/src" "$cache/apt"
}

[ -x "$strict_r" ] || build_strict_r

# The package is built by that R into its own library; testthat and the
# other R packages come from the distribution's site library, which holds
# builds for the same R version.
# GCTORTURE_WORK: where the package copy and its library go (default: the
# cache folder).
gwork=${GCTORTURE_WORK:-$cache}
lib="$gwork/lib"
rm -rf "$gwork/pkg"
mkdir -p "$lib" "$gwork/pkg"
# From a copy, so that objects built for that R stay out of src/.
cp -R DESCRIPTION NAMESPACE LICENSE configure cleanup R man src tests "$gwork/pkg/"
find "$gwork/pkg/src" \( -name '*.o' -o -name '*.so' \) -exec rm -f {} +
R_LIBS_SITE=/usr/lib/R/site-library "$strict_r" CMD INSTALL \
  --library="$lib" "$gwork/pkg" >"$gwork/install.log" 2>&1 || {
    cat "$gwork/install.log" >&2
    exit 1
  }
echo "== GC torture tests with $("$strict_r" --version | head -n 1)"
TAVIX_GCTORTURE=true R_LIBS="$lib" R_LIBS_SITE=/usr/lib/R/site-library \
  "$strict_r" --vanilla --no-echo -e '
    library(testthat)
    r <- as.data.frame(test_file("tests/testthat/test-gctorture.R", package = "tavix",
                                 load_package = "installed", reporter = "summary",
                                 stop_on_failure = FALSE))
    passed <- sum(r$passed); failed <- sum(r$failed) + sum(r$error) + sum(r$skipped)
    cat(sprintf("%d passed, %d failed\n", passed, failed))
    if (failed > 0 || passed == 0) quit(status = 1)'
