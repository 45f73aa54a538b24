# Large calls release the GIL and spread over the cores.
import os
import threading
import time

import numpy as np
import pytest


def test_a_large_call_releases_the_gil(orvalis):
    g = np.linspace(0, 6, 4_000_000)
    ticks = 0
    done = threading.Event()

    def count():
        nonlocal ticks
        while not done.is_set():
            ticks += 1

    counter = threading.Thread(target=count)
    counter.start()
    before = ticks
    orvalis.ctf(orvalis.Microscope(), g, 500.0, threads=1)
    during = ticks - before
    done.set()
    counter.join()
    # Python counted while the C++ loop ran: it did not hold the interpreter.
    assert during > 1000


@pytest.mark.skipif((os.cpu_count() or 1) < 2, reason="one core: nothing to spread over")
def test_all_cores_work_at_once(orvalis):
    scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
    g = np.linspace(0, 6, 20_000_000)

    def cpu_per_wall(threads):
        cpu, wall = time.process_time(), time.perf_counter()
        orvalis.ctf(scope, g, 1000.0, amplitude_contrast=0.07, threads=threads)
        return (time.process_time() - cpu) / (time.perf_counter() - wall)

    # CPU time beyond the wall time is work of several threads at once; one thread never
    # exceeds it. A shared machine lowers the figure, so the bar is well below the cores.
    assert cpu_per_wall(1) < 1.2
    assert cpu_per_wall(0) > 1.5
