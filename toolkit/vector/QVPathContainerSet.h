#pragma once
// Artwork composed of several pieces, drawn only once every piece is built.

#include "toolkit/vector/QVPathContainer.h"

#include <vector>

class QVPathContainerSet : public QV_SVG_BaseObject
{
public:
	// Until every part was once found built, returns false without drawing;
	// then draws the composed picture with drawSet.
	bool draw(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
	          CRect src = CRect(), float rotation = 0, CPoint centre = CPoint(), float dim = 0,
	          CRect* drawn = nullptr) override;
	void drawLayer(CDrawContext*, CRect, const char*, int, CColor, float) override {}
	// Builds at most one part per call.
	bool handleRender(CDrawContext* context, bool onlyRequested) override;
	void buildPaths(CDrawContext* context) override;
	// A set has no frame of its own.
	CRect getBounds(CDrawContext*) override { return CRect(); }
	bool ready() override;

	virtual bool drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke,
	                     int colourMode, CRect src, float rotation, CPoint centre, float dim,
	                     CRect* drawn) = 0;

	void addPart(QVPathContainer* part) { parts.push_back(part); }
	const std::vector<QVPathContainer*>& getParts() const { return parts; }

protected:
	std::vector<QVPathContainer*> parts; // not owned
	bool allReady = false;
};
