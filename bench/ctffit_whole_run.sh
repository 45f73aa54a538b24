#!/bin/bash
# ctffit as a whole process on one simulated 4096 x 4096 float32 micrograph (reading the MRC
# file, the tile spectra, the fit, the outputs), on one thread and on every core, with
# hyperfine; then, in the same run, the floors of bench/ctf_fit_speed.sh (the tiles' FFTs
# alone with FFTW, numpy's tile spectra). Medians in ms.
# Usage: bench/ctffit_whole_run.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/simulate_micrograph" "$work/mic.mrc" --size 4096 --pixel 1.0 --defocus-u 1550 \
    --defocus-v 1450 --angle 30 --seed 3
cores=$(nproc)
hyperfine --style none --warmup 2 --runs 15 --export-json "$work/runs.json" \
    "$build/ctffit --quiet --threads 1 $work/mic.mrc" \
    "$build/ctffit --quiet --threads $cores $work/mic.mrc" >/dev/null
/usr/bin/python3 - "$work/runs.json" "$cores" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
for run, threads in zip(runs, ("1", sys.argv[2])):
    print(f"ctffit whole process, {threads:>2} threads  {1000 * run['median']:8.1f} ms")
PY
"$build/ctffit" --json "$work/fit.json" "$work/mic.mrc" >/dev/null
/usr/bin/python3 - "$work/fit.json" <<'PY'
import json, sys
[f] = json.load(open(sys.argv[1]))
error = 100 * ((f["defocus_u_nm"] + f["defocus_v_nm"]) / 3000 - 1)
print(f"found U {f['defocus_u_nm']:.2f} V {f['defocus_v_nm']:.2f} nm at "
      f"{f['astigmatism_angle_deg']:.2f} deg, mean defocus error {error:+.3f} % "
      "(simulated U 1550, V 1450 nm at 30 deg)")
PY
[ -x "$build/bench/ctf_fit_bench" ] && bash "$here/ctf_fit_speed.sh" "$build"
