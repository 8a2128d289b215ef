# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The two set-up commands: `make run` and `make test`. Each installs what is
# missing, configures, builds and then starts the window or runs every test.
BUILD   ?= build
RELEASE ?= build-release
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test bench deps-build deps-all configure build clean

deps-build:
	@tools/install-deps build

deps-all:
	@tools/install-deps all

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps-build configure
	cmake --build $(BUILD) -j $(JOBS) --target dti-calculator
	$(BUILD)/app/dti-calculator

test: deps-all build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Micro-benchmarks, in an optimised build of their own.
bench: deps-all
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DDTI_BUILD_BENCHMARKS=ON -DDTI_BUILD_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	$(RELEASE)/bench/bench_calculation
	$(RELEASE)/bench/bench_window_press

clean:
	rm -rf $(BUILD) $(RELEASE)

# The picture of the window in the README.
screenshot: deps-all build
	tools/screenshot $(BUILD)/app/dti-calculator docs/window.png
.PHONY: screenshot

# Fuzzing: FUZZ_SECONDS of libFuzzer with AddressSanitizer and UBSan. New
# inputs go to $(FUZZ)/corpus; the seeds in fuzz/corpus stay as they are.
FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps-all
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DDTI_SANITIZERS=address,undefined -DDTI_BUILD_FUZZERS=ON -DDTI_BUILD_TESTS=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_calculation
	mkdir -p $(FUZZ)/corpus
	$(FUZZ)/fuzz/fuzz_calculation $(FUZZ)/corpus fuzz/corpus \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ)/
.PHONY: fuzz

# The whole test suite under AddressSanitizer and UBSan, headless.
SANITIZE ?= build-sanitize
sanitize: deps-all
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DDTI_SANITIZERS=address,undefined
	cmake --build $(SANITIZE) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)
.PHONY: sanitize

# The Debian package, from an optimised build; written to $(RELEASE)/. Its
# times are those of the last commit, so one commit gives the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
package: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
endif
package: deps-all
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && cpack
	@ls $(RELEASE)/*.deb
.PHONY: package

# Two packages from the last commit, in two folders at two times, compared.
check-reproducible: deps-all
	tools/check-reproducible
.PHONY: check-reproducible

# Start-up time and memory against the least Qt window, in a release build.
STARTUP_RUNS ?= 31
bench-startup: deps-all
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DDTI_BUILD_BENCHMARKS=ON
	cmake --build $(RELEASE) -j $(JOBS)
	bench/startup/run $(RELEASE) $(STARTUP_RUNS)
.PHONY: bench-startup

# Windows, cross-built with mingw-w64 against a static Qt built once into
# a cache (tools/windows-qt), and tested under Wine.
WINDOWS ?= build-windows
windows-configure: deps-windows
	@qt=$$(tools/windows-qt) && \
	cmake -S . -B $(WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$$qt/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS) >/dev/null
windows: windows-configure
	cmake --build $(WINDOWS) -j $(JOBS) --target dti-calculator
	@ls -l $(WINDOWS)/dti-calculator.exe
test-windows: windows-configure
	cmake --build $(WINDOWS) -j $(JOBS)
	xvfb-run -a -s '-screen 0 1280x1024x24' tools/with-wm \
	  ctest --test-dir $(WINDOWS) --output-on-failure -j $(JOBS)
package-windows: windows-configure
	cmake --build $(WINDOWS) -j $(JOBS)
	cd $(WINDOWS) && cpack -G "NSIS;ZIP"
	xvfb-run -a tools/check-windows-installer $(WINDOWS)
deps-windows:
	@tools/install-deps windows
# The picture of the Windows build's window in the README.
screenshot-windows: windows
	tools/screenshot-windows $(WINDOWS)/dti-calculator.exe $(WINDOWS)/wine docs/window-windows.png
.PHONY: windows windows-configure test-windows package-windows deps-windows screenshot-windows

# The README's two commands and .ci/run in a minimal Debian 12, from a clean
# clone of the last commit: finds a missing install step before CI does.
# FRESH_TARGETS: further targets to try there, e.g. "package package-windows".
FRESH_TARGETS ?=
check-fresh:
	tools/check-fresh $(FRESH_TARGETS)
.PHONY: check-fresh
