# The two commands of the README: `make run` and `make test`; and `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build setup clean bench

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/quentaro

test:
	@bash scripts/setup.sh --test
	@bash scripts/test.sh

bench: build
	@./$(BUILD)/bench/quentaro_bench

clean:
	rm -rf $(BUILD) build-*
