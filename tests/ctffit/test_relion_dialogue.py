"""RELION 3.1.3's standard-input dialogue, answered as RELION's CTF job sends it: ctffit fits,
names its results file after "Summary of results" and writes that file, the rotational
average and the diagnostic MRC where RELION looks for them."""
import math

import pytest

from conftest import ctffit, simulate
import readers

MICROSCOPE = ["1.000000", "300", "2.7", "0.07"]
SEARCH = ["512", "30", "5", "5000", "50000", "500"]
ASTIGMATISM = ["no", "yes", "yes", "100"]


def answers(first, diagnostic, phase=None, movie=None, expert="no", extra=()):
    lines = [first]
    if movie:
        lines += ["yes", str(movie)]
    lines += [diagnostic, *MICROSCOPE, *SEARCH, *ASTIGMATISM]
    lines += ["yes", *phase] if phase else ["no"]
    lines += list(extra) + ([expert] if expert is not None else [])
    return "\n".join(lines) + "\n"


DIALOGUES = {
    "standard": dict(),
    "phase shift": dict(phase=["0.174533", "2.96706", "0.0872665"]),
    "movie": dict(movie=3),
    "ends before the expert options": dict(expert=None),
    "answers newer questions as empty": dict(extra=["", ""]),
    "expert options": dict(expert="yes", extra=[]),
}


@pytest.mark.parametrize("name", DIALOGUES)
def test_relion_dialogue(tmp_path, name):
    spec = DIALOGUES[name]
    (tmp_path / "Movies").mkdir()
    phase = 90 if "phase" in spec else 0
    mic = simulate(tmp_path / "Movies" / "mic001.mrc", u=2000, v=1900, angle=40, phase=phase,
                   seed=5)
    text = answers("Movies/mic001.mrc", "Movies/mic001.ctf", **spec)
    if name == "expert options":
        text += "no\nno\n4\n"  # resample, known defocus, threads
    out = ctffit(stdin=text, cwd=tmp_path)
    assert out.returncode == 0, out.stderr
    summary = next(line for line in out.stdout.splitlines() if "Summary of results" in line)
    assert summary.split()[-1] == "Movies/mic001.txt"
    words, [row] = readers.estimator_results(tmp_path / "Movies" / "mic001.txt")
    assert [words[3], words[8], words[13], words[18]] == ["1.000", "300.0", "2.70", "0.07"]
    assert len(row) == 7 and row[0] == 1
    assert 15000 < (row[1] + row[2]) / 2 < 25000
    # RELION's 100 A of tolerated astigmatism does not cut the simulated 100 nm down to it.
    assert row[1] - row[2] == pytest.approx(1000, abs=200)
    if phase:  # searched from 10 to 170 degrees; the recovery table holds its accuracy
        assert 0.174533 - 1e-6 <= row[4] <= 2.96706 + 1e-6
        assert math.degrees(row[4]) == pytest.approx(phase, abs=20)
    else:
        assert row[4] == 0
    nx, ny, nz, pixel, _ = readers.mrc(tmp_path / "Movies" / "mic001.ctf")
    assert (nx, ny, nz, pixel) == (512, 512, 1, pytest.approx(1.0))
    [average] = readers.rotational_average(tmp_path / "Movies" / "mic001_avrot.txt")
    assert len(average[0]) == 257
    del mic


def test_given_amplitude_spectrum(tmp_path):
    """--use_given_ps: line 1 is an amplitude spectrum, its width the box."""
    mic = simulate(tmp_path / "mic.mrc", u=2000, v=2000, seed=6)
    assert ctffit(mic, "--box", 256, "--diagnostic", tmp_path / "spectrum.mrc").returncode == 0
    # The diagnostic holds a processed spectrum; an amplitude spectrum of the micrograph is
    # made here from the readers' values, positive as an amplitude is.
    nx, _, _, _, values = readers.mrc(tmp_path / "spectrum.mrc")
    low = min(values)
    import struct
    data = bytearray(open(tmp_path / "spectrum.mrc", "rb").read())
    struct.pack_into(f"<{nx * nx}f", data, 1024, *[math.sqrt(v - low + 1e-3) for v in values])
    (tmp_path / "mic_PS.mrc").write_bytes(bytes(data))
    text = answers("mic_PS.mrc", "mic.ctf").replace("\n512\n", f"\n{nx}\n")
    out = ctffit("--amplitude-spectrum-input", stdin=text, cwd=tmp_path)
    assert out.returncode == 0, out.stderr
    _, [row] = readers.estimator_results(tmp_path / "mic.txt")
    assert len(row) == 7
    assert readers.mrc(tmp_path / "mic.ctf")[:2] == (nx, nx)


BAD_DIALOGUES = {
    "pixel size not a number": ("answer 3 (pixel size) \"one\"", 2, "one"),
    "no answers at all": ("answer 0 (input image)", 0, None),
    "maximum resolution above minimum": ("maximum resolution", 8, "40"),
}


@pytest.mark.parametrize("name", BAD_DIALOGUES)
def test_bad_dialogue_is_refused_and_writes_nothing(tmp_path, name):
    reason, line, value = BAD_DIALOGUES[name]
    lines = answers("mic.mrc", "mic.ctf").splitlines()
    text = "" if value is None else "\n".join(lines[:line] + [value] + lines[line + 1:]) + "\n"
    out = ctffit(stdin=text, cwd=tmp_path)
    assert out.returncode == 2 and reason in out.stderr, out.stderr
    assert list(tmp_path.iterdir()) == []
