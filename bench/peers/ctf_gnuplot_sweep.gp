# A defocus sweep as a gnuplot user would script it: the default CTF(G^-1) graph (the same
# formulas as ctfplot, 401 samples) at n defoci from 40 to 100 nm, one 1148 x 875 PNG each,
# in a loop of gnuplot's own. Usage: gnuplot -e "out='DIR'; n=20" ctf_gnuplot_sweep.gp
PI = 3.141592654
eo = 200.0; alpha = 0.2; cs = 1.2; cc = 1.5
dii = 0.000001; dvv = 0.000002; de = 0.3
glow = 0.0; ghigh = 10.0

lambda = 0.03877 / sqrt(eo + eo * (eo * 0.000978))
q0 = alpha / (lambda * 1000)
csnm = cs * 1000000
h = dii * 1000000; v = dvv * 1000000; e = de * 1000 / eo
spread = sqrt(4 * h * h + v * v + e * e) * cc

d(g) = 1 + PI**2 * lambda**2 * q0**2 * spread**2 * g**2
ej(g) = exp(-PI**2 * q0**2 * (csnm * lambda**2 * g**2 - df)**2 * lambda**2 * g**2 / d(g))
ed(g) = exp(-PI**2 * lambda**2 * spread**2 * g**4 / (4 * d(g)))
chi(g) = PI * (0.5 * csnm * lambda**3 * g**4 - df * lambda * g**2)
env(g) = 2 * ej(g) * ed(g)

set terminal pngcairo size 1148,875
set samples 401
set xrange [glow:ghigh]
set yrange [-2:2]
set grid
set key off
set xlabel "specimen frequency (nm^-1)"
set title "Phase CTF vs Specimen Frequency^-1"
do for [k=0:n-1] {
    df = 40.0 + 60.0 * k / (n - 1)
    set output sprintf("%s/frame-%03d.png", out, k)
    plot env(x) lt rgb "blue", -env(x) lt rgb "blue", env(x) * sin(chi(x)) lt rgb "red"
}
