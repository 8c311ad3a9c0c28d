# The two commands of the README: `make run` and `make test`; and `make install PREFIX=P`,
# `make deb` for installing the program and packaging it, and `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Options for the program: make run ARGS="--plots out".
ARGS ?=
# The folder make was called from, also through make -C, where make's $(PWD) still names it:
# the program starts there, so that its drive "A:" is that folder.
START_DIR := $(if $(wildcard $(PWD)/.),$(PWD),$(CURDIR))
PROGRAM := $(abspath $(BUILD))/quentaro
MAKEFLAGS += --no-print-directory

.PHONY: run test build program setup clean install deb bench

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone, quietly: the compiler's output only when the build fails.
program: setup
	@echo "building $(BUILD)/quentaro"
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quentaro >$(BUILD)/program-build.log 2>&1 || \
	  { cat $(BUILD)/program-build.log; echo "the build failed (log: $(BUILD)/program-build.log)"; exit 1; }
	@echo "built $(PROGRAM)"

run: program
	@cd '$(START_DIR)' && exec '$(PROGRAM)' $(ARGS)

test:
	@bash scripts/setup.sh --test
	@bash scripts/test.sh

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	@bash scripts/setup.sh --package
	@cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package
	@ls $(BUILD)/package/*.deb

bench: build
	@./$(BUILD)/bench/quentaro_bench

clean:
	rm -rf $(BUILD) build-*
