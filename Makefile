# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# Options for the program: make run ARGS="--plots out".
ARGS ?=
# The folder make was called from, also through make -C, where make's $(PWD) still names it:
# the program starts there, so that its drive "A:" is that folder.
START_DIR := $(if $(wildcard $(PWD)/.),$(PWD),$(CURDIR))
PROGRAM := $(abspath $(BUILD))/quentaro
MAKEFLAGS += --no-print-directory

.PHONY: run test build program setup clean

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

clean:
	rm -rf $(BUILD) build-*
