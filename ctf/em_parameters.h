// The microscope parameters and the inputs of both graph kinds: the texts as typed (the
// master copy) and their readings.
#pragma once

#include <string>
#include <string_view>

// The value fields in record order; the dialogs, the catalogue and the caption index by it.
enum class EmField {
    Eo,
    Alpha,
    Cs,
    Cc,
    DIOverI,
    DVOverV,
    DE,
    Defocus,
    GMax,
    GMin,
    GInverse,
    DfMax,
    DfMin,
};
constexpr int EmFieldCount = 13;
constexpr int InstrumentFieldCount = 7; // Eo to dE
constexpr int ValueTextLimit = 11;      // characters a value text holds
constexpr int ModelNameLimit = 22;

struct EmParametersRecord {
    std::string eoText = "200.0";
    std::string alphaText = "0.2";
    std::string csText = "1.2";
    std::string ccText = "1.5";
    std::string dIOverIText = "0.000001";
    std::string dVOverVText = "0.000002";
    std::string dEText = "0.3";
    std::string defocusText = "60.0";
    std::string gMaxText = "0.1";
    std::string gMinText = "100000000.0";
    std::string gInverseText = "1.0";
    std::string dfMaxText = "3000.0";
    std::string dfMinText = "-3000.0";
    std::string modelName = "FE-TEM/side+-15";

    double eo = 200.0;
    double alpha = 0.2;
    double cs = 1.2;
    double cc = 1.5;
    double dIOverI = 0.000001;
    double dVOverV = 0.000002;
    double dE = 0.3;
    double defocus = 60.0;
    double gMax = 0.1;
    double gMin = 100000000.0;
    double gInverse = 1.0;
    double dfMax = 3000.0;
    double dfMin = -3000.0;
};

extern EmParametersRecord EmParameters;

std::string& EmText(EmField field);
// The text the field holds when the program starts.
const std::string& EmDefaultText(EmField field);
double& EmValue(EmField field);
// Stores the text (cut to ValueTextLimit characters, so it always fits its slot) and sets
// the value to its reading.
void SetEmValue(EmField field, std::string_view text);
// Sets the value to the reading of the stored text.
void RereadEmValue(EmField field);
// The same on a record of one's own.
const std::string& EmTextOf(const EmParametersRecord& record, EmField field);
double EmValueOf(const EmParametersRecord& record, EmField field);
void SetEmValueOf(EmParametersRecord& record, EmField field, std::string_view text);
