# The two commands of the README:
#   make play   installs what is missing, builds the game (Release) and starts it
#   make test   installs what is missing, builds and runs every test
# and one more that CI runs too:
#   make test-asan  the tests again under the address and undefined-behaviour sanitizers
# and for measuring:
#   make bench      builds the benchmarks (bench/) and prints their table

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Nothing a test runs may broadcast off this machine, even a run that forgets --discovery-address.
TEST_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
           STREETFIGHT_DISCOVERY_ADDRESS=127.255.255.255

.PHONY: play test test-asan bench build setup clean

setup:
	@scripts/setup --check || scripts/setup

build: setup
	cmake --preset release
	cmake --build build -j $(JOBS)

play: build
	./build/bin/streetfight

test: build
	cd build && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

test-asan: setup
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# One benchmark at a time, each on one core; BENCH_ARGS adds Google Benchmark's options.
bench: build
	./build/bin/sf_bench --benchmark_min_time=0.2 $(BENCH_ARGS)

clean:
	rm -rf build build-asan build-debug
