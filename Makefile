# Two commands: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

# What `make run` starts or names: the window, its companions, ctfplot and the catalogue.
RUN_TARGETS := orvalis grabelo vistomo ctfplot shipped_catalogue

.PHONY: all deps configure build build-programs build-asan run test test-fast test-asan package format clean

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what `make run` runs: no tests, benchmarks, fuzzer or example pictures.
build-programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DWERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# With a display: the window. Without one: the default CTF(G^-1) graph drawn by ctfplot,
# its readouts, and how to start the window under a virtual display.
run: build-programs
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  cd $(BUILD) && exec ./orvalis; \
	fi; \
	cd $(BUILD) && ./ctfplot -o ctf.png && \
	echo "The default CTF(G^-1) graph: $(abspath $(BUILD))/ctf.png" && \
	echo "There is no display to open the window on; start it under a virtual one with: cd $(BUILD) && xvfb-run -a ./orvalis"

test-fast: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test: test-fast test-asan

# The Debian packages of what `cmake --install` installs, in the build folder: ctfplot (the
# programs without a window, ctfplot and ctffit, and the shipped catalogue; no Qt), orvalis
# (the windowed programs, their companions and desktop files; depends on ctfplot), both
# made by cpack, and the Python module as python3-orvalis.
package: build
	@cd $(BUILD) && cpack -G DEB
	@packaging/python_package.sh $(BUILD) $(BUILD)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)
