#!/bin/bash
# The per-picture cost of a parameter study: ctfplot --sweep of N defoci (default graph,
# 1148x875 PNGs) beside the same N pictures in a gnuplot loop of its own, each whole run
# timed by hyperfine and divided by N; medians in milliseconds.
# Usage: bench/ctfplot_sweep.sh [BUILD_FOLDER] [RUNS] [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-10}
frames=${3:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ours" "$work/gnuplot"

results="$work/results.json"
hyperfine --shell=none --warmup 1 --runs "$runs" --export-json "$results" \
  --command-name ctfplot \
  "$build/ctfplot --quiet --sweep defocus=40:100:$frames -o $work/ours/frame-%03d.png" \
  --command-name gnuplot \
  "gnuplot -e \"out='$work/gnuplot'; n=$frames\" $here/peers/ctf_gnuplot_sweep.gp" >/dev/null

/usr/bin/python3 - "$results" "$frames" <<'PY'
import json, sys
frames = int(sys.argv[2])
per = {r["command"]: r["median"] * 1000 / frames for r in json.load(open(sys.argv[1]))["results"]}
for name, ms in per.items():
    print(f"{name:8s} {ms:7.2f} ms a picture (median of whole runs of {frames} pictures)")
print(f"ctfplot / gnuplot = {per['ctfplot'] / per['gnuplot']:.3f}  (aim: at most 0.100)")
PY
