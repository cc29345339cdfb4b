# The two commands of the README:
#   make play   install what is missing, build, start the game from its folder
#   make test   install what is missing, build, run every test
#   make package  build the installable package (build/package/, .tar.gz)
#   make lint   clang-format and clang-tidy (braces on every body) on every C++ file
# Options: BUILD=dir (build folder, default build), ARGS="..." (options for the
# game, for example ARGS="--size 1024x768"), JOBS=n (parallel build jobs).

BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps configure build play test bench fuzz sanitize lint package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -x $(BUILD)/game/puzzle ]; then \
		cd $(BUILD)/game && exec ./puzzle $(ARGS); \
	else \
		echo "make play: the game program is not built yet"; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do \
		[ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || true; \
	done

# The installable package: build/package/ and build/package.tar.gz.
package: build
	@scripts/make-package $(BUILD)

# libFuzzer targets need clang; they build in a folder of their own.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUZZLE_FUZZ=ON > /dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)

# The suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the
# threaded tests and a one-minute game session under ThreadSanitizer, each in
# a build folder of its own ($(BUILD)-asan, $(BUILD)-tsan). A report fails.
sanitize: deps
	@scripts/sanitize $(BUILD) $(JOBS) $(CMAKE_FLAGS)

# Every C++ file formatted by .clang-format and checked by .clang-tidy (braces
# on every body); a finding fails. Uses a clang compile database in $(BUILD)-lint.
lint: deps
	@scripts/lint $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan $(BUILD)-tsan $(BUILD)-lint
