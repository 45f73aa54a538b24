# The module's numbers against ctfplot's own CSV and JSON: the same doubles.
import json

import numpy as np
import pytest

from conftest import CATALOGUE, ctfplot_csv, ctfplot_json, run_ctfplot

# ctfplot's options, and the same set as the module's keywords.
INSTRUMENTS = [
    ([], {}),
    (["--voltage", "300", "--cs", "2.7", "--alpha", "0.05"],
     {"eo_kv": 300, "cs_mm": 2.7, "alpha_mrad": 0.05}),
    (["--voltage", "120", "--cc", "2.2", "--de", "0.8", "--di-i", "0.000002"],
     {"eo_kv": 120, "cc_mm": 2.2, "de_ev": 0.8, "di_over_i": 0.000002}),
]
CURVES = [
    (["--defocus", "60"], {}),
    (["--defocus", "1500", "--amplitude-contrast", "0.07"], {"amplitude_contrast": 0.07}),
    (["--defocus", "-400", "--square", "--b-factor", "50"],
     {"display": "square", "b_factor_a2": 50}),
    (["--defocus", "900", "--abs", "--phase-shift", "90"],
     {"display": "abs", "phase_shift_deg": 90}),
    (["--defocus", "250", "--amplitude"], {"kind": "amplitude"}),
    (["--defocus", "800", "--square", "--thickness", "40", "--amplitude-contrast", "0.1"],
     {"display": "square", "thickness_nm": 40, "amplitude_contrast": 0.1}),
]


def defocus_of(options):
    return float(options[options.index("--defocus") + 1])


@pytest.mark.parametrize("instrument", INSTRUMENTS, ids=lambda i: " ".join(i[0]) or "start-up")
@pytest.mark.parametrize("curve", CURVES, ids=lambda c: " ".join(c[0]))
def test_ctf_is_ctfplots_csv_bit_for_bit(orvalis, instrument, curve):
    options = instrument[0] + curve[0] + ["--gmax", "0.15"]
    columns = ctfplot_csv(*options)
    scope = orvalis.Microscope(**instrument[1])
    envelope, ctf = orvalis.ctf(scope, np.array(columns["g_per_nm"]), defocus_of(curve[0]),
                                **curve[1])
    assert envelope.tolist() == columns["envelope"]
    assert ctf.tolist() == columns["ctf"]


@pytest.mark.parametrize("curve", CURVES[:4], ids=lambda c: " ".join(c[0]))
def test_a_grid_of_defoci_is_ctfplots_csv_row_by_row(orvalis, curve):
    # One call over g (401,) by defocus (6, 1): every row the CSV of its defocus, out to
    # 10 nm^-1 where chi runs to thousands of radians.
    defoci = [-2500.0, -30.0, 0.0, 45.0, 800.0, 3600.0]
    options = [option for option in curve[0] if option != "--defocus"]
    options.remove(str(int(defocus_of(curve[0]))))
    scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
    g = np.array(ctfplot_csv("--voltage", "300", "--cs", "2.7", "--gmax", "0.1")["g_per_nm"])
    envelope, ctf = orvalis.ctf(scope, g, np.array(defoci)[:, None], **curve[1])
    for row, df in enumerate(defoci):
        columns = ctfplot_csv("--voltage", "300", "--cs", "2.7", "--gmax", "0.1", "--defocus",
                              str(df), *options)
        assert envelope[row].tolist() == columns["envelope"], df
        assert ctf[row].tolist() == columns["ctf"], df


def test_ctf_over_defocus_is_the_df_graphs_csv(orvalis):
    columns = ctfplot_csv("--graph", "df", "--spacing", "0.5", "--dfmin", "-2000",
                          "--dfmax", "2000", "--amplitude-contrast", "0.07")
    envelope, ctf = orvalis.ctf(orvalis.Microscope(), 1 / 0.5, np.array(columns["defocus_nm"]),
                                amplitude_contrast=0.07)
    assert envelope.tolist() == columns["envelope"]
    assert ctf.tolist() == columns["ctf"]


READOUT_KEYS = ["wavelength_nm", "q0_per_nm", "focus_spread_nm", "scherzer_defocus_nm",
                "readout_defocus_nm", "point_resolution_nm", "first_zero_nm",
                "information_limit_nm"]


