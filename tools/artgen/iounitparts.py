"""Parts of the I/O unit drawings beyond the single-jack and quad-input
ones: five-pin DIN sockets, shaded annular bands (socket surrounds and
bevels made of arc sectors), the USB-B port, the DC power socket, arrow
marks, lettering fitted into a box and exact group sizes.

Angles are in degrees on screen (y downward): 0 points right, 90 down, 270
up. Boxes are (left, top, right, bottom). Every ellipse and arc is cut at
the quarter points, so a shape's tight box is exactly the box it is asked
to fill."""

import math

import font
import geom
import palette
from shapes import Shape, poly

# ---------------------------------------------------------------------------
# Arcs and annular sectors


def _arc_segments(cx, cy, rx, ry, a0, a1):
    """Cubic segments of the elliptical arc from a0 to a1 (a1 > a0), split
    at every multiple of 90 degrees and into pieces of at most 45."""
    cuts = [a0]
    q = math.floor(a0 / 90.0) * 90.0 + 90.0
    while q < a1 - 1e-9:
        cuts.append(q)
        q += 90.0
    cuts.append(a1)
    segs = []
    for s, e in zip(cuts, cuts[1:]):
        n = max(1, int(math.ceil((e - s) / 45.0 - 1e-9)))
        for i in range(n):
            t0 = math.radians(s + (e - s) * i / n)
            t1 = math.radians(s + (e - s) * (i + 1) / n)
            k = 4.0 / 3.0 * math.tan((t1 - t0) / 4.0)
            p0 = (cx + rx * math.cos(t0), cy + ry * math.sin(t0))
            p3 = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
            c1 = (p0[0] - k * rx * math.sin(t0), p0[1] + k * ry * math.cos(t0))
            c2 = (p3[0] + k * rx * math.sin(t1), p3[1] - k * ry * math.cos(t1))
            segs.append(('C', c1, c2, p3))
    return segs


def _point(cx, cy, rx, ry, a):
    r = math.radians(a)
    return (cx + rx * math.cos(r), cy + ry * math.sin(r))


def box_ellipse(box):
    """(cx, cy, rx, ry) of the ellipse that fills the box."""
    l, t, r, b = box
    return ((l + r) / 2.0, (t + b) / 2.0, (r - l) / 2.0, (b - t) / 2.0)


def ellipse_in(box, positive=True):
    """The closed ellipse contour filling the box."""
    cx, cy, rx, ry = box_ellipse(box)
    c = [('M', _point(cx, cy, rx, ry, 0.0))] + _arc_segments(cx, cy, rx, ry, 0.0, 360.0)
    return geom.oriented(c, positive)


def sector_contours(outer, inner, a0, a1):
    """Contours of the band between the ellipses filling the outer and the
    inner box, from angle a0 to a1; a full turn gives the ring (outer and
    opposite-wound inner contour)."""
    if a1 - a0 >= 360.0 - 1e-9:
        return [ellipse_in(outer, True), ellipse_in(inner, False)]
    o, i = box_ellipse(outer), box_ellipse(inner)
    c = [('M', _point(*o, a0))] + _arc_segments(*o, a0, a1)
    c.append(('L', _point(*i, a1)))
    back = geom.reverse([('M', _point(*i, a0))] + _arc_segments(*i, a0, a1))
    c += back[1:]
    return [geom.oriented(c, True)]


class Sector(Shape):
    """An annular sector that remembers its geometry, so that pad_to can
    split it along its angle."""

    def __init__(self, rgba, outer, inner, a0, a1, role=None):
        super().__init__(rgba, sector_contours(outer, inner, a0, a1), role=role)
        self.outer, self.inner, self.a0, self.a1 = outer, inner, a0, a1


def split_sector(shape):
    """Two halves of a sector (a full ring splits into two half rings)."""
    mid = (shape.a0 + shape.a1) / 2.0
    return (Sector(shape.rgba, shape.outer, shape.inner, shape.a0, mid, shape.role),
            Sector(shape.rgba, shape.outer, shape.inner, mid, shape.a1, shape.role))


