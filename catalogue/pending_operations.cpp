// Placeholders until the EM model dialogs land; removed by then.
#include "catalogue/em_models.h"

void ShowEmModels(HWND) {}
BOOL EmModelsProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL EmModelParamProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