@pytest.mark.parametrize("instrument", INSTRUMENTS, ids=lambda i: " ".join(i[0]) or "start-up")
@pytest.mark.parametrize("options, keywords", [
    (["--defocus", "60"], {"defocus_nm": 60}),
    (["--scherzer"], {"defocus_nm": None}),
    (["--defocus", "1200", "--amplitude-contrast", "0.07", "--b-factor", "80"],
     {"defocus_nm": 1200, "amplitude_contrast": 0.07, "b_factor_a2": 80}),
    (["--defocus", "30", "--phase-shift", "90"], {"defocus_nm": 30, "phase_shift_deg": 90}),
    (["--defocus", "-300", "--amplitude"], {"defocus_nm": -300, "kind": "amplitude"}),
], ids=["defocus", "scherzer", "extended", "phase plate", "amplitude"])
def test_readouts_are_ctfplots_json(orvalis, instrument, options, keywords):
    expected = ctfplot_json(*instrument[0], *options)
    got = orvalis.readouts(orvalis.Microscope(**instrument[1]), **keywords)
    assert {key: got[key] for key in READOUT_KEYS} == {key: expected[key] for key in READOUT_KEYS}


def test_zero_defoci_are_the_df_graphs_json(orvalis):
    expected = ctfplot_json("--graph", "df", "--spacing", "0.4", "--dfmin", "-1500",
                            "--dfmax", "2500")
    got = orvalis.readouts(orvalis.Microscope(), zero_defoci_g_per_nm=1 / 0.4,
                           df_low_nm=-1500, df_high_nm=2500)
    assert got["zero_defoci_nm"] == expected["zero_defoci_nm"]
    assert got["zero_defoci_count"] == expected["zero_defoci_count"]


def test_microscope_properties_are_the_json_readouts(orvalis):
    expected = ctfplot_json("--voltage", "300", "--cs", "2.7")
    scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
    for key in ["wavelength_nm", "q0_per_nm", "focus_spread_nm", "scherzer_defocus_nm"]:
        assert getattr(scope, key) == expected[key], key


def test_catalogue_model_is_ctfplots_model(orvalis, tmp_path):
    catalogue = tmp_path / "data.ctf"
    catalogue.write_text(CATALOGUE)
    expected = json.loads(run_ctfplot("--model", "TEM-300", "--json", "-", cwd=tmp_path)[1])
    scope = orvalis.Microscope.from_catalogue("TEM-300", str(catalogue))
    assert (scope.eo_kv, scope.cs_mm, scope.de_ev, scope.name) == (300, 2.7, 0.7, "TEM-300")
    for key in ["wavelength_nm", "q0_per_nm", "focus_spread_nm", "scherzer_defocus_nm"]:
        assert getattr(scope, key) == expected[key], key


@pytest.mark.parametrize("name, error, text", [
    ("nothing such", ValueError, "contains"),
    ("TEM-bad", ValueError, "Input a proper value! (1<=Eo<=3500)"),
])
def test_catalogue_refusals_are_ctfplots(orvalis, tmp_path, name, error, text):
    catalogue = tmp_path / "data.ctf"
    catalogue.write_text(CATALOGUE)
    status, _, err = run_ctfplot("--model", name, "--json", "-", cwd=tmp_path)
    assert status == 2 and text in err
    with pytest.raises(error) as raised:
        orvalis.Microscope.from_catalogue(name, str(catalogue))
    assert text in str(raised.value)


def test_a_missing_catalogue_is_an_os_error(orvalis, tmp_path):
    with pytest.raises(OSError):
        orvalis.Microscope.from_catalogue("TEM", str(tmp_path / "missing.ctf"))


@pytest.mark.parametrize("g, df, shape", [
    (0.5, 100.0, ()),
    (np.linspace(0, 4, 7), 100.0, (7,)),
    (2.0, np.array([-500.0, 0.0, 500.0]), (3,)),
    (np.linspace(0, 4, 5)[:, None], np.array([0.0, 100.0, 2000.0]), (5, 3)),
    (np.ones((2, 1, 4)), np.zeros((3, 1)), (2, 3, 4)),
    (np.linspace(0, 4, 12).reshape(3, 4).T, 700.0, (4, 3)),  # Fortran order
    (np.arange(6, dtype=np.int32), np.float32(80), (6,)),
    (np.linspace(0, 9, 37)[:, None], np.linspace(-4000, 4000, 19), (37, 19)),
    (np.linspace(0, 9, 40)[None, :], np.linspace(-4000, 4000, 25)[:, None], (25, 40)),
])
def test_broadcasting_gives_each_points_value(orvalis, g, df, shape):
    scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
    envelope, ctf = orvalis.ctf(scope, g, df, amplitude_contrast=0.1)
    assert envelope.shape == shape and ctf.shape == shape
    assert envelope.dtype == np.float64 and ctf.dtype == np.float64
    gs, dfs = np.broadcast_arrays(np.asarray(g, dtype=float), np.asarray(df, dtype=float))
    for index in np.ndindex(shape):
        e, c = orvalis.ctf(scope, float(gs[index]), float(dfs[index]), amplitude_contrast=0.1)
        assert (envelope[index], ctf[index]) == (e, c)


