# The two commands of the README: `make run` and `make test`; `make check`, the short loop for
# working on the code; and `make install PREFIX=P`, `make deb` for installing the program and
# packaging it, and `make bench`.
BUILD ?= build
# Each job its own folder, so that none rebuilds another's objects with other flags.
CHECK_BUILD ?= build-check
INSTALL_BUILD ?= build-install
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Options for the program: make run ARGS="--plots out".
ARGS ?=
# The folder make was called from, also through make -C, where make's $(PWD) still names it:
# the program starts there, so that its drive "A:" is that folder.
START_DIR := $(if $(wildcard $(PWD)/.),$(PWD),$(CURDIR))
PROGRAM := $(abspath $(BUILD))/quentaro
MAKEFLAGS += --no-print-directory
# Ninja, where it is installed, for new build folders (an existing one keeps its generator): it
# compiles the layers' files side by side where make's generator builds one library after another.
ifneq ($(shell command -v ninja 2>/dev/null),)
export CMAKE_GENERATOR ?= Ninja
endif
# What a user runs: the program, its fit program and the manual page; no tests, no benchmarks,
# and warnings stay warnings.
USER_BUILD_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARO_TESTS=OFF -DQUENTARO_BENCH=OFF \
  -DQUENTARO_WERROR=OFF

.PHONY: run test check build program setup clean install deb bench

setup:
	@bash scripts/setup.sh

build: program

# The programs alone, quietly: the compiler's output only when the build fails.
program: setup
	@echo "building $(BUILD)/quentaro"
	@cmake -S . -B $(BUILD) $(USER_BUILD_OPTIONS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) >$(BUILD)/program-build.log 2>&1 || \
	  { cat $(BUILD)/program-build.log; echo "the build failed (log: $(BUILD)/program-build.log)"; exit 1; }
	@echo "built $(PROGRAM)"

run: program
	@cd '$(START_DIR)' && exec '$(PROGRAM)' $(ARGS)

test:
	@bash scripts/setup.sh --test
	@bash scripts/test.sh

# A Debug build and the suite, nothing else: without the calibration of the fit's standard
# errors, statistics over hundreds of fits that take a minute in a Debug build (`make test`
# runs them; CHECK_SKIP= runs them here too).
CHECK_SKIP ?= StandardErrorsAreCalibrated
# TEST=PATTERN: only the tests whose names match it.
TEST ?=
check:
	@bash scripts/setup.sh --test
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUENTARO_WERROR=ON >/dev/null
	@cmake --build $(CHECK_BUILD) -j $(JOBS)
	@ctest --test-dir $(CHECK_BUILD) -j $(JOBS) --output-on-failure $(if $(CHECK_SKIP),-E '$(CHECK_SKIP)') $(if $(TEST),-R '$(TEST)')

install: setup
	@cmake -S . -B $(INSTALL_BUILD) $(USER_BUILD_OPTIONS) >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	@cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)"

deb: setup
	@bash scripts/setup.sh --package
	@cmake -S . -B $(INSTALL_BUILD) $(USER_BUILD_OPTIONS) >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	@cpack --config $(INSTALL_BUILD)/CPackConfig.cmake -B $(INSTALL_BUILD)/package
	@ls $(INSTALL_BUILD)/package/*.deb

bench: setup
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARO_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@./$(BENCH_BUILD)/bench/quentaro_bench

clean:
	rm -rf $(BUILD) build-*
