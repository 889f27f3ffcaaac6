# The two commands of the README: `make run` and `make test`. Both install what is
# missing from Debian's packages first, so a fresh Debian 12 machine needs nothing else.

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 30
SAMPLE ?= samples/plate.dxf

# Debian 12 packages the builds need, by what needs them; `make deps` installs the
# missing ones. A package a new part needs goes into its group: a library the core, the
# viewer or the tool links into LIB_PACKAGES, one that only tests or benchmarks use into
# TEST_PACKAGES. Tools needed only to regenerate test fixtures (python3-ezdxf) are not
# needed to build: keep them out of these lists.
TOOL_PACKAGES := build-essential cmake pkg-config clang libclang-rt-14-dev file
LIB_PACKAGES := libpng-dev zlib1g-dev qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev \
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
TEST_PACKAGES := libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth locales \
  appstream desktop-file-utils lintian groff-base qpdf poppler-utils
DEB_PACKAGES := $(TOOL_PACKAGES) $(LIB_PACKAGES) $(TEST_PACKAGES)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build build-release build-asan build-fuzz deb run test fuzz fuzz-smoke bench clean

all: build

deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

# Each build is configured on every run (quick when nothing changed), so an old build
# folder picks up the options below too. WERROR=ON makes warnings errors: right for
# these check builds with Debian 12's compilers; `make run WERROR=OFF` with another one.
WERROR ?= ON
CHECK_OPTIONS := -DSKEMLIN_WERROR=$(WERROR)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CHECK_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)

# What users and distributions build (-O3), so its warnings are checked too.
build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release $(CHECK_OPTIONS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSKEMLIN_SANITIZE=ON -DSKEMLIN_BENCH=OFF \
	  $(CHECK_OPTIONS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEMLIN_FUZZ=ON \
	  -DSKEMLIN_GUI=OFF -DSKEMLIN_TESTS=OFF -DSKEMLIN_BENCH=OFF $(CHECK_OPTIONS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_parser fuzz_parallel fuzz_pipeline

# The Debian package of the Release build: $(RELEASE_BUILD)/skemlin_<version>_<arch>.deb,
# to install with `sudo apt install ./skemlin_*.deb`.
deb: build-release
	cd $(RELEASE_BUILD) && cpack -G DEB

fuzz: build-fuzz
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: build-fuzz
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

run: build
	$(BUILD)/app/skemlin $(SAMPLE)

test: build build-release deb build-asan build-fuzz
	lintian --fail-on error,warning $(RELEASE_BUILD)/skemlin_*.deb
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(RELEASE_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
