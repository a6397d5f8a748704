# The two commands of the README:
#   make play   installs what is missing, builds the game (Release) and starts it
#   make test   installs what is missing, builds and runs every test
# and those CI runs too, or a short part of them:
#   make test-asan  the tests again under the address and undefined-behaviour sanitizers
# and for measuring:
#   make bench      builds the benchmarks (bench/) and prints their table
#   make soak       1,000 seeded autoplay fights under the sanitizers (SOAK_FIGHTS, SOAK_TIME seconds)
#   make fuzz       each libFuzzer target for FUZZ_RUNS inputs or FUZZ_TIME seconds
#   make soak-short, make fuzz-short  the bounded parts CI runs

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Nothing a test runs may broadcast off this machine, even a run that forgets --discovery-address.
TEST_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
           STREETFIGHT_DISCOVERY_ADDRESS=127.255.255.255

SOAK_FIGHTS ?= 1000
SOAK_TIME ?= 5400
FUZZ_RUNS ?= 10000000
FUZZ_TIME ?= 5400
# The machine may be shared: five processes at a time at most.
LONG_JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 5 ] && n=5; echo $$n)

.PHONY: play test test-asan bench build build-asan build-fuzz soak soak-short fuzz fuzz-short setup clean

setup:
	@scripts/setup --check || scripts/setup

build: setup
	cmake --preset release
	cmake --build build -j $(JOBS)

play: build
	./build/bin/streetfight

test: build
	cd build && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

build-asan: setup
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)

test-asan: build-asan
	cd build-asan && $(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# One benchmark at a time, each on one core; BENCH_ARGS adds Google Benchmark's options.
bench: build
	./build/bin/sf_bench --benchmark_min_time=0.2 $(BENCH_ARGS)

soak: build-asan
	soak/run --fights $(SOAK_FIGHTS) --time-limit $(SOAK_TIME) --jobs $(LONG_JOBS)

# A few runs of the ladder, a few minutes at most: what CI affords.
soak-short: build-asan
	soak/run --fights 12 --frames 12000 --time-limit 240 --jobs $(JOBS)

build-fuzz: setup
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target fuzz_xml_store fuzz_net_host fuzz_net_client

fuzz: build-fuzz
	fuzz/run --runs $(FUZZ_RUNS) --time $(FUZZ_TIME) --jobs $(LONG_JOBS)

fuzz-short: build-fuzz
	fuzz/run --time 30 --jobs $(JOBS)

clean:
	rm -rf build build-asan build-debug build-fuzz
