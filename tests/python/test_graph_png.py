# graph_png writes ctfplot's picture: the same bytes as ctfplot -o for the same values.
import math

import pytest

from conftest import CATALOGUE, run_ctfplot

# The module's microscope and keywords, and ctfplot's options for the same graph.
SAME_PICTURES = [
    ({}, {}, []),
    ({"eo_kv": 300, "cs_mm": 2.7}, {"defocus_nm": 1500, "amplitude_contrast": 0.07,
                                    "b_factor_a2": 50},
     ["--voltage", "300", "--cs", "2.7", "--defocus", "1500", "--amplitude-contrast", "0.07",
      "--b-factor", "50"]),
    ({"cs_mm": 0.5}, {"defocus_nm": None, "kind": "amplitude", "display": "square",
                      "dark_grid": True},
     ["--cs", "0.5", "--scherzer", "--amplitude", "--square", "--dark-grid"]),
    ({"di_over_i": 5e-7}, {"defocus_nm": 800, "display": "square", "thickness_nm": 40,
                           "gmax_nm": 0.25, "gmin_nm": 20},
     ["--di-i", "0.0000005", "--defocus", "800", "--square", "--thickness", "40", "--gmax",
      "0.25", "--gmin", "20"]),
    ({"eo_kv": 120}, {"graph": "df", "spacing_nm": 0.4, "df_min_nm": -2000, "df_max_nm": 2500,
                      "phase_shift_deg": 90},
     ["--voltage", "120", "--graph", "df", "--spacing", "0.4", "--dfmin", "-2000", "--dfmax",
      "2500", "--phase-shift", "90"]),
    ({}, {"defocus_nm": 900, "display": "abs", "amplitude_contrast": 0.1},
     ["--defocus", "900", "--abs", "--amplitude-contrast", "0.1"]),
    ({}, {"graph": "df", "display": "abs"}, ["--graph", "df", "--abs"]),
]


@pytest.mark.parametrize("instrument, keywords, options", SAME_PICTURES,
                         ids=lambda v: " ".join(v) if isinstance(v, list) else None)
def test_graph_png_is_ctfplots_picture(orvalis, tmp_path, instrument, keywords, options):
    ours = tmp_path / "module.png"
    orvalis.graph_png(ours, orvalis.Microscope(**instrument), **keywords, width=400, height=300)
    status, _, err = run_ctfplot(*options, "--size", "400x300", "-o", "ctfplot.png", cwd=tmp_path)
    assert status == 0, err
    assert ours.read_bytes() == (tmp_path / "ctfplot.png").read_bytes()


def test_a_catalogue_models_picture_is_ctfplots(orvalis, tmp_path):
    # The caption shows the entry's own texts (300.0, not 300).
    (tmp_path / "data.ctf").write_text(CATALOGUE)
    scope = orvalis.Microscope.from_catalogue("TEM-300", str(tmp_path / "data.ctf"))
    orvalis.graph_png(str(tmp_path / "module.png"), scope, 2000, width=500, height=360)
    status, _, err = run_ctfplot("--model", "TEM-300", "--defocus", "2000", "--size", "500x360",
                                 "-o", "ctfplot.png", cwd=tmp_path)
    assert status == 0, err
    assert (tmp_path / "module.png").read_bytes() == (tmp_path / "ctfplot.png").read_bytes()


def test_the_default_size_is_ctfplots(orvalis, tmp_path):
    orvalis.graph_png(tmp_path / "module.png", orvalis.Microscope())
    status, _, err = run_ctfplot("-o", "ctfplot.png", cwd=tmp_path)
    assert status == 0, err
    assert (tmp_path / "module.png").read_bytes() == (tmp_path / "ctfplot.png").read_bytes()


@pytest.mark.parametrize("instrument, keywords, error, text", [
    ({}, {"graph": "map"}, ValueError, "give \"g\" or \"df\""),
    ({}, {"thickness_nm": 30}, ValueError, "square"),
    ({}, {"gmax_nm": 0}, ValueError, "Do not input zero for GMAX!"),
    ({}, {"gmin_nm": 0.05}, ValueError, "(Gmax<Gmin)"),
    ({}, {"graph": "df", "df_min_nm": 5000}, ValueError, "(DFmin<DFmax)"),
    ({}, {"defocus_nm": 2e5}, ValueError, "(|DF|<=100000)"),
    ({}, {"defocus_nm": math.nan}, ValueError, "finite"),
    ({}, {"defocus_nm": 1 / 3}, ValueError, "at most 11 characters"),
    ({"alpha_mrad": 1 / 3}, {}, ValueError, "11 characters"),
    ({}, {"width": 0}, ValueError, "from 1 to 32767"),
    ({}, {"height": 40000}, ValueError, "from 1 to 32767"),
    ({}, {"amplitude_contrast": 1.0}, ValueError, "less than 1"),
], ids=lambda v: None)
def test_bad_values_are_refused_and_nothing_is_written(orvalis, tmp_path, instrument, keywords,
                                                        error, text):
    with pytest.raises(error) as raised:
        orvalis.graph_png(tmp_path / "graph.png", orvalis.Microscope(**instrument), **keywords)
    assert text in str(raised.value)
    assert list(tmp_path.iterdir()) == []


def test_a_file_that_cannot_be_written_is_an_os_error(orvalis, tmp_path):
    with pytest.raises(OSError, match="no/such/folder/graph.png"):
        orvalis.graph_png(tmp_path / "no/such/folder/graph.png", orvalis.Microscope())
    assert list(tmp_path.iterdir()) == []
