#pragma once
// Page 6, the application settings. Its controls come with the options page;
// until then the page is an empty container that holds what the editor hands
// it.

#include "toolkit/views/QVContainer.h"

class SVGPathView;

class OX_Options : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;

	// Re-reads the controls from the current unit's header.
	void refresh();
};
