// The command numbers of the menu and the icon bar, and the identifiers of the dialogs'
// controls: the resources, the window's procedures and the tests name them from here.
#pragma once

// Commands, as the menu IMENU_1 and the icon bar send them.
constexpr int CommandSaveAs = 101;
constexpr int CommandPrinterSetup = 102;
constexpr int CommandPrintZoom = 103;
constexpr int CommandPrint = 104;
constexpr int CommandExit = 105;
constexpr int CommandCopy = 106;
constexpr int CommandDisplayMode = 107;
constexpr int CommandEmModels = 108;
constexpr int CommandCtfG = 109;
constexpr int CommandCtfDf = 110;
constexpr int CommandZoomMode = 111;
constexpr int CommandZoomHorizontal = 112;
constexpr int CommandZoomVertical = 113;
constexpr int CommandDeleteMarker = 114;
constexpr int CommandImageCapture = 115;
constexpr int CommandBitmapViewer = 116;
constexpr int CommandAbout = 117;
constexpr int CommandHowToUse = 118;
constexpr int CommandVersion = 119;
constexpr int CommandLanguage = 180;

// The seven instrument rows of a parameter dialog, numbered in this order from its first id.
enum InstrumentRow {
    EoRow,
    AlphaRow,
    CsRow,
    CcRow,
    CurrentStabilityRow, // dI/I
    VoltageStabilityRow, // dV/V
    EnergySpreadRow,     // dE
    InstrumentRowCount
};

// CTFG_DLG
constexpr int CtfgEoId = 120;
constexpr int CtfgAlphaId = CtfgEoId + AlphaRow;
constexpr int CtfgCsId = CtfgEoId + CsRow;
constexpr int CtfgDeId = CtfgEoId + EnergySpreadRow;
constexpr int CtfgDefocusId = 127;
constexpr int CtfgGMaxId = 128;
constexpr int CtfgGMinId = 129;
constexpr int ScherzerIndicatorId = 179;

// CTFDF_DLG
constexpr int CtfdfEoId = 130;
constexpr int CtfdfCsId = CtfdfEoId + CsRow;
constexpr int CtfdfDeId = CtfdfEoId + EnergySpreadRow;
constexpr int CtfdfGId = 137;
constexpr int CtfdfDfMaxId = 138;
constexpr int CtfdfDfMinId = 139;

// The model name shown by both parameter dialogs, read-only.
constexpr int EmFieldId = 183;

// CTFSTS_DLG: each pair's first button is the one the dialog lists first.
constexpr int PhaseRadioId = 140;
constexpr int AmplitudeRadioId = 141;
constexpr int SquareRadioId = 142;
constexpr int LinearRadioId = 143;
constexpr int ScherzerYesRadioId = 144;
constexpr int ScherzerNoRadioId = 145;
constexpr int CompareYesRadioId = 146;
constexpr int CompareNoRadioId = 147;
constexpr int GridDarkRadioId = 148;
constexpr int GridLightRadioId = 149;

// CTFZOOMSTS_DLG
constexpr int VerticalRadioId = 150;
constexpr int HorizontalRadioId = 151;

// CTFEMPARAM_DLG
constexpr int ModelNameFieldId = 152;
constexpr int FirstValueFieldId = 153; // the instrument rows
constexpr int ModifyAddRadioId = 160;
constexpr int DeleteRadioId = 161;

// PRINTZOOM_DLG
constexpr int ZoomScrollBarId = 163;
constexpr int ZoomFactorFieldId = 164;
constexpr int ZoomOkButtonId = 165;
constexpr int ZoomCancelButtonId = 166;

// CTFEMDATA_DLG
constexpr int ModelComboId = 167;
constexpr int ParametersButtonId = 168;
constexpr int LoadButtonId = 169;

// The icon bar's buttons are its children 170 to 178, in table order.
constexpr int FirstIconButtonId = 170;

// LANGSELECT_DLG
constexpr int EnglishRadioId = 181;
constexpr int JapaneseRadioId = 182;
