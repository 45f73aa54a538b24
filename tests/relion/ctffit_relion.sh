#!/usr/bin/env bash
# RELION's own CTF job (relion_run_ctffind, and its MPI form on two ranks) with ctffit as its
# estimator, on simulated micrographs: RELION's micrographs_ctf.star must hold ctffit's values,
# and those must be the simulated ones.
#   ctffit_relion.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
check=$2/tests/relion/check_relion_star.py
for tool in relion_run_ctffind relion_run_ctffind_mpi mpirun python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/install-deps installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir Movies
# name, defocus U and V (nm), angle (degrees), phase shift (degrees); seeds differ.
cat > truth.txt <<'TRUTH'
Movies/mic001.mrc 1500 1400 30 0
Movies/mic002.mrc 2500 2440 120 0
Movies/mic003.mrc 900 900 0 0
Movies/mic004.mrc 3200 3100 75 0
TRUTH
seed=1
while read -r name u v angle shift; do
    "$build/simulate_micrograph" "$name" --size 1024 --pixel 1.0 --defocus-u "$u" \
        --defocus-v "$v" --angle "$angle" --phase "$shift" --seed "$seed"
    seed=$((seed + 1))
done < truth.txt
{
    printf '\n# version 30001\n\ndata_optics\n\nloop_\n_rlnOpticsGroupName #1\n_rlnOpticsGroup #2\n'
    printf '_rlnMicrographPixelSize #3\n_rlnVoltage #4\n_rlnSphericalAberration #5\n'
    printf '_rlnAmplitudeContrast #6\nopticsGroup1 1 1.0 300 2.7 0.07\n\n'
    printf '# version 30001\n\ndata_micrographs\n\nloop_\n_rlnMicrographName #1\n_rlnOpticsGroup #2\n'
    awk '{print $1, 1}' truth.txt
} > micrographs.star

export RELION_SHELL=bash
options=(--i micrographs.star --Box 512 --ResMin 30 --ResMax 5 --dFMin 5000 --dFMax 50000
         --FStep 500 --dAst 100 --ctffind_exe "$build/ctffit" --is_ctffind4)
relion_run_ctffind --o CtfFind/job003/ "${options[@]}" > relion.log 2>&1 ||
    { cat relion.log; exit 1; }
echo "relion_run_ctffind:"
python3 "$check" CtfFind/job003/micrographs_ctf.star CtfFind/job003 truth.txt

root=()
[ "$(id -u)" -ne 0 ] || root=(--allow-run-as-root)
mpirun "${root[@]}" --oversubscribe -np 2 relion_run_ctffind_mpi --o CtfFind/job004/ \
    "${options[@]}" > relion_mpi.log 2>&1 || { cat relion_mpi.log; exit 1; }
echo "relion_run_ctffind_mpi on two ranks:"
python3 "$check" CtfFind/job004/micrographs_ctf.star CtfFind/job004 truth.txt
