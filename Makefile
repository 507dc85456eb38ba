# The two commands of the README: `make run` and `make test`; `make package`
# builds the Debian package build/vesk2-voice-keyer_<version>_<arch>.deb.
BUILD_DIR := build
MAKEFLAGS += --no-print-directory
JOBS ?= 2
KEYER := $(BUILD_DIR)/bin/VESK-2-VoiceKeyer

.PHONY: all deps configure build run test package format clean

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

package: build
	@cmake --build $(BUILD_DIR) --target package

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
