"""The one-colour icons (page bar, option buttons, ports, document and tool
pictures) and the load-snapshot icon. Every one is drawn close to its
frame's proportions and then fitted exactly onto (0, 0)-(W, H): users fit
icons with kept aspect, so only the proportions bind, not the origin."""

import math

import font
import geom
import iconkit as ik
from shapes import Shape

FOLDER = 'artwork/icons'

# Width and height of each frame.
SIZES = {
    'SVG_LOAD_PRESET': (31.49, 29.88), 'SVG_POL_STRAIGHT': (20.39, 6.28), 'SVG_POL_REVERSED': (20.41, 6.29),
    'SVG_SAVE': (18.34, 18.34), 'SVG_ANALYSE': (69.86, 52.00), 'SVG_LOOP': (97.83, 97.06),
    'SVG_GLOBAL': (72.00, 72.00), 'SVG_COG': (470.78, 470.78), 'SVG_AUTO_ICON': (21.81, 7.70),
    'SVG_WAND': (8.79, 9.41), 'SVG_USB_B_PORT': (26.51, 23.53), 'SVG_PDF_MANUAL': (38.28, 46.92),
    'SVG_COG2': (45.56, 45.56), 'SVG_ROUTING': (101.63, 95.26), 'SVG_USB_PORT': (31.11, 11.64),
    'SVG_USB_SYM': (109.61, 48.72), 'SVG_MIDI_PORT': (70.02, 70.02), 'SVG_NEWPRESET_ICON': (24.20, 27.71),
    'SVG_FIRMWARE_ICON': (19.87, 19.87), 'SVG_RESET': (47.27, 49.21), 'SVG_CLOSE_ICON': (1.53, 1.53),
}

# How far a drawing may be stretched per axis by the final fit.
MAX_STRETCH = 0.03


def _poly(points):
    return ik.solid(geom.polygon(points))


def _hole_poly(points):
    return ik.hole(geom.polygon(points))


def _circle(cx, cy, r):
    return ik.ellipse(cx, cy, r, r)


def _stroke(points, width, cap=0.0):
    return geom.stroke_outline(points, width, closed=False, cap=cap)


def _head(tip, direction, length, half):
    """An arrow head: its tip, the unit direction it points, its length and
    half its base width."""
    dx, dy = direction
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    return _poly([tip, (bx - dy * half, by + dx * half), (bx + dy * half, by - dx * half)])


def _star(cx, cy, r_out, r_in, points, turn=-90.0):
    """A star of the given number of points, the first at angle turn."""
    pts = []
    for i in range(2 * points):
        r = r_out if i % 2 == 0 else r_in
        pts.append(ik.arc_point(cx, cy, r, r, turn + i * 180.0 / points))
    return _poly(pts)


def _fitted(name, shapes):
    """The shapes fitted together onto the frame of the class."""
    w, h = SIZES[name]
    target = (0.0, 0.0, w, h)
    every = [c for s in shapes for c in s.contours]
    stretch = ik.stretch(every, target)
    assert abs(stretch - 1) <= MAX_STRETCH, '%s drawn %.3f off its proportions' % (name, stretch - 1)
    moved = ik.fit(every, target)
    out, at = [], 0
    for s in shapes:
        n = len(s.contours)
        out.append(Shape(s.rgba, moved[at:at + n]))
        at += n
    return out


def _one(name, rgba, contours):
    return _fitted(name, [Shape(rgba, contours)])


# --- Documents -------------------------------------------------------------

def _document(w, h, fold, gap):
    """A page whose top-right corner is folded down: the page with the
    corner square cut out and the folded flap a gap apart from it."""
    page = _poly([(0, 0), (w - fold - gap, 0), (w - fold - gap, fold + gap), (w, fold + gap), (w, h), (0, h)])
    flap = _poly([(w - fold, 0), (w, fold), (w - fold, fold)])
    return [page, flap]


