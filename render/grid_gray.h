// The grey level of the grid lines, dark or light.
#pragma once

constexpr int GridGrayOf(int gridDark) {
    return gridDark == 1 ? 60 : 80;
}
