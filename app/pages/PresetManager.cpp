#include "app/pages/PresetManager.h"

PresetManager::PresetManager(CRect rect, float scale, IControlListener* listener, SVGPathView* artwork,
                             QVTipMan* tipMan)
    : QVContainer(rect, scale, listener, tipMan), artwork(artwork)
{}
