"""Reads RELION's micrographs_ctf.star and ctffit's results files of the same run, on their
own terms (no code of ctffit), and checks that RELION holds ctffit's values and that they are
the simulated micrographs' own.

    check_relion_star.py STAR JOB_FOLDER TRUTH [--phase]

The values must be the simulated ones within the targets of ctffit's recovery table.

TRUTH: lines "name defocus_u_nm defocus_v_nm angle_deg phase_deg"."""
import math
import os
import sys


def star_loops(path):
    """{block: (columns, rows)} of a STAR file's loops."""
    blocks, block, columns, rows = {}, None, [], []
    for line in open(path):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0].startswith("data_"):
            block, columns, rows = words[0][5:], [], []
            blocks[block] = (columns, rows)
        elif words[0] == "loop_":
            continue
        elif words[0].startswith("_"):
            columns.append(words[0][1:])
        else:
            rows.append(dict(zip(columns, words)))
    return blocks


def results_row(path):
    """The data row of an estimator results file: the line after '# Columns: '."""
    lines = open(path).read().splitlines()
    for i, line in enumerate(lines):
        if "Columns: " in line:
            return [float(w) if w != "inf" else math.inf for w in lines[i + 1].split()]
    raise AssertionError(f"{path}: no Columns line")


def main():
    star, job, truth_path = sys.argv[1:4]
    phase = "--phase" in sys.argv
    truth = {}
    for line in open(truth_path):
        name, u, v, angle, shift = line.split()
        truth[name] = (float(u), float(v), float(angle), float(shift))
    blocks = star_loops(star)
    optics, micrographs = blocks["optics"][1], blocks["micrographs"][1]
    assert len(optics) == 1 and float(optics[0]["rlnMicrographPixelSize"]) > 0, optics
    names = [row["rlnMicrographName"] for row in micrographs]
    assert sorted(names) == sorted(truth), f"RELION lists {names}, simulated {sorted(truth)}"
    failures = []
    for row in micrographs:
        name = row["rlnMicrographName"]
        root = os.path.join(job, os.path.splitext(name)[0])
        own = results_row(root + ".txt")
        relion = [float(row[c]) for c in ("rlnDefocusU", "rlnDefocusV", "rlnDefocusAngle",
                                           "rlnCtfFigureOfMerit", "rlnCtfMaxResolution")]
        for label, got, want in zip(("U", "V", "angle", "score", "resolution"), relion,
                                    (own[1], own[2], own[3], own[5], min(own[6], 25))):
            if abs(got - want) > 1e-3 * max(1, abs(want)):
                failures.append(f"{name}: RELION's {label} {got}, ctffit's {want}")
        if phase:
            got = float(row["rlnPhaseShift"])
            if abs(got - math.degrees(own[4])) > 1e-2:
                failures.append(f"{name}: RELION's phase shift {got}, ctffit's {math.degrees(own[4])}")
        if abs(float(row["rlnCtfAstigmatism"]) - abs(own[1] - own[2])) > 0.1:
            failures.append(f"{name}: rlnCtfAstigmatism is not |U - V|")
        u, v, angle, shift = truth[name]
        got_u, got_v = relion[0] / 10, relion[1] / 10
        if phase:
            # The accuracy of a phase search is the recovery table's (tests/ctffit); here the
            # job's values only need to be the simulated micrograph's.
            if abs(got_u + got_v - u - v) > 0.03 * (u + v):
                failures.append(f"{name}: defocus {got_u:.1f}/{got_v:.1f} nm, simulated {u}/{v}")
            if abs(float(row["rlnPhaseShift"]) - shift) > 20:
                failures.append(f"{name}: phase shift {row['rlnPhaseShift']}, simulated {shift}")
        elif abs(got_u - u) > max(0.005 * u, 5) or abs(got_v - v) > max(0.005 * v, 5):
            failures.append(f"{name}: defocus {got_u:.1f}/{got_v:.1f} nm, simulated {u}/{v}")
        if not phase and abs((got_u - got_v) - (u - v)) > 10:
            failures.append(f"{name}: astigmatism {got_u - got_v:.1f} nm, simulated {u - v}")
        turn = (relion[2] - angle) % 180
        if not phase and u - v >= 30 and min(turn, 180 - turn) > 3:
            failures.append(f"{name}: angle {relion[2]:.1f}, simulated {angle}")
        if not os.path.getsize(root + ".ctf") > 1024:
            failures.append(f"{name}: no diagnostic MRC")
        print(f"{name}: U {relion[0]:.1f} V {relion[1]:.1f} A, angle {relion[2]:.1f}, "
              f"score {relion[3]:.3f}, resolution {relion[4]:.2f} A; simulated U {10 * u:.0f} "
              f"V {10 * v:.0f} A, angle {angle:.0f}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)


main()
