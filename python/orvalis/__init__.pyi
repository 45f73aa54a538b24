# Types of the orvalis module for editors and type checkers; the docstrings are the
# module's own (help(orvalis)).
import os
from typing import Literal, Optional, Union

import numpy as np
import numpy.typing as npt

_Path = Union[str, os.PathLike[str]]
_Kind = Literal["phase", "amplitude"]
_Display = Literal["linear", "square", "abs"]

class Microscope:
    def __init__(
        self,
        *,
        eo_kv: float = 200.0,
        alpha_mrad: float = 0.2,
        cs_mm: float = 1.2,
        cc_mm: float = 1.5,
        di_over_i: float = 1e-06,
        dv_over_v: float = 2e-06,
        de_ev: float = 0.3,
    ) -> None: ...
    @staticmethod
    def from_catalogue(name: str, path: Optional[str] = None) -> Microscope: ...
    @property
    def eo_kv(self) -> float: ...
    @property
    def alpha_mrad(self) -> float: ...
    @property
    def cs_mm(self) -> float: ...
    @property
    def cc_mm(self) -> float: ...
    @property
    def di_over_i(self) -> float: ...
    @property
    def dv_over_v(self) -> float: ...
    @property
    def de_ev(self) -> float: ...
    @property
    def name(self) -> Optional[str]: ...
    @property
    def wavelength_nm(self) -> float: ...
    @property
    def q0_per_nm(self) -> float: ...
    @property
    def focus_spread_nm(self) -> float: ...
    @property
    def scherzer_defocus_nm(self) -> float: ...

def ctf(
    microscope: Microscope,
    g_per_nm: npt.ArrayLike,
    defocus_nm: npt.ArrayLike,
    *,
    kind: _Kind = "phase",
    display: _Display = "linear",
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
    thickness_nm: float = 0.0,
    threads: int = 0,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]: ...
def readouts(
    microscope: Microscope,
    defocus_nm: Optional[float] = 60.0,
    *,
    kind: _Kind = "phase",
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
    thickness_nm: float = 0.0,
    zero_defoci_g_per_nm: Optional[float] = None,
    df_low_nm: float = -3000.0,
    df_high_nm: float = 3000.0,
) -> dict[str, Union[float, int, None, list[float]]]: ...
def thon(
    microscope: Microscope,
    defocus_nm: float,
    g_edge_per_nm: float,
    *,
    width: int = 512,
    height: int = 512,
    kind: _Kind = "phase",
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
    astigmatism_nm: float = 0.0,
    astigmatism_angle_deg: float = 0.0,
    thickness_nm: float = 0.0,
) -> npt.NDArray[np.float64]: ...
def defocus_map(
    microscope: Microscope,
    g_high_per_nm: float,
    df_low_nm: float,
    df_high_nm: float,
    *,
    width: int = 800,
    height: int = 600,
    kind: _Kind = "phase",
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
) -> npt.NDArray[np.float64]: ...
def psf(
    microscope: Microscope,
    defocus_nm: float,
    g_edge_per_nm: float,
    *,
    width: int = 512,
    height: int = 512,
    kind: _Kind = "phase",
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
    astigmatism_nm: float = 0.0,
    astigmatism_angle_deg: float = 0.0,
) -> npt.NDArray[np.float32]: ...
def graph_png(
    path: _Path,
    microscope: Microscope,
    defocus_nm: Optional[float] = 60.0,
    *,
    graph: Literal["g", "df"] = "g",
    kind: _Kind = "phase",
    display: _Display = "linear",
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
    thickness_nm: float = 0.0,
    gmax_nm: float = 0.1,
    gmin_nm: float = 100000000.0,
    spacing_nm: float = 1.0,
    df_min_nm: float = -3000.0,
    df_max_nm: float = 3000.0,
    dark_grid: bool = False,
    width: int = 1148,
    height: int = 875,
) -> None: ...
def read_image(path: _Path) -> tuple[npt.NDArray[np.float32], float]: ...
def write_mrc(path: _Path, array: npt.ArrayLike, pixel_size_a: float) -> None: ...
def simulate_micrograph(
    microscope: Microscope,
    defocus_nm: float,
    *,
    width: int = 1024,
    height: int = 1024,
    pixel_size_a: float = 1.0,
    dose_e_per_a2: float = 0.0,
    seed: int = 1,
    contrast: float = 0.1,
    amplitude_contrast: float = 0.0,
    phase_shift_deg: float = 0.0,
    b_factor_a2: float = 0.0,
    astigmatism_nm: float = 0.0,
    astigmatism_angle_deg: float = 0.0,
    thickness_nm: float = 0.0,
    specimen: Optional[npt.ArrayLike] = None,
) -> npt.NDArray[np.float32]: ...

class FitResult:
    @property
    def defocus_u_a(self) -> float: ...
    @property
    def defocus_v_a(self) -> float: ...
    @property
    def angle_deg(self) -> float: ...
    @property
    def phase_shift_deg(self) -> float: ...
    @property
    def score(self) -> float: ...
    @property
    def resolution_a(self) -> float: ...
    @property
    def confident(self) -> bool: ...
    @property
    def frequency_per_a(self) -> npt.NDArray[np.float64]: ...
    @property
    def measured_average(self) -> npt.NDArray[np.float64]: ...
    @property
    def model_average(self) -> npt.NDArray[np.float64]: ...
    @property
    def ring_agreement(self) -> npt.NDArray[np.float64]: ...
    @property
    def diagnostic(self) -> npt.NDArray[np.float32]: ...
    def to_star_row(self) -> dict[str, float]: ...

def fit(
    image_or_path: Union[npt.ArrayLike, _Path],
    pixel_size_a: Optional[float] = None,
    *,
    voltage_kv: float = 300.0,
    cs_mm: float = 2.7,
    amplitude_contrast: float = 0.07,
    box: int = 512,
    spacing_low_a: float = 30.0,
    spacing_high_a: float = 5.0,
    defocus_min_a: float = 3000.0,
    defocus_max_a: float = 50000.0,
    astigmatism_tolerance_a: float = 0.0,
    search_phase_shift: bool = False,
    phase_shift_min_deg: float = 0.0,
    phase_shift_max_deg: float = 180.0,
    phase_shift_step_deg: float = 10.0,
    threads: int = 0,
) -> FitResult: ...
