"""The fit recovers what the tests' own simulation put into a micrograph: a table over
defocus, astigmatism and its angle, phase shift, dose, pixel size and voltage, against the
targets a microscopist holds an estimator to: each defocus within 0.5 % or 5 nm (whichever is
larger), the astigmatism within 10 nm, its angle within 3 degrees where it is at least 30 nm,
the phase shift within 5 degrees. With CTFFIT_ACCURACY the table of errors is written there."""
import json
import os

import pytest

from conftest import ctffit, simulate

#        name                     U     V  angle phase dose pixel  kV
CASES = [
    ("0.5 um round",             500,  500,   0,   0,  40, 1.0, 300),
    ("1 um, 50 nm at 30",       1025,  975,  30,   0,  40, 1.0, 300),
    ("2 um, 200 nm at 120",     2100, 1900, 120,   0,  40, 1.0, 300),
    ("4 um, 100 nm at 75",      4050, 3950,  75,   0,  40, 1.0, 300),
    ("dose 10, 40 nm at 45",    1520, 1480,  45,   0,  10, 1.0, 300),
    ("dose 60, pixel 2",        2520, 2480, 160,   0,  60, 2.0, 300),
    ("pixel 0.8, 30 nm at 10",  1215, 1185,  10,   0,  40, 0.8, 300),
    ("200 kV, 100 nm at 60",    1850, 1750,  60,   0,  40, 1.2, 200),
    ("phase 90, 40 nm at 20",     620,  580,  20,  90,  40, 1.0, 300),
    ("phase 90, 3 um round",    3000, 3000,   0,  90,  30, 1.0, 300),
]

ROWS = []


@pytest.fixture(scope="module", autouse=True)
def accuracy_table():
    yield
    path = os.environ.get("CTFFIT_ACCURACY")
    if path and ROWS:
        with open(path, "w") as out:
            out.write("| case | dU nm | dV nm | d astig nm | d angle deg | d phase deg | score | "
                      "resolution A |\n|---|---|---|---|---|---|---|---|\n")
            out.writelines(ROWS)


def angle_error(a, b):
    d = (a - b) % 180
    return min(d, 180 - d)


@pytest.mark.parametrize("name,u,v,angle,phase,dose,pixel,kv", CASES,
                         ids=[c[0] for c in CASES])
def test_recovers_the_simulated_ctf(tmp_path, name, u, v, angle, phase, dose, pixel, kv):
    mic = simulate(tmp_path / "mic.mrc", size=4096, pixel=pixel, u=u, v=v, angle=angle,
                   phase=phase, dose=dose, voltage=kv, seed=sum(map(ord, name)))
    search = ["--phase-shift-search", "0:180"] if phase else []
    out = ctffit(mic, "--voltage", kv, "--json", tmp_path / "r.json", *search)
    assert out.returncode == 0, out.stderr
    [fit] = json.load(open(tmp_path / "r.json"))
    du, dv = fit["defocus_u_nm"] - u, fit["defocus_v_nm"] - v
    dast = (fit["defocus_u_nm"] - fit["defocus_v_nm"]) - (u - v)
    dangle = angle_error(fit["astigmatism_angle_deg"], angle) if u - v >= 30 else 0
    dphase = fit["phase_shift_deg"] - phase
    ROWS.append(f"| {name} | {du:+.1f} | {dv:+.1f} | {dast:+.1f} | {dangle:.2f} | {dphase:+.1f} | "
                f"{fit['score']:.3f} | {10 * (fit['resolution_nm'] or 0):.2f} |\n")
    assert abs(du) <= max(0.005 * u, 5) and abs(dv) <= max(0.005 * v, 5), fit
    assert abs(dast) <= 10, fit
    assert dangle <= 3, fit
    assert abs(dphase) <= 5, fit
    assert fit["confident"], fit
