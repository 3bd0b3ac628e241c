# Short commands for players and developers; the build itself is CMake + Ninja.
BUILD      ?= build
TEST_BUILD ?= build-test
BENCH_BUILD?= build-bench
FUZZ_BUILD ?= build-fuzz
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)
DEMO       := $(BUILD)/demo

.PHONY: deps build run test bench fuzz install clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DT4_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Plays the bundled demo project, rebuilt from its sources each time.
run: build
	@rm -rf $(DEMO) && $(BUILD)/t4tool demo $(DEMO)
	$(BUILD)/t4player --project $(DEMO) $(ARGS)

# Debug build with AddressSanitizer and UBSan, kept apart from the play build.
test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DT4_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DT4_TESTS=OFF -DT4_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DT4_TESTS=OFF -DT4_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The programs, their manual pages, the desktop entry, metainfo and MIME types.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
