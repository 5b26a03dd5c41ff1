"""The rotary encoder with push button: a black box with a fluted metal knob
standing on a collar near its left end. The base and the two knob states
share the base's coordinates; each carries a transparent frame rectangle
enclosing box and knob, so that one fit places both. The two knob states
are one knob drawn with its flutes and highlights turned by half a flute;
the complete drawing is the base less its collar, with other shadow
alphas, followed by the first knob state."""

import math

import geom
import palette
from shapes import Shape, engine_rect, poly, quad_split

FOLDER = 'artwork/encoder'

CLEAR = 0x00000000
BASE_FRAME = (0.47697, 0.49481, 111.06697, 72.96181)
UP2_FRAME = (0.62833, 0.62833, 111.21833, 73.09533)

BOX = (1.586, 35.608, 108.999, 69.510)
COLLAR = (20.567, 33.278, 45.173, 43.208)
FACE = (3.796, 48.082, 107.413, 67.761)
# Bottom edge of the floor shadows: given as 72.292 for the base and 72.291
# for the complete drawing, which shares them.
FLOOR = 72.2915
SHADOW_LEFT, SHADOW_RIGHT = 0.494, 110.107
NUT_TOP = 31.316
BASE_SHADOWS = (0x0000001C, 0x0000002C, 0x00000042, 0x00000034, 0x00000057, 0x0000004D, 0x0000005C)
COMPLETE_SHADOWS = (0x0000001C, 0x0000002D, 0x00000041, 0x0000002E, 0x00000054, 0x0000004D, 0x00000030)
EDGE_LINE = 0x919191FF

KNOB_BODY = 0x4E5252FF
# Knob body boxes and the boxes of everything visible of each state.
UP1_BODY = (18.026, 4.885, 46.811, 42.152)
UP1_SPAN = (17.849, 4.468, 47.064, 42.171)
UP2_BODY = (18.146, 5.199, 46.931, 42.466)
UP2_SPAN = (17.836, 4.420, 47.121, 42.466)
KNOB_RY = 4.0          # half height of the knob's top and bottom ellipses
FLUTES = 28            # around the knob
HALF_FLUTE = 180.0 / FLUTES

BASE_COUNT, UP1_COUNT, UP2_COUNT = 83, 139, 152
# Distinct colours: of the whole base, of each knob state's visible shapes.
BASE_COLOURS, UP1_COLOURS, UP2_COLOURS = 73, 124, 131


def _shade(v, cast=(0, 1, 1)):
    """A grey of lightness v (0..255) with the knob's faint green-blue cast."""
    v = max(0, min(252, int(round(v))))
    return palette.rgba(v, min(255, v + cast[1]), min(255, v + cast[2]))


def _cylinder(box, ry):
    """The outline of an upright cylinder seen a little from above: the far
    half of the top ellipse, straight sides, the near half of the bottom
    ellipse. Its box is exactly box."""
    l, t, r, b = box
    cx, rx, k = (l + r) / 2, (r - l) / 2, geom.KAPPA
    return geom.oriented([('M', (l, t + ry)), ('C', (l, t + ry - k * ry), (cx - k * rx, t), (cx, t)),
                          ('C', (cx + k * rx, t), (r, t + ry - k * ry), (r, t + ry)), ('L', (r, b - ry)),
                          ('C', (r, b - ry + k * ry), (cx + k * rx, b), (cx, b)),
                          ('C', (cx - k * rx, b), (l, b - ry + k * ry), (l, b - ry))])


def _ellipse(cx, cy, rx, ry):
    return geom.oriented(geom.ellipse_contour(cx, cy, rx, ry))


