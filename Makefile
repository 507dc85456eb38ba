# The two commands of the README: `make run` and `make test`; `make package`
# builds the Debian package build/vesk2-voice-keyer_<version>_<arch>.deb.
# Reliability tools: `make test-asan` (the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, leaks included) and `make fuzz-smoke` (each
# libFuzzer target of fuzz/ for FUZZ_SECONDS on its seeds; clang).
# `make bench` runs the benchmarks by hand (after `make build`).
BUILD_DIR := build
MAKEFLAGS += --no-print-directory
JOBS ?= 2
KEYER := $(BUILD_DIR)/bin/VESK-2-VoiceKeyer

ASAN_DIR := build-asan
FUZZ_DIR := build-fuzz
FUZZ_TARGETS := IniRoundTripFuzz MediaCommandFuzz SoundFileFuzz Mp3InfoFuzz ScenarioScriptFuzz
FUZZ_SECONDS ?= 60
# What the fuzz build needs beyond the normal one.
FUZZ_PACKAGES := clang clang-14 libclang-rt-14-dev

.PHONY: all deps configure build run test package test-asan fuzz-build fuzz-smoke bench format clean

all: build

deps:
	@./scripts/install-deps

# A build folder made by another generator (the presets used Makefiles once)
# is configured anew rather than refused.
define fresh-generator
	@if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then \
	    echo "$(1): configured for another generator; configuring it anew for Ninja"; \
	    rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles; \
	fi
endef

configure: deps
	$(call fresh-generator,$(BUILD_DIR))
	@cmake --preset default >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	$(KEYER)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

package: build
	@cmake --build $(BUILD_DIR) --target package

# A test that fails is run once more before the run counts it failed:
# LeakSanitizer now and then reports 152 bytes kept by Qt Core itself (a
# stack of Qt's frames only) at the end of a window test, about one run of
# such a test in a dozen. A leak of ours is there on every run and still
# fails; a suppression of Qt's library would hide ours made through it.
test-asan: deps
	$(call fresh-generator,$(ASAN_DIR))
	@cmake --preset asan >/dev/null
	@cmake --build $(ASAN_DIR) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-third-party.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j$(JOBS) --repeat until-pass:2

fuzz-build: deps
	@./scripts/install-deps $(FUZZ_PACKAGES)
	$(call fresh-generator,$(FUZZ_DIR))
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzz-targets

# New inputs a run finds go to build-fuzz/corpus/NAME; the committed seeds
# in fuzz/corpus/NAME are only read. A finding stops the run and is written
# to build-fuzz/ as crash-..., leak-... or timeout-...
fuzz-smoke: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_DIR)/corpus/$$t; \
	    echo "fuzz-smoke: $$t for $(FUZZ_SECONDS) s"; \
	    if ! $(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	            -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t \
	            > $(FUZZ_DIR)/$$t.log 2>&1; then \
	        tail -n 40 $(FUZZ_DIR)/$$t.log; exit 1; \
	    fi; \
	    grep -E '^#[0-9]+.*DONE' $(FUZZ_DIR)/$$t.log || tail -n 1 $(FUZZ_DIR)/$$t.log; \
	done

bench:
	@./bench/install-deps
	@$(MAKE) build
	nice ./bench/bench.py --build $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
