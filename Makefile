# The front door. The build itself is CMake's: see CMakePresets.json for the values of PRESET.
PRESET ?= release
BUILD := build/$(PRESET)
SOURCES = $(wildcard $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h'))

PACKAGES_i386 := g++-multilib qemu-user
PACKAGES_win32 := g++-mingw-w64-i686-posix
PACKAGES_fuzz := clang libclang-rt-14-dev

FUZZERS := replies identifiers uri
FUZZ_SECONDS ?= 180

.PHONY: build demo test faults kills bench soak fuzz docs packages format check-format tidy clean

build:
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	cmake --build $(BUILD) $(if $(TARGET),--target $(TARGET))

demo: packages
	@$(MAKE) --no-print-directory build TARGET="plugins quarn-cim quarn-sim"
	@PATH="$(CURDIR)/$(BUILD)/bin:$$PATH" quarn-sim examples/lab.toml -- examples/demo.sh

test: packages
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --parallel $$(nproc) --output-on-failure --no-tests=error $(CTEST_ARGS)

# Every point of the fault sweep, of which the tests run a sample. Under ASan unless PRESET is given.
faults:
	@QUARN_FAULTS=all $(MAKE) --no-print-directory test PRESET=$(if $(filter command,$(origin PRESET)),$(PRESET),asan) CTEST_ARGS="-L faults"

# Every point of the kill sweep, with a table of its outcomes. Under ASan unless PRESET is given.
kills:
	@$(MAKE) --no-print-directory build PRESET=$(if $(filter command,$(origin PRESET)),$(PRESET),asan)
	@QUARN_FAULTS=all build/$(if $(filter command,$(origin PRESET)),$(PRESET),asan)/tests/faults_test --gtest_filter='Kill/*'

bench soak: packages
	@$(MAKE) --no-print-directory build TARGET=quarn-$@
	@$(BUILD)/bench/quarn-$@

# Each target runs for FUZZ_SECONDS on its seeds (fuzz/NAME) and what it found before (build/fuzz/corpus/NAME).
# An input that fails is written to build/fuzz/findings: mend the fault, then keep the input in fuzz/NAME
# (fuzz/README.md). The dictionaries are made by the build.
fuzz:
	@$(MAKE) --no-print-directory packages build PRESET=fuzz TARGET="$(FUZZERS:%=fuzz-%)"
	@mkdir -p build/fuzz/findings
	@for name in $(FUZZERS); do \
	    mkdir -p build/fuzz/corpus/$$name && \
	    build/fuzz/bin/fuzz-$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	        $$(test -f build/fuzz/fuzz/$$name.dict && echo -dict=build/fuzz/fuzz/$$name.dict) \
	        -artifact_prefix=build/fuzz/findings/$$name- build/fuzz/corpus/$$name fuzz/$$name || exit 1; \
	done

docs:
	@$(MAKE) --no-print-directory build TARGET=class-reference
	$(BUILD)/bin/class-reference >docs/classes.md

packages:
	@scripts/install-packages $(PACKAGES_$(PRESET))

format:
	@clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)
	@scripts/check-sketches README.md docs/*.md

# The checks are in .clang-tidy. Not part of CI: a whole run takes some minutes.
TIDY_JOBS ?= 4
tidy:
	@scripts/install-packages clang-tidy
	@test -f build/tidy/compile_commands.json || cmake -S . -B build/tidy -G Ninja \
		-DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_BUILD_TYPE=Debug
	run-clang-tidy -p build/tidy -j $(TIDY_JOBS) -quiet '/(cmpi|platform|tools|tests|bench|fuzz)/'

clean:
	rm -rf build

# The 32-bit tests need their libraries, and use the native simulator.
ifeq ($(PRESET),i386)
.PHONY: i386-root native-simulator
build: i386-root
test: native-simulator
test: export QUARN_SIM := $(CURDIR)/build/release/bin/quarn-sim

i386-root: packages
	@scripts/fetch-i386-root

native-simulator: packages
	@$(MAKE) --no-print-directory build PRESET=release TARGET=quarn-sim
endif
