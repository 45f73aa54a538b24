#!/bin/bash
# The fit of one 4096 x 4096 micrograph against its floors: the FFTs of its tiles alone with
# FFTW on one thread, and numpy's time for the same tile spectra. Medians of 7 runs, in ms.
# Usage: bench/ctf_fit_speed.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

CTF_FIT_BENCH_RAW="$work/micrograph.f32" "$build/bench/ctf_fit_bench" \
  --benchmark_format=json --benchmark_out="$work/fit.json" >/dev/null
numpy_ms=$(/usr/bin/python3 "$here/tile_power_numpy.py" "$work/micrograph.f32" 4096 7)

/usr/bin/python3 - "$work/fit.json" "$numpy_ms" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
numpy_ms = float(sys.argv[2])
median = {r["run_name"].split("/repeats")[0]: r for r in runs if r.get("aggregate_name") == "median"}
def ms(name):
    return median[name]["real_time"]
floor = ms("BM_TileFftsAlone")
rows = [("tile FFTs alone, FFTW, 1 thread", floor)]
for name, label in (("BM_PowerSpectrum", "tile spectra"), ("BM_WholeFit", "whole fit")):
    for run in sorted(r for r in median if r.startswith(name + "/")):
        rows.append((f"{label}, {run.split('/')[1]} threads", ms(run)))
rows.append(("tile spectra, numpy, 1 thread", numpy_ms))
for label, t in rows:
    print(f"{label:36s} {t:8.1f} ms   {t / floor:5.2f} x FFT floor   {t / numpy_ms:5.2f} x numpy")
fit = [median[r] for r in sorted(median) if r.startswith("BM_WholeFit/")]
for r in fit:
    print(f"{r['run_name'].split('/repeats')[0]}: mean defocus error {r['mean_error_percent']:+.4f} %, "
          f"astigmatism error {r['astigmatism_error_nm']:+.2f} nm, angle {r['angle_deg']:.2f} deg "
          f"(true 30), score {r['score']:.3f}")
PY
