#!/bin/bash
# One whole run of ctfplot (start, compute, draw, write a 1280x1000 PNG, exit), and one that
# writes the readouts as JSON only, side by side with the same graph scripted in numpy +
# matplotlib and in gnuplot, timed by hyperfine.
# Usage: bench/command_line_peers.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

results="$work/results.json"
hyperfine --shell=none --warmup 5 --runs "$runs" --export-json "$results" \
  --command-name ctfplot "$build/ctfplot --quiet --size 1280x1000 -o $work/ctfplot.png" \
  --command-name ctfplot-json "$build/ctfplot --quiet --json $work/ctfplot.json" \
  --command-name gnuplot "gnuplot -e \"out='$work/gnuplot.png'\" $here/peers/ctf_gnuplot.gp" \
  --command-name matplotlib "/usr/bin/python3 $here/peers/ctf_matplotlib.py $work/matplotlib.png"

/usr/bin/python3 - "$results" <<'PY'
import json, sys
medians = {r["command"]: r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
for name, ms in medians.items():
    print(f"{name:12s} median {ms:8.1f} ms")
ours = medians["ctfplot"]
json_only = medians["ctfplot-json"]
print(f"ctfplot / gnuplot         = {ours / medians['gnuplot']:.3f}  (aim: at most 0.125)")
print(f"ctfplot / matplotlib      = {ours / medians['matplotlib']:.4f}  (aim: at most 0.0125)")
print(f"ctfplot --json / gnuplot  = {json_only / medians['gnuplot']:.3f}  (aim: at most 0.050)")
PY
