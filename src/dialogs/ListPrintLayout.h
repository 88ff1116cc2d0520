#pragma once
// The page layout rules of the list print-out, in device units.

#include <vector>

// Left edges of the columns over the printable width, the last entry the right edge of the last
// column; the columns keep the proportions of widths. Widths that add up to 0 share the width
// equally.
std::vector<int> ColumnEdges(const std::vector<int>& widths, int printableWidth);

// Table rows that fit below the header, the title row and above the footer; below 1 when not
// even one row fits.
int RowsPerPage(int remainingHeight, int rowHeight);

int PageCount(int rows, int rowsPerPage);
