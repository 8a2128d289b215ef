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

clean:
	rm -rf $(BUILD) $(RELEASE)

# The picture of the window in the README.
screenshot: deps-all build
	tools/screenshot $(BUILD)/app/dti-calculator docs/window.png
.PHONY: screenshot
