# Two commands for a newcomer: `make run` and `make test` (`make` alone builds and lays out build/run/).
BUILD_DIR ?= build
RUN_DIR   := $(BUILD_DIR)/run
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

WINDOWS_DIR ?= build-windows

.PHONY: all deps configure build stage run test walkthroughs windows test-windows release-linux release-windows install-desktop fuzz clean

all: stage

# Installs what is missing (apt-get, through sudo when not root).
deps:
	@tools/setup/install-deps.sh

# Configures once; after that the build itself re-runs CMake when a CMake file changes or a
# folder is added. `make clean` (or a new BUILD_DIR) starts over.
configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

# The ready working folder: the install rules lay it out (packaging/), keeping what the user wrote.
stage: build
	@cmake --install $(BUILD_DIR) --prefix $(RUN_DIR)

run: stage
	cd $(RUN_DIR) && ./Kestrune

test: stage
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j $(JOBS)

# Regenerates data/Data/*.tqd from data/walkthroughs/ (and the shipped user files from data/seed/)
# with the freshly built tqd.
walkthroughs: configure
	cmake --build $(BUILD_DIR) --target tqd
	tools/data/make-walkthroughs.sh $(BUILD_DIR)/bin/tqd

# Windows: Kestrune.exe, Brindlemark.exe and tqd.exe cross-built with MinGW-w64, laid out with their
# DLLs in $(WINDOWS_DIR)/run/; test-windows also runs every test program under Wine.
windows:
	@tools/setup/install-deps.sh --windows
	tools/windows/build.sh build $(WINDOWS_DIR)

test-windows:
	@tools/setup/install-deps.sh --windows
	tools/windows/build.sh test $(WINDOWS_DIR)

# dist/Kestrune-<version>-linux-<arch>.tar.gz: the ready working folder, for Debian 12 and its kin.
release-linux: build
	tools/release/linux.sh $(BUILD_DIR) dist

# dist/Kestrune-<version>-win64.zip and dist/Kestrune-<version>-setup.exe from $(WINDOWS_DIR)/run/,
# then both checked under Wine on a virtual display (install, start, update, uninstall).
release-windows: windows
	@tools/setup/install-deps.sh --release
	tools/release/windows.sh $(WINDOWS_DIR) dist
	tests/release/test-release-windows.sh dist \
	    "$$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' $(WINDOWS_DIR)/CMakeCache.txt)"

# Menu entries for the programs in build/run/ (the working folder), for the current user;
# `build/run/install-desktop.sh --remove` takes them away.
install-desktop: stage
	$(RUN_DIR)/install-desktop.sh

# The libFuzzer targets one after another, FUZZ_SECONDS each (build-fuzz/, clang); FUZZ_MERGE=1
# merges new inputs that add coverage into the committed seeds. See tools/fuzz/run.sh.
FUZZ_SECONDS ?= 600
FUZZ_MERGE ?= 0
fuzz:
	@tools/setup/install-deps.sh --fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_MERGE=$(FUZZ_MERGE) tools/fuzz/run.sh

clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_DIR)
