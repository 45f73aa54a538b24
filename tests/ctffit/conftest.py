"""The built programs under test, named by ctest: CTFFIT, SIMULATE_MICROGRAPH and CTFPLOT."""
import os
import subprocess

import pytest

CTFFIT = os.environ["CTFFIT"]
SIMULATE = os.environ["SIMULATE_MICROGRAPH"]


def simulate(path, size=1024, pixel=1.0, u=1500, v=1500, angle=0, phase=0, seed=1, **more):
    """A micrograph of the tests' own simulation; more: dose, voltage, cs, frames, noise."""
    arguments = [SIMULATE, str(path), "--size", str(size), "--pixel", str(pixel),
                 "--defocus-u", str(u), "--defocus-v", str(v), "--angle", str(angle),
                 "--phase", str(phase), "--seed", str(seed)]
    for key, value in more.items():
        arguments += [f"--{key}"] if value is True else [f"--{key.replace('_', '-')}", str(value)]
    subprocess.run(arguments, check=True)
    return path


def ctffit(*arguments, stdin=None, cwd=None):
    return subprocess.run([CTFFIT, *map(str, arguments)], capture_output=True, text=True,
                          input=stdin if stdin is not None else "", cwd=cwd, timeout=120)


@pytest.fixture(scope="session")
def micrographs(tmp_path_factory):
    """Two simulated micrographs shared by the tests that only read them."""
    folder = tmp_path_factory.mktemp("micrographs")
    return [simulate(folder / "first.mrc", u=1500, v=1420, angle=30, seed=1),
            simulate(folder / "second.mrc", u=2600, v=2600, seed=2)]
