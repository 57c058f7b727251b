# The two commands of the quick start, the benchmarks, the fuzzers and the package.
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: run test release sanitize bench fuzz package deps configure build clean

run: build
	./$(BUILD_DIR)/parvolo

test: build
	ctest --preset default -j $(JOBS)

# The programs as they are shipped: a Release build, which CI builds too, so
# that an optimized build's own warnings cannot land unnoticed.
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
	./bench/compare_cli.sh build-bench/parvolo-cli
	./bench/compare_list_ops.sh build-bench/parvolo-cli

# Each reader of the data files under libFuzzer for FUZZ_SECONDS, starting from
# fuzz/corpus/<reader>; what it adds goes to build-fuzz/corpus/<reader>, what
# fails to build-fuzz/artifacts/. Every reader runs even when an earlier one
# fails; the failures are listed, and make fails, at the end.
FUZZ_READERS := $(patsubst fuzz/fuzz_%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
FUZZ_SECONDS ?= 60

fuzz: deps
	./scripts/install-deps.sh --fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build-fuzz/artifacts
	failed=""; \
	for reader in $(FUZZ_READERS); do \
	  mkdir -p build-fuzz/corpus/$$reader; \
	  ./build-fuzz/fuzz/fuzz_$$reader -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -malloc_limit_mb=64 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/artifacts/$$reader- \
	    build-fuzz/corpus/$$reader fuzz/corpus/$$reader || failed="$$failed $$reader"; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "fuzzing failed:$$failed (inputs in build-fuzz/artifacts/)" >&2; exit 1; \
	fi; \
	echo "fuzzing passed: $(FUZZ_READERS)"

# A Debian package of a Release build, parvolo_VERSION_ARCH.deb, copied here:
# `apt install ./parvolo_*.deb` installs it with what it needs.
package: deps
	./scripts/install-deps.sh --package
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd build-release && cpack
	cp build-release/parvolo_*.deb .

deps:
	./scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-debug build-sanitize build-bench build-fuzz build-release parvolo_*.deb
