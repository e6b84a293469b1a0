#!/usr/bin/env bash
# tools/run on a machine without GoogleTest: in a fresh build folder, with a
# toolchain file that makes every find_package(GTest) fail, it still builds
# the program and starts it (an unknown switch prints the usage text and
# ends with 0, no terminal needed).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/no-googletest.cmake" <<'CMAKE'
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
set(CMAKE_DISABLE_FIND_PACKAGE_GMock ON)
CMAKE
cd "$work"
status=0
CMAKE_TOOLCHAIN_FILE="$work/no-googletest.cmake" RINGLORE_RUN_BUILD="$work/build" \
  "$repo/tools/run" /X >"$work/out" 2>"$work/log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "tools/run ended with $status without GoogleTest:" >&2
  tail -n 30 "$work/log" >&2
  exit 1
fi
if ! grep -q "Type RLORE /C for color" "$work/out"; then
  echo "tools/run did not start the program; it wrote:" >&2
  cat "$work/out" >&2
  exit 1
fi
echo "tools/run built and started the program without GoogleTest"