def _block_letter(ch, x, y, w, h, t):
    """Blocky capitals cut out of a filled page: the letter as a hole and
    its counter filled again. Each letter is one simple outline, so no two
    holes overlap (overlapping holes would fill again under non-zero)."""
    c = t * 0.9
    if ch == 'P':
        bowl = y + h * 0.62
        return [_hole_poly([(x, y), (x + w - c, y), (x + w, y + c), (x + w, bowl - c), (x + w - c, bowl),
                            (x + t, bowl), (x + t, y + h), (x, y + h)]),
                _poly([(x + t, y + t), (x + w - t, y + t), (x + w - t, bowl - t), (x + t, bowl - t)])]
    if ch == 'D':
        return [_hole_poly([(x, y), (x + w - c, y), (x + w, y + c), (x + w, y + h - c), (x + w - c, y + h),
                            (x, y + h)]),
                _poly([(x + t, y + t), (x + w - t - c * 0.4, y + t), (x + w - t, y + t + c * 0.4),
                       (x + w - t, y + h - t - c * 0.4), (x + w - t - c * 0.4, y + h - t), (x + t, y + h - t)])]
    if ch == 'F':
        mid = y + h * 0.44
        return [_hole_poly([(x, y), (x + w, y), (x + w, y + t), (x + t, y + t), (x + t, mid),
                            (x + w * 0.82, mid), (x + w * 0.82, mid + t), (x + t, mid + t), (x + t, y + h),
                            (x, y + h)])]
    raise KeyError(ch)


def pdf_manual():
    w, h = SIZES['SVG_PDF_MANUAL']
    c = _document(w, h, 11.0, 1.6)
    # Bold letters across most of the page, so that they still read as
    # letters at 24 pixels.
    lw, lh, t, gap = 10.0, 16.0, 3.3, 1.3
    x = (w - 3 * lw - 2 * gap) / 2
    for i, ch in enumerate('PDF'):
        c += _block_letter(ch, x + i * (lw + gap), 22.5, lw, lh, t)
    return _one('SVG_PDF_MANUAL', 0xFFFFFFFF, c)


def newpreset_icon():
    w, h = SIZES['SVG_NEWPRESET_ICON']
    c = _document(w, h, 7.0, 1.2)
    cx, cy, arm, half = w / 2, 17.2, 6.0, 1.7
    c.append(_hole_poly([(cx - half, cy - arm), (cx + half, cy - arm), (cx + half, cy - half), (cx + arm, cy - half),
                         (cx + arm, cy + half), (cx + half, cy + half), (cx + half, cy + arm),
                         (cx - half, cy + arm), (cx - half, cy + half), (cx - arm, cy + half),
                         (cx - arm, cy - half), (cx - half, cy - half)]))
    return _one('SVG_NEWPRESET_ICON', 0xFFFFFFFF, c)


def save():
    """A floppy disk: a body with one corner cut, the shutter with its slot
    and the label area."""
    s = 18.34
    c = [_poly([(0, 0), (s - 3.4, 0), (s, 3.4), (s, s), (0, s)]),
         _hole_poly([(3.6, 1.5), (12.6, 1.5), (12.6, 6.6), (3.6, 6.6)]),
         _poly([(9.6, 2.4), (11.5, 2.4), (11.5, 5.7), (9.6, 5.7)]),
         ik.hole(geom.round_rect_contour(2.6, 9.2, s - 2.6, s - 1.5, 0.8))]
    return _one('SVG_SAVE', 0xFFFFFFFF, c)


# --- Ports ---------------------------------------------------------------

def usb_b_port():
    """A USB type-B socket from the front: shell, the opening with its two
    chamfered top corners, and the contact tongue."""
    w, h = SIZES['SVG_USB_B_PORT']
    l, t, r, b, ch = 4.2, 3.6, w - 4.2, h - 3.0, 4.4
    c = [ik.rounded_rect(0, 0, w, h, 2.2),
         _hole_poly([(l + ch, t), (r - ch, t), (r, t + ch), (r, b), (l, b), (l, t + ch)]),
         ik.rect(w / 2 - 4.9, 9.0, w / 2 + 4.9, 15.2)]
    return _one('SVG_USB_B_PORT', 0xFFFFFFFF, c)


def usb_port():
    """A flat USB socket: a rounded shell, its opening, and the tongue in
    the opening's upper half with its two contact windows."""
    w, h = SIZES['SVG_USB_PORT']
    c = [ik.rounded_rect(0, 0, w, h, 2.6),
         ik.hole(geom.round_rect_contour(1.8, 1.8, w - 1.8, h - 1.8, 1.2)),
         ik.rect(4.2, 3.4, w - 4.2, 6.6),
         ik.hole(geom.polygon([(8.0, 4.3), (11.0, 4.3), (11.0, 5.7), (8.0, 5.7)])),
         ik.hole(geom.polygon([(w - 11.0, 4.3), (w - 8.0, 4.3), (w - 8.0, 5.7), (w - 11.0, 5.7)]))]
    return _one('SVG_USB_PORT', 0x000000FF, c)


