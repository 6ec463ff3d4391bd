# Two commands for a fresh machine:  make play   and   make test
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev \
            libcairo2-dev libsqlite3-dev nlohmann-json3-dev libglm-dev googletest libgtest-dev libgmock-dev \
            libbenchmark-dev libfontconfig-dev fonts-dejavu-core fontconfig
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local

.PHONY: play test install package deps build-release build-debug build-asan

play: deps build-release
	./build/release/flailrise

test: deps build-debug build-asan
	cd build/debug && ctest --output-on-failure -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# make install PREFIX=/opt/flailrise   (DESTDIR=… stages it for packaging)
install: build-release
	cmake --install build/release --prefix $(PREFIX)

# build/release/flailrise_<version>_<arch>.deb
package: build-release
	cd build/release && cpack -G DEB

# Installs the Debian packages that are missing when run as root; otherwise names them.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing Debian packages:$$missing (run as root, or: sudo apt-get install$$missing)"; exit 1; \
	  fi; \
	fi

build-release:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFR_BENCH=ON
	cmake --build build/release -j $(JOBS)

build-debug:
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DFR_WERROR=ON -DFR_BENCH=ON
	cmake --build build/debug -j $(JOBS)

build-asan:
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DFR_WERROR=ON -DFR_SANITIZE=ON -DFR_BENCH=OFF
	cmake --build build/asan -j $(JOBS)
