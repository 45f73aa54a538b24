# Bad input: the refusal ctfplot gives for the same value, or a clear ValueError, TypeError
# or OSError; never a crash.
import math

import numpy as np
import pytest

from conftest import run_ctfplot

# A module keyword and ctfplot's option for the same value: the same reason.
SAME_REFUSALS = [
    ({"eo_kv": 5000}, {}, ["--voltage", "5000"]),
    ({"eo_kv": 0.5}, {}, ["--voltage", "0.5"]),
    ({"alpha_mrad": 2000}, {}, ["--alpha", "2000"]),
    ({"cs_mm": -1}, {}, ["--cs", "-1"]),
    ({"cc_mm": -0.1}, {}, ["--cc", "-0.1"]),
    ({"di_over_i": -1e-6}, {}, ["--di-i", "-0.000001"]),
    ({"dv_over_v": -1e-6}, {}, ["--dv-v", "-0.000001"]),
    ({"de_ev": -0.3}, {}, ["--de", "-0.3"]),
    ({}, {"amplitude_contrast": 1.0}, ["--amplitude-contrast", "1"]),
    ({}, {"amplitude_contrast": -0.1}, ["--amplitude-contrast", "-0.1"]),
    ({}, {"b_factor_a2": -5}, ["--b-factor", "-5"]),
    ({}, {"thickness_nm": -1, "display": "square"}, ["--thickness", "-1", "--square"]),
    ({}, {"thickness_nm": 30}, ["--thickness", "30"]),
    ({}, {"kind": "amplitude", "amplitude_contrast": 0.1},
     ["--amplitude", "--amplitude-contrast", "0.1"]),
    ({}, {"kind": "amplitude", "phase_shift_deg": 90}, ["--amplitude", "--phase-shift", "90"]),
]


@pytest.mark.parametrize("instrument, curve, options", SAME_REFUSALS,
                         ids=lambda v: " ".join(v) if isinstance(v, list) else None)
def test_refusal_is_ctfplots(orvalis, instrument, curve, options):
    status, out, err = run_ctfplot(*options, "--csv", "-")
    assert status == 2 and out == ""
    with pytest.raises(ValueError) as raised:
        orvalis.ctf(orvalis.Microscope(**instrument), 1.0, 60.0, **curve)
    # ctfplot names its option and the text given; the module names its keyword.
    reason = str(raised.value).split(": ", 1)[-1]
    assert reason in err, (reason, err)


@pytest.mark.parametrize("call, error, text", [
    (lambda o: o.ctf(o.Microscope(), [0.1, math.nan], 60.0), ValueError, "must be finite"),
    (lambda o: o.ctf(o.Microscope(), 1.0, math.inf), ValueError, "must be finite"),
    (lambda o: o.ctf(o.Microscope(), ["a", "b"], 60.0), TypeError, "numbers are needed"),
    (lambda o: o.ctf(o.Microscope(), np.array([1j]), 60.0), TypeError, "numbers are needed"),
    (lambda o: o.ctf(o.Microscope(), 1.0, 60.0, kind="cos"), ValueError, "phase"),
    (lambda o: o.ctf(o.Microscope(), 1.0, 60.0, display="log"), ValueError, "linear"),
    (lambda o: o.ctf(o.Microscope(), 1.0, 60.0, threads=-1), ValueError, "0 or more"),
    (lambda o: o.Microscope(eo_kv=math.nan), ValueError, "1<=Eo<=3500"),
    (lambda o: o.Microscope(eo_kv="300"), TypeError, ""),
    (lambda o: o.readouts(o.Microscope(), math.nan), ValueError, "finite"),
    (lambda o: o.thon(o.Microscope(), 60, -1.0), ValueError, "above 0"),
    (lambda o: o.thon(o.Microscope(), 60, 5.0, width=0), ValueError, "width and height"),
    (lambda o: o.defocus_map(o.Microscope(), 5.0, 100, -100), ValueError, "below"),
    (lambda o: o.write_mrc("x.mrc", np.zeros(5), 1.0), ValueError, "shape"),
    (lambda o: o.write_mrc("x.mrc", np.zeros((4, 4)), -1.0), ValueError, "pixel size"),
    (lambda o: o.write_mrc("x.mrc", np.full((4, 4), np.nan), 1.0), ValueError, "not finite"),
    (lambda o: o.write_mrc("x.mrc", np.array([["a"]]), 1.0), TypeError, "real numbers"),
    (lambda o: o.write_mrc("no/such/folder/x.mrc", np.zeros((4, 4)), 1.0), OSError, ""),
    (lambda o: o.read_image("missing.mrc"), OSError, "missing.mrc"),
    (lambda o: o.read_image(open(__file__)), TypeError, ""),
    (lambda o: o.fit(np.zeros((64, 64)), -1.0), ValueError, "pixel size"),
    (lambda o: o.fit(np.zeros((64, 64))), ValueError, "pixel_size_a"),
    (lambda o: o.fit(np.zeros(64), 1.0), ValueError, "shape"),
    (lambda o: o.fit(np.zeros((64, 64)), 1.0, box=512), ValueError, "box"),
    (lambda o: o.fit(np.zeros((64, 64), dtype=complex), 1.0), TypeError, "real numbers"),
    (lambda o: o.fit("missing.mrc", 1.0), OSError, "missing.mrc"),
    (lambda o: o.simulate_micrograph(o.Microscope(), 100, width=1), ValueError, "2 to 16384"),
    (lambda o: o.simulate_micrograph(o.Microscope(), 100, pixel_size_a=0), ValueError, "pixel"),
], ids=lambda v: None)
def test_bad_input_raises(orvalis, tmp_path, monkeypatch, call, error, text):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(error) as raised:
        call(orvalis)
    assert text in str(raised.value)
    assert list(tmp_path.iterdir()) == []


def test_a_damaged_file_is_named(orvalis, tmp_path):
    damaged = tmp_path / "short.mrc"
    damaged.write_bytes(b"\0" * 100)
    with pytest.raises(ValueError, match="short.mrc"):
        orvalis.read_image(damaged)
