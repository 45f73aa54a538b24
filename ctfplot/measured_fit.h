// The values of a CTF fit another program measured, read from its file in the file's own
// units and converted once here to the program's: nm, a positive defocus an underfocus, the
// astigmatism as the mean defocus, the spread DZ between the two defoci and the angle of the
// larger one, counter-clockwise from +x.
//
// RELION STAR files: the row of a micrographs (or particles) table with rlnDefocusU,
// rlnDefocusV (Angstrom), rlnDefocusAngle and rlnPhaseShift (degrees); the voltage (kV),
// spherical aberration (mm) and amplitude contrast from the row itself or from the row of its
// rlnOpticsGroup in the optics table.
// The estimator's text output: comment lines (#) that state the acceleration voltage (keV),
// the spherical aberration (mm) and the amplitude contrast, then one line a micrograph of
// number, defocus 1 and defocus 2 (Angstrom), azimuth of astigmatism (degrees), additional
// phase shift (radians), and more columns that are not read here.
#pragma once

#include <optional>
#include <string>

enum class FitFileFormat { Star, EstimatorText };

struct MeasuredFit {
    FitFileFormat format = FitFileFormat::Star;
    std::string file;
    std::string micrograph; // the row's rlnMicrographName, or the estimator's number
    // As the file states them.
    double defocus1A = 0; // U, or defocus 1
    double defocus2A = 0; // V, or defocus 2
    double angleDeg = 0;  // the angle of defocus 1
    double phaseShiftDeg = 0;
    std::optional<double> voltageKv;
    std::optional<double> csMm;
    std::optional<double> amplitudeContrast;
    // Converted.
    double defocusNm = 0;           // (U + V) / 2
    double astigmatismNm = 0;       // |U - V|
    double astigmatismAngleDeg = 0; // of the larger defocus, in [0, 180)
};

// Throws Refusal naming the file and what is wrong with it. micrographName chooses a STAR
// row by its rlnMicrographName (the whole name or its last path component); without it the
// first row is read.
MeasuredFit ReadStarFit(const std::string& path, const std::optional<std::string>& micrographName);
MeasuredFit ReadEstimatorText(const std::string& path);
