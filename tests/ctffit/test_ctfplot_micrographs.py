"""Micrographs of the other simulator, ctfplot --micrograph (amorphous carbon, a different
specimen and noise from the tests' own), in each image format ctffit reads: the fit finds the
values ctfplot was given, to the recovery table's targets, whatever the file's format."""
import json
import os
import subprocess

import pytest

from conftest import ctffit

CTFPLOT = os.environ["CTFPLOT"]

#        format  mean defocus  astigmatism  angle  pixel  kV   Cs
CASES = [
    ("mrc",  1500,  80,  40, 1.0, 300, 2.7),
    ("tif",  2500, 150, 110, 1.2, 300, 2.7),
    ("png",  1000,  60, 160, 1.0, 200, 2.0),
]


@pytest.mark.parametrize("extension,defocus,astigmatism,angle,pixel,kv,cs", CASES,
                         ids=[f"{c[0]} {c[1]} nm" for c in CASES])
def test_ctfplot_micrograph_in_each_format(tmp_path, extension, defocus, astigmatism, angle,
                                           pixel, kv, cs):
    mic = tmp_path / f"mic.{extension}"
    subprocess.run([CTFPLOT, "--quiet", "--micrograph", mic, "--size", "2048x2048",
                    "--pixel-size", str(pixel), "--dose", "40", "--eo", str(kv), "--cs", str(cs),
                    "--amplitude-contrast", "0.07", "--defocus", str(defocus),
                    "--astigmatism", str(astigmatism), "--astigmatism-angle", str(angle)],
                   check=True, cwd=tmp_path)
    # A PNG states no pixel size; the others do.
    size = ["--pixel-size", str(pixel)] if extension == "png" else []
    out = ctffit(mic, "--voltage", kv, "--cs", cs, *size, "--json", tmp_path / "r.json")
    assert out.returncode == 0, out.stderr
    [fit] = json.load(open(tmp_path / "r.json"))
    u, v = defocus + astigmatism / 2, defocus - astigmatism / 2
    assert fit["pixel_size_a"] == pytest.approx(pixel, rel=1e-6)
    assert fit["defocus_u_nm"] == pytest.approx(u, abs=max(0.005 * u, 5)), fit
    assert fit["defocus_v_nm"] == pytest.approx(v, abs=max(0.005 * v, 5)), fit
    assert fit["astigmatism_nm"] == pytest.approx(astigmatism, abs=10), fit
    turn = (fit["astigmatism_angle_deg"] - angle) % 180
    assert min(turn, 180 - turn) <= 3, fit

