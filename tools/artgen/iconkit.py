"""Small primitives for the icons: circular and elliptic arcs as cubics,
bands and rings, holes, up-and-down arrows, lettering as plain contours, and
fitting a finished picture exactly onto the box its description gives.

Contours are geom contours (('M', p), then ('L', p) / ('C', c1, c2, p)).
Angles are in degrees on screen (y downward): 0 points right, 90 down,
-90 up; increasing angles turn clockwise."""

import math

import font
import geom


def arc_point(cx, cy, rx, ry, deg):
    a = math.radians(deg)
    return (cx + rx * math.cos(a), cy + ry * math.sin(a))


def arc(cx, cy, rx, ry, a0, a1):
    """Cubic segments from the point at angle a0 to the point at a1 (either
    direction), without the starting point. The pieces break at every
    quarter point on the way, so the arc's extremes are segment ends and
    its tight box is exact."""
    lo, hi = min(a0, a1), max(a0, a1)
    cuts = [90.0 * q for q in range(math.floor(lo / 90.0) + 1, math.ceil(hi / 90.0))
            if lo + 1e-9 < 90.0 * q < hi - 1e-9]
    stops = [a0] + (cuts if a1 > a0 else cuts[::-1]) + [a1]
    segs = []
    for s0, s1 in zip(stops, stops[1:]):
        k = 4.0 / 3.0 * math.tan(math.radians(s1 - s0) / 4.0)
        t0, t1 = math.radians(s0), math.radians(s1)
        p0 = (cx + rx * math.cos(t0), cy + ry * math.sin(t0))
        p3 = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        c1 = (p0[0] - k * rx * math.sin(t0), p0[1] + k * ry * math.cos(t0))
        c2 = (p3[0] + k * rx * math.sin(t1), p3[1] - k * ry * math.cos(t1))
        segs.append(('C', c1, c2, p3))
    return segs


def solid(contour):
    """Wound to fill."""
    return geom.oriented(contour, True)


def hole(contour):
    """Wound against a filled contour, so the non-zero fill leaves it empty."""
    return geom.oriented(contour, False)


def ellipse(cx, cy, rx, ry):
    """A whole ellipse whose quarter points are its extremes (exact box)."""
    return solid([('M', arc_point(cx, cy, rx, ry, 0))] + arc(cx, cy, rx, ry, 0, 360))


def ring(cx, cy, r_out, r_in, ry_out=None, ry_in=None):
    """A circular (or elliptic) ring: outer contour and a hole."""
    ry_out = r_out if ry_out is None else ry_out
    ry_in = r_in if ry_in is None else ry_in
    return [ellipse(cx, cy, r_out, ry_out), hole(ellipse(cx, cy, r_in, ry_in))]


def band(cx, cy, r_out, r_in, a0, a1, round_ends=False):
    """The part of a ring from angle a0 to a1 (clockwise), with flat or
    round ends."""
    mid, half = (r_out + r_in) / 2.0, (r_out - r_in) / 2.0
    c = [('M', arc_point(cx, cy, r_out, r_out, a0))] + arc(cx, cy, r_out, r_out, a0, a1)
    if round_ends:
        e = arc_point(cx, cy, mid, mid, a1)
        c += arc(e[0], e[1], half, half, a1, a1 + 180)
    else:
        c.append(('L', arc_point(cx, cy, r_in, r_in, a1)))
    c += arc(cx, cy, r_in, r_in, a1, a0)
    if round_ends:
        s = arc_point(cx, cy, mid, mid, a0)
        c += arc(s[0], s[1], half, half, a0 + 180, a0 + 360)
    return solid(c)


def rounded_rect(l, t, r, b, radius):
    return solid(geom.round_rect_contour(l, t, r, b, radius))


def rect(l, t, r, b):
    return solid(geom.polygon([(l, t), (r, t), (r, b), (l, b)]))


def up_down_arrows(l, t, r, b, gap):
    """An arrow head up over an arrow head down, filling the box."""
    cx, h = (l + r) / 2.0, (b - t - gap) / 2.0
    return [solid(geom.polygon([(cx, t), (r, t + h), (l, t + h)])),
            solid(geom.polygon([(l, b - h), (r, b - h), (cx, b)]))]


def lettering(chars, x, y, size, weight, pitch, slant=0.0):
    """The stroke-font glyphs of chars as one list of contours, glyph
    origins pitch apart (artwork units); size is the cap height."""
    out = []
    for i, ch in enumerate(chars):
        if ch != ' ':
            out += font.glyph_contours(ch, x + i * pitch, y, size, weight, slant)
    return out


def box(contours):
    b = None
    for c in contours:
        b = geom.union(b, geom.contour_box(c))
    return b


def fit(contours, target):
    """The contours moved and scaled per axis so that their tight box is
    exactly target (l, t, r, b). Pictures are drawn close to the target's
    proportions, so the per-axis difference stays small; scaling per axis
    keeps curve extremes where they were, so the box stays exact."""
    l, t, r, b = box(contours)
    sx = (target[2] - target[0]) / (r - l)
    sy = (target[3] - target[1]) / (b - t)
    fn = geom.affine_fn(sx, sy, target[0] - l * sx, target[1] - t * sy)
    return [geom.map_points(c, fn) for c in contours]


def stretch(contours, target):
    """How far fit would distort the picture: the ratio of its two scales."""
    l, t, r, b = box(contours)
    return ((target[2] - target[0]) / (r - l)) / ((target[3] - target[1]) / (b - t))
