# The two commands of the quick start, the benchmarks, the fuzzers and the package.
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: run test release sanitize bench fuzz package deps configure build clean

run: build
	./$(BUILD_DIR)/parvolo

test: build
	ctest --preset default -j $(JOBS)

# The programs as they are shipped, without the tests. (The default build is
# the same Release build with the tests beside it, so that an optimized
# build's own warnings cannot land unnoticed.)
release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Every program and test under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: deps
	./scripts/install-deps.sh --bench
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./build-bench/bench/bench_list_ops
	./build-bench/bench/bench_generate
	./build-bench/bench/bench_window
	./build-bench/bench/bench_key_derivation
	./build-bench/bench/bench_kdbx
	./bench/compare_cli.sh build-bench/parvolo-cli
	./bench/compare_list_ops.sh build-bench/parvolo-cli

# Each reader of the data files under libFuzzer for FUZZ_SECONDS, JOBS at a
# time (scripts/run-fuzzers.sh tells where the corpus, the failing inputs and
# the logs go). Every reader runs even when an earlier one fails; the
# failures are listed, and make fails, at the end.
FUZZ_READERS := $(patsubst fuzz/fuzz_%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
FUZZ_SECONDS ?= 60

fuzz: deps
	./scripts/install-deps.sh --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./scripts/run-fuzzers.sh $(FUZZ_SECONDS) $(JOBS) $(FUZZ_READERS)

# A Debian package of the default Release build (the one make test tests),
# parvolo_VERSION_ARCH.deb, copied here: `apt install ./parvolo_*.deb`
# installs it with what it needs. It fails on any error or warning of lintian.
package: build
	./scripts/install-deps.sh --package
	cd $(BUILD_DIR) && rm -f parvolo_*.deb && cpack
	cp $(BUILD_DIR)/parvolo_*.deb .
	lintian --fail-on error,warning parvolo_*.deb

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-debug build-sanitize build-bench build-fuzz build-release parvolo_*.deb
