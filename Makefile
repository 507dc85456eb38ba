# The two commands of the README: `make run` and `make test`; `make bench`
# runs the benchmarks by hand (after `make build`).
BUILD_DIR := build
MAKEFLAGS += --no-print-directory
JOBS ?= 2
KEYER := $(BUILD_DIR)/bin/VESK-2-VoiceKeyer

.PHONY: all deps configure build run test bench format clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	$(KEYER)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

bench:
	@./bench/install-deps
	@$(MAKE) build
	nice ./bench/bench.py --build $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
