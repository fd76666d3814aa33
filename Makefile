# make run  : install what is missing, build, start the program
# make test : install what is missing, build, run every test
# make test-san : the same in a Debug build with AddressSanitizer and UBSan
BUILD  ?= build
JOBS   := $(shell nproc)
PKGS   := cmake ninja-build g++ ccache qt6-base-dev qt6-base-dev-tools \
          libqt6sql6-sqlite libgl-dev libgtest-dev libgmock-dev \
          libbenchmark-dev libssl-dev poppler-utils fonts-liberation \
          libxml2-utils chromium lld \
          libdds-dev

.PHONY: deps configure build run test test-san clean

deps:
	@missing=""; for p in $(PKGS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache; \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./talvidor

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

SANBUILD ?= build-san
test-san: deps
	@if [ ! -f $(SANBUILD)/build.ninja ]; then \
	  cmake -S . -B $(SANBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVIDOR_SANITIZE=ON \
	    -DTALVIDOR_BENCH=OFF -DTALVIDOR_LAYER_CHECK=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache; \
	fi
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANBUILD)
