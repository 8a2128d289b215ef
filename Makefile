# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every build variant is a preset in CMakePresets.json, with a binary folder
# of its own (build-<preset>, the everyday one build/); these rules install
# what a variant needs, run its workflow, and then whatever comes after.

# A Debian package build (dpkg-buildpackage sets DEB_RULES_REQUIRES_ROOT)
# goes through CMake: these rules install packages and start the window,
# which debhelper's guess of a plain Makefile would run.
ifneq ($(DEB_RULES_REQUIRES_ROOT),)
$(error this Makefile is the project's own, not a package build's: say 'dh $$@ --buildsystem=cmake' in debian/rules (docs/packaging.md: Release tarball, and building it as a packager))
endif

JOBS ?= $(shell nproc)
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

.PHONY: run test check-orca bench sanitize fuzz package check-reproducible bench-startup bench-web screenshot \
        windows test-windows package-windows screenshot-windows web test-web screenshot-web check-fresh clean \
        dist check-dist format check-format check-shell check-steady \
        deps-build deps-all deps-windows deps-web deps-dist deps-check-dist deps-format deps-shell

deps-build deps-all deps-windows deps-web deps-dist deps-check-dist deps-format deps-shell: deps-%:
	@tools/install-deps $*

# The README's two commands: start the window, or run every test.
# Starting the window needs none of the tests' tools: the tests that lack
# one are left out of build/ until make test installs them.
run: deps-build
	cmake --preset linux -DDTI_REQUIRE_ALL_TESTS=OFF >/dev/null
	cmake --build --preset linux --target dti-calculator
	build/app/dti-calculator

test: deps-all
	cmake --workflow --preset linux

# What Orca says in a private desktop, driven from the keyboard, in the
# window and on the web page in Chromium, Firefox and Epiphany, and the
# text interface of every control asked over AT-SPI; logs in
# build/check-orca.
check-orca: deps-all web
	cmake --preset linux -DDTI_TEST_ORCA=ON >/dev/null
	cmake --build --preset linux --target dti-calculator
	ctest --preset orca

# The whole test suite under AddressSanitizer and UBSan, headless.
sanitize: deps-all
	cmake --workflow --preset sanitize

# Fuzzing: FUZZ_SECONDS of libFuzzer with AddressSanitizer and UBSan. New
# inputs go to build-fuzz/corpus; the seeds in fuzz/corpus stay as they are.
FUZZ_SECONDS ?= 60
fuzz: deps-all
	cmake --workflow --preset fuzz
	mkdir -p build-fuzz/corpus
	build-fuzz/fuzz/fuzz_calculation build-fuzz/corpus fuzz/corpus \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -print_final_stats=1 \
	  -artifact_prefix=build-fuzz/

# Micro-benchmarks, and start-up time and memory against the least Qt
# window, in an optimised build of their own.
STARTUP_RUNS ?= 31
bench: deps-all
	cmake --workflow --preset bench
	build-bench/bench/bench_calculation
	build-bench/bench/bench_window_press
bench-startup: deps-windows
	cmake --workflow --preset bench
	bench/startup/run build-bench $(STARTUP_RUNS)
	$(WINDOWS_QT) cmake --preset windows $$fresh >/dev/null && \
	  cmake --build --preset windows --target dti-calculator startup_baseline
	bench/startup/run build-bench $(STARTUP_RUNS) build-windows

