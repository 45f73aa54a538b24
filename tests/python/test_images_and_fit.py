# The image files through an MRC reader of the test's own, and the fit on a simulated
# micrograph.
import struct

import numpy as np
import pytest


def read_mrc(path):
    """The MRC2014 header fields the test needs and the pixels, read as the format says."""
    data = path.read_bytes()
    nx, ny, nz, mode = struct.unpack_from("<4i", data, 0)
    mx, my, mz = struct.unpack_from("<3i", data, 28)
    cell_x = struct.unpack_from("<f", data, 40)[0]
    extended = struct.unpack_from("<i", data, 92)[0]
    assert data[208:212] == b"MAP " and mode == 2
    pixels = np.frombuffer(data, dtype="<f4", offset=1024 + extended, count=nx * ny * nz)
    return pixels.reshape(nz, ny, nx), cell_x / mx


@pytest.mark.parametrize("shape, order, dtype", [
    ((48, 64), "C", np.float32),
    ((48, 64), "F", np.float64),
    ((3, 20, 30), "C", np.int16),
])
def test_write_mrc_is_read_back_by_an_independent_reader(orvalis, tmp_path, shape, order,
                                                         dtype):
    array = np.asarray(np.random.default_rng(5).normal(0, 100, shape), dtype=dtype, order=order)
    path = tmp_path / "out.mrc"
    orvalis.write_mrc(path, array, 1.25)
    pixels, pixel_size = read_mrc(path)
    assert pixel_size == pytest.approx(1.25, rel=1e-6)
    assert np.array_equal(pixels.reshape(shape), array.astype(np.float32))
    again, again_pixel = orvalis.read_image(str(path))
    assert again.dtype == np.float32 and again.shape == shape
    assert np.array_equal(again, array.astype(np.float32))
    assert again_pixel == pytest.approx(1.25, rel=1e-6)


def test_simulated_micrograph_is_ctfplots(orvalis, tmp_path):
    from conftest import run_ctfplot

    path = tmp_path / "ctfplot.mrc"
    status, _, err = run_ctfplot("--micrograph", str(path), "--size", "256x192",
                                 "--pixel-size", "1.5", "--dose", "30", "--seed", "4",
                                 "--defocus", "900", "--astigmatism", "60",
                                 "--astigmatism-angle", "25", "--amplitude-contrast", "0.1")
    assert status == 0, err
    expected, _ = read_mrc(path)
    got = orvalis.simulate_micrograph(orvalis.Microscope(), 900, width=256, height=192,
                                      pixel_size_a=1.5, dose_e_per_a2=30, seed=4,
                                      astigmatism_nm=60, astigmatism_angle_deg=25,
                                      amplitude_contrast=0.1)
    assert np.array_equal(got, expected[0])


# (defocus nm, astigmatism nm, angle deg, pixel A, kV)
RECOVERY = [
    (1500, 0, 0, 1.0, 300),
    (2500, 100, 30, 1.2, 300),
    (900, 60, 120, 0.9, 200),
]


@pytest.mark.parametrize("defocus, astigmatism, angle, pixel, kv", RECOVERY)
def test_fit_recovers_a_simulated_defocus(orvalis, defocus, astigmatism, angle, pixel, kv):
    scope = orvalis.Microscope(eo_kv=kv, cs_mm=2.7, alpha_mrad=0.01)
    micrograph = orvalis.simulate_micrograph(
        scope, defocus, width=2048, height=2048, pixel_size_a=pixel, dose_e_per_a2=40,
        seed=3, amplitude_contrast=0.07, astigmatism_nm=astigmatism,
        astigmatism_angle_deg=angle)
    # Fortran order and float64: the fit takes any real 2-D array.
    result = orvalis.fit(np.asfortranarray(micrograph, dtype=np.float64), pixel, voltage_kv=kv,
                         cs_mm=2.7, amplitude_contrast=0.07)
    mean_a = (result.defocus_u_a + result.defocus_v_a) / 2
    assert abs(mean_a - 10 * defocus) <= max(0.005 * 10 * defocus, 50)
    assert abs(result.defocus_u_a - result.defocus_v_a - 10 * astigmatism) <= 100
    if astigmatism >= 30:
        assert abs((result.angle_deg - angle + 90) % 180 - 90) <= 3
    assert result.confident and 0 < result.score <= 1
    row = result.to_star_row()
    assert row["rlnDefocusU"] == result.defocus_u_a
    assert row["rlnCtfMaxResolution"] == result.resolution_a
    assert result.diagnostic.shape == (512, 512)


def test_fit_of_noise_is_not_confident(orvalis):
    noise = np.random.default_rng(1).poisson(40, (1024, 1024)).astype(np.float32)
    assert not orvalis.fit(noise, 1.0).confident


def test_fit_reads_a_file_with_its_pixel_size(orvalis, tmp_path):
    scope = orvalis.Microscope(eo_kv=300, cs_mm=2.7)
    micrograph = orvalis.simulate_micrograph(scope, 1800, width=1024, height=1024,
                                             pixel_size_a=1.25, dose_e_per_a2=40,
                                             amplitude_contrast=0.07)
    path = tmp_path / "m.mrc"
    orvalis.write_mrc(path, micrograph, 1.25)
    # One thread: the spectrum's sums in one order.
    from_file = orvalis.fit(path, threads=1)
    from_array = orvalis.fit(micrograph, 1.25, threads=1)
    assert from_file.defocus_u_a == from_array.defocus_u_a
