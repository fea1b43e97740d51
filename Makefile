# Two commands for a newcomer: `make run` and `make test`.
BUILD_DIR ?= build
RUN_DIR   := $(BUILD_DIR)/run
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build stage run test clean

all: stage

deps:
	@tools/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

stage: build
	@tools/stage-run.sh $(BUILD_DIR)/bin data $(RUN_DIR)

run: stage
	cd $(RUN_DIR) && ./Kestrune

test: stage
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600

clean:
	rm -rf $(BUILD_DIR)
