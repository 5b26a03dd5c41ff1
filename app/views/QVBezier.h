#pragma once
// Marks the views that edit a cubic Bezier response curve. It carries no
// data and no operations; the curve editor derives from it so that code
// that asks what a view is can tell a curve from other controls.

class QVBezier
{};
