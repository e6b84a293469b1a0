# Shared by tools/run, tools/test and tools/package: find the checkout, check the packages
# the build needs, configure a build folder and build into it when anything
# changed.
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

# The packages of the program's build.
need_build_packages() {
  need cmake cmake
  need c++ g++
  # The terminal is driven through terminfo alone: term.h and libtinfo.
  need /usr/include/term.h libncurses-dev
  need /usr/include/unicode/translit.h libicu-dev
  need /usr/include/acl/libacl.h libacl1-dev
}

# build_program [cmake-options...] [-- build-options...]: checks the packages
# of the program's build, configures $build with the options the first time
# and builds it (all targets, or those the build options name).
build_program() {
  need_build_packages
  check_packages
  local configure=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    configure+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${configure[@]+"${configure[@]}"} >/dev/null
  fi
  cmake --build "$build" -j"$(nproc)" "$@" >&2
}
