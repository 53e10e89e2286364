# Set-up and everyday commands. `make demo` and `make test` work on a fresh
# Debian 12 machine: they install the packages they need when missing.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
PKG_BUILD  ?= build-pkg
FUZZ_SECONDS ?= 20
PACKAGES   := cmake g++ make ninja-build pkg-config libgtest-dev libbenchmark-dev libpng-dev \
              zlib1g-dev clang libclang-rt-14-dev mmdebstrap libreadstat-dev \
              libsdl2-dev xvfb openbox xdotool wmctrl x11-utils imagemagick \
              python3 hershey-fonts-data dpkg-dev lintian libeigen3-dev python3-numpy python3-dask python3-distributed python3-pandas \
              libcairo2-dev librsvg2-bin poppler-utils libxml2-utils fonts-dejavu-core tmux
CMAKE_GEN  := -G Ninja
# What `make demo` builds and the packages that building it needs on a
# fresh machine (the headers of SDL and cairo included: both libraries are
# loaded at run time, but the build compiles against them).
# tests/fresh/check.sh proves the list in a minimal root.
DEMO_TARGETS  := pcaview pcaeig
DEMO_PACKAGES := cmake g++ make ninja-build pkg-config libpng-dev zlib1g-dev libsdl2-dev \
                 libcairo2-dev libeigen3-dev libreadstat-dev

.PHONY: all deps build build-asan build-tsan test-tsan fuzz demo package test-package test-fresh test bench clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  sudo=$$([ "$$(id -u)" -eq 0 ] || echo sudo); \
	  $$sudo apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -q --no-install-recommends $$missing; \
	fi

# Tests and benchmarks are asked for explicitly: a build directory that
# `make demo` configured without them gets them back here.
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DPCAVIEW_TESTS=ON -DPCAVIEW_BENCH=ON
	cmake --build $(BUILD)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DPCAVIEW_SANITIZE=ON -DPCAVIEW_BENCH=OFF
	cmake --build $(ASAN_BUILD)

# The window driver and key input under ThreadSanitizer: the window event
# queue, the hand-off flags, the dirty tiles and the palette between the two
# threads; and the console's capture thread beside a program that prints
# from threads of its own while it draws. The frame's pixels, which the window thread reads unlocked by
# design, are read only in the picture conversion, which says so to the
# sanitizer (host/picture_convert.cpp).
WIN_TESTS := vd_win32_test w32inp_test headless_keys_test window_x11_test keyprobe streamprobe \
             pcaview pcaview_x11_test dirty_tiles_test picture_convert_test mouse_x11_test mouseprobe \
             console_idioms_test teletype_test classic_idioms classic_teletype classic_loadbar \
             classic_prompt sdl_speaker_test
# pcaeig's threads: the blocks of a long table read, and the random tables.
PCAEIG_THREAD_TESTS := csvtable_test statistics_test
PCAEIG_THREAD_CASES := CsvTable.BlocksReadOnThreadsGiveWhatRowByRowGives|ParallelAnalysis.SameSeedSameLevelsOnAnyNumberOfThreads
build-tsan: deps
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DPCAVIEW_TSAN=ON -DPCAVIEW_BENCH=OFF
	cmake --build $(TSAN_BUILD) --target $(WIN_TESTS) $(PCAEIG_THREAD_TESTS)

test-tsan: build-tsan
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -L 'graphics/win|graphics/dos|x11'
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R '$(PCAEIG_THREAD_CASES)'

# Both diagrams of every sample, drawn in memory and saved by pcaview --save:
# build/demo/<sample>.png and build/demo/<sample>-2.png. Only the
# demo's programs are built; a build directory configured here for the first
# time leaves the tests and benchmarks out (`make build` adds them).
demo:
	$(MAKE) --no-print-directory deps PACKAGES="$(DEMO_PACKAGES)"
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  $$([ -f $(BUILD)/CMakeCache.txt ] || echo -DPCAVIEW_TESTS=OFF -DPCAVIEW_BENCH=OFF)
	cmake --build $(BUILD) --target $(DEMO_TARGETS)
	samples/demo.sh $(BUILD)/app/pcaview/pcaview $(BUILD)/demo $(BUILD)/app/pcaeig/pcaeig

# The readers' fuzz targets, built with clang and run briefly each.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPCAVIEW_FUZZ=ON -DPCAVIEW_TESTS=OFF -DPCAVIEW_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The Debian package, pcaview_<version>_<arch>.deb in this folder, built
# for the prefix /usr from a build tree of its own.
package: deps
	cmake -S . -B $(PKG_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_INSTALL_PREFIX=/usr -DPCAVIEW_TESTS=OFF -DPCAVIEW_BENCH=OFF \
	  -DCMAKE_C_FLAGS="-D_FORTIFY_SOURCE=2" -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2" \
	  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now"
	cmake --build $(PKG_BUILD)
	cd $(PKG_BUILD) && cpack -G DEB

# The package unpacked into a scratch root and used from there.
test-package: package
	tests/package/check.sh $$(ls -t pcaview_*.deb | head -n 1)

# The README's set-up in a minimal Debian root: `make demo` from a clone of
# the committed HEAD, with nothing installed but git and make.
test-fresh: deps
	tests/fresh/check.sh

# The fuzz run comes first so that the test runner's summary closes the output.
test: build build-asan test-tsan fuzz test-package test-fresh
	cd $(BUILD) && ctest --output-on-failure
	cd $(ASAN_BUILD) && ctest --output-on-failure

# The diagram benchmark times two peers drawing the same picture, and the
# pcaeig benchmark R's psych package and numpy; only `make bench` needs them.
BENCH_PACKAGES := python3-matplotlib gnuplot-nox r-cran-psych
bench: build
	$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(PKG_BUILD)