# Every form of the curve the eight-at-a-time evaluation has, each point against the same point
# alone (one point is evaluated by the ctf library as ctfplot does).
LANE_CURVES = [
    {},
    {"amplitude_contrast": 0.07},
    {"phase_shift_deg": 90},
    {"phase_shift_deg": 37, "amplitude_contrast": 0.2},
    {"kind": "amplitude"},
    {"display": "square"},
    {"display": "abs", "b_factor_a2": 120},
    {"display": "square", "thickness_nm": 60, "amplitude_contrast": 0.1},
]


def point_pairs(rng):
    # Frequencies from exactly 0 and tiny ones (chi near 0, where sin and cos take their
    # short forms) to 12 nm^-1; defoci to +-6000 nm and a few far ones (chi beyond 10^8).
    g = np.concatenate([[0.0, 1e-9, 1e-5, 1e-3], rng.uniform(0, 0.3, 300),
                        rng.uniform(0, 12, 700), rng.uniform(0, 12, 20)])
    df = np.concatenate([rng.uniform(-6000, 6000, 1004), rng.uniform(0, 12, 20) * 1e9])
    df[rng.integers(0, 1004, 30)] = 0.0
    return g, df


def frequency_by_defocus(rng):
    # A column of frequencies by a row of defoci: each row's g-only terms are worked out once.
    return (np.concatenate([[0.0, 1e-4], rng.uniform(0, 12, 38)])[:, None],
            rng.uniform(-6000, 6000, 64))


@pytest.mark.parametrize("points", [point_pairs, frequency_by_defocus])
@pytest.mark.parametrize("curve", LANE_CURVES, ids=lambda c: str(c) if c else "plain")
def test_arrays_give_each_points_own_doubles(orvalis, curve, points):
    g, df = points(np.random.default_rng(11))
    scope = orvalis.Microscope(eo_kv=200, cs_mm=1.4, alpha_mrad=0.3)
    envelope, ctf = orvalis.ctf(scope, g, df, **curve)
    for index in np.ndindex(envelope.shape):
        gi, dfi = np.broadcast_to(g, envelope.shape)[index], np.broadcast_to(df, envelope.shape)[index]
        assert (envelope[index], ctf[index]) == orvalis.ctf(scope, gi, dfi, **curve), (gi, dfi)


def test_the_first_bad_point_is_named(orvalis):
    g = np.linspace(0, 4, 50)
    g[[13, 41]] = np.nan
    with pytest.raises(ValueError, match="point 13 has g nan, defocus 60$"):
        orvalis.ctf(orvalis.Microscope(), g, 60.0)
    with pytest.raises(ValueError, match="point 44 has g 2.5, defocus inf$"):
        orvalis.ctf(orvalis.Microscope(), 2.5, np.r_[np.zeros(44), np.inf, np.zeros(5)])


def test_shapes_that_do_not_broadcast_are_refused(orvalis):
    with pytest.raises(ValueError, match="do not broadcast"):
        orvalis.ctf(orvalis.Microscope(), np.zeros(3), np.zeros(4))


def test_many_threads_give_the_same_doubles_as_one(orvalis):
    scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
    g = np.linspace(0, 6, 300001)
    df = np.linspace(-3000, 3000, 300001)
    one = orvalis.ctf(scope, g, df, amplitude_contrast=0.07, threads=1)
    many = orvalis.ctf(scope, g, df, amplitude_contrast=0.07, threads=0)
    assert np.array_equal(one[0], many[0]) and np.array_equal(one[1], many[1])


def test_pictures_are_the_values_behind_ctfplots_grey(orvalis, tmp_path):
    scope = orvalis.Microscope()
    thon = orvalis.thon(scope, 60, 5.0, width=64, height=48, astigmatism_nm=30,
                        astigmatism_angle_deg=20)
    assert thon.shape == (48, 64)
    assert 0 <= thon.min() and thon.max() <= 4
    # Mirrored pixels stand for opposite frequencies: the same T * T.
    assert np.allclose(thon, thon[::-1, ::-1], rtol=0, atol=1e-12)
    # The centre's four pixels lie at the lowest frequency, where T*T of sin is near 0.
    assert thon[23:25, 31:33].max() < thon.max()
    values = orvalis.defocus_map(scope, 5.0, -1000, 1000, width=40, height=30)
    assert values.shape == (30, 40) and abs(values).max() <= 2
    spread = orvalis.psf(scope, 60, 5.0, width=32, height=32)
    assert spread.shape == (32, 32) and abs(spread).max() == 1
