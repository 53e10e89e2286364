# Set-up and everyday commands. `make demo` and `make test` work on a fresh
# Debian 12 machine: they install the packages they need when missing.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
PACKAGES   := cmake g++ make ninja-build pkg-config libgtest-dev libbenchmark-dev libpng-dev \
              clang libclang-rt-14-dev \
              libsdl2-dev xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
CMAKE_GEN  := -G Ninja

.PHONY: all deps build build-asan fuzz demo test bench clean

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

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DPCAVIEW_SANITIZE=ON -DPCAVIEW_BENCH=OFF
	cmake --build $(ASAN_BUILD)

# Both diagrams of every sample, drawn headlessly in memory and saved by the
# 's' key: build/demo/<sample>.png and build/demo/<sample>-2.png.
demo: build
	samples/demo.sh $(BUILD)/app/pcaview $(BUILD)/demo

# The readers' fuzz targets, built with clang and run briefly each.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPCAVIEW_FUZZ=ON -DPCAVIEW_TESTS=OFF -DPCAVIEW_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The fuzz run comes first so that the test runner's summary closes the output.
test: build build-asan fuzz
	cd $(BUILD) && ctest --output-on-failure
	cd $(ASAN_BUILD) && ctest --output-on-failure

# The diagram benchmark times two peers drawing the same picture; only
# `make bench` needs them.
BENCH_PACKAGES := python3-matplotlib gnuplot-nox
bench: build
	$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
