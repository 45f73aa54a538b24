"""ctffit as a program: every output read back by the readers of readers.py, several
micrographs with failures among them, shards and their merge, STAR input, RELION's dialogue,
and the refusals."""
import json
import math
import os
import pty
import re
import shutil
import struct
import subprocess

import pytest

from conftest import CTFFIT, ctffit, simulate
import readers


def labelled(stdout):
    """The labelled lines of one micrograph's block: {label: first word of the value}."""
    values = {}
    for line in stdout.splitlines():
        if line.strip():
            label, value = line[:19].strip(), line[19:].split()[0]
            values[label] = value
    return values


def test_every_output_holds_the_same_fit(micrographs, tmp_path):
    first = micrographs[0]
    out = ctffit(first, "--json", tmp_path / "r.json", "--star", tmp_path / "r.star",
                 "--text", tmp_path / "r.txt", "--diagnostic", tmp_path / "d.png")
    assert out.returncode == 0, out.stderr
    [fit] = json.load(open(tmp_path / "r.json"))
    assert fit["micrograph"] == str(first) and fit["pixel_size_a"] == 1
    assert fit["defocus_u_nm"] >= fit["defocus_v_nm"]
    lines = labelled(out.stdout)
    assert float(lines["defocus U"]) == pytest.approx(fit["defocus_u_nm"], abs=0.05)
    assert float(lines["defocus V"]) == pytest.approx(fit["defocus_v_nm"], abs=0.05)

    blocks = readers.star(tmp_path / "r.star")
    [optics], [row] = blocks["optics"], blocks["micrographs"]
    assert (optics["rlnMicrographPixelSize"], optics["rlnVoltage"],
            optics["rlnSphericalAberration"], optics["rlnAmplitudeContrast"]) == ("1", "300", "2.7", "0.07")
    assert row["rlnOpticsGroup"] == optics["rlnOpticsGroup"] == "1"
    assert float(row["rlnDefocusU"]) == pytest.approx(10 * fit["defocus_u_nm"], rel=1e-6)
    assert float(row["rlnDefocusV"]) == pytest.approx(10 * fit["defocus_v_nm"], rel=1e-6)
    assert float(row["rlnCtfAstigmatism"]) == pytest.approx(10 * fit["astigmatism_nm"], abs=1e-3)
    assert float(row["rlnDefocusAngle"]) == pytest.approx(fit["astigmatism_angle_deg"], abs=1e-4)
    assert float(row["rlnCtfFigureOfMerit"]) == pytest.approx(fit["score"], abs=1e-6)
    assert float(row["rlnCtfMaxResolution"]) == pytest.approx(10 * fit["resolution_nm"], rel=1e-6)

    words, [data] = readers.estimator_results(tmp_path / "r.txt")
    assert [words[3], words[8], words[13], words[18]] == ["1.000", "300.0", "2.70", "0.07"]
    assert data[0] == 1
    assert data[1:4] == pytest.approx([10 * fit["defocus_u_nm"], 10 * fit["defocus_v_nm"],
                                       fit["astigmatism_angle_deg"]], abs=0.01)
    assert data[4] == pytest.approx(math.radians(fit["phase_shift_deg"]), abs=1e-6)
    assert data[5] == pytest.approx(fit["score"], abs=1e-6)
    assert data[6] == pytest.approx(10 * fit["resolution_nm"], abs=1e-5)

    [average] = readers.rotational_average(tmp_path / "r_avrot.txt")
    assert len({len(line) for line in average}) == 1 and len(average[0]) == 257
    assert average[0][0] == 0 and average[0][-1] == pytest.approx(0.5, rel=1e-4)  # 1/A to Nyquist

    width, height, rows = readers.png(tmp_path / "d.png")
    assert (width, height) == (512, 752)
    spectrum = {rows[y][x] for y in range(40, 500, 7) for x in range(0, 512, 7)}
    assert all(r == g == b for r, g, b in spectrum) and len(spectrum) > 50  # grey levels
    plot = [p for row in rows[512:] for p in row]
    assert (220, 40, 30) in plot and (30, 30, 30) in plot  # the model and the measured average


