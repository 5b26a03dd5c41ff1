#pragma once
// One piece of vector artwork: an ordered list of filled paths with colours,
// layer ids, labels and named gradients, built once from SVG path data by
// the artwork class's buildPaths and drawn into any rectangle.

#include "toolkit/vector/QV_SVG_BaseObject.h"

#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CGraphicsTransform.h"

#include <cstddef>
#include <vector>

namespace VSTGUI {
class CGradient;
class CGraphicsPath;
} // namespace VSTGUI

// An SVG transform matrix (a, b, c, d, e, f): a and d scale, b and c shear,
// e and f translate.
struct QVMatrix
{
	float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// One filled shape. The container holds one reference to the path.
struct QVPathNode
{
	VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> path;
	VSTGUI::CColor colour;
	char id[32] = {};
	char label[32] = {};
	char gradient[36] = {}; // empty: filled with colour
};

// One named gradient. The container holds one reference to the gradient.
struct QVGradientNode
{
	enum Kind
	{
		kLinear = 0,
		kRadial = 1
	};

	VSTGUI::SharedPointer<VSTGUI::CGradient> gradient;
	QVMatrix matrix;
	float cx = 0, cy = 0, r = 0, dx = 0, dy = 0; // radial
	float x1 = 0, x2 = 0, y1 = 0, y2 = 0;        // linear
	int kind = kLinear;
	char name[32] = {};
};

class QVPathContainer : public QV_SVG_BaseObject
{
public:
	using CGraphicsPath = VSTGUI::CGraphicsPath;
	using CGradient = VSTGUI::CGradient;
	using CGraphicsTransform = VSTGUI::CGraphicsTransform;

	QVPathContainer() = default;
	QVPathContainer(const QVPathContainer&) = delete;
	QVPathContainer& operator=(const QVPathContainer&) = delete;
	~QVPathContainer() override;

	// --- Filling (from buildPaths) ---

	// Appends a shape and takes over the caller's reference to path (the
	// path is not changed afterwards: the frame is measured once). Null
	// names are stored empty; longer names are cut to the field. A null
	// path adds nothing.
	void addPath(CGraphicsPath* path, CColor colour, const char* id = nullptr, const char* label = nullptr,
	             const char* gradient = nullptr);
	// A linear gradient from (x1, y1) to (x2, y2): both x values come first.
	// The matrix is not kept. Takes over the caller's reference.
	void addGradient(CGradient* gradient, const char* name, double x1, double x2, double y1, double y2,
	                 QVMatrix matrix);
	// A radial gradient about (cx + dx, cy + dy); drawing scales r by the
	// matrix's a across and d down. Takes over the caller's reference.
	void addGradient(CGradient* gradient, const char* name, double cx, double cy, double r, double dx,
	                 double dy, QVMatrix matrix);
	// Appends the outline described by SVG path data; nothing for nulls.
	static void addSVGPath(CGraphicsPath* path, const char* data);
	static void addSVGEllipse(CGraphicsPath* path, double cx, double cy, double rx, double ry);
	// numbers: rx, ry, rotation, large-arc flag, sweep flag, end x, end y.
	static void drawArc(CGraphicsPath* path, const double* numbers, CPoint current, bool absolute);
	static double CalculateVectorAngle(double ux, double uy, double vx, double vy);

	// --- Queries ---

	// The n-th shape (from 0) whose id equals name, or null.
	QVPathNode* getLayer(const char* name, int n);
	// The first gradient named name, or null.
	QVGradientNode* getQVGradient(const char* name);
	// The union of the shapes' tight boxes; builds an unbuilt artwork first
	// when given a context. (0, 0, 0, 0) for an artwork without shapes.
	CRect getBounds(CDrawContext* context) override;
	static CRect combineRects(const CRect& a, const CRect& b);
	const std::vector<QVPathNode>& getPaths() const { return paths; }

	// --- Drawing ---

	bool draw(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
	          CRect src = CRect(), float rotation = 0, CPoint centre = CPoint(), float dim = 0,
	          CRect* drawn = nullptr) override;
	void drawLayer(CDrawContext* context, CRect dest, const char* name, int align, CColor colour,
	               float alphaFactor) override;
	bool handleRender(CDrawContext* context, bool onlyRequested) override;
	bool ready() override { return enabled && isBuilt(); }
	// Fills transform with the mapping of src into dest (kept aspect, placed
	// by align, turned about centre) and returns the scale.
	static float createTransform(CGraphicsTransform* transform, CRect src, CRect dest, float offsetX,
	                             float offsetY, int align, float rotation, CPoint centre);
	// colour with its alpha times factor clamped to 0..1, truncated.
	static CColor a(CColor colour, float factor);

	// --- State ---

	bool isBuilt() const { return !paths.empty(); }
	bool isRequested() const { return requested; }
	bool isBuilding() const { return building; }
	bool isEnabled() const { return enabled; }
	void setEnabled(bool on) { enabled = on; }
	// Runs buildPaths with the building flag set around it.
	void buildGuarded(CDrawContext* context);

	void freePaths();
	void freeGradients();

private:
	// A new named gradient of the kind holding the gradient's reference;
	// null (and nothing kept) without a gradient.
	QVGradientNode* newGradient(CGradient* gradient, const char* name, int kind);
	// The shapes filled through transform; the fill colour the last plain
	// shape set, if any, in lastFill.
	bool drawShapes(CDrawContext* context, const CGraphicsTransform& transform, float s, const CRect& src,
	                const CRect& placed, CColor colour, bool stroke, int colourMode, float dim,
	                CColor* lastFill);
	// Paints the drawing from the image cache (making the image on its
	// second request); false when it must be drawn directly.
	bool drawCached(CDrawContext* context, const CGraphicsTransform& transform, float s, const CRect& src,
	                const CRect& placed, CColor colour, int colourMode, float dim);
	void fillWithGradient(CDrawContext* context, const QVPathNode& node, const QVGradientNode& grad,
	                      int colourMode, const CColor& colour, const CRect& src, const CRect& placed,
	                      float scale, CGraphicsTransform* transform);

	bool enabled = true;
	std::vector<QVPathNode> paths;
	std::vector<QVGradientNode> gradients;
	bool requested = false;
	bool building = false;
	// The union of the boxes, kept until the shape list changes.
	CRect cachedBounds;
	bool boundsValid = false;
};
