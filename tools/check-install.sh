#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what lands there: the programs, the demo
# frames, manual pages that render without warnings and a valid launcher whose Path= is the
# installed demo; then packages it with cpack and checks the .deb's contents and dependencies.
# Usage: tools/check-install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/floater bin/floater-frames share/applications/floater.desktop
          share/man/man1/floater.1 share/man/man1/floater-frames.1)
for i in $(seq 1 20); do expected+=("share/floater/demo/gif/$i.bmp"); done
for file in "${expected[@]}"; do [ -f "$prefix/$file" ] || fail "missing $file"; done
for program in floater floater-frames; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "unexpected files installed: $extra"

for page in "$prefix"/share/man/man1/*.1; do
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

desktop="$prefix/share/applications/floater.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "$report"
[ -z "$report" ] || fail "$report"
grep -qx 'Exec=floater' "$desktop" || fail "Exec= is not floater"
grep -qx "Path=$prefix/share/floater/demo" "$desktop" || fail "Path= is not the installed demo folder"

cpack_log=$(cd "$build" && cpack -G DEB 2>&1) || fail "$cpack_log"
deb=$(ls "$build"/floater_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libx11-6 libxext6 libxrandr2 libxft2 libwayland-client0 libgif7 libpng16-16; do
    [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
contents=$(dpkg-deb -c "$deb")
[[ "$contents" == *./usr/share/floater/demo/gif/20.bmp* ]] || fail "the package has no demo"
echo "check-install: ${#expected[@]} files installed and packaged in $(basename "$deb")"
