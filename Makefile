# Two commands for a fresh machine:  make play   and   make test
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
            libcairo2-dev libsqlite3-dev nlohmann-json3-dev libglm-dev googletest libgtest-dev libgmock-dev \
            libbenchmark-dev libfontconfig-dev fonts-dejavu-core fontconfig
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local

.PHONY: play test install package deps build-release build-debug build-asan

play: deps build-release
	./build/release/flailrise

# The builds and the test runs are the presets of CMakePresets.json (release, debug, asan).
test: deps build-debug build-asan
	ctest --preset debug -j $(JOBS)
	ctest --preset asan -j $(JOBS)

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

build-release build-debug build-asan: build-%:
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)
