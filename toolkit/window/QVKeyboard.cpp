/*
 * Hands its constructor arguments straight to the container and adds no behaviour.
 */
#include "toolkit/window/QVKeyboard.h"

QVKeyboard::QVKeyboard(const CRect& size, float scale, IControlListener* listener, QVTipMan* tipMan)
    : QVContainer(size, scale, listener, tipMan)
{}

QVKeyboard::~QVKeyboard() = default;
