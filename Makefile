# The two commands of the quick start, the benchmarks, the fuzzers and the package.
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: run test bench fuzz package deps configure build clean

run: build
	./$(BUILD_DIR)/parvolo

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	./scripts/install-deps.sh --bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DPARVOLO_BUILD_TESTS=ON -DPARVOLO_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/bench_list_ops
	./build-bench/bench/bench_generate
	./build-bench/bench/bench_window
	./build-bench/bench/bench_key_derivation
	./build-bench/bench/bench_kdbx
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
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DPARVOLO_BUILD_TESTS=ON -DPARVOLO_FUZZ=ON
	cmake --build build-fuzz --target parvolo_fuzzers -j $(JOBS)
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
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARVOLO_BUILD_TESTS=OFF
	cmake --build build-release -j $(JOBS)
	cd build-release && cpack
	cp build-release/parvolo_*.deb .

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-bench build-fuzz build-release parvolo_*.deb
