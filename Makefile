# The two set-up commands of KovaConf. Both install what is missing, configure and build.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: run test bench package deps build clean

run: build
	./scripts/run-demo.sh $(BUILD_DIR)

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j $(JOBS)

bench: build
	./scripts/run-benchmarks.sh $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

deps:
	./scripts/install-deps.sh

clean:
	rm -rf build
