# The two commands of the README: `make run` and `make test`. Both install
# what is missing first, then build with CMake and Ninja under build/.
BUILD      := build
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS       ?= $(shell nproc)

.PHONY: all setup build run test test-asan bench clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zandrik $(ARGS)

# The plain build's tests, then the same tests built with AddressSanitizer
# and UndefinedBehaviorSanitizer.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

test-asan: setup
	@[ -f $(BUILD)/asan/build.ninja ] || cmake -S . -B $(BUILD)/asan $(CMAKE_FLAGS) \
	    -DZANDRIK_SANITIZE=address -DZANDRIK_BENCH=OFF
	cmake --build $(BUILD)/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(BUILD)/asan --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/board_bench
	$(BUILD)/bench/draw_bench

clean:
	rm -rf $(BUILD)
