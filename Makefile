# Entry points: `make test` installs what is missing, builds and runs every test.
.PHONY: all deps build test play test-asan test-tsan test-clang bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

test: build
	ctest --preset default

# A session of the game from a fresh record: the autopilot plays two worlds on the fast clock.
play: deps
	cmake --preset default
	cmake --build --preset default --target kart
	build/default/kart --fresh --worlds 2 --clock fast --data-dir build/play-data

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

# The whole tree built and tested with clang, warnings as errors.
test-clang: deps
	cmake --preset clang
	cmake --build --preset clang
	ctest --preset clang

bench: build
	@for b in build/default/bench/*_bench; do echo "== $$b"; "$$b"; done

clean:
	rm -rf build
