#!/bin/bash
# Whole runs of ctfplot for each kind of picture at its default size (graph 1148x875, Thon
# rings, point-spread function and spectrum tiles 512x512, defocus map 800x600, micrograph
# 1024x1024), timed by hyperfine; medians in milliseconds.
# Usage: bench/ctfplot_pictures.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The image whose spectrum is timed.
"$build/ctfplot" --quiet --micrograph "$work/fixed.mrc" --defocus 900 --dose 40
results="$work/results.json"
hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$results" \
  --command-name graph "$build/ctfplot --quiet -o $work/graph.png" \
  --command-name thon "$build/ctfplot --quiet --thon $work/thon.png" \
  --command-name thon-astigmatic \
  "$build/ctfplot --quiet --thon $work/thon2.png --astigmatism 40 --astigmatism-angle 30 --amplitude-contrast 0.07" \
  --command-name map "$build/ctfplot --quiet --map $work/map.png" \
  --command-name eight-curves \
  "$build/ctfplot --quiet -o $work/eight.png --defocus 40 --then --defocus 50 --then --defocus 60 --then --defocus 70 --then --defocus 80 --then --defocus 90 --then --defocus 100 --then --defocus 110" \
  --command-name abs "$build/ctfplot --quiet -o $work/abs.png --abs" \
  --command-name thickness "$build/ctfplot --quiet -o $work/thick.png --square --thickness 50" \
  --command-name psf "$build/ctfplot --quiet --psf $work/psf.png" \
  --command-name micrograph "$build/ctfplot --quiet --micrograph $work/m.mrc --defocus 900 --dose 40" \
  --command-name micrograph-thick \
  "$build/ctfplot --quiet --micrograph $work/t.mrc --defocus 900 --thickness 30" \
  --command-name spectrum "$build/ctfplot --quiet --spectrum $work/fixed.mrc $work/s.png --defocus 900" \
  >/dev/null

/usr/bin/python3 - "$results" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"{r['command']:16s} median {r['median'] * 1000:7.1f} ms  (min {r['min'] * 1000:.1f}, max {r['max'] * 1000:.1f})")
PY