def midi_port():
    """A five-pin DIN socket: the shell, a gap, the insulator with its key
    notch at the top and the five pin holes on the lower half circle."""
    r = SIZES['SVG_MIDI_PORT'][0] / 2
    cx = cy = r
    ins, half, depth = 0.78 * r, 0.09 * r, 0.15 * r
    d = math.degrees(math.asin(half / ins))
    insulator = [('M', ik.arc_point(cx, cy, ins, ins, -90 + d))] + ik.arc(cx, cy, ins, ins, -90 + d, 270 - d)
    insulator += [('L', (cx - half, cy - ins + depth)), ('L', (cx + half, cy - ins + depth))]
    c = ik.ring(cx, cy, r, 0.87 * r) + [ik.solid(insulator)]
    for a in (0, 45, 90, 135, 180):
        px, py = ik.arc_point(cx, cy, 0.52 * r, 0.52 * r, a)
        c.append(ik.hole(geom.ellipse_contour(px, py, 0.095 * r, 0.095 * r)))
    return _one('SVG_MIDI_PORT', 0x333333FF, c)


def usb_sym():
    """The USB trident: a disc at the root, the main line ending in an
    arrow head, one branch ending in a disc and one in a square."""
    w, h = SIZES['SVG_USB_SYM']
    y, lw = h / 2, 4.6
    c = [_circle(9.0, y, 9.0),
         _poly([(9.0, y - lw / 2), (91.0, y - lw / 2), (91.0, y + lw / 2), (9.0, y + lw / 2)]),
         _head((w, y), (1, 0), 19.0, 9.5)]
    c += _stroke([(31.0, y), (45.0, 7.5), (66.0, 7.5)], lw)
    c.append(_circle(70.5, 7.5, 7.5))
    c += _stroke([(47.0, y), (59.0, 41.0), (79.0, 41.0)], lw)
    c.append(ik.rect(77.0, 33.72, 91.0, h))
    return _one('SVG_USB_SYM', 0x00000050, c)


# --- Tools and symbols ------------------------------------------------------

def _cog(teeth, r_tip, r_root, tip_half, root_half):
    """A toothed wheel about the origin: flat tips (perpendicular to the
    tooth, so a tooth pointing along an axis sets the box with a straight
    edge) joined by arcs of the root circle."""
    step = 360.0 / teeth
    beta = math.degrees(math.asin(root_half / r_root))
    c = []
    for i in range(teeth):
        a = i * step
        ra = math.radians(a)
        ux, uy, px, py = math.cos(ra), math.sin(ra), -math.sin(ra), math.cos(ra)
        base0 = ik.arc_point(0, 0, r_root, r_root, a - beta)
        tip0 = (ux * r_tip - px * tip_half, uy * r_tip - py * tip_half)
        tip1 = (ux * r_tip + px * tip_half, uy * r_tip + py * tip_half)
        c.append(('L', base0) if c else ('M', base0))
        c += [('L', tip0), ('L', tip1), ('L', ik.arc_point(0, 0, r_root, r_root, a + beta))]
        c += ik.arc(0, 0, r_root, r_root, a + beta, a + step - beta)
    return ik.solid(c)


def cog():
    return _one('SVG_COG', 0x00FFFFFF, [_cog(12, 1.0, 0.8, 0.1, 0.14), ik.hole(_circle(0, 0, 0.3))])


def cog2():
    return _one('SVG_COG2', 0x1A1A1AFF, [_cog(8, 1.0, 0.76, 0.15, 0.2), ik.hole(_circle(0, 0, 0.42))])


def close_icon():
    """A cross of two diagonal bars, as one outline."""
    t, m = 0.17, 0.5
    return _one('SVG_CLOSE_ICON', 0xFFFFFFAE, [_poly([
        (t, 0), (m, m - t), (1 - t, 0), (1, t), (m + t, m), (1, 1 - t), (1 - t, 1), (m, m + t), (t, 1),
        (0, 1 - t), (m - t, m), (0, t)])])


def wand():
    """A magic wand with a star at its tip and two sparks (stout enough that
    their points still cover pixels at 20 pixels)."""
    c = _stroke([(0.65, 8.85), (4.9, 4.6)], 1.25, cap=0.2)
    c += [_star(6.15, 3.1, 2.55, 1.05, 5), _star(1.75, 1.6, 1.35, 0.58, 4, 0), _star(7.85, 7.3, 1.05, 0.45, 4, 0)]
    return _one('SVG_WAND', 0xFFFFFFFF, c)


