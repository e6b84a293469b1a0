#!/usr/bin/env bash
# tools/package in a fresh build folder: the path on its last line is a
# Debian package of Ringlore with exactly the program's files under /usr,
# Section comm, a dependency (with its version) on the package of every
# shared library the program links, a program that runs from it, and no
# error from lintian (its warnings are shown).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}
for tool in dpkg-deb dpkg-query lintian ldd; do
  command -v "$tool" >/dev/null || fail "the package test needs $tool (Debian packages dpkg, lintian, libc-bin)"
done

status=0
RINGLORE_PACKAGE_BUILD="$work/build" "$repo/tools/package" >"$work/out" 2>"$work/log" || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 30 "$work/log" >&2
  fail "tools/package ended with $status"
fi
deb=$(tail -n 1 "$work/out")
case $deb in /*) ;; *) deb="$repo/$deb" ;; esac
[ -f "$deb" ] || fail "tools/package's last line names no file: $(tail -n 1 "$work/out")"

# The files (not the folders) of the package.
cat >"$work/files.expected" <<'FILES'
./usr/bin/rlore
./usr/share/applications/rlore.desktop
./usr/share/bash-completion/completions/rlore
./usr/share/doc/ringlore/changelog.gz
./usr/share/doc/ringlore/copyright
./usr/share/man/man1/rlore.1.gz
./usr/share/ringlore/README.DOC
FILES
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$work/files"
diff -u "$work/files.expected" "$work/files" || fail "the package holds other files than these: $(cat "$work/files.expected")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ringlore ] || fail "Package: $(field Package)"
[ "$(field Section)" = comm ] || fail "Section: $(field Section)"
version=$(sed -n 's/^project(Ringlore VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not the project's $version"

dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/bin/rlore"
[ "$("$program" --version)" = "rlore (Ringlore) $version" ] || fail "the packaged program does not run: $("$program" --version 2>&1)"
depends=$(field Depends)
for library in $(ldd "$program" | awk '$2 == "=>" { print $3 }'); do
  owner=$(dpkg-query -S "$library" 2>/dev/null || dpkg-query -S "$(realpath "$library")" 2>/dev/null) ||
    fail "no installed package holds $library"
  name=${owner%%:*}
  [[ ", $depends" == *", $name (>= "* ]] || fail "Depends: $depends; lacks $name, which holds $library"
done
gzip -t "$work/root/usr/share/man/man1/rlore.1.gz" "$work/root/usr/share/doc/ringlore/changelog.gz" ||
  fail "a compressed file of the package is damaged"

# lintian fails on errors; it warns as root, which CI is.
status=0
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || status=$?
cat "$work/lintian"
[ "$status" -eq 0 ] || fail "lintian found errors in the package"
echo "tools/package made $deb, and lintian found no error in it"
