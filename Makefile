# Front door of the build: wraps CMake and CTest.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake

.PHONY: all run test stress sanitize bench clean

all: build/Makefile
	$(CMAKE) --build build -j $(JOBS)

build/Makefile:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release

run: all
	./build/tarvek $(ARGS)

test: all
	cd build && ctest --output-on-failure -j $(JOBS)

# The whole suite with a collection before every node and vector allocation.
stress: all
	cd build && TARVEK_GC_STRESS=1 ctest --output-on-failure -j $(JOBS) --timeout 600

# A separate build with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(CMAKE) -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVEK_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	$(CMAKE) --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) --timeout 600

bench: all
	./bench/run.sh

clean:
	rm -rf build build-asan