def _arc_points(cx, cy, rx, ry, a0, a1, n=8):
    """Points of an ellipse arc, angles in degrees (0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# --- The box ---

def _box_details():
    """Edges, bevels, screws, the socket and the shaft nut, in greys."""
    l, t, r, b = BOX
    fl, ft, fr, fb = FACE
    s = [
        # The back edge of the top, left and right of the collar.
        poly(0x3A3A3AFF, [(l + 3.2, t), (COLLAR[0] - 1.0, t), (COLLAR[0] - 1.0, t + 0.8), (l + 3.0, t + 0.8)]),
        poly(0x3B3B3BFF, [(COLLAR[2] + 1.0, t), (r - 3.2, t), (r - 3.0, t + 0.8), (COLLAR[2] + 1.0, t + 0.8)]),
        # The top surface right of the knob, and its side bevels.
        poly(0x1E1E1EFF, [(COLLAR[2] + 3.0, t + 1.6), (r - 4.0, t + 1.6), (r - 1.6, ft - 1.8), (COLLAR[2] + 3.0, ft - 1.8)]),
        poly(0x2A2A2AFF, [(l + 0.4, t + 11.0), (l + 2.6, t + 1.0), (l + 3.4, t + 1.0), (l + 1.4, t + 11.0)]),
        poly(0x2B2B2BFF, [(r - 0.4, t + 11.0), (r - 2.6, t + 1.0), (r - 3.4, t + 1.0), (r - 1.4, t + 11.0)]),
        # The edge between top and front: a light bevel over a dark line.
        poly(0x121211FF, [(l + 0.6, ft - 1.4), (r - 0.6, ft - 1.4), (r - 0.6, ft), (l + 0.6, ft)]),
        poly(0x8C8C8CFF, [(l + 1.2, ft - 1.2), (r - 1.2, ft - 1.2), (r - 1.6, ft - 0.5), (l + 1.6, ft - 0.5)]),
        poly(0xCFCECEFF, [(l + 8.0, ft - 1.1), (l + 40.0, ft - 1.1), (l + 40.0, ft - 0.8), (l + 8.0, ft - 0.8)]),
        # Front face sides and its lower lip.
        poly(0x303030FF, [(l, ft + 0.4), (fl, ft + 0.4), (fl, fb), (l + 0.6, fb)]),
        poly(0x2F2F2FFF, [(fr, ft + 0.4), (r, ft + 0.4), (r - 0.6, fb), (fr, fb)]),
        poly(0x262626FF, [(l + 0.6, fb), (r - 0.6, fb), (r - 1.4, b - 0.3), (l + 1.4, b - 0.3)]),
    ]
    # Screws in the corners of the top: head, slot.
    for i, (x, y) in enumerate(((8.0, 39.5), (102.5, 39.5), (8.0, 45.0), (102.5, 45.0))):
        s.append(Shape(0x5C5C5CFF + 0x02020200 * i, [_ellipse(x, y, 1.7, 0.8)]))
        s.append(poly(0x1B1B1BFF + 0x01010100 * i, [(x - 1.3, y - 0.15), (x + 1.3, y - 0.15), (x + 1.3, y + 0.15), (x - 1.3, y + 0.15)]))
    # The push-button lamp and a maker's plate on the top at the right.
    s += [Shape(0x6A6A6AFF, [_ellipse(92.0, 42.0, 2.6, 1.3)]), Shape(0xA9A9A9FF, [_ellipse(91.6, 41.8, 1.4, 0.6)]),
          poly(0x2C2C2CFF, [(56.0, 39.0), (82.0, 39.0), (83.0, 45.0), (55.0, 45.0)]),
          poly(0x444444FF, [(57.0, 41.4), (81.0, 41.4), (81.2, 42.4), (56.8, 42.4)])]
    # The socket on the front face, right: rim, ring, opening, contact.
    s += [Shape(0x707070FF, [_ellipse(96.0, 57.9, 4.6, 4.6)]), Shape(0x9E9E9EFF, [_ellipse(96.0, 57.9, 3.8, 3.8)]),
          Shape(0x141414FF, [_ellipse(96.0, 57.9, 2.4, 2.4)]), Shape(0x575757FF, [_ellipse(96.6, 57.3, 0.7, 0.7)])]
    # Horizontal shading bands of the front face (split to the exact count).
    bands = [poly(0x3E3E3EFF, [(fl + 1.0, 49.0), (88.0, 49.0), (88.0, 53.0), (fl + 1.0, 53.0)], role='band'),
             poly(0x444445FF, [(fl + 1.0, 53.0), (88.0, 53.0), (88.0, 58.0), (fl + 1.0, 58.0)], role='band'),
             poly(0x404040FF, [(fl + 1.0, 58.0), (88.0, 58.0), (88.0, 63.0), (fl + 1.0, 63.0)], role='band'),
             poly(0x3A3A3AFF, [(fl + 1.0, 63.0), (88.0, 63.0), (88.0, 66.8), (fl + 1.0, 66.8)], role='band')]
    # The nut that holds the shaft, on the collar (hidden by the knob).
    nut = [poly(0x6F6F6FFF, [(27.0, NUT_TOP), (38.7, NUT_TOP), (40.4, 34.0), (38.7, 36.8), (27.0, 36.8), (25.3, 34.0)]),
           poly(0x8F8F8FFF, [(27.6, NUT_TOP + 0.6), (38.1, NUT_TOP + 0.6), (39.4, 33.8), (26.3, 33.8)])]
    return s + bands + nut


def _floor(alphas):
    """The seven floor shadows along the bottom edge, with the light line of
    the lower lip between the fifth and the sixth."""
    l, r = SHADOW_LEFT, SHADOW_RIGHT
    boxes = [(l, 70.2, r, FLOOR), (l + 2.0, 69.4, r - 2.0, 71.6), (l + 3.0, 69.0, r - 3.0, 70.8),
             (l + 1.0, 68.673, r - 1.0, 71.2), (l + 4.0, 69.0, r - 4.0, 70.2), (l + 6.0, 69.2, r - 6.0, 70.4),
             (l + 10.0, 69.6, r - 10.0, 70.9)]
    out = []
    for i, ((bl, bt, br, bb), a) in enumerate(zip(boxes, alphas)):
        inset = min(2.0, (bb - bt))
        out.append(poly(a, [(bl + inset, bt), (br - inset, bt), (br, bb), (bl, bb)]))
        if i == 4:
            out.append(poly(EDGE_LINE, [(BOX[0] + 2.0, 68.9), (BOX[2] - 2.0, 68.9), (BOX[2] - 2.2, 69.25),
                                        (BOX[0] + 2.2, 69.25)]))
    return out


def base():
    """The frame rectangle, then the box: box, collar, face, details, floor."""
    l, t, r, b = BOX
    box = poly(0x171717FF, [(l + 3.0, t), (r - 3.0, t), (r, t + 11.0), (r, b - 1.6), (r - 1.6, b), (l + 1.6, b),
                            (l, b - 1.6), (l, t + 11.0)])
    cl, ct, cr, cb = COLLAR
    parts = [box, Shape(0x4A4D4DFF, [_ellipse((cl + cr) / 2, (ct + cb) / 2, (cr - cl) / 2, (cb - ct) / 2)])]
    fl, ft, fr, fb = FACE
    parts.append(Shape(0x49494AFF, [geom.oriented(geom.round_rect_contour(fl, ft, fr, fb, 1.2))]))
    details = _box_details()
    palette.pad_to(details, BASE_COUNT - 1 - len(parts) - len(BASE_SHADOWS) - 1, 'band', quad_split)
    # The face lighter toward the socket, each band by where it lies.
    for sh in details:
        if sh.role == 'band':
            l, t, r, b = sh.box()
            v = 0x3A + 3 * ((t - 49.0) // 4.5 % 2) + 12 * ((l + r) / 2 - fl) / (88.0 - fl)
            sh.rgba = palette.rgba(int(v), int(v), int(v) + 1)
    shapes = [engine_rect(CLEAR, *BASE_FRAME)] + parts + details + _floor(BASE_SHADOWS)
    _distinct(shapes, BASE_COLOURS, 'band', 0x121211FF, 0xCFCECEFF)
    return shapes


# --- The knob ---

def _knob(body, span, phase, count):
    """The knob's visible shapes, its body filling body: flutes every
    360 / FLUTES degrees from phase, highlights turned with them."""
    l, t, r, b = body
    cx, rx, ry = (l + r) / 2, (r - l) / 2, KNOB_RY
    top_cy, bot_cy = t + ry, b - ry
    rim_rx, rim_ry = rx - 1.3, ry - 0.45
    s = [Shape(KNOB_BODY, [_cylinder(body, ry)])]
    # Rim highlights where the light falls on the top's edge, turned with
    # the knob: the first state has one, the second two.
    lit = [(200 + phase * 0.6, 250 + phase * 0.6, 0xCCCDCDFF)] if phase < HALF_FLUTE / 2 else \
        [(195 + phase * 0.6, 235 + phase * 0.6, 0xCDCECEFF), (300 + phase, 330 + phase, 0xB4B6B6FF)]
    for a0, a1, rgba in lit:
        outer = _arc_points(cx, top_cy, rx - 0.15, ry - 0.1, a0, a1)
        inner = _arc_points(cx, top_cy, rim_rx, rim_ry, a1, a0)
        s.append(poly(rgba, outer + inner))
    # Flutes on the side: each a lit ridge and its shaded groove, in bands
    # down the knob; the light comes from the left.
    def shade_at(x, groove):
        """Lit from the left and a little from the front: by the angle of
        the knob's surface at x."""
        a = math.degrees(math.acos(max(-1.0, min(1.0, (x - cx) / rx))))
        light = 0.5 + 0.5 * math.cos(math.radians(a - 40))
        return _shade(44 + 70 * light if groove else 50 + 170 * light)

    def split(shape):
        """A flute band cut along its length, each half shaded where it lies."""
        (pts,) = [geom.flatten(c) for c in shape.contours]
        a, b, c, d = pts[:4]
        mt = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        mb = ((d[0] + c[0]) / 2, (d[1] + c[1]) / 2)
        halves = []
        for quad in ([a, mt, mb, d], [mt, b, c, mb]):
            half = poly(shade_at((quad[0][0] + quad[1][0]) / 2, shape.groove), quad, role='flute')
            half.groove = shape.groove
            halves.append(half)
        return halves

    flutes = []
    for k in range(FLUTES):
        a = phase + k * 360.0 / FLUTES
        for (a0, a1, groove) in ((a - HALF_FLUTE * 0.45, a + HALF_FLUTE * 0.45, False),
                                 (a + HALF_FLUTE * 0.45, a + HALF_FLUTE * 1.55, True)):
            # Angle 90 faces the viewer; only the near half shows.
            if not (8 < a0 % 360 < 172 and 8 < a1 % 360 < 172):
                continue
            x0, x1 = cx + rx * math.cos(math.radians(a0)) * 0.985, cx + rx * math.cos(math.radians(a1)) * 0.985
            if abs(x1 - x0) < 0.25:
                continue
            y0t, y1t = top_cy + ry * math.sin(math.radians(a0)), top_cy + ry * math.sin(math.radians(a1))
            y0b, y1b = bot_cy + ry * math.sin(math.radians(a0)) - 0.3, bot_cy + ry * math.sin(math.radians(a1)) - 0.3
            flute = poly(shade_at((x0 + x1) / 2, groove), [(x0, y0t), (x1, y1t), (x1, y1b), (x0, y0b)], role='flute')
            flute.groove = groove
            flutes.append(flute)
    s += flutes
    # The top: the face, machined rings, a glint turned with the knob.
    s.append(Shape(_shade(150), [_ellipse(cx, top_cy, rim_rx, rim_ry)]))
    for f, v in ((0.88, 158), (0.74, 171), (0.6, 146), (0.46, 163), (0.32, 139)):
        s.append(Shape(_shade(v), [_ellipse(cx, top_cy, rim_rx * f, rim_ry * f)]))
    g = math.radians(phase * 3 + 210)
    gx, gy = cx + rim_rx * 0.55 * math.cos(g), top_cy + rim_ry * 0.55 * math.sin(g)
    s.append(poly(_shade(236), [(cx, top_cy), (gx - 1.2, gy), (gx + 1.2, gy)]))
    # The teeth at the silhouette and the glints that reach furthest out:
    # they set the knob's visible extent in each state.
    sl, st, sr, sb = span
    mid_t, mid_b = top_cy + 1.0, bot_cy - 1.0
    s.append(poly(_shade(118), [(sl, mid_t + 2.0), (l + 0.8, mid_t), (l + 0.8, mid_b), (sl, mid_b - 2.0)]))
    s.append(poly(_shade(58), [(r - 0.8, mid_t), (sr, mid_t + 2.0), (sr, mid_b - 2.0), (r - 0.8, mid_b)]))
    gx = cx + rx * 0.35 * math.cos(math.radians(phase * 4 + 250))
    s.append(poly(_shade(250), [(gx, st), (gx + 1.4, t + 0.9), (gx - 1.4, t + 0.9)]))
    bx = cx + rx * 0.3 * math.cos(math.radians(phase * 4 + 80))
    s.append(poly(_shade(96), [(bx - 2.0, b - 0.6), (bx + 2.0, b - 0.6), (bx, sb)]))
    palette.pad_to(s, count, 'flute', split)
    return s


