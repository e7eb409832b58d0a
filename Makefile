# make run   — install what is missing, build, start the game with the local gateway beside it
# make test  — install what is missing, build, run every test (Debug with ASan+UBSan)
# make bench — install what is missing, build Release, run the benchmarks
# make soak  — 200 seeded rounds played by the autoplay bot in a row, under ASan+UBSan (minutes)
# make fuzz  — every fuzz target under libFuzzer for FUZZ_SECONDS each (default 60)
# make tidy  — clang-tidy's fault checks with the path-sensitive analyser (slow; make test runs the rest)
# make web-run   — build the web flavour and serve it with the local gateway; prints the address
# make web-bench — the web build's sizes, load times and frame costs in headless Chromium
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
CHECKED := build/debug-checked
CMAKE_FLAGS := -G Ninja -Wno-dev

.PHONY: run test bench soak fuzz tidy deps release checked clean gateway web-run web-bench

deps:
	@bash scripts/install-deps.sh

# The Release build for playing and testing leaves out the benchmarks and the corpus replays
# (those run in the checked build), which keeps `make test` short on a small machine.
release: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DDEJINY_BENCH=OFF -DDEJINY_FUZZ_REPLAY=OFF >/dev/null
	@ninja -C $(RELEASE) -j $(JOBS)

checked: deps
	@cmake -S . -B $(CHECKED) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DDEJINY_SANITIZE=ON -DDEJINY_BENCH=OFF >/dev/null
	@ninja -C $(CHECKED) -j $(JOBS)

run: release
	@bash scripts/run_with_gateway.sh $(RELEASE) $(ARGS)

# Every test runs once, in the checked build: the sanitizers find more than a second, optimised
# run would, and a small machine is spared a second full build.
test: checked
	ctest --test-dir $(CHECKED) --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DDEJINY_BENCH=ON -DDEJINY_FUZZ_REPLAY=OFF >/dev/null
	@ninja -C $(RELEASE) -j $(JOBS)
	bash scripts/run_benchmarks.sh $(RELEASE)

SOAK_ROUNDS ?= 200
soak: checked
	DEJINY_SOAK_ROUNDS=$(SOAK_ROUNDS) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		./$(CHECKED)/tests/scene_tests --gtest_filter='Soak.*'

fuzz: deps
	bash scripts/fuzz.sh

tidy: checked
	bash scripts/check_style.sh tidy-full $(CHECKED)

# The local gateway alone, from the Release build's folder, for serving the web build.
GATEWAY := $(RELEASE)/tools/gateway/dejiny-gateway
gateway: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DDEJINY_BENCH=OFF -DDEJINY_FUZZ_REPLAY=OFF >/dev/null
	@ninja -C $(RELEASE) -j $(JOBS) dejiny-gateway

web-run: web gateway
	@bash scripts/web_run.sh build/web $(GATEWAY)

web-bench: web gateway
	node scripts/web_bench.mjs build/web $(GATEWAY)

clean:
	rm -rf build
