/*
 * Binds each view, copies included, to its own QVExt part and releases the cache at destruction.
 */
#include "toolkit/views/QVView.h"

#include "platform/gui/CBitmap.h"

QVView::QVView(const CRect& rect, float scaler) : VSTGUI::CView(rect), QVExt(this, rect, scaler) {}

QVView::QVView(const QVView& other) : VSTGUI::CView(other), QVExt(other, this) {}

QVView::~QVView() { releaseCache(); }