@pytest.mark.parametrize("option", ["--json", "--star"])
def test_standard_output_holds_the_file_and_nothing_else(micrographs, tmp_path, option):
    written = ctffit(micrographs[0], option, tmp_path / "r", cwd=tmp_path)
    shown = ctffit(micrographs[0], option, "-", cwd=tmp_path)
    assert written.returncode == shown.returncode == 0, shown.stderr
    assert shown.stdout == (tmp_path / "r").read_text()
    assert sorted(os.listdir(tmp_path)) == ["r"]
    with open("/dev/full", "w") as disk_full:
        full = subprocess.run([CTFFIT, str(micrographs[0]), option, "-"], stdout=disk_full,
                              stderr=subprocess.PIPE, text=True, timeout=120)
    assert full.returncode == 1 and "standard output: No space left on device" in full.stderr


def test_diagnostic_mrc_is_the_box(micrographs, tmp_path):
    out = ctffit(micrographs[1], "--box", 256, "--diagnostic", tmp_path / "d.mrc")
    assert out.returncode == 0, out.stderr
    nx, ny, nz, pixel, values = readers.mrc(tmp_path / "d.mrc")
    assert (nx, ny, nz) == (256, 256, 1) and pixel == pytest.approx(1.0)
    assert all(math.isfinite(v) for v in values) and len(set(values)) > 1000


def test_failed_files_are_reported_and_the_rest_go_on(micrographs, tmp_path):
    (tmp_path / "pictures").mkdir()
    broken = tmp_path / "broken.mrc"
    broken.write_bytes(b"not a micrograph")
    out = ctffit(micrographs[0], broken, tmp_path / "missing.mrc", micrographs[1], "--threads", 3,
                 "--json", tmp_path / "r.json", "--star", tmp_path / "r.star",
                 "--diagnostic", str(tmp_path / "pictures") + "/")
    assert out.returncode == 1
    assert "broken.mrc" in out.stderr and "missing.mrc" in out.stderr
    results = json.load(open(tmp_path / "r.json"))
    assert [r["micrograph"] for r in results] == [str(micrographs[0]), str(broken),
                                                  str(tmp_path / "missing.mrc"), str(micrographs[1])]
    assert "error" in results[1] and "error" in results[2] and "defocus_u_nm" in results[3]
    assert [r["rlnMicrographName"] for r in readers.star(tmp_path / "r.star")["micrographs"]] == \
        [str(micrographs[0]), str(micrographs[1])]


def test_folder_targets_take_one_file_per_micrograph(micrographs, tmp_path):
    (tmp_path / "text").mkdir()
    out = ctffit(*micrographs, "--text", tmp_path / "text", "--diagnostic",
                 str(tmp_path / "pictures") + "/", "--quiet")
    # A folder named with a final slash that does not exist is refused, nothing fitted.
    assert out.returncode == 2 and "pictures" in out.stderr
    (tmp_path / "pictures").mkdir()
    out = ctffit(*micrographs, "--text", tmp_path / "text", "--diagnostic", tmp_path / "pictures",
                 "--quiet")
    assert out.returncode == 0, out.stderr
    assert out.stdout == ""
    assert sorted(os.listdir(tmp_path / "text")) == ["first.txt", "first_avrot.txt",
                                                      "second.txt", "second_avrot.txt"]
    assert sorted(os.listdir(tmp_path / "pictures")) == ["first.png", "second.png"]