def _distinct(shapes, want, role, lo, hi):
    """Nudges repeated shades of the role by a touch of cast or a few steps
    of lightness until the shapes hold want distinct colours, as many as
    the drawing's description counts; the look does not change."""
    used = {}
    for sh in shapes:
        used[sh.rgba] = used.get(sh.rgba, 0) + 1
    for sh in shapes:
        if len(used) >= want:
            break
        if sh.role != role or used[sh.rgba] < 2:
            continue
        # First a touch more or less green-blue cast, then lighter or darker.
        casts = [0x00000100, -0x00000100, 0x00010000, -0x00010000, 0x00010100, -0x00010100]
        for c in [sh.rgba + d for d in casts] + [sh.rgba + d * k * 0x01010100 for k in range(1, 13) for d in (1, -1)]:
            if c not in used and palette.is_neutral(c, 4) and lo <= c <= hi:
                used[sh.rgba] -= 1
                sh.rgba = c
                used[c] = 1
                break
    assert len(used) == want, 'only %d distinct colours of %d' % (len(used), want)


def _up1_knob():
    knob = _knob(UP1_BODY, UP1_SPAN, 0.0, UP1_COUNT - 1)
    _distinct(knob, UP1_COLOURS, 'flute', 0x2C2D2EFF, 0xFAFDFDFF)
    return knob


