"""numpy's time for the tile spectra of a micrograph: the same half-overlapping, edge-tapered
512 x 512 tiles as the fit, mean removed, transformed and squared, summed. Prints the median
of the runs in milliseconds. Usage: tile_power_numpy.py RAW_FLOAT32 SIZE [RUNS]"""
import sys
import time

import numpy as np

path, size = sys.argv[1], int(sys.argv[2])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
box, step = 512, 256
image = np.fromfile(path, dtype=np.float32).reshape(size, size)
edge = box // 8
taper = np.ones(box, dtype=np.float32)
ramp = (0.5 - 0.5 * np.cos(np.pi * (np.arange(edge) + 0.5) / edge)).astype(np.float32)
taper[:edge] = ramp
taper[box - edge:] = ramp[::-1]
window = np.outer(taper, taper)
tiles = (size - box) // step + 1

times = []
for _ in range(runs):
    start = time.perf_counter()
    total = np.zeros((box, box // 2 + 1), dtype=np.float64)
    for ty in range(tiles):
        for tx in range(tiles):
            tile = image[ty * step:ty * step + box, tx * step:tx * step + box]
            spectrum = np.fft.rfft2((tile - tile.mean()) * window)
            total += spectrum.real ** 2 + spectrum.imag ** 2
    times.append(time.perf_counter() - start)
print(f"{np.median(times) * 1000:.1f}")
