# The module of the build tree and the ctfplot beside it, as ctest passes them.
import csv
import io
import json
import os
import subprocess

import pytest

CTFPLOT = os.environ.get("CTFPLOT", "ctfplot")

# A catalogue of two entries: one sound, one whose voltage the dialog refuses.
CATALOGUE = """CTF Program: catalogue of electron microscope models and holders.
*

[TEM-300 cryo]
 Eo(kV)=300.0;
 Alpha(mrad)=0.05;
 Cs(mm)=2.7;
 Cc(mm)=2.7;
 dI/I=0.0000005;
 dV/V=0.0000008;
 dE(eV)=0.7;

[TEM-bad]
 Eo(kV)=5000.0;
 Alpha(mrad)=0.05;
 Cs(mm)=2.7;
 Cc(mm)=2.7;
 dI/I=0.0000005;
 dV/V=0.0000008;
 dE(eV)=0.7;
"""


def run_ctfplot(*args, cwd=None):
    """ctfplot's run: its exit status, standard output and standard error."""
    done = subprocess.run([CTFPLOT, "--quiet", *args], capture_output=True, text=True, cwd=cwd)
    return done.returncode, done.stdout, done.stderr


def ctfplot_csv(*args):
    status, out, err = run_ctfplot("--csv", "-", *args)
    assert status == 0, err
    rows = list(csv.reader(io.StringIO(out)))
    header, values = rows[0], rows[1:]
    return {name: [float(row[i]) for row in values] for i, name in enumerate(header)}


def ctfplot_json(*args):
    status, out, err = run_ctfplot("--json", "-", *args)
    assert status == 0, err
    return json.loads(out)


@pytest.fixture(scope="session")
def orvalis():
    import orvalis as module

    return module
