# Tulvanor: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
RUN_ARGS ?=
# make web-run: the port, and the address to listen on (0.0.0.0 opens it to the local network).
PORT ?= 8080
HOST ?= 127.0.0.1
# Rebuilds of a fresh clone reuse earlier compiles through ccache when it is there.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)

.PHONY: all deps build run test web web-test web-run bench bench-web fuzz package clean

all: build

deps:
	@scripts/deps

build/build.ninja: | deps
	cmake -S . -B build -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DTULVANOR_TESTS=OFF

build: deps build/build.ninja
	cmake --build build -j $(JOBS)

# The Debian package of the release build: build/packages/tulvanor_<version>_<arch>.deb.
package: build
	cd build && cpack -G DEB

run: build
	@scripts/run $(RUN_ARGS)

# The browser build: build-web/site/ (see cmake/WebSite.cmake). Its libraries are built from Debian's
# sources once into a cache (scripts/web-deps); the package and icons come from the host tools of
# the release tree. The tree is configured again only when the libraries' prefix changes.
web: build
	@out=$$(scripts/web-deps) || exit 1; prefix=$$(echo "$$out" | tail -n 1); export NODE_PATH=/usr/share/nodejs && \
	  if ! grep -qx "TULVANOR_WEB_PREFIX:PATH=$$prefix" build-web/CMakeCache.txt 2>/dev/null; then \
	    emcmake cmake -S . -B build-web -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release \
	      -DTULVANOR_WEB_PREFIX:PATH=$$prefix -DTULVANOR_HOST_BUILD=$(CURDIR)/build || exit 1; \
	  fi && \
	  cmake --build build-web -j $(JOBS)

build-test/build.ninja: | deps
	cmake -S . -B build-test -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DTULVANOR_SANITIZE=ON -DTULVANOR_BENCH=OFF

test: deps build-test/build.ninja
	cmake --build build-test -j $(JOBS)
	cd build-test && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)
	$(MAKE) web-test

# The browser tests: the site in headless Chromium with a phone's screen and touch, against the
# reference server on loopback (tests/web/run). The site needs the desktop tools of build/.
web-test: build web
	tests/web/run

# The game in a browser: the site and the API on one origin, http://$(HOST):$(PORT)/.
web-run: build web
	@PORT=$(PORT) HOST=$(HOST) scripts/web-run

build-bench/build.ninja: | deps
	cmake -S . -B build-bench -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DTULVANOR_TESTS=OFF

bench: deps build-bench/build.ninja
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# Speed of the browser build in headless Chromium (figures only): first frame, frame time, download, heap.
bench-web: build web
	tests/web/run --prepare
	node bench/web/measure.mjs

build-fuzz/build.ninja: | deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTULVANOR_FUZZ=ON -DTULVANOR_TESTS=OFF -DTULVANOR_BENCH=OFF

fuzz: deps build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/corpus
	@for f in build-fuzz/tests/fuzz_*; do n=$$(basename $$f); mkdir -p build-fuzz/corpus/$$n; \
	  seeds=""; [ -d tests/fuzz/corpus/$$n ] && seeds=tests/fuzz/corpus/$$n; \
	  echo "== $$n for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$n $$seeds > build-fuzz/$$n.log 2>&1; \
	  rc=$$?; tail -n 8 build-fuzz/$$n.log; [ $$rc -eq 0 ] || { echo "$$n failed: see build-fuzz/$$n.log"; exit 1; }; done

clean:
	rm -rf build build-test build-bench build-fuzz build-web
