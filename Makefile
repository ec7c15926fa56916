# The two commands of the README: `make run` and `make test`. Both install
# what is missing first, then build with CMake and Ninja under build/: `run`
# only the game, `test` everything. `make package` makes the Debian package.
BUILD      := build
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS       ?= $(shell nproc)
PROGRAMS   := zandrik zandrik-think
# The sanitizer builds optimise at -O1, as the sanitizers' own documentation
# suggests: they build about a quarter faster and run nearly as fast.
SANITIZE_FLAGS := $(CMAKE_FLAGS) -DZANDRIK_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG"

.PHONY: all setup build run test test-asan test-tsan test-fuzz bench install package clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zandrik
	./$(BUILD)/zandrik $(ARGS)

# The plain build's tests, then the same tests built with AddressSanitizer
# and UndefinedBehaviorSanitizer (leaks kept by system libraries are named in
# tests/asan/lsan.supp), ThreadSanitizer and libFuzzer.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory test-tsan
	$(MAKE) --no-print-directory test-fuzz

test-asan: setup
	@[ -f $(BUILD)/asan/build.ninja ] || cmake -S . -B $(BUILD)/asan $(SANITIZE_FLAGS) \
	    -DZANDRIK_SANITIZE=address
	cmake --build $(BUILD)/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/asan/lsan.supp \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(BUILD)/asan --output-on-failure -j $(JOBS)

# The tests labelled tsan (the two threads and their hand-overs, the live
# game under load, the real game in batch play, the verdict worker, the
# proof's two threads, the review on a thread of its own in the engine and in
# its window), built with ThreadSanitizer;
# only the executables that hold them are built. The suppressions name only
# frames inside Qt and the system libraries: a report from our code fails.
TSAN_TARGETS ?= thread_tests think_thread_tests computer_player_tests \
                live_game_tsan_tests analysis_tests parallel_proof_tests \
                review_thread_tests review_window_tests zandrik
test-tsan: setup
	@[ -f $(BUILD)/tsan/build.ninja ] || cmake -S . -B $(BUILD)/tsan $(SANITIZE_FLAGS) \
	    -DZANDRIK_SANITIZE=thread
	cmake --build $(BUILD)/tsan -j $(JOBS) --target $(TSAN_TARGETS)
	TSAN_OPTIONS=suppressions=$(CURDIR)/tests/tsan/qt.supp:halt_on_error=1:second_deadlock_stack=1 \
	    ctest --test-dir $(BUILD)/tsan --output-on-failure -j $(JOBS) -L tsan

# The record reader under libFuzzer for a bounded time, from the committed
# seeds; what it finds on the way is kept under $(BUILD)/fuzz/corpus.
FUZZ_SECONDS ?= 20
test-fuzz: setup
	@[ -f $(BUILD)/fuzz/build.ninja ] || cmake -S tests/fuzz -B $(BUILD)/fuzz -G Ninja \
	    -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)/fuzz -j $(JOBS)
	@mkdir -p $(BUILD)/fuzz/corpus
	$(BUILD)/fuzz/record_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
	    -print_final_stats=1 $(BUILD)/fuzz/corpus tests/fuzz/corpus

bench: build
	$(BUILD)/bench/board_bench
	$(BUILD)/bench/think_bench
	$(BUILD)/bench/draw_bench
	$(BUILD)/bench/speed_bench

# `make install PREFIX=/opt/zandrik` installs elsewhere; the default is
# CMake's, /usr/local.
install: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# $(BUILD)/zandrik_<version>_<arch>.deb: the two programs and their desktop
# files under /usr, the programs in /usr/games.
package: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)