def auto_icon():
    """The word Auto in italic stroke letters."""
    c = []
    for glyph in font.text('Auto', 0, 0, 10.0, weight=1.5, slant=0.2):
        c += glyph
    return _one('SVG_AUTO_ICON', 0xFFFFFFFF, c)


def global_icon():
    """The letters fx inside a circle."""
    c = ik.ring(36.0, 36.0, 36.0, 31.0) + ik.lettering('fx', 14.0, 19.0, 33.0, 1.6, 23.0)
    return _one('SVG_GLOBAL', 0x000000FF, c)


def pol_straight():
    """Two wires, each between two terminals, running straight."""
    return _one('SVG_POL_STRAIGHT', 0x000000FF, _wires(False))


def pol_reversed():
    """The same wires crossing over in the middle."""
    return _one('SVG_POL_REVERSED', 0x000000FF, _wires(True))


def _wires(crossed):
    r, lw, top, bottom, right = 1.35, 0.95, 1.35, 4.93, 19.04
    c = [_circle(x, y, r) for x in (r, right) for y in (top, bottom)]
    if crossed:
        a, b = right * 0.33, right * 0.67
        c += _stroke([(r, top), (a, top), (b, bottom), (right, bottom)], lw)
        c += _stroke([(r, bottom), (a, bottom), (b, top), (right, top)], lw)
    else:
        c += _stroke([(r, top), (right, top)], lw) + _stroke([(r, bottom), (right, bottom)], lw)
    return c


def analyse():
    """A magnifier held over a pulse trace."""
    trace = [(0, 31.0), (12.0, 31.0), (16.0, 21.0), (20.5, 43.0), (26.0, 9.0), (31.5, 39.0), (35.0, 31.0),
             (69.86, 31.0)]
    c = _stroke(trace, 3.4)
    c += ik.ring(42.0, 20.0, 20.0, 15.0)
    a = math.radians(45)
    c += _stroke([(42.0 + 19.0 * math.cos(a), 20.0 + 19.0 * math.sin(a)), (63.0, 48.3)], 7.4)
    c.append(_circle(63.0, 48.3, 3.7))
    return _one('SVG_ANALYSE', 0xFFFFFFFF, c)


def loop():
    """A U-turn: up the left leg, over the top and down the right leg, an
    arrow head on each leg pointing the way round."""
    w, h = SIZES['SVG_LOOP']
    cx, r_mid, half, head_half, head_len = w / 2, 27.0, 7.5, 17.0, 20.0
    left, right, top = cx - r_mid, cx + r_mid, 43.0
    c = [ik.band(cx, top, r_mid + half, r_mid - half, 180, 360)]
    c.append(_poly([(left - half, top), (left + half, top), (left + half, h), (left - half, h)]))
    c.append(_poly([(right - half, top), (right + half, top), (right + half, h - head_len + 1),
                    (right - half, h - head_len + 1)]))
    c.append(_head((right, h), (0, 1), head_len, head_half))
    c.append(_head((left, 56.0), (0, -1), head_len, head_half))
    return _one('SVG_LOOP', 0x000000FF, c)


def reset():
    """A circular arrow: a band round most of a circle with a head at its
    end, pointing into the gap at the top."""
    r_mid, half = 17.5, 3.4
    a0, a1 = -62.0, 237.0
    c = [ik.band(0, 0, r_mid + half, r_mid - half, a0, a1)]
    ra = math.radians(a1)
    tip_dir = (-math.sin(ra), math.cos(ra))
    base = ik.arc_point(0, 0, r_mid, r_mid, a1)
    c.append(_head((base[0] + tip_dir[0] * 10.5, base[1] + tip_dir[1] * 10.5), tip_dir, 11.0, 9.5))
    return _one('SVG_RESET', 0x000000FF, c)


def routing():
    """One arrow branching into three: a stem from the left that splits
    into an upper, a straight and a lower arrow, heads to the right."""
    w, h = SIZES['SVG_ROUTING']
    y, lw, head_len, head_half = h / 2, 9.0, 22.0, 13.0
    split, bend, end = 36.0, 58.0, w - head_len + 1
    rows = (head_half, y, h - head_half)
    c = _stroke([(0, y), (split, y)], lw)
    for ry in rows:
        c += _stroke([(split - 2.0, y), (bend, ry), (end, ry)], lw) if ry != y else _stroke([(split, y), (end, y)], lw)
        c.append(_head((w, ry), (1, 0), head_len, head_half))
    return _one('SVG_ROUTING', 0xFFFFFFFF, c)