def test_shards_merge_into_the_whole_run(micrographs, tmp_path):
    third = simulate(tmp_path / "third.mrc", size=768, pixel=1.3, u=1200, v=1200, seed=3)
    inputs = [micrographs[0], third, micrographs[1]]
    assert ctffit(*inputs, "--star", tmp_path / "all.star", "--quiet").returncode == 0
    for k in (1, 2):
        out = ctffit(*inputs, "--shard", f"{k}/2", "--star", tmp_path / f"shard{k}.star")
        assert out.returncode == 0, out.stderr
    assert [r["rlnMicrographName"] for r in readers.star(tmp_path / "shard1.star")["micrographs"]] \
        == [str(micrographs[0]), str(micrographs[1])]
    out = ctffit("--merge", "--star", tmp_path / "merged.star", tmp_path / "shard1.star",
                 tmp_path / "shard2.star")
    assert out.returncode == 0, out.stderr
    whole, merged = readers.star(tmp_path / "all.star"), readers.star(tmp_path / "merged.star")
    # The same rows but for the last digits of the fits, whose sums the threads order.
    assert [r["rlnMicrographName"] for r in merged["micrographs"]] == \
        [str(micrographs[0]), str(micrographs[1]), str(third)]
    rows = {r["rlnMicrographName"]: r for r in whole["micrographs"]}
    for row in merged["micrographs"]:
        other = rows[row["rlnMicrographName"]]
        assert row["rlnOpticsGroup"] == other["rlnOpticsGroup"]
        columns = [("rlnDefocusU", 0.5), ("rlnDefocusV", 0.5), ("rlnCtfFigureOfMerit", 1e-3)]
        if float(row["rlnCtfAstigmatism"]) >= 300:  # a round CTF's angle is arbitrary
            columns.append(("rlnDefocusAngle", 0.2))
        for column, tolerance in columns:
            assert float(row[column]) == pytest.approx(float(other[column]), abs=tolerance)
    assert merged["optics"] == whole["optics"] and len(merged["optics"]) == 2


def test_a_relion_star_file_names_the_micrographs_and_their_optics(tmp_path):
    image = simulate(tmp_path / "mic.mrc", u=1800, v=1800, seed=4)
    data = bytearray(image.read_bytes())
    struct.pack_into("<3f", data, 40, 0, 0, 0)  # a header without a pixel size
    image.write_bytes(bytes(data))
    (tmp_path / "micrographs.star").write_text(
        "data_optics\nloop_\n_rlnOpticsGroup #1\n_rlnMicrographPixelSize #2\n_rlnVoltage #3\n"
        "_rlnSphericalAberration #4\n_rlnAmplitudeContrast #5\n7 1.0 300 2.7 0.07\n\n"
        "data_micrographs\nloop_\n_rlnMicrographName #1\n_rlnOpticsGroup #2\nmic.mrc 7\n")
    assert ctffit("mic.mrc", cwd=tmp_path).returncode == 1  # no pixel size without the STAR file
    out = ctffit("micrographs.star", "--json", "r.json", cwd=tmp_path)
    assert out.returncode == 0, out.stderr
    [fit] = json.load(open(tmp_path / "r.json"))
    assert fit["micrograph"] == "mic.mrc" and fit["pixel_size_a"] == 1


BAD_FILES = [
    ("empty", b""),
    ("text", b"hello, this is no micrograph\n" * 100),
    ("truncated", None),  # a real header promising more pixels than follow
]


@pytest.mark.parametrize("name,content", BAD_FILES, ids=[b[0] for b in BAD_FILES])
def test_bad_micrographs_fail_alone(micrographs, tmp_path, name, content):
    path = tmp_path / f"{name}.mrc"
    path.write_bytes(content if content is not None else micrographs[0].read_bytes()[:200000])
    out = ctffit(path, micrographs[1], "--star", tmp_path / "r.star")
    assert out.returncode == 1 and str(path) in out.stderr, out.stderr
    assert len(readers.star(tmp_path / "r.star")["micrographs"]) == 1


def test_a_micrograph_smaller_than_the_box_fails(tmp_path):
    small = simulate(tmp_path / "small.mrc", size=256)
    out = ctffit(small, "--box", 512)
    assert out.returncode == 1 and "smaller than the box" in out.stderr


