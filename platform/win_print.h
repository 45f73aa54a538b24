// Print jobs on a printer context, which the print dialog gives.
#pragma once

#include "gdi/win_types.h"

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    const char* lpszDocName = nullptr;
    const char* lpszOutput = nullptr;
};
int StartDoc(HDC dc, const DOCINFO* document);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
