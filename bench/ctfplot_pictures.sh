#!/bin/bash
# Whole runs of ctfplot for each kind of picture at its default size (graph 1148x875, Thon
# rings 512x512, defocus map 800x600), timed by hyperfine; medians in milliseconds.
# Usage: bench/ctfplot_pictures.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

results="$work/results.json"
hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$results" \
  --command-name graph "$build/ctfplot --quiet -o $work/graph.png" \
  --command-name thon "$build/ctfplot --quiet --thon $work/thon.png" \
  --command-name thon-astigmatic \
  "$build/ctfplot --quiet --thon $work/thon2.png --astigmatism 40 --astigmatism-angle 30 --amplitude-contrast 0.07" \
  --command-name map "$build/ctfplot --quiet --map $work/map.png" >/dev/null

/usr/bin/python3 - "$results" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"{r['command']:16s} median {r['median'] * 1000:7.1f} ms  (min {r['min'] * 1000:.1f}, max {r['max'] * 1000:.1f})")
PY
