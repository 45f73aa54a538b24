#!/usr/bin/env bash
# RELION's own CTF job (relion_run_ctffind, and its MPI form on two ranks) with ctffit as its
# estimator, on simulated micrographs, also with a phase-shift search and on movies:
# RELION's micrographs_ctf.star must hold ctffit's values, and those the simulated ones.
#   ctffit_relion.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
check=$(cd "$2" && pwd)/tests/relion/check_relion_star.py
for tool in relion_run_ctffind relion_run_ctffind_mpi mpirun python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/install-deps installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir Movies Phase
# name, defocus U and V (nm), angle (degrees), phase shift (degrees); seeds differ. Each
# micrograph also has a movie of three frames beside it, as RELION's movie option finds it.
cat > truth.txt <<'TRUTH'
Movies/mic001.mrc 1500 1400 30 0
Movies/mic002.mrc 2500 2440 120 0
Movies/mic003.mrc 900 900 0 0
Movies/mic004.mrc 3200 3100 75 0
TRUTH
cat > truth_phase.txt <<'TRUTH'
Phase/mic101.mrc 2500 2440 50 90
Phase/mic102.mrc 3000 3000 0 60
TRUTH
seed=1
simulate() { # name u v angle shift [more options]
    "$build/simulate_micrograph" "$1" --size 2048 --pixel 1.0 --defocus-u "$2" \
        --defocus-v "$3" --angle "$4" --phase "$5" --seed "$seed" "${@:6}"
    seed=$((seed + 1))
}
while read -r name u v angle shift; do
    simulate "$name" "$u" "$v" "$angle" "$shift"
    simulate "${name%.mrc}_movie.mrcs" "$u" "$v" "$angle" "$shift" --frames 3
done < truth.txt
while read -r name u v angle shift; do simulate "$name" "$u" "$v" "$angle" "$shift"; done < truth_phase.txt
star() { # truth file
    printf '\n# version 30001\n\ndata_optics\n\nloop_\n_rlnOpticsGroupName #1\n_rlnOpticsGroup #2\n'
    printf '_rlnMicrographPixelSize #3\n_rlnVoltage #4\n_rlnSphericalAberration #5\n'
    printf '_rlnAmplitudeContrast #6\nopticsGroup1 1 1.0 300 2.7 0.07\n\n'
    printf '# version 30001\n\ndata_micrographs\n\nloop_\n_rlnMicrographName #1\n_rlnOpticsGroup #2\n'
    awk '{print $1, 1}' "$1"
}
star truth.txt > micrographs.star
star truth_phase.txt > phase.star

export RELION_SHELL=bash
options=(--Box 512 --ResMin 30 --ResMax 5 --dFMin 5000 --dFMax 50000
         --FStep 500 --dAst 100 --ctffind_exe "$build/ctffit" --is_ctffind4)
relion_run_ctffind --i micrographs.star --o CtfFind/job003/ "${options[@]}" > relion.log 2>&1 ||
    { cat relion.log; exit 1; }
echo "relion_run_ctffind:"
python3 "$check" CtfFind/job003/micrographs_ctf.star CtfFind/job003 truth.txt

root=()
[ "$(id -u)" -ne 0 ] || root=(--allow-run-as-root)
mpirun "${root[@]}" --oversubscribe -np 2 relion_run_ctffind_mpi --i micrographs.star \
    --o CtfFind/job004/ "${options[@]}" > relion_mpi.log 2>&1 || { cat relion_mpi.log; exit 1; }
echo "relion_run_ctffind_mpi on two ranks:"
python3 "$check" CtfFind/job004/micrographs_ctf.star CtfFind/job004 truth.txt

relion_run_ctffind --i phase.star --o CtfFind/job005/ "${options[@]}" --do_phaseshift \
    --phase_min 0 --phase_max 180 --phase_step 10 > relion_phase.log 2>&1 ||
    { cat relion_phase.log; exit 1; }
echo "relion_run_ctffind with a phase-shift search:"
python3 "$check" CtfFind/job005/micrographs_ctf.star CtfFind/job005 truth_phase.txt --phase

relion_run_ctffind --i micrographs.star --o CtfFind/job006/ "${options[@]}" \
    --do_movie_thon_rings --avg_movie_frames 3 --movie_rootname _movie.mrcs \
    > relion_movie.log 2>&1 || { cat relion_movie.log; exit 1; }
echo "relion_run_ctffind on the movies:"
python3 "$check" CtfFind/job006/micrographs_ctf.star CtfFind/job006 truth.txt
grep -q '_movie.mrcs' CtfFind/job006/Movies/mic001_ctffind4.com ||
    { echo "RELION did not hand ctffit the movie"; exit 1; }
