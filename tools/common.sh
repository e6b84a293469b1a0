# Shared by tools/run and tools/test: find the checkout, check the packages
# the build needs and build into build/ when anything changed.
set -eu
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build"

# need <command-or-file> <debian-package>
missing=()
need() {
  case "$1" in
    /*) [ -e "$1" ] || missing+=("$2") ;;
    *) command -v "$1" >/dev/null 2>&1 || missing+=("$2") ;;
  esac
}

check_packages() {
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Ringlore needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 2
  fi
}

build_program() {
  need cmake cmake
  need c++ g++
  need /usr/include/ncursesw/curses.h libncurses-dev
  check_packages
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$build" -j"$(nproc)" >&2
}
