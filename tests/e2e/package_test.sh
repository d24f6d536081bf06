#!/usr/bin/env bash
# The Debian package, built by CPack from the binary the build already made: its file list, its
# control fields and menu entry, then an installation into a scratch root (dpkg -x) that starts
# headless, finds its packaged data by itself, keeps its saves in the XDG data directory and
# writes nothing under its share folder.
# Usage: package_test.sh BUILD_DIR OUTPUT_DIR
set -u
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Uncompressed: the package's contents are what is tested here, and xz on a sanitizer build is slow.
cpack --config "$build/CPackConfig.cmake" -B "$out/pkg" -D CPACK_DEBIAN_COMPRESSION_TYPE=none >"$out/cpack.log" 2>&1
check "cpack builds the package" test $? -eq 0
deb=$(ls "$out"/pkg/spiritpod_*_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
    cat "$out/cpack.log" >&2
    echo "package test: no package built" >&2
    exit 1
fi

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$out/files.txt"
for f in /usr/games/spiritpod /usr/share/applications/spiritpod.desktop \
         /usr/share/icons/hicolor/64x64/apps/spiritpod.png /usr/share/icons/hicolor/128x128/apps/spiritpod.png \
         /usr/share/icons/hicolor/256x256/apps/spiritpod.png /usr/share/spiritpod/channel.json \
         /usr/share/spiritpod/resources/Monsters/Monster0.json /usr/share/spiritpod/resources/Tables/MonsterData.txt; do
    check "the package holds $f" grep -qx -- "$f" "$out/files.txt"
done
check "nothing outside /usr" test "$(grep -cv '^/usr' "$out/files.txt")" -eq 0
check "no build or test leftovers" test "$(grep -Ec 'test-output|CMakeFiles|\.o$' "$out/files.txt")" -eq 0

dpkg-deb --info "$deb" >"$out/info.txt"
check "dpkg-deb --info reads the package" test $? -eq 0
check "... named spiritpod, in games" grep -q "^ Package: spiritpod$" "$out/info.txt"
check "... section games" grep -q "^ Section: games$" "$out/info.txt"
check "... at the project's version" grep -q "^ Version: $("$build/spiritpod" --version | awk '{print $2}')$" "$out/info.txt"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libbullet librecast1 libsqlite3-0 libfreetype6 libepoxy0 fonts-wqy-microhei libgl1; do
    check "it depends on $lib" grep -q -- "$lib" <<<"$depends"
done

root="$out/root"
dpkg -x "$deb" "$root"
desktop="$root/usr/share/applications/spiritpod.desktop"
check "the menu entry has the English name" grep -qx "Name=Spirit Pod" "$desktop"
check "... and the Chinese one" grep -qx "Name\[zh_CN\]=精灵胶囊" "$desktop"
check "... starts the binary" grep -qx "Exec=spiritpod" "$desktop"
check "... with its icon" grep -qx "Icon=spiritpod" "$desktop"
check "... in the games menu" grep -q "^Categories=Game;" "$desktop"
for size in 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/spiritpod.png"
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    check "the ${size} px icon is ${size}x${size}" test "$dims" = "${size}x${size}"
done

bin="$root/usr/games/spiritpod"
check "the installed binary prints its version" grep -Eq '^spiritpod [0-9]+\.[0-9]+\.[0-9]+' <<<"$("$bin" --version)"

# Started from elsewhere with no --assets and no --data-dir, as the menu starts it.
touch "$out/before-start"
sleep 1
mkdir -p "$out/home" "$out/elsewhere"
(cd "$out/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$out/home" \
    "$bin" --headless --mute --frames 60 >"$out/start.out" 2>"$out/start.err")
check "the installed game starts headless" test $? -eq 0
saves="$out/home/.local/share/spiritpod"
check "... its saves in ~/.local/share/spiritpod" test -f "$saves/prefs.db"
check "... its log there too" test -f "$saves/spiritpod.log"
check "... reading the packaged data of its own root" grep -q "data $root/usr/share/spiritpod," "$saves/spiritpod.log"

(cd "$out/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$out/home" XDG_DATA_HOME="$out/xdg" \
    "$bin" --headless --mute --frames 10 >/dev/null 2>"$out/xdg.err")
check "with XDG_DATA_HOME set the saves go there" test -f "$out/xdg/spiritpod/prefs.db"
check "the share folder was never written" test -z "$(find "$root/usr" -newer "$out/before-start" -print -quit)"

checks_done "package test"
