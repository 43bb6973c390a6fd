# The front door. The build itself is CMake's: see CMakePresets.json for the values of PRESET.
PRESET ?= release
BUILD := build/$(PRESET)
SOURCES = $(wildcard $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h'))

PACKAGES_i386 := g++-multilib qemu-user
PACKAGES_win32 := g++-mingw-w64-i686-posix

.PHONY: build demo test bench soak docs packages format check-format clean

build:
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	cmake --build $(BUILD) $(if $(TARGET),--target $(TARGET))

demo: packages
	@$(MAKE) --no-print-directory build TARGET="plugins quarn-cim quarn-sim"
	@PATH="$(CURDIR)/$(BUILD)/bin:$$PATH" quarn-sim examples/lab.toml -- examples/demo.sh

test: packages
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --parallel $$(nproc) --output-on-failure --no-tests=error

bench soak: packages
	@$(MAKE) --no-print-directory build TARGET=quarn-$@
	@$(BUILD)/bench/quarn-$@

docs:
	@$(MAKE) --no-print-directory build TARGET=class-reference
	$(BUILD)/bin/class-reference >docs/classes.md

packages:
	@scripts/install-packages $(PACKAGES_$(PRESET))

format:
	@clang-format -i $(SOURCES)

check-format:
	@clang-format --dry-run --Werror $(SOURCES)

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