def lerp_box(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shaded_bands(outer, inner, rings, sectors, shades, light=225.0, lit_outside=True, start=0.0, role=None):
    """rings x sectors sectors filling the band from the outer to the inner
    box. Each sector takes a shade from the ramp shades (dark to light) by
    how much it faces the light; lit_outside makes the outer rings catch the
    light from its side (a raised rim) and the inner ones from the other (a
    recess)."""
    out = []
    n = len(shades) - 1
    for k in range(rings):
        o = lerp_box(outer, inner, k / rings)
        i = lerp_box(outer, inner, (k + 1) / rings)
        towards = lit_outside if k < (rings + 1) // 2 else not lit_outside
        for j in range(sectors):
            a0 = start + 360.0 * j / sectors
            a1 = start + 360.0 * (j + 1) / sectors
            facing = math.cos(math.radians((a0 + a1) / 2.0 - light))
            if not towards:
                facing = -facing
            depth = 0.85 + 0.15 * (1 - abs(2 * k / max(1, rings - 1) - 1))
            idx = round((facing + 1) / 2 * n * depth)
            out.append(Sector(shades[max(0, min(n, idx))], o, i, a0, a1, role))
    return out


def pad_group(shapes, n, role):
    """The group brought to exactly n shapes by halving its widest sectors of
    the role (or merging the last ones)."""
    return palette.pad_to(shapes, n, role, split_sector)


# ---------------------------------------------------------------------------
# DIN socket


class DinSocket:
    """The pieces of one five-pin DIN socket, kept apart because drawings
    put the surround and the face in different layer groups:
    surround (shaded band around the face), face (the disc first, then its
    bevel bands), notch (the key slot at the bottom), pins (per pin its
    contact ring and hole)."""

    def __init__(self, surround, face, notch, pins):
        self.surround, self.face, self.notch, self.pins = surround, face, notch, pins

    def all(self):
        return self.surround + self.face + self.notch + self.pins


def din_pin_centres(face_box):
    """The five pins on the upper half of a circle, from left to right; the
    key notch sits at the bottom."""
    cx, cy, rx, ry = box_ellipse(face_box)
    return [_point(cx, cy, rx * 0.6, ry * 0.6, a) for a in (180.0, 225.0, 270.0, 315.0, 360.0)]


def din_notch_box(face_box):
    cx, cy, rx, ry = box_ellipse(face_box)
    return (cx - 0.1 * rx, cy + 0.66 * ry, cx + 0.1 * rx, cy + 0.9 * ry)


def din_socket(face_box, surround_box, *, face_colour, pin_colours, notch_colour, surround_shades,
               surround_bands=(1, 1), surround_count=None, face_shades=None, face_bands=(0, 0),
               face_count=None, cut_holes=False, pin_radius=0.055):
    """A DIN socket filling face_box (the face disc) and surround_box (its
    surround). surround_bands and face_bands are (rings, sectors) of shaded
    sectors; surround_count and face_count pad those groups to exact sizes
    (the face group counts the disc). pin_colours: one colour per ring of
    each pin, outermost first (the last is the hole). cut_holes leaves the
    pin holes open in the face disc, so that the pins drawn later show
    through it."""
    rings, sectors = surround_bands
    shades = surround_shades if len(surround_shades) > 1 else surround_shades * 2
    surround = shaded_bands(surround_box, face_box, rings, sectors, shades, role='din_surround')
    if surround_count is not None:
        pad_group(surround, surround_count, 'din_surround')
    cx, cy, rx, ry = box_ellipse(face_box)
    pr = pin_radius * (rx + ry)
    centres = din_pin_centres(face_box)
    disc = [ellipse_in(face_box)]
    if cut_holes:
        disc += [ellipse_in((x - pr, y - pr, x + pr, y + pr), False) for x, y in centres]
    face = [Shape(face_colour, disc)]
    if face_bands[0]:
        inner = lerp_box(face_box, (cx, cy, cx, cy), 0.18)
        face += shaded_bands(face_box, inner, face_bands[0], face_bands[1], face_shades, lit_outside=False,
                             role='din_face')
        if face_count is not None:
            pad_group(face, face_count, 'din_face')
    nb = din_notch_box(face_box)
    notch = [poly(notch_colour, [(nb[0], nb[1]), (nb[2], nb[1]), (nb[2], nb[3]), (nb[0], nb[3])])]
    pins = []
    for x, y in centres:
        for k, colour in enumerate(pin_colours):
            r = pr * (1.0 - 0.28 * k)
            pins.append(Shape(colour, [ellipse_in((x - r, y - r, x + r, y + r))]))
    return DinSocket(surround, face, notch, pins)


# ---------------------------------------------------------------------------
# USB-B port and DC socket


def usb_b_port(box, *, shell, rim, opening, tongue, contacts, shadow):
    """A USB-B receptacle filling the box: the metal shell with chamfered top
    corners, its inner rim, the dark opening, the tongue with its four
    contacts and a shadow under the tongue (in that order; 9 shapes)."""
    l, t, r, b = box
    w, h = r - l, b - t

    def chamfered(l, t, r, b, c):
        return [(l, t + c), (l + c, t), (r - c, t), (r, t + c), (r, b), (l, b)]

    out = [poly(shell, chamfered(l, t, r, b, 0.2 * w))]
    i1 = (l + 0.06 * w, t + 0.06 * h, r - 0.06 * w, b - 0.06 * h)
    out.append(poly(rim, chamfered(*i1, 0.17 * w)))
    i2 = (l + 0.14 * w, t + 0.14 * h, r - 0.14 * w, b - 0.12 * h)
    out.append(poly(opening, chamfered(*i2, 0.13 * w)))
    tg = (l + 0.3 * w, t + 0.36 * h, r - 0.3 * w, t + 0.66 * h)
    out.append(poly(shadow, [(tg[0], tg[3]), (tg[2], tg[3]), (tg[2] + 0.03 * w, tg[3] + 0.06 * h),
                             (tg[0] - 0.03 * w, tg[3] + 0.06 * h)]))
    out.append(poly(tongue, [(tg[0], tg[1]), (tg[2], tg[1]), (tg[2], tg[3]), (tg[0], tg[3])]))
    cw = (tg[2] - tg[0]) / 9.0
    for k in range(4):
        x0 = tg[0] + cw * (1 + 2 * k)
        out.append(poly(contacts, [(x0, tg[1] + 0.04 * h), (x0 + cw, tg[1] + 0.04 * h),
                                   (x0 + cw, tg[1] + 0.1 * h), (x0, tg[1] + 0.1 * h)]))
    return out


def dc_socket(box, *, nut, ring, hole, sleeve, pin, pin_light):
    """A round DC power socket filling the box: nut, ring, hole, the sleeve
    inside it and the centre pin with its highlight (6 shapes)."""
    cx, cy, rx, ry = box_ellipse(box)

    def disc(f, colour):
        return Shape(colour, [ellipse_in((cx - rx * f, cy - ry * f, cx + rx * f, cy + ry * f))])
    return [disc(1.0, nut), disc(0.82, ring), disc(0.6, hole), disc(0.44, sleeve), disc(0.2, pin),
            Shape(pin_light, [ellipse_in((cx - rx * 0.12, cy - ry * 0.14, cx + rx * 0.02, cy))])]


# ---------------------------------------------------------------------------
# Marks and lettering


def arrow(box, colours):
    """A triangle pointing right (+x) filling the box, in nested layers of
    the colours (outermost first)."""
    l, t, r, b = box
    out = []
    for k, colour in enumerate(colours):
        d = k * min(r - l, b - t) * 0.12
        out.append(poly(colour, [(l + d * 1.2, t + d * 1.6), (r - d * 2.0, (t + b) / 2.0),
                                 (l + d * 1.2, b - d * 1.6)]))
    return out


def _contours_box(contours):
    b = None
    for c in contours:
        b = geom.union(b, geom.contour_box(c))
    return b


def lettering(text, box, weight=1.2, slant=0.0):
    """One contour list per visible glyph of text in the stroke font, set at
    a uniform size for the box's height, the spare width spread between the
    glyphs, then fitted to the box exactly."""
    glyphs = font.text(text, 0.0, 0.0, 10.0, weight, slant)
    assert glyphs, 'no visible glyph in %r' % text
    whole = _contours_box([c for g in glyphs for c in g])
    k = (box[3] - box[1]) / (whole[3] - whole[1])
    spare = (box[2] - box[0]) - k * (whole[2] - whole[0])
    gap = spare / (len(glyphs) - 1) / k if len(glyphs) > 1 and spare > 0 else 0.0
    placed = [[geom.map_points(c, lambda p, s=i * gap: (p[0] + s, p[1])) for c in g] for i, g in enumerate(glyphs)]
    got = _contours_box([c for g in placed for c in g])
    sx = (box[2] - box[0]) / (got[2] - got[0])
    sy = (box[3] - box[1]) / (got[3] - got[1])
    fit = geom.affine_fn(sx, sy, box[0] - got[0] * sx, box[1] - got[1] * sy)
    return [[geom.map_points(c, fit) for c in g] for g in placed]


def fit_contours(contours, box):
    """The contours moved and scaled so that together they fill the box."""
    got = _contours_box(contours)
    sx = (box[2] - box[0]) / (got[2] - got[0])
    sy = (box[3] - box[1]) / (got[3] - got[1])
    fit = geom.affine_fn(sx, sy, box[0] - got[0] * sx, box[1] - got[1] * sy)
    return [geom.map_points(c, fit) for c in contours]


# ---------------------------------------------------------------------------
# Housing


def stacked_bands(box, radius, colours, top=None, role=None):
    """Shading bands of a rounded housing face, darkening as the colours
    go: band k is the rounded box from its own top edge down to the bottom,
    so each later band covers the lower part of the one before and no seam
    shows between them. top: where the first band starts (default the box
    top)."""
    from shapes import round_rect
    l, t, r, b = box
    y0 = t if top is None else top
    n = len(colours)
    return [round_rect(c, l, y0 + (b - y0) * k / n if k else t, r, b, radius, role=role)
            for k, c in enumerate(colours)]