def up1():
    return [engine_rect(CLEAR, *BASE_FRAME)] + _up1_knob()


def up2():
    knob = _knob(UP2_BODY, UP2_SPAN, HALF_FLUTE, UP2_COUNT - 1)
    _distinct(knob, UP2_COLOURS, 'flute', 0x2C2D2DFF, 0xF9FCFCFF)
    return [engine_rect(CLEAR, *UP2_FRAME)] + knob


def complete():
    """The base's shapes less the frame rectangle and the collar, its floor
    shadows with their own alphas, then the first knob state's shapes."""
    whole = base()
    box = [whole[1]] + whole[3:]
    shadows = [sh for sh in box if sh.rgba & 255 != 255]
    assert len(shadows) == len(COMPLETE_SHADOWS)
    for sh, rgba in zip(shadows, COMPLETE_SHADOWS):
        sh.rgba = rgba
    return box + _up1_knob()


CLASSES = {'SVG_ENCODER_BASE': base, 'SVG_ENCODER_BUTTON_UP1': up1, 'SVG_ENCODER_BUTTON_UP2': up2,
           'SVG_ENCODER_COMPLETE': complete}

PLACES = {('SVG_ENCODER_BASE', 'box'): 1, ('SVG_ENCODER_BASE', 'collar'): 2, ('SVG_ENCODER_BASE', 'face'): 3,
          ('SVG_ENCODER_BUTTON_UP1', 'knob'): 1, ('SVG_ENCODER_BUTTON_UP2', 'knob'): 1,
          ('SVG_ENCODER_COMPLETE', 'box'): 0, ('SVG_ENCODER_COMPLETE', 'face'): 1,
          ('SVG_ENCODER_COMPLETE', 'knob'): 81}


