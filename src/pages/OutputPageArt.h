#pragma once
// The output page's own art, painted over its background image: the panels of its regions with
// their titles, the car of the speaker map, and the captions of units and rows, in the present
// language. Outputs 5 and 6 have their own variant (eight bands, the inputs' mix).

class QPainter;

void PaintOutputPageArt(QPainter& p, bool centreSub);
