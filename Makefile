# The two commands of the quick start, and the benchmarks.
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: run test bench deps configure build clean

run: build
	./$(BUILD_DIR)/parvolo-cli generate

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	./scripts/install-deps.sh --bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DPARVOLO_BUILD_TESTS=ON -DPARVOLO_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/bench_list_ops
	./build-bench/bench/bench_generate
	./bench/compare_cli.sh build-bench/parvolo-cli

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-bench
