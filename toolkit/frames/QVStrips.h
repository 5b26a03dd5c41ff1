#pragma once
// Two plain strips: QVHeader, a dark title bar, and QVLine, a horizontal
// rule across the middle of its view.

#include "toolkit/views/QVView.h"

class QVHeader : public QVView
{
public:
	explicit QVHeader(const CRect& size);
	~QVHeader() override;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new QVHeader(*this); }
};

class QVLine : public QVView
{
public:
	// The line ends lineWidth design pixels inside each side (not scaled).
	QVLine(const CRect& size, CColor colour, float lineWidth, float scale);
	~QVLine() override;

	CColor colour;
	float lineWidth;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new QVLine(*this); }
};
