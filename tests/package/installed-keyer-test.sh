#!/bin/sh
# The Debian package made from this build: its name, its computed
# dependencies and its files; unpacked into a scratch root (dpkg -x), the
# desktop entry and the metainfo validated, and the installed keyer started
# from there under a virtual X server with --screenshot. The keyer must find
# its plugin in the installed library folder and seed a per-user program
# folder from the installed shipped data (skins, two-tone file, help guide).
# A second copy started meanwhile must say in one line that a keyer runs.
# Usage: installed-keyer-test.sh BUILD_DIR WORK_DIR SOURCE_DIR
set -eu
build=$1
work=$2
src=$3
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
work=$(cd "$work" && pwd -P)  # as the kernel names the mapped plugin

fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $log:"; cat "$log"; }
    done
    exit 1
}

# The package.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed"
arch=$(dpkg --print-architecture)
set -- "$work"/out/vesk2-voice-keyer_*_"$arch".deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single vesk2-voice-keyer_<version>_$arch.deb in $work/out"
deb=$1
case "$(basename "$deb")" in
    vesk2-voice-keyer_3.5*) ;;
    *) fail "the package's version is not 3.5...: $deb" ;;
esac
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsdl2 libsndfile1 libmpg123 libhamlib libc6; do
    case "$depends" in
        *"$lib"*) ;;
        *) fail "Depends lacks $lib: $depends" ;;
    esac
done

# The installed files.
root=$work/root
dpkg -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
keyer=$root/usr/bin/vesk2-keyer
plugin=$root/usr/lib/$multiarch/vesk2-voice-keyer/libVeskDigitDisplay.so
data=$root/usr/share/vesk2-voice-keyer
help_source="$src/keyer/resources/help/VESK-2 Voice Keyer.md"
for f in "$keyer" "$plugin" \
    "$data/Zelvo.skn" "$data/Zelvo-Wide.skn" "$data/Zelvo-HToolBar.skn" "$data/Zelvo-VToolBar.skn" \
    "$data/Zelvo@2x.skn" "$data/Tune/TTP.wav" \
    "$root/usr/share/applications/org.vesk2.VoiceKeyer.desktop" \
    "$root/usr/share/metainfo/org.vesk2.VoiceKeyer.metainfo.xml" \
    "$root/usr/share/icons/hicolor/48x48/apps/org.vesk2.VoiceKeyer.png" \
    "$root/usr/share/icons/hicolor/128x128/apps/org.vesk2.VoiceKeyer.png" \
    "$root/usr/share/icons/hicolor/scalable/apps/org.vesk2.VoiceKeyer.svg" \
    "$root/usr/share/man/man1/vesk2-keyer.1.gz"; do
    [ -f "$f" ] || fail "not in the package: ${f#"$root"}"
done
[ -x "$keyer" ] || fail "the program is not executable"
if [ -f "$help_source" ]; then
    [ -f "$data/Help/VESK-2 Voice Keyer.md" ] || fail "the help guide is not in the package"
fi
gzip -t "$root/usr/share/man/man1/vesk2-keyer.1.gz" || fail "the manual page is not gzip"

desktop-file-validate "$root/usr/share/applications/org.vesk2.VoiceKeyer.desktop" \
    >"$work/desktop.log" 2>&1 || fail "desktop-file-validate"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate has remarks"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vesk2.VoiceKeyer.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli validate"

# The command line.
"$keyer" --version >"$work/version.log" 2>&1 || fail "--version failed"
grep -q '^VESK-2 Voice Keyer 3\.5 (.\{1,\})$' "$work/version.log" || fail "--version"
"$keyer" --help >"$work/help.log" 2>&1 || fail "--help failed"
grep -q -- '--screenshot FILE' "$work/help.log" || fail "--help does not name --screenshot"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$keyer" \
    >"$work/nodisplay.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without a display the exit status is $status, not 1"
[ "$(wc -l <"$work/nodisplay.log")" -eq 1 ] || fail "without a display: not one line"
grep -q 'needs a graphical display' "$work/nodisplay.log" || fail "without a display: no reason"
[ ! -e "$work/home/.local" ] || fail "without a display the program folder was made"

# The installed keyer under a virtual X server. Root may write to usr/bin,
# but an installed keyer keeps its data in the per-user folder all the same.
folder=$work/home/.local/share/vesk2-voice-keyer
shot=$work/installed-keyer.png
cat >"$work/run.sh" <<'RUN'
#!/bin/sh
# $1 keyer, $2 screenshot, $3 per-user program folder, $4 plugin, $5 work folder
"$1" --screenshot "$2" >"$5/first.log" 2>&1 &
pid=$!
# Running: the keyer holds its lock in the data folder.
n=0
while [ ! -e "$3/DVKData/VESK-2.lock" ]; do
    n=$((n + 1))
    if [ $n -gt 300 ] || ! kill -0 $pid 2>/dev/null; then
        echo "the keyer did not start" >"$5/run-result"
        kill $pid 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
if grep -q -F "$4" /proc/$pid/maps; then echo plugin-loaded >"$5/plugin"; fi
second=0
"$1" >"$5/second.log" 2>&1 || second=$?
echo "$second" >"$5/second-status"
first=0
wait $pid || first=$?
echo "$first" >"$5/first-status"
RUN
env -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u QT_QPA_PLATFORM HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
    timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' \
    sh "$work/run.sh" "$keyer" "$shot" "$folder" "$plugin" "$work" >"$work/xvfb.log" 2>&1 ||
    fail "the installed keyer under Xvfb: $(cat "$work/run-result" 2>/dev/null)"

[ "$(cat "$work/first-status")" = 0 ] || fail "the keyer ended with status $(cat "$work/first-status")"
[ -f "$work/plugin" ] || fail "the keyer did not load the installed plugin $plugin"
[ "$(cat "$work/second-status")" = 1 ] || fail "a second copy ended with status $(cat "$work/second-status")"
[ "$(wc -l <"$work/second.log")" -eq 1 ] || fail "a second copy did not say one line"
grep -q "a keyer already runs on the data folder $folder/DVKData" "$work/second.log" ||
    fail "a second copy: $(cat "$work/second.log")"

# Seeded from the installed data, and nothing written beside the program.
for f in Zelvo.skn Zelvo-Wide.skn Zelvo-HToolBar.skn Zelvo-VToolBar.skn Tune/TTP.wav DVKData/VESK-2.VESK; do
    [ -f "$folder/$f" ] || fail "not in the per-user program folder: $f"
done
if [ -f "$help_source" ]; then
    [ -f "$folder/Help/VESK-2 Voice Keyer.md" ] || fail "the help guide was not seeded"
fi
[ ! -e "$root/usr/bin/DVKData" ] || fail "the installed keyer wrote into usr/bin"

# The screenshot: a PNG of the keyer's window.
[ -f "$shot" ] || fail "no screenshot"
[ "$(od -An -tx1 -N8 "$shot" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is not PNG"
width=$(od -An -tu1 -j16 -N4 "$shot" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
height=$(od -An -tu1 -j20 -N4 "$shot" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
[ "$width" -ge 300 ] && [ "$height" -ge 200 ] || fail "the screenshot is $width x $height"
echo "installed keyer: $(basename "$deb"), screenshot $shot ($width x $height)"
