#pragma once
// Page 2, the MIDI transformer. Its controls come with the MIDI pages; until
// then the page is an empty container that holds what the editor hands it.

#include "toolkit/views/QVContainer.h"

class SVGPathView;

class OXC_Transformer : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;
};
