# The two commands of the README: `make run` and `make test`; and `make install PREFIX=P`,
# `make deb` for installing the program and packaging it.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build setup clean install deb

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

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	@bash scripts/setup.sh --package
	@cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package
	@ls $(BUILD)/package/*.deb

clean:
	rm -rf $(BUILD) build-*
