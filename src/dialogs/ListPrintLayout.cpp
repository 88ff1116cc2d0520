/*
 * Computes column edges, rows per page and page count for the print-out from plain numbers.
 */
#include "dialogs/ListPrintLayout.h"

#include <cstddef>
#include <numeric>

std::vector<int> ColumnEdges(const std::vector<int>& widths, int printableWidth)
{
    std::vector<int> edges(widths.size() + 1, 0);
    const long long total = std::accumulate(widths.begin(), widths.end(), 0LL);
    // Widths 110 and 90 over 400 give scale 2 and edges 0, 220, 400. Scaling the running sum keeps
    // rounding errors from adding up.
    const double scale = static_cast<double>(printableWidth) / static_cast<double>(total > 0 ? total : widths.size());
    long long sum = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        sum += total > 0 ? widths[i] : 1;
        edges[i + 1] = static_cast<int>(static_cast<double>(sum) * scale);
    }
    return edges;
}

int RowsPerPage(int remainingHeight, int rowHeight)
{
    // One row is held back: 1000 / 21 is 47, so 46.
    return remainingHeight / (rowHeight + 1) - 1;
}

int PageCount(int rows, int rowsPerPage)
{
    if (rowsPerPage < 1) return 0;
    // Rounds up: 41 rows at 20 a page need 3 pages.
    return (rows + rowsPerPage - 1) / rowsPerPage;
}
