# Development tasks for tavix. Run from the repository root.
# `make demo` and `make test` set up a fresh Debian machine on their own.

R        ?= R
RSCRIPT  ?= Rscript
LIB      := $(CURDIR)/.Rlib
export R_LIBS := $(LIB)

# The tests and R CMD check run in a UTF-8 locale. A fresh Debian system sets
# none, which leaves R in ASCII, but it always ships C.UTF-8.
ifneq ($(shell locale charmap 2>/dev/null),UTF-8)
export LC_ALL := C.UTF-8
endif

PKG      := tavix

DEB_PACKAGES := r-base-dev libicu-dev pkg-config r-cran-rcpp r-cran-testthat r-cran-bit64 \
  r-cran-roxygen2 r-cran-callr r-cran-vctrs r-cran-rlang r-cran-pillar r-cran-tibble r-cran-dplyr \
  r-cran-ggplot2 r-cran-knitr r-cran-rmarkdown pandoc r-cran-tidyr r-cran-data.table
BENCH_PACKAGES := r-cran-bench r-cran-scales r-cran-readr r-cran-ggplot2 r-cran-formattable
# For fuzz, sanitize, valgrind and lint (gcc's ASan comes with g++).
CHECK_PACKAGES := clang-14 libclang-rt-14-dev valgrind
# For building R from the distribution's source package (gctorture).
R_BUILD_PACKAGES := dpkg-dev gfortran libreadline-dev libbz2-dev liblzma-dev \
  libpcre2-dev zlib1g-dev libcurl4-openssl-dev libicu-dev

# The engine's pure C++ files, built without R by fuzz and bench-engine.
ENGINE_SOURCES := $(shell cat tools/engine-sources)

.PHONY: deps bench-deps check-deps install demo test test-locales check docs bench \
  bench-engine bench-icu fuzz sanitize valgrind lint gctorture clean

deps:
	@tools/deps.sh $(DEB_PACKAGES)

bench-deps:
	@tools/deps.sh $(DEB_PACKAGES) $(BENCH_PACKAGES)

check-deps:
	@tools/deps.sh $(DEB_PACKAGES) $(CHECK_PACKAGES)

# The package is reinstalled only when its sources changed, so that the
# steps after `make test` (and `make bench QUICK=1`) spend no time building.
PKG_SOURCES := DESCRIPTION NAMESPACE configure $(wildcard R/*.R src/*.cpp src/*/*.cpp src/*/*.h src/Makevars.in)
INSTALL_STAMP := $(LIB)/.tavix-install-stamp

install: deps $(INSTALL_STAMP)

$(INSTALL_STAMP): $(PKG_SOURCES)
	@mkdir -p $(LIB)
	$(R) CMD INSTALL --preclean --library=$(LIB) .
	@touch $@

demo: install
	$(RSCRIPT) tools/demo.R

test: install
	$(RSCRIPT) tools/run-tests.R

# The whole suite in the C locale (ASCII) and in C.UTF-8.
# TEST_LOCALES=C for the C locale alone (CI: make test already ran C.UTF-8).
TEST_LOCALES ?= C C.UTF-8
test-locales: install
	@mkdir -p build; for locale in $(TEST_LOCALES); do \
	  echo "== tests with LC_ALL=$$locale"; \
	  LC_ALL=$$locale $(RSCRIPT) tools/run-tests.R >build/test-$$locale.log 2>&1 || \
	    { tail -n 40 build/test-$$locale.log; echo "tests failed with LC_ALL=$$locale"; exit 1; }; \
	  tail -n 1 build/test-$$locale.log; \
	done

docs: deps
	$(RSCRIPT) -e 'roxygen2::roxygenise(load_code = "source")'

# R CMD check reads configure and cleanup with checkbashisms (devscripts).
check: deps
	@tools/deps.sh devscripts
	tools/check.sh

bench: bench-deps install
	TAVIX_BENCH_QUICK=$(if $(filter 1 yes true,$(QUICK)),1,0) $(RSCRIPT) bench/bench.R
	$(RSCRIPT) bench/money_bench.R

# The byte-level engine alone, without R.
bench-engine:
	@mkdir -p build
	$${CXX:-g++} -std=c++17 -O2 -Isrc -o build/engine-bench bench/engine.cpp $(ENGINE_SOURCES)
	build/engine-bench

# The engine against ICU's own formatter, per amount, without R.
bench-icu: check-deps
	@mkdir -p build
	$${CXX:-g++} -std=c++17 -O2 -Isrc $$(pkg-config --cflags icu-uc icu-i18n) \
	  -o build/icu-engine-bench bench/icu_engine.cpp src/icu/locale_notation.cpp \
	  src/icu/icu_probe.cpp src/icu/locale_id.cpp src/icu/registered_currencies.cpp \
	  $(ENGINE_SOURCES) \
	  $$(pkg-config --libs icu-uc icu-i18n)
	build/icu-engine-bench

# FUZZ_SECONDS=N per engine target (default 60), FUZZ_PATH_SECONDS=N per
# target that goes through ICU (default half that), FUZZ_TARGETS to pick
# targets.
fuzz: check-deps
	fuzz/run.sh

sanitize: check-deps
	tools/sanitize.sh

# VALGRIND_TESTS=marked for the test files marked "# valgrind: yes" only.
valgrind: check-deps install
	tools/valgrind.sh

lint: check-deps
	tools/lint.sh

# Builds an R with the strict barrier once, in ~/.cache/tavix-r-strict
# (TAVIX_R_STRICT), which takes many minutes; not part of CI.
gctorture: deps
	@tools/deps.sh $(R_BUILD_PACKAGES)
	tools/gctorture.sh

clean:
	rm -rf $(LIB) $(PKG).Rcheck $(PKG)_*.tar.gz build fuzz/out
	rm -f src/*.o src/*/*.o src/*.so
