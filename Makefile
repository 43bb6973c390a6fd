# The front door. The build itself is CMake's: see CMakePresets.json.
PRESET ?= release
BUILD := build/$(PRESET)
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

.PHONY: build demo test packages format check-format clean

build:
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
	cmake --build $(BUILD) $(if $(TARGET),--target $(TARGET))

demo: packages
	@$(MAKE) --no-print-directory build TARGET="plugins quarn-cim quarn-sim"
	@PATH="$(CURDIR)/$(BUILD)/bin:$$PATH" quarn-sim examples/lab.toml -- examples/demo.sh

test: packages
	@$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --parallel $$(nproc) --output-on-failure --no-tests=error

packages:
	@scripts/install-packages

format:
	@clang-format -i $(wildcard $(SOURCES))

check-format:
	@clang-format --dry-run --Werror $(wildcard $(SOURCES))

clean:
	rm -rf build
