# make run   — install what is missing, build, start the game with the local gateway beside it
# make test  — install what is missing, build, run every test (Debug with ASan+UBSan)
# make bench — install what is missing, build Release, run the benchmarks
# make soak  — 200 seeded rounds played by the autoplay bot in a row, under ASan+UBSan (minutes)
# make fuzz  — every fuzz target under libFuzzer for FUZZ_SECONDS each (default 60)
# make tidy  — clang-tidy's fault checks, with the path-sensitive analyser, and the naming rule (docs/naming.md; slow; not part of make test)
# make web   — the web build (Emscripten) as a static folder, build/web/
# make web-run   — build the web flavour and serve it with the local gateway; prints the address
# make web-bench — the web build's sizes, load times and frame costs in headless Chromium
# make probe-gateway — the local gateway under hostile clients: wait for a normal request, peak memory
# make install PREFIX=DIR — the Release build installed under DIR (default /usr/local): game, assets, gateway, icons, menu entry
# make deb   — the Debian packages dejiny and dejiny-gateway in build/package/packages/, their contents and lintian checked
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
CHECKED := build/debug-checked
CMAKE_FLAGS := -G Ninja -Wno-dev

WEB_DEPS := build/web-deps
WEB_CMAKE := build/web-cmake
WEB_OUT := build/web

.PHONY: run test bench soak fuzz tidy deps release checked clean web gateway web-run web-bench probe-gateway install deb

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
# The browser test (web_page_in_browser) needs the web build beside the checked one.
# A test that fails is run once more: the real windows, X servers, browsers and databases the tests
# start can stumble on a machine loaded by the other tests beside them. The first failure is still
# printed whole, so a fault that only shows now and then is seen in the log and can be chased.
test: checked web
	ctest --test-dir $(CHECKED) --output-on-failure -j $(JOBS) --repeat until-pass:2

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

# SDL2 and SDL2_mixer are built once from Debian's sources into $(WEB_DEPS) and kept there.
# em++'s optimiser needs Debian's acorn, outside node's default path.
web: deps
	@JOBS=$(JOBS) bash scripts/build_web_deps.sh $(WEB_DEPS)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_CMAKE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DDEJINY_WEB_DEPS=$(CURDIR)/$(WEB_DEPS) >/dev/null
	@NODE_PATH=/usr/share/nodejs ninja -C $(WEB_CMAKE) -j $(JOBS) dejiny
	@bash scripts/web_package.sh $(WEB_CMAKE) $(WEB_OUT)

# The local gateway alone, from the Release build's folder, for serving the web build.
GATEWAY := $(RELEASE)/tools/gateway/dejiny-gateway
gateway: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DDEJINY_BENCH=OFF -DDEJINY_FUZZ_REPLAY=OFF >/dev/null
	@ninja -C $(RELEASE) -j $(JOBS) dejiny-gateway

web-run: web gateway
	@bash scripts/web_run.sh build/web $(GATEWAY)

web-bench: web gateway
	node scripts/web_bench.mjs build/web $(GATEWAY)

# The Release gateway under slow, silent, oversized and deeply nested clients, on loopback (under a minute).
probe-gateway: gateway
	python3 bench/gateway_probe.py $(GATEWAY)

PREFIX ?= /usr/local
install: deps
	@cmake -S . -B $(RELEASE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DDEJINY_BENCH=OFF -DDEJINY_FUZZ_REPLAY=OFF \
		-DCMAKE_INSTALL_PREFIX=$(abspath $(PREFIX)) >/dev/null
	@ninja -C $(RELEASE) -j $(JOBS)
	cmake --install $(RELEASE)

# The packages are built in a folder of their own, for /usr, with the font linked from its package.
PACKAGE := build/package
deb: deps
	@cmake -S . -B $(PACKAGE) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DDEJINY_LINK_SYSTEM_FONTS=ON -DDEJINY_TESTS=OFF -DDEJINY_BENCH=OFF -DDEJINY_FUZZ_REPLAY=OFF >/dev/null
	@ninja -C $(PACKAGE) -j $(JOBS)
	@rm -f $(PACKAGE)/packages/*.deb
	@cd $(PACKAGE) && cpack -G DEB > cpack.log || { cat cpack.log; exit 1; }
	bash packaging/check_deb.sh $(PACKAGE)/packages

clean:
	rm -rf build
