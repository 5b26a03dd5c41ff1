#pragma once
// Page 1, the MIDI routing. Its panels come with the MIDI pages; until then
// the page is an empty container that holds what the editor hands it.

#include "toolkit/views/QVContainer.h"

class QV_Help_View;
class SVGPathView;

class OXC_Routing : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;
	QV_Help_View* helpView = nullptr;
};
