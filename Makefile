# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=
# Where `make install` puts the game (DESTDIR=... stages it elsewhere, as packagers do).
PREFIX ?= /usr/local

.PHONY: run test build deps release-configure release-build asan-build fuzz fuzz-build bench clean install package

deps:
	./scripts/install-deps

release-build: release-configure
	cmake --build build/release -j $(JOBS)

# bin/rallypoint, bin/rallypoint-server, share/rallypoint, the launcher entry, icons, metainfo
# and manual pages under PREFIX.
install: release-build
	cmake --install build/release --prefix $(PREFIX)

# Two Debian packages in build/release: rallypoint and rallypoint-server.
package: release-build
	cd build/release && cpack -G DEB

build: release-build

release-configure: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRP_TESTS=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX)

# Only the game and its server: the tests and benchmarks are built by `make build`.
run: release-configure
	cmake --build build/release -j $(JOBS) --target rallypoint rallypoint-server
	./build/release/rallypoint $(ARGS)

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-build: deps
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRP_SANITIZE=ON -DRP_BENCH=OFF
	cmake --build build/asan -j $(JOBS)

# Two runs of every test: ctest's one process per test, then the whole test binary in one
# process in a shuffled order with a fresh seed (printed), which finds a test that leaves a
# process-wide value behind for the next one.
# LEAKS=1 turns LeakSanitizer on. It is off by default only because no whole run has yet been
# shown clean with it (samples of the GL, window and match tests report no leak); turn it on
# for good once `make test LEAKS=1` passes.
LEAKS ?= 0
test: asan-build
	cd build/asan && ASAN_OPTIONS=detect_leaks=$(LEAKS) ctest --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=$(LEAKS) ./scripts/one-process-tests build/asan

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRP_SANITIZE=ON -DRP_FUZZ=ON -DRP_TESTS=OFF -DRP_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build build/fuzz -j $(JOBS)

# FUZZ_SECONDS per target; CI uses 60.
FUZZ_SECONDS ?= 60
fuzz: fuzz-build
	./scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

bench: release-build
	@ls build/release/bench

clean:
	rm -rf build
