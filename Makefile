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

DEB_PACKAGES := r-base-dev r-cran-rcpp r-cran-testthat r-cran-roxygen2
BENCH_PACKAGES := r-cran-bench r-cran-scales r-cran-readr

.PHONY: deps bench-deps install demo test check docs bench bench-engine fuzz sanitize clean

deps:
	@tools/deps.sh $(DEB_PACKAGES)

bench-deps:
	@tools/deps.sh $(DEB_PACKAGES) $(BENCH_PACKAGES)

install: deps
	@mkdir -p $(LIB)
	$(R) CMD INSTALL --preclean --library=$(LIB) .

demo: install
	$(RSCRIPT) tools/demo.R

test: install
	$(RSCRIPT) tools/run-tests.R

docs: deps
	$(RSCRIPT) -e 'roxygen2::roxygenise(load_code = "source")'

check: deps
	tools/check.sh

# The benchmark reinstalls the package only when its sources changed, so
# that `make bench QUICK=1` spends its two minutes on timing.
PKG_SOURCES := DESCRIPTION NAMESPACE $(wildcard R/*.R src/*.cpp src/*/*.cpp src/*/*.h src/Makevars)
BENCH_STAMP := $(LIB)/.tavix-bench-stamp

$(BENCH_STAMP): $(PKG_SOURCES)
	@mkdir -p $(LIB)
	$(R) CMD INSTALL --preclean --library=$(LIB) .
	@touch $@

# QUICK=1 times up to 1e6 amounts; without it 1e7 is timed too.
bench: bench-deps $(BENCH_STAMP)
	TAVIX_BENCH_QUICK=$(if $(filter 1 yes true,$(QUICK)),1,0) $(RSCRIPT) bench/bench.R

# The byte-level engine alone, without R.
bench-engine:
	@mkdir -p build
	$${CXX:-g++} -std=c++17 -O2 -Isrc -o build/engine-bench bench/engine.cpp \
	  src/engine/amount_format.cpp src/engine/amount_parse.cpp src/engine/number_text.cpp
	build/engine-bench

fuzz:
	fuzz/run.sh

sanitize:
	tools/sanitize.sh

clean:
	rm -rf $(LIB) $(PKG).Rcheck $(PKG)_*.tar.gz build fuzz/out
	rm -f src/*.o src/*/*.o src/*.so
