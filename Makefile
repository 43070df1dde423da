# The two commands: `make play` and `make test`. Both install what is missing first.
PRESET_TEST ?= $(if $(CI),ci,dev)
JOBS ?= $(shell nproc)

.PHONY: play test deps build-release build-test bench asan clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build-release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. To play without a window: build/release/app/runechain --headless --frames 600 --screenshot shot.png"; \
	  exit 1; \
	fi
	@build/release/app/runechain $(ARGS)

test: deps
	@cmake --preset $(PRESET_TEST) >/dev/null
	@cmake --build --preset $(PRESET_TEST) -j $(JOBS)
	@ctest --preset $(PRESET_TEST)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@ctest --preset bench -V

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

clean:
	rm -rf build