def _visible(shapes):
    box = None
    for s in shapes:
        if s.rgba & 255:
            box = geom.union(box, s.box())
    return box


def check(drawings):
    """The visible extents, the knob resting on the collar in both states,
    and the complete drawing made of the base's and the knob's shapes."""
    problems = []
    for cls, want in (('SVG_ENCODER_BASE', (SHADOW_LEFT, NUT_TOP, SHADOW_RIGHT, FLOOR)),
                      ('SVG_ENCODER_BUTTON_UP1', UP1_SPAN), ('SVG_ENCODER_BUTTON_UP2', UP2_SPAN)):
        got = _visible(drawings[cls])
        if any(abs(g - w) > 0.001 for g, w in zip(got, want)):
            problems.append('%s: visible shapes span %s, not %s' % (cls, got, want))
    cl, ct, cr, cb = COLLAR
    for cls in ('SVG_ENCODER_BUTTON_UP1', 'SVG_ENCODER_BUTTON_UP2'):
        l, t, r, b = drawings[cls][1].box()
        if not (cl < (l + r) / 2 < cr and ct < b < cb):
            problems.append('%s: the knob does not stand on the collar' % cls)
    base_shapes, knob, whole = drawings['SVG_ENCODER_BASE'], drawings['SVG_ENCODER_BUTTON_UP1'], drawings['SVG_ENCODER_COMPLETE']
    parts = [base_shapes[1]] + base_shapes[3:] + knob[1:]
    if len(parts) != len(whole) or any(p.contours != w.contours for p, w in zip(parts, whole)):
        problems.append('SVG_ENCODER_COMPLETE is not the base less its collar and the first knob state')
    if any(p.rgba != w.rgba for p, w in zip(parts, whole) if p.rgba & 255 == 255):
        problems.append('SVG_ENCODER_COMPLETE colours differ from the base and the first knob state')
    return problems
