# Kestrova: `make run` builds and starts the program, `make test` builds and runs every test.
# Both install what they need first (scripts/install-deps is idempotent).

BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps build run dev test bench fuzz clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Only what runs: the back end first (its keys go into the web settings), then the program, whose
# build makes the web files once with those settings in place.
run: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target kestrova-cloud
	KESTROVA_BUILD=$(BUILD) scripts/web-settings
	cmake --build $(BUILD) -j $(JOBS) --target kestrova
	BUILD=$(BUILD) scripts/run

dev: deps
	cmake -S . -B $(BUILD)-dev -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_DEV=ON
	cmake --build $(BUILD)-dev -j $(JOBS)
	BUILD=$(BUILD)-dev scripts/run --dev

test: build
	scripts/test

bench: build
	scripts/bench

# Fuzzes each target for FUZZ_SECONDS; findings are saved under fuzz/crashes/.
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) scripts/fuzz run $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-dev $(BUILD)-fuzz
