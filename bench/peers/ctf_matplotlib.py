#!/usr/bin/python3
"""The default CTF(G^-1) graph as a numpy + matplotlib user would script it: the same
formulas as ctfplot, 401 samples, a 1280 x 1000 PNG. Usage: ctf_matplotlib.py OUT.png"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

PI = 3.141592654
eo, alpha, cs, cc = 200.0, 0.2, 1.2, 1.5
di_i, dv_v, de = 0.000001, 0.000002, 0.3
defocus, g_low, g_high = 60.0, 0.0, 10.0

wavelength = 0.03877 / np.sqrt(eo + eo * (eo * 0.000978))
q0 = alpha / (wavelength * 1000)
cs_nm = cs * 1000000
h, v, e = di_i * 1000000, dv_v * 1000000, de * 1000 / eo
spread = np.sqrt(4 * h * h + v * v + e * e) * cc

g = np.linspace(g_low, g_high, 401)
g2 = g * g
d = 1 + PI**2 * wavelength**2 * q0**2 * spread**2 * g2
ej = np.exp(-PI**2 * q0**2 * (cs_nm * wavelength**2 * g2 - defocus) ** 2 * wavelength**2 * g2 / d)
ed = np.exp(-PI**2 * wavelength**2 * spread**2 * g2 * g2 / (4 * d))
chi = PI * (0.5 * cs_nm * wavelength**3 * g2 * g2 - defocus * wavelength * g2)
envelope = 2 * ej * ed

fig, ax = plt.subplots(figsize=(12.8, 10.0), dpi=100)
ax.plot(g, envelope, color="blue", linewidth=1)
ax.plot(g, -envelope, color="blue", linewidth=1)
ax.plot(g, envelope * np.sin(chi), color="red", linewidth=1)
ax.set_xlim(g_low, g_high)
ax.set_ylim(-2, 2)
ax.grid(True, color="0.3", linestyle=":")
ax.set_xlabel("specimen frequency (nm^-1)")
ax.set_title("Phase CTF vs Specimen Frequency^-1")
fig.savefig(sys.argv[1], dpi=100)
