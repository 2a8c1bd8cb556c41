#!/bin/sh
# Builds the tarball and runs R CMD check --as-cran without the network:
# no incoming checks, no clock check, and package repositories pointed at an
# empty local one. Fails on any ERROR or WARNING.
set -eu
R=${R:-R}
root=$(pwd)
work="$root/build/check"
rm -rf "$work"
mkdir -p "$work/emptyrepo/src/contrib"
: > "$work/emptyrepo/src/contrib/PACKAGES"
printf 'options(repos = c(CRAN = "file://%s/emptyrepo"))\n' "$work" > "$work/Rprofile"

if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
  export LC_ALL=C.UTF-8
fi
export R_PROFILE_USER="$work/Rprofile"
export _R_CHECK_CRAN_INCOMING_=false
export _R_CHECK_CRAN_INCOMING_REMOTE_=false
export _R_CHECK_SYSTEM_CLOCK_=false
export _R_CHECK_FORCE_SUGGESTS_=true
# --as-cran asks for qpdf to compact the PDFs under inst/doc, and warns
# without it. The vignette is HTML, so there is no PDF to compact: where
# qpdf is missing, a command that does nothing stands in for it.
if ! command -v qpdf >/dev/null 2>&1; then
  export R_QPDF=true
fi

cd "$work"
"$R" CMD build --no-manual "$root"
tarball=$(ls tavix_*.tar.gz)
status=0
# Installed without debug sections: R's default -g leaves those of Rcpp's
# and ICU's headers in every object, which R CMD check would count against
# the installed size. The symbols stay for the compiled-code check.
export R_STRIP_SHARED_LIB="strip --strip-debug"
"$R" CMD check --as-cran --no-manual --install-args=--strip "$tarball" || status=$?

log="$work/tavix.Rcheck/00check.log"
[ -r "$log" ] || { echo "no check log" >&2; exit 1; }
grep -E '^Status:' "$log" || true
if [ "$status" -ne 0 ] || grep -Eq '^Status:.*(ERROR|WARNING)' "$log"; then
  echo "R CMD check reported errors or warnings" >&2
  exit 1
fi