REFUSED = [
    (["--box", "511"], "even"),
    (["--box", "12"], "--box"),
    (["--pixel-size", "abc"], "number"),
    (["--voltage", "-3"], "--voltage"),
    (["--resolution", "0.5:3"], "larger spacing"),
    (["--resolution", "3"], "FROM:TO"),
    (["--defocus-range", "5000:300"], "smaller underfocus"),
    (["--phase-shift-search", "90"], "FROM:TO"),
    (["--shard", "3/2"], "K runs from 1 to N"),
    (["--shard", "0/2"], "--shard"),
    (["--threads", "0"], "--threads"),
    (["--resolution-max", "5"], "masks the whole band"),
    (["--frobnicate"], "unknown option"),
    (["--model", "no such model"], "--model"),
    (["--merge"], "--star"),
    (["--box"], "needs a value"),
    (["--star", "/no/such/folder/r.star"], "No such file or directory"),
    (["--text", "one.txt", "SECOND"], "name a folder"),
    (["--star", "-", "--json", "-"], "standard output named for two outputs"),
    (["--text", "-"], "not standard output"),
    (["--diagnostic", "-"], "not standard output"),
    (["--amplitude-spectrum-input"], "no file arguments"),
    (["--relion", "SECOND"], "no file arguments"),
]


@pytest.mark.parametrize("arguments,reason", REFUSED, ids=[" ".join(r[0]) for r in REFUSED])
def test_refused_runs_exit_2_and_write_nothing(micrographs, tmp_path, arguments, reason):
    kept = tmp_path / "kept.json"
    kept.write_text("earlier results")
    arguments = [str(micrographs[1]) if a == "SECOND" else a for a in arguments]
    out = ctffit(micrographs[0], "--json", kept, *arguments, cwd=tmp_path)
    assert out.returncode == 2, out.stderr
    assert reason in out.stderr and out.stderr.count("\n") == 1 and out.stdout == ""
    assert kept.read_text() == "earlier results"
    assert sorted(os.listdir(tmp_path)) == ["kept.json"]


def test_model_gives_voltage_and_cs_unless_given(micrographs, tmp_path):
    shutil.copy(os.environ["SHIPPED_CATALOGUE"], tmp_path / "data.ctf")
    out = ctffit(micrographs[0], "--model", "TEM-200", "--cs", "2.7", "--json", "r.json",
                 cwd=tmp_path)
    assert out.returncode == 0, out.stderr
    [fit] = json.load(open(tmp_path / "r.json"))
    catalogue = open(tmp_path / "data.ctf").read()
    voltage = re.search(r"\[TEM-200[^]]*\]\s*Eo\(kV\)=([0-9.]+);", catalogue).group(1)
    assert fit["voltage_kv"] == float(voltage) and fit["cs_mm"] == 2.7


def test_help_names_every_option():
    out = ctffit("--help")
    assert out.returncode == 0
    for option in ("--pixel-size", "--voltage", "--cs", "--amplitude-contrast", "--box",
                   "--resolution", "--defocus-range", "--phase-shift-search", "--resolution-max",
                   "--threads", "--shard", "--merge", "--json", "--star", "--text", "--diagnostic"):
        assert option in out.stdout


def test_pure_noise_gives_a_low_score_and_no_confident_defocus(tmp_path):
    noise = simulate(tmp_path / "noise.mrc", seed=9, noise=True)
    out = ctffit(noise, "--json", tmp_path / "r.json")
    assert out.returncode == 0, out.stderr
    [fit] = json.load(open(tmp_path / "r.json"))
    assert fit["confident"] is False and fit["score"] < 0.2
    assert "low" in labelled(out.stdout)["confidence"]


def test_progress_line_on_a_terminal(micrographs):
    """On a terminal, standard error shows done, total, rate and time left."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.execv(os.environ["CTFFIT"], ["ctffit", "--threads", "1", str(micrographs[0]),
                                         str(micrographs[1])])
    text = b""
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        text += chunk
    _, status = os.waitpid(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, text
    lines = text.decode().replace("\x1b[K", "").replace("\r\n", "\n").replace("\r", "\n").split("\n")
    assert any(line.startswith("1/2 micrographs") and "/s" in line and "left" in line
               for line in lines), text
    assert any(line.startswith("2/2 micrographs") for line in lines), text
