# The two Debian packages from `cpack -G DEB`, ctfplot and orvalis: their control fields,
# each one's files (those installed_files.txt gives it, so no file in both, none left out,
# no test or benchmark), Depends as dpkg-shlibdeps finds them, ctfplot's programs with no
# window-system library and running in a root that holds only their own, an install by dpkg
# into a scratch root that needs ctfplot before orvalis, the installed programs run there,
# and no error or warning from lintian.
source "$(dirname "$0")/lib.sh"

(cd "$BUILD_DIR" && cpack -G DEB -B "$SCRATCH/out") >"$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
architecture=$(dpkg --print-architecture)
packages=(ctfplot orvalis)
deb() { echo "$SCRATCH/out/$1_${version}_$architecture.deb"; }
made=$(cd "$SCRATCH/out" && ls ./*.deb | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$made" = "$(basename "$(deb ctfplot)") $(basename "$(deb orvalis)") " ] ||
    { echo "cpack made: $made" >&2; exit 1; }

field() { dpkg-deb -f "$(deb "$1")" "$2"; }
# The entries of a package's Depends, one a line.
depends() { field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//' | LC_ALL=C sort; }

for package in "${packages[@]}"; do
    echo "$package: $(stat -c %s "$(deb "$package")") bytes; Depends: $(field "$package" Depends)"
    [ "$(field "$package" Package)" = "$package" ] || fault "$package: Package is '$(field "$package" Package)'"
    [ "$(field "$package" Version)" = "$version" ] || fault "$package: Version is '$(field "$package" Version)'"
    [ "$(field "$package" Source)" = orvalis ] || fault "$package: Source is '$(field "$package" Source)'"
    [ "$(field "$package" Section)" = science ] || fault "$package: Section is '$(field "$package" Section)'"
    field "$package" Maintainer | grep '^[^<]\+ <[^@>]\+@[^>]\+>$' >/dev/null ||
        fault "$package: Maintainer is '$(field "$package" Maintainer)'"
    field "$package" Homepage | grep '^https://' >/dev/null ||
        fault "$package: Homepage is '$(field "$package" Homepage)'"
    # The synopsis and a long description of several lines.
    [ "$(field "$package" Description | wc -l)" -ge 5 ] || fault "$package: the description has no long text"

    # Exactly the files the install list gives this package, under usr/.
    dpkg-deb -x "$(deb "$package")" "$SCRATCH/$package"
    [ "$(ls -A "$SCRATCH/$package")" = usr ] ||
        fault "$package holds more than usr/: $(ls -A "$SCRATCH/$package")"
    if ! diff -u <(expected_files "$package") <(files_under "$SCRATCH/$package/usr") >"$SCRATCH/files.diff"; then
        fault "$package's files differ from its list in installed_files.txt:"
        sed -n '3,$p' "$SCRATCH/files.diff" | grep '^[-+]' >&2 || true
    fi
    for program in "$SCRATCH/$package"/usr/bin/*; do
        field "$package" Description | grep -w "$(basename "$program")" >/dev/null ||
            fault "$package: the description does not name $(basename "$program")"
        ! ldd "$program" | grep 'not found' >/dev/null || fault "$(basename "$program") misses libraries"
        file -b "$program" | grep ', stripped' >/dev/null || fault "$(basename "$program") is not stripped"
    done

    # Depends is what dpkg-shlibdeps finds for the package's programs, and for orvalis the
    # ctfplot of the same version: nothing listed by hand, nothing missing.
    mkdir -p "$SCRATCH/shlibdeps/debian"
    printf 'Source: orvalis\n' >"$SCRATCH/shlibdeps/debian/control"
    (cd "$SCRATCH/shlibdeps" && dpkg-shlibdeps -O "$SCRATCH/$package"/usr/bin/* 2>/dev/null) |
        sed 's/^shlibs:Depends=//' | tr ',' '\n' | sed 's/^ *//' >"$SCRATCH/$package.found"
    [ "$package" = orvalis ] && echo "ctfplot (= $version)" >>"$SCRATCH/$package.found"
    diff <(LC_ALL=C sort "$SCRATCH/$package.found") <(depends "$package") >"$SCRATCH/depends.diff" ||
        fault "$package: Depends is not what dpkg-shlibdeps finds: $(tr '\n' ' ' <"$SCRATCH/depends.diff")"
done

for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libxcb1 \
    libcups2 ctfplot; do
    depends orvalis | grep "^$library\b" >/dev/null || fault "orvalis's Depends does not name $library"
done

# ctfplot runs where no window system is installed: neither its Depends nor the libraries
# its programs load name Qt, X, OpenGL, Wayland, fonts or printing.
window_system='^(libqt|libx|libgl[^i]|libegl|libopengl|libvulkan|libwayland|libfontconfig|libfreetype|libcups)'
! depends ctfplot | grep -E "$window_system" >"$SCRATCH/window.depends" ||
    fault "ctfplot depends on window-system libraries: $(tr '\n' ' ' <"$SCRATCH/window.depends")"
for program in ctfplot ctffit; do
    ! ldd "$SCRATCH/ctfplot/usr/bin/$program" | sed 's/^\s*//' | grep -iE "$window_system" \
        >"$SCRATCH/window.libraries" ||
        fault "$program loads window-system libraries: $(awk '{print $1}' "$SCRATCH/window.libraries" | tr '\n' ' ')"
done
# The package's programs in a root of their own that holds only them, their shared data and
# the libraries ldd names: they run there, so nothing they load at run time (a Qt plugin, a
# font, a library opened by name) is missing from a machine without a window system. A
# sanitized build's runtime reads /proc, which that root lacks: not tried there.
jail=$SCRATCH/jail
if ldd "$SCRATCH/ctfplot/usr/bin/ctfplot" | grep libasan >/dev/null; then
    echo "the programs are sanitized: not run in a root of their own"
elif [ "$(id -u)" -ne 0 ] && ! unshare --user --map-root-user true 2>/dev/null; then
    echo "neither root nor a user namespace: the programs are not run in a root of their own"
else
    mkdir -p "$jail/work"
    cp -a "$SCRATCH/ctfplot/usr" "$jail/"
    for program in "$jail"/usr/bin/*; do
        ldd "$program" | awk '/=> \// { print $3 } /^[ \t]*\// { print $1 }'
    done | LC_ALL=C sort -u | while read -r library; do
        mkdir -p "$jail$(dirname "$library")" && cp -L "$library" "$jail$library"
    done
    cp "$BUILD_DIR/examples/ctffit_micrograph.mrc" "$jail/work/"
    in_jail() {
        if [ "$(id -u)" -eq 0 ]; then
            env -i HOME=/work "$(command -v chroot)" "$jail" "$@"
        else
            env -i HOME=/work unshare --user --map-root-user "$(command -v chroot)" "$jail" "$@"
        fi
    }
    in_jail /usr/bin/ctfplot -o /work/graph.png --json /work/readouts.json >"$SCRATCH/jail.log" 2>&1 ||
        fault "ctfplot does not run with only its package's libraries: $(cat "$SCRATCH/jail.log")"
    file -b "$jail/work/graph.png" | grep '^PNG image data' >/dev/null ||
        fault "ctfplot drew no PNG with only its package's libraries"
    in_jail /usr/bin/ctffit /work/ctffit_micrograph.mrc --json /work/fit.json >"$SCRATCH/jail.log" 2>&1 ||
        fault "ctffit does not run with only its package's libraries: $(cat "$SCRATCH/jail.log")"
fi

# Installed by dpkg into a scratch root that knows this machine's packages: orvalis is
# refused without ctfplot, then both install beside each other.
root=$SCRATCH/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# The machine's packages, known but with no files in the scratch root.
dpkg-query -W -f '${binary:Package}\n' | sed "s|^|$root/var/lib/dpkg/info/|; s|\$|.list|" | xargs touch
scratch_dpkg() { dpkg --root="$root" --log=/dev/null "$@"; }
# dpkg's complaints in its log, without the progress lines.
dpkg_errors() { grep -A3 '^dpkg' "$SCRATCH/dpkg.log" | tr '\n' ' '; }
! scratch_dpkg -i "$(deb orvalis)" >"$SCRATCH/dpkg.log" 2>&1 || fault "dpkg installed orvalis without ctfplot"
grep -q 'orvalis depends on ctfplot' "$SCRATCH/dpkg.log" ||
    fault "dpkg did not refuse orvalis for want of ctfplot: $(dpkg_errors)"
scratch_dpkg --purge orvalis >/dev/null 2>&1 || true
for package in "${packages[@]}"; do
    scratch_dpkg -i "$(deb "$package")" >"$SCRATCH/dpkg.log" 2>&1 ||
        { fault "dpkg did not install $package: $(dpkg_errors)"; finish; }
    [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${Status}' "$package")" = "install ok installed" ] ||
        fault "$package is not installed in the scratch root"
done
check_tree "$root/usr"

# The installed ctfplot reads the installed catalogue and draws without a display.
model=$(grep -m1 -o '^\[[^]]*' "$SOURCE_DIR/resources/data.ctf" | cut -c2-)
mkdir "$SCRATCH/run"
(cd "$SCRATCH/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$SCRATCH/run" \
    "$root/usr/bin/ctfplot" --model "$model" -o graph.png --json readouts.json >"$SCRATCH/ctfplot.log" 2>&1) ||
    fault "the installed ctfplot failed: $(cat "$SCRATCH/ctfplot.log")"
file -b "$SCRATCH/run/graph.png" | grep '^PNG image data' >/dev/null || fault "the installed ctfplot drew no PNG"
grep -qF "\"model_entry\": \"$model\"" "$SCRATCH/run/readouts.json" ||
    fault "the installed ctfplot did not read the installed catalogue: $(head -c 300 "$SCRATCH/run/readouts.json")"

# The installed ctffit fits the build's simulated example micrograph.
"$root/usr/bin/ctffit" "$BUILD_DIR/examples/ctffit_micrograph.mrc" \
    --json "$SCRATCH/run/fit.json" >"$SCRATCH/ctffit.log" 2>&1 ||
    fault "the installed ctffit failed: $(cat "$SCRATCH/ctffit.log")"
python3 -c 'import json, sys; [f] = json.load(open(sys.argv[1]))
sys.exit(abs(f["defocus_u_nm"] + f["defocus_v_nm"] - 3600) > 36)' "$SCRATCH/run/fit.json" ||
    fault "the installed ctffit's fit is off: $(head -c 300 "$SCRATCH/run/fit.json")"

for package in "${packages[@]}"; do
    lintian --display-info --tag-display-limit 0 "$(deb "$package")" 2>&1 | grep -v 'running with root privileges' \
        >"$SCRATCH/lintian.log" || true
    echo "lintian $package:"
    cat "$SCRATCH/lintian.log"
    ! grep -q '^[EW]:' "$SCRATCH/lintian.log" || fault "lintian reports errors or warnings on $package"
done
finish
