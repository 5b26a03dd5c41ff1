// Both drop-down menus closed and open, with separators, check marks,
// icons, a disabled entry and the hovered row.

#include "tests/toolkit/gallery/Gallery.h"

#include "toolkit/menus/QVDropDownMenu.h"
#include "toolkit/menus/QVNewDropDownMenu.h"
#include "toolkit/vector/QVPathContainer.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

// Puts both drop-down menus into the gallery, each closed and open. A builder receives the frame,
// its cell and the scale, and makes a menu whose head is a small strip at the cell's top left. It
// fills the menu with two entries and a separator, then passes it to show, which adds it to the
// frame and sets the opened and hovered state by hand. The speaker icon is one static object
// shared by the new menus, while the dot bitmap is drawn afresh for each option menu.
const CColor kText(30, 30, 30, 255);

// A little speaker: a box and a cone, built on first use.
class SpeakerIcon : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override
	{
		if (isBuilt())
			return;
		CGraphicsPath* path = context->createGraphicsPath();
		addSVGPath(path, "m2 6 h4 l5 -4 v16 l-5 -4 h-4 z");
		addPath(path, CColor(25, 25, 25, 255));
	}
};

SpeakerIcon& speaker()
{
	// Entries keep a bare pointer to this icon, so it has to outlive the builder that hands it
	// out.
	static SpeakerIcon icon;
	// Making paths needs a drawing context, so a throwaway one is passed in. The bounds are
	// dropped, as the call is made only to get the paths built.
	if (!icon.isBuilt())
		icon.getBounds(COffscreenContext::create(CPoint(4, 4)));
	return icon;
}

// A 14 x 14 bitmap: a filled blue circle.
SharedPointer<CBitmap> dotIcon()
{
	auto context = COffscreenContext::create(CPoint(14, 14));
	context->beginDraw();
	context->setFillColor(CColor(40, 110, 200, 255));
	context->drawEllipse(CRect(1, 1, 13, 13), kDrawFilled);
	context->endDraw();
	// The shared pointer takes its own reference, so the bitmap survives when the local context
	// goes away.
	return shared(context->getBitmap());
}

CRect headOf(const CRect& r) { return CRect(r.left, r.top, r.left + 150, r.top + 20); }

// Adds the menu; an open one shows its first row hovered.
template <class Menu>
Menu* show(CFrame* f, Menu* m, bool open)
{
	f->addView(m);
	if (open)
	{
		m->setOpened(true);
		// No mouse event is sent. The hover state is written directly, so the picture does not
		// depend on a pointer position.
		m->menuHover = true;
		m->hovered = 0;
	}
	return m;
}

QVDropDownMenu* optionMenu(CFrame* f, const CRect& r, float s, bool open)
{
	auto* m = new QVDropDownMenu(headOf(r), nullptr, 1, 0, "Mode:", 11, kText, true, s, nullptr);
	auto* mono = m->addEntry("Mono");
	mono->setIcon(dotIcon());
	mono->setTag(1);
	m->addSeparator();
	m->addEntry("Stereo")->setTag(2);
	// Chooses by tag and not by row, so the separator between the two entries does not matter: tag
	// 2 is Stereo.
	m->setSelectedFromTag(2);
	return show(f, m, open);
}

QVNewDropDownMenu* newMenu(CFrame* f, const CRect& r, float s, bool open)
{
	auto* m = new QVNewDropDownMenu(headOf(r), nullptr, 1, 0, "Out:", 11, kText, false, s, nullptr);
	auto* a = new QVNewDropDownMenu::Entry;
	std::snprintf(a->title, sizeof(a->title), "Speaker");
	a->icon = &speaker();
	a->tag = 1;
	auto* sep = new QVNewDropDownMenu::Entry;
	sep->separator = true;
	auto* b = new QVNewDropDownMenu::Entry;
	std::snprintf(b->title, sizeof(b->title), "Phones");
	b->tag = 2;
	b->checked = true;
	// Checked and disabled together, so one row shows both looks.
	b->enabled = false;
	// The list is linked by hand as Speaker, separator, Phones. The count set below includes the
	// separator, hence 3, and must be changed along with the links.
	a->next = sep;
	sep->next = b;
	m->head = a;
	m->count = 3;
	return show(f, m, open);
}

const gallery::Family menus(
    "Menus",
    {
        {"QVDropDownMenu closed",
         [](CFrame* f, const CRect& r, float s) { return optionMenu(f, r, s, false); }},
        {"QVDropDownMenu open", [](CFrame* f, const CRect& r, float s) { return optionMenu(f, r, s, true); }},
        {"QVNewDropDownMenu closed",
         [](CFrame* f, const CRect& r, float s) { return newMenu(f, r, s, false); }},
        {"QVNewDropDownMenu open", [](CFrame* f, const CRect& r, float s) { return newMenu(f, r, s, true); }},
    });

} // namespace
