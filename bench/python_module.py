"""The Python module's speed beside numpy and ctffit, in one run.

orvalis.ctf over 10 million (g, defocus) points on one thread and on every core, against the
same formula written in numpy (the plain phase CTF with both coherence envelopes), for random
pairs and for a grid of 1000 frequencies by 10000 defoci; then orvalis.fit on a simulated
4096 x 4096 micrograph against ctffit as a whole process on the same file, each on every
core, fit from the file. Medians in ms over rounds that take every variant in turn, so that a
change in a shared machine's load falls on all of them alike; the load is printed too.

Usage: PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_module.py BUILD [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

import orvalis

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
PI = 3.141592654  # the model's ten-digit pi


def median_ms(task):
    return medians_ms([task])[0]


def medians_ms(tasks):
    """Each task's median in ms, the tasks run in turn in each round after one warm-up."""
    times = [[] for _ in tasks]
    for round in range(runs + 1):
        for task, taken in zip(tasks, times):
            start = time.perf_counter()
            task()
            if round:
                taken.append(time.perf_counter() - start)
    return [1000 * statistics.median(taken) for taken in times]


def numpy_ctf(scope, g, df):
    """EvaluateCtf's formula on whole arrays, T = 2 Ej Ed sin(chi), as one writes numpy for
    speed: the scalar factors folded into one constant per term, the temporaries reused in
    place, the float64 exp and sin of numpy's own vector loops."""
    lam, q0, delta = scope.wavelength_nm, scope.q0_per_nm, scope.focus_spread_nm
    cs = scope.cs_mm * 1e6
    pi2 = PI * PI
    g2 = g * g
    d = g2 * (pi2 * lam**2 * q0**2 * delta**2)
    d += 1
    ej = g2 * (cs * lam**2) - df  # the broadcast shape from here on
    ej *= ej
    ej *= g2
    ej *= -pi2 * q0**2 * lam**2
    ej /= d
    np.exp(ej, out=ej)
    ed = g2 * g2
    ed *= -pi2 * lam**2 * delta**2 / 4
    ed /= d
    np.exp(ed, out=ed)
    envelope = ej
    envelope *= ed
    envelope *= 2
    chi = g2 * (PI * 0.5 * cs * lam**3) - df * (PI * lam)
    chi *= g2
    np.sin(chi, out=chi)
    chi *= envelope
    return envelope, chi


scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
rng = np.random.default_rng(1)
points = 10_000_000
cores = os.cpu_count()
layouts = [
    ("random pairs", rng.uniform(0, 5, points), rng.uniform(-3000, 3000, points)),
    ("1000 g x 10000 df", np.linspace(0, 5, 1000)[:, None], np.linspace(-3000, 3000, 10000)),
]
print(f"load average before: {os.getloadavg()[0]:.1f} on {cores} cores")
for name, g, df in layouts:
    _, reference = numpy_ctf(scope, g, df)
    _, ours = orvalis.ctf(scope, g, df)
    numpy_time, one, every = medians_ms([lambda: numpy_ctf(scope, g, df),
                                         lambda: orvalis.ctf(scope, g, df, threads=1),
                                         lambda: orvalis.ctf(scope, g, df, threads=0)])
    print(f"ctf, 10^7 points, {name}: numpy {numpy_time:.1f} ms, orvalis 1 thread "
          f"{one:.1f} ms ({numpy_time / one:.2f}x numpy), {cores} threads {every:.1f} ms "
          f"({numpy_time / every:.2f}x numpy, {one / every:.1f}x one thread); largest "
          f"difference from numpy's formula {np.abs(ours - reference).max():.1e}")
print(f"load average after: {os.getloadavg()[0]:.1f}")

with tempfile.TemporaryDirectory() as work:
    micrograph = os.path.join(work, "mic.mrc")
    subprocess.run([os.path.join(build, "simulate_micrograph"), micrograph, "--size", "4096",
                    "--pixel", "1.0", "--defocus-u", "1550", "--defocus-v", "1450", "--angle",
                    "30", "--seed", "3"], check=True, capture_output=True)
    ctffit = [os.path.join(build, "ctffit"), "--quiet", "--threads", str(cores), micrograph]
    process = median_ms(lambda: subprocess.run(ctffit, check=True, capture_output=True))
    module = median_ms(lambda: orvalis.fit(micrograph, threads=0))
    result = orvalis.fit(micrograph)
    print(f"fit, 4096 x 4096: ctffit {process:8.1f} ms, orvalis.fit {module:8.1f} ms "
          f"({module / process:.2f} of ctffit's time); U {result.defocus_u_a:.1f} "
          f"V {result.defocus_v_a:.1f} A")