# The Debian package, from an optimised build; written to build-release/.
# Its times are those of the last commit, so one commit gives the same bytes:
# in the release tarball, the commit's time that make dist recorded there.
SOURCE_DATE_EPOCH ?= $(shell cat SOURCE_DATE_EPOCH 2>/dev/null || git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
package: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
endif
package: deps-all
	cmake --workflow --preset release
	@ls build-release/*.deb

# Two packages from the last commit, in two folders at two times, compared.
check-reproducible: deps-all
	tools/check-reproducible

# The picture of the window in the README, and of its long results in
# docs/accessibility.md at 1x and 2x.
screenshot: deps-all
	cmake --preset linux >/dev/null
	cmake --build --preset linux --target dti-calculator long_results_picture
	tools/screenshot build/app/dti-calculator docs/window.png
	QT_QPA_PLATFORM=offscreen build/tools/pictures/long_results_picture docs/long-results-1x.png
	QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/tools/pictures/long_results_picture docs/long-results-2x.png

# Windows, cross-built with mingw-w64 against a static Qt built once into a
# cache (tools/qt/build windows), and tested under Wine on a virtual X
# server with a window manager.
# A build folder made against another Qt (the recipe changed) is configured
# afresh: CMake keeps the Qt it first found. $(call fresh,QT,BUILD_DIR)
fresh = fresh=$$(grep -qs "^Qt6_DIR:PATH=$(1)/" $(2)/CMakeCache.txt || echo --fresh)
WINDOWS_QT = export DTI_WINDOWS_QT=$$(tools/qt/build windows) && \
  $(call fresh,$$DTI_WINDOWS_QT,build-windows) &&
WINDOWS_X = tools/with-x tools/with-wm
windows: deps-windows
	$(WINDOWS_QT) cmake --preset windows $$fresh >/dev/null && \
	  cmake --build --preset windows --target dti-calculator
	@ls -l build-windows/dti-calculator.exe
test-windows: deps-windows
	$(WINDOWS_QT) $(WINDOWS_X) cmake --workflow --preset windows $$fresh
package-windows: deps-windows
	$(WINDOWS_QT) cmake --workflow --preset windows-package $$fresh
	tools/with-x tools/check-windows-installer build-windows
# The picture of the Windows build's window in docs/windows.md.
screenshot-windows: windows
	tools/screenshot-windows build-windows/dti-calculator.exe build-windows/wine-screenshot docs/window-windows.png

# The web page: the browser's own controls over the calculation, built
# for WebAssembly against a static QtCore built once into a cache
# (tools/qt/build web), into build-web/ to serve as it is; tested in
# headless Chromium and Firefox, and in WebKitGTK, through the page's accessibility tree
# (tests/web). Qt's CMake asks the emsdk folder that the recipe made beside
# the Qt (tools/qt/web.sh), with the environment that tools/lib/desktop.sh
# sets for it.
# A build folder made against another web Qt is configured afresh, as the
# Windows one is.
WEB_QT = export DTI_WEB_QT=$$(tools/qt/build web) && \
  . tools/lib/desktop.sh && emscripten_environment "$$(dirname "$$DTI_WEB_QT")" && \
  $(call fresh,$$DTI_WEB_QT,build-web) &&
web: deps-web
	$(WEB_QT) cmake --preset web $$fresh >/dev/null && cmake --build --preset web
	@# The sizes, as docs/web.md's table has them.
	@cd build-web && printf '| file | raw | gzip | brotli |\n|---|---|---|---|\n' && \
	  for f in index.html style.css page.js sw.js manifest.webmanifest dti-calculator.js dti-calculator.wasm icon.svg; do \
	    printf '| `%s` | %s | %s | %s |\n' $$f $$(stat -c %s $$f $$f.gz $$f.br); done && \
	  printf '| `%s` | %s | | |\n' $$(for f in icon-256.png favicon-32.png favicon-16.png; do echo $$f $$(stat -c %s $$f); done)
test-web: deps-web
	$(WEB_QT) cmake --workflow --preset web $$fresh
# The pictures of the page in docs/web.md: at desktop width and on a phone,
# and with the verdict box open at four widths in three colour schemes.
screenshot-web: web
	tests/web/run build-web tools/screenshot-web.mjs docs
# The page against a plain HTML form, unthrottled and on two slow links.
WEB_RUNS ?= 15
bench-web: web
	tests/web/run build-web bench/web/run.mjs $(WEB_RUNS)

# Flakes: the window, program, web, Orca and Windows suites STEADY_RUNS
# times each (10) on a machine that tools/check-steady keeps busy; a table
# of runs and failures a test. Long: not in .ci/run.
STEADY_RUNS ?= 10
check-steady: deps-all deps-windows web
	cmake --preset linux -DDTI_TEST_ORCA=ON >/dev/null
	cmake --build --preset linux
	$(WINDOWS_QT) cmake --preset windows $$fresh >/dev/null && cmake --build --preset windows
	$(WEB_QT) STEADY_RUNS=$(STEADY_RUNS) WINDOWS_X="$(WINDOWS_X)" tools/check-steady

# The release tarball of the last commit and its SHA-256 file, in
# build-dist/; the same commit gives the same bytes.
dist: deps-dist
	tools/make-dist build-dist
# What a distribution's packager does with that tarball, offline: the plain
# CMake build and its tests, again without the tests' tools, and a package
# built with debhelper, checked by lintian. Needs root; not in .ci/run.
check-dist: deps-check-dist
	tools/check-dist

# The project's C++ (git's files, or in the release tarball MANIFEST's:
# tools/source-files), in the house's style (.clang-format): format
# rewrites it in place, check-format changes nothing and fails where it
# differs.
CXX_FILES = files=$$(tools/source-files '*.cpp' '*.h')
format: deps-format
	@$(CXX_FILES) && echo "$$files" | xargs -d '\n' -r clang-format -i
check-format: deps-format
	@$(CXX_FILES) && echo "$$files" | xargs -d '\n' -r clang-format --dry-run -Werror && \
	  echo "check-format: $$(echo "$$files" | wc -l) files"

# Every shell script of the project (a name ending in .sh, or a shell on its
# #! line) through shellcheck, from the top folder, where the scripts'
# source= directives start; -x follows them.
SHELL_SCRIPTS = files=$$(tools/source-files | xargs -d '\n' awk 'FNR == 1 { if (FILENAME ~ /\.sh$$/ || /^\#!.*[/ ](ba|da|k)?sh( |$$)/) print FILENAME; nextfile }')
check-shell: deps-shell
	@$(SHELL_SCRIPTS) && [ -n "$$files" ] && echo "$$files" | xargs -d '\n' shellcheck -x && \
	  echo "check-shell: $$(echo "$$files" | wc -l) scripts"

# The README's two commands and .ci/run in a minimal Debian 12, from a clean
# clone of the last commit: finds a missing install step before CI does.
# FRESH_TARGETS: further targets to try there, e.g. "package package-windows".
FRESH_TARGETS ?=
check-fresh:
	tools/check-fresh $(FRESH_TARGETS)

clean:
	rm -rf build build-release build-sanitize build-fuzz build-bench build-windows build-web build-dist