def firmware_icon():
    """A chip: a body with a pin-one mark and four pins on each side."""
    s = SIZES['SVG_FIRMWARE_ICON'][0]
    lo, hi, pin, gap = 3.9, s - 3.9, 1.25, 0.55
    c = [ik.rounded_rect(lo, lo, hi, hi, 0.9), ik.hole(_circle(lo + 2.2, lo + 2.2, 1.0))]
    step = (hi - lo) / 4
    for i in range(4):
        m = lo + step * (i + 0.5)
        a, b = m - pin / 2, m + pin / 2
        c += [ik.rect(a, 0, b, lo - gap), ik.rect(a, hi + gap, b, s), ik.rect(0, a, lo - gap, b),
              ik.rect(hi + gap, a, s, b)]
    return _one('SVG_FIRMWARE_ICON', 0xFFFFFFFF, c)


# --- The load-snapshot icon -------------------------------------------------

def load_preset():
    """The red slab with a pale green arrow rising out of it (the pair of
    the save icon's arrow going down into it), over a soft ground shadow."""
    w, h = SIZES['SVG_LOAD_PRESET']
    cx = w / 2
    head_y, head_half, shaft_half, foot = 9.0, 8.4, 4.0, 15.6
    edge = 0.9
    s = [Shape(0x000000FF, [ik.rounded_rect(0, 12.5, w, 26.3, 2.4)]),
         Shape(0xFF4831FF, [ik.rounded_rect(0.8, 13.2, w - 0.8, 23.2, 1.8)]),
         Shape(0x931D0FFF, [ik.rounded_rect(0.8, 21.6, w - 0.8, 25.5, 1.5)]),
         Shape(0x0000004B, [ik.rounded_rect(cx - 6.4, 13.4, cx + 6.4, 16.8, 1.2)]),
         Shape(0xE0F5E2FF, [_poly([(cx, 0), (cx + head_half, head_y), (cx + shaft_half, head_y),
                                   (cx + shaft_half, foot), (cx - shaft_half, foot), (cx - shaft_half, head_y),
                                   (cx - head_half, head_y)])]),
         Shape(0x0000006D, [ik.rect(cx - shaft_half, head_y, cx + shaft_half, head_y + 1.4)])]
    # The arrow's dark edge, left half and right half, just inside it.
    for side in (-1, 1):
        s.append(Shape(0x5F8564FF, _stroke([(cx, edge * 0.9), (cx + side * (head_half - edge * 1.6), head_y - edge / 2),
                                            (cx + side * (shaft_half - edge / 2), head_y - edge / 2),
                                            (cx + side * (shaft_half - edge / 2), foot)], edge)))
    # Ten shadow rings, widest and faintest first.
    for i in range(10):
        k = 1 - i / 10
        s.append(Shape(0x00000000 | (0x1E + round((0x5A - 0x1E) * i / 9)),
                       [ik.ellipse(cx, 27.6, 4.0 + 11.5 * k, 0.7 + 1.58 * k)]))
    return _fitted('SVG_LOAD_PRESET', s)


CLASSES = {
    'SVG_LOAD_PRESET': load_preset, 'SVG_POL_STRAIGHT': pol_straight, 'SVG_POL_REVERSED': pol_reversed,
    'SVG_SAVE': save, 'SVG_ANALYSE': analyse, 'SVG_LOOP': loop, 'SVG_GLOBAL': global_icon, 'SVG_COG': cog,
    'SVG_AUTO_ICON': auto_icon, 'SVG_WAND': wand, 'SVG_USB_B_PORT': usb_b_port, 'SVG_PDF_MANUAL': pdf_manual,
    'SVG_COG2': cog2, 'SVG_ROUTING': routing, 'SVG_USB_PORT': usb_port, 'SVG_USB_SYM': usb_sym,
    'SVG_MIDI_PORT': midi_port, 'SVG_NEWPRESET_ICON': newpreset_icon, 'SVG_FIRMWARE_ICON': firmware_icon,
    'SVG_RESET': reset, 'SVG_CLOSE_ICON': close_icon,
}

PLACES = {}
