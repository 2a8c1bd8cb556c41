#!/bin/sh
# Installs the Debian packages named as arguments when any is missing.
set -eu
missing=""
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0

if [ -r /etc/debian_version ] && [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
elif [ -r /etc/debian_version ]; then
  echo "Missing Debian packages:$missing" >&2
  echo "Install them with: sudo apt-get install$missing" >&2
  exit 1
else
  echo "Missing:$missing" >&2
  echo "Install R (>= 4.2) and the R packages Rcpp, testthat, roxygen2" >&2
  echo "(and bench, scales, readr for benchmarks), e.g. with install.packages()." >&2
  exit 1
fi
