// Where the captured picture goes on the printer page.
#pragma once

struct PrinterPage {
    int widthMm; // printable size
    int heightMm;
    int dotsPerInchX;
    int dotsPerInchY;
};

struct PrintPlacement {
    int left;
    int top;
    int width;
    int height;
    bool fits; // false when the window's shape asks for more height than the page allows
};

// At 100 % the picture is 80 % of the printable width, with the window's shape (the band
// above the graph area included), a tenth of its width from the left and a tenth of the
// height limit from the top.
PrintPlacement PlacePrintout(const PrinterPage& page, int zoomPercent, int clientWidth,
                             int clientHeight);
