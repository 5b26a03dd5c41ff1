"""Parts of the unit drawings that every device family shares: the housing
silhouette with its shading bands, top highlight and lip; the jack socket
(hexagon nut, washer, rings, opening, contact slivers); USB receptacles;
ground shadows whose tips set the frame's edges; and the wiring overlay
(wires stroked into outlines inside a transparent frame rectangle).

Every routine returns shapes.Shape lists in drawing order with a role on
each shape, so that a family can bring a role to its exact count with
palette.pad_to(shapes, n, role, split_shape) and check its palette roles
with role_problems. Boxes are (left, top, right, bottom) in artwork units,
y downward. Frame-setting extremes always lie on polygon vertices or
straight edges, so the engine's bounding box agrees to the last digit."""

import colorsys
import math

import geom
import palette
from shapes import Shape, poly

# Roles the routines set; tinting relies on them (see role_problems).
HOUSING, BAND, HIGHLIGHT, LIP = 'housing', 'band', 'highlight', 'lip'
NUT, FACET, DISC, SLIVER, REFLECTION = 'nut', 'facet', 'disc', 'sliver', 'reflection'
USB, SHADOW, FRAME, WIRE = 'usb', 'shadow', 'frame', 'wire'

SATURATED_ROLES = (HOUSING, BAND, HIGHLIGHT, LIP)
NEUTRAL_ROLES = (NUT, FACET, DISC, SLIVER, REFLECTION, USB)


# --- Colours ---------------------------------------------------------------

def mark(shape, place):
    """Names the shape as a place of its drawing (collected by placed)."""
    shape.place = place
    return shape


def placed(places, cls, build):
    """The class's build function, recording into places the index of every
    shape that mark named: (class, place) -> shape index from 0."""
    def run():
        shapes = build()
        for i, s in enumerate(shapes):
            if getattr(s, 'place', None):
                places[(cls, s.place)] = i
        return shapes
    return run


def shade_ramp(base, n, lo, hi, distinct=True):
    """n opaque shades of base's hue and saturation, lightness running from
    lo to hi (0..1). Used for housing bands (red, or gold for a gold
    housing) so every band stays within its palette role. With distinct,
    shades that round to one colour are nudged apart (fine for short
    ramps; a long ramp over a narrow lightness range reads smoother
    without)."""
    r, g, b, _ = palette.channels(base)
    h, _, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
    out = []
    for i in range(n):
        light = lo + (hi - lo) * (i / (n - 1) if n > 1 else 0)
        rr, gg, bb = colorsys.hls_to_rgb(h, light, s)
        out.append(palette.rgba(round(rr * 255), round(gg * 255), round(bb * 255)))
    if not distinct:
        return out
    # Neighbouring lightness steps may round to one colour; nudge them apart.
    seen = set()
    for i, c in enumerate(out):
        while c in seen:
            c = palette.rgba(*[min(255, v + 1) if k == 0 else v for k, v in enumerate(palette.channels(c)[:3])])
        seen.add(c)
        out[i] = c
    return out


def grey_ramp(lo, hi, n, warm=(0, 0, 0)):
    """n distinct neutral greys from channel value lo to hi (0..255), each
    channel shifted by warm (r, g, b offsets whose spread stays within the
    neutral limit of 12)."""
    assert max(warm) - min(warm) <= 12
    out = []
    for i in range(n):
        v = lo + (hi - lo) * (i / (n - 1) if n > 1 else 0)
        out.append(palette.rgba(*(max(0, min(255, round(v) + w)) for w in warm)))
    assert len(set(out)) == n, 'grey ramp too short for distinct shades'
    return out


def shadow_rgba(alpha, grey=0):
    """Translucent black (or near-black grey) with the alpha."""
    return palette.rgba(grey, grey, grey, alpha)


def role_problems(name, shapes, is_saturated=palette.is_saturated_red, saturated=SATURATED_ROLES,
                  neutral=NEUTRAL_ROLES, shadow=(SHADOW,)):
    """Palette roles that tinting relies on, measured: saturated roles in
    the housing hue, neutral roles grey and opaque, shadows translucent
    black. Returns the problems as text."""
    bad = []
    for i, s in enumerate(shapes):
        r, g, b, a = palette.channels(s.rgba)
        if s.role in saturated and (a != 255 or not is_saturated(s.rgba)):
            bad.append('%s: shape %d (%s) 0x%08X is not a saturated housing colour' % (name, i, s.role, s.rgba))
        elif s.role in neutral and (a != 255 or not palette.is_neutral(s.rgba)):
            bad.append('%s: shape %d (%s) 0x%08X is not neutral' % (name, i, s.role, s.rgba))
        elif s.role in shadow and (a == 255 or max(r, g, b) > 40 or not palette.is_neutral(s.rgba)):
            bad.append('%s: shape %d (shadow) 0x%08X is not translucent black' % (name, i, s.rgba))
    return bad


# --- Outlines --------------------------------------------------------------

def rounded_span(l, t, r, b, radius, y):
    """The x range of a rounded rectangle at height y (true circle corners)."""
    rad = min(radius, (r - l) / 2, (b - t) / 2)
    dy = 0.0
    if y < t + rad:
        dy = t + rad - y
    elif y > b - rad:
        dy = y - (b - rad)
    dx = rad - math.sqrt(max(0.0, rad * rad - dy * dy)) if rad > 0 else 0.0
    return l + dx, r - dx


def rounded_slice(l, t, r, b, radius, y0, y1, steps=8):
    """Outline points of the part of a rounded rectangle between heights y0
    and y1: a band that follows the corners, for shading."""
    rad = min(radius, (r - l) / 2, (b - t) / 2)
    ys = {y0, y1}
    for a, z in ((t, t + rad), (b - rad, b)):
        for k in range(steps + 1):
            y = a + (z - a) * k / steps
            if y0 < y < y1:
                ys.add(y)
    ys = sorted(ys)
    left = [(rounded_span(l, t, r, b, rad, y)[0], y) for y in ys]
    right = [(rounded_span(l, t, r, b, rad, y)[1], y) for y in reversed(ys)]
    pts = left + right
    # Drop repeated points where a span shrinks to nothing at a corner tip.
    out = []
    for p in pts:
        if not out or math.dist(out[-1], p) > 1e-6:
            out.append(p)
    return out


def hexagon_points(box):
    """A hexagon filling the box with one vertex at the top and one at the
    bottom (the nut as it faces the viewer); its box is exactly box."""
    l, t, r, b = box
    cx, cy = (l + r) / 2, (t + b) / 2
    q = (b - t) / 4
    return [(cx, t), (r, cy - q), (r, cy + q), (cx, b), (l, cy + q), (l, cy - q)]


def ellipse_points(box, n=48, a0=0.0, a1=360.0):
    """Points on the ellipse filling box, from angle a0 to a1 degrees
    (0 = right, clockwise on screen)."""
    l, t, r, b = box
    cx, cy, rx, ry = (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def ellipse_shape(rgba, box, role=DISC):
    """An ellipse (as path data) filling box exactly: its extremes are the
    cubics' end points."""
    l, t, r, b = box
    return Shape(rgba, [geom.oriented(geom.ellipse_contour((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2))],
                 role=role)


def annulus(rgba, outer, inner, role=DISC):
    """An elliptic ring: the outer ellipse with the inner one cut out."""
    o = ellipse_shape(rgba, outer, role)
    i = ellipse_shape(rgba, inner, role)
    return Shape(rgba, [o.contours[0], geom.oriented(i.contours[0], False)], role=role)


def arc_band(rgba, outer, inner, a0, a1, role=REFLECTION, n=24):
    """The part of the ring between two ellipse boxes from angle a0 to a1:
    a crescent of light or shade on a washer, ring or nut."""
    pts = ellipse_points(outer, n, a0, a1) + ellipse_points(inner, n, a1, a0)
    return poly(rgba, pts, role=role)


def segment(rgba, box, side, depth, role=SLIVER, n=24):
    """The part of the ellipse in box cut off by a horizontal chord at depth
    (fraction of its height) from the top ('top') or the bottom ('bottom')."""
    l, t, r, b = box
    cy, ry = (t + b) / 2, (b - t) / 2
    y = t + depth * (b - t) if side == 'top' else b - depth * (b - t)
    a = math.degrees(math.asin(max(-1.0, min(1.0, (y - cy) / ry))))
    if side == 'top':
        pts = ellipse_points(box, n, 180 - a, 360 + a)
    else:
        pts = ellipse_points(box, n, a, 180 - a)
    return poly(rgba, pts, role=role)


# --- Housing ---------------------------------------------------------------

def housing(box, radius, body, bands=(), band_span=None, highlight=None, lip=None):
    """The housing: the silhouette (a rounded rectangle in body, role
    HOUSING), then shading bands (one per colour in bands, equal heights
    over band_span = (y0, y1), default the whole box, each following the
    rounded corners; role BAND), then the top highlight (highlight = (rgba,
    height, inset): a strip along the flat top edge, inset from the corner
    ends; role HIGHLIGHT) and last the lip (lip = (rgba, height): the
    bottom slice, darker; role LIP)."""
    l, t, r, b = box
    out = [Shape(body, [geom.oriented(geom.round_rect_contour(l, t, r, b, radius))], role=HOUSING)]
    y0, y1 = band_span or (t, b)
    for k, c in enumerate(bands):
        ya = y0 + (y1 - y0) * k / len(bands)
        yb = y0 + (y1 - y0) * (k + 1) / len(bands)
        out.append(poly(c, rounded_slice(l, t, r, b, radius, ya, yb), role=BAND))
    if highlight:
        c, h, inset = highlight
        out.append(poly(c, [(l + radius + inset, t), (r - radius - inset, t), (r - radius - inset, t + h),
                            (l + radius + inset, t + h)], role=HIGHLIGHT))
    if lip:
        c, h = lip
        out.append(poly(c, rounded_slice(l, t, r, b, radius, b - h, b), role=LIP))
    return out


def side_bevels(box, radius, width, colours, y_span=None):
    """Vertical bevel strips inside the housing's left and right edges, one
    pair per colour stepping inward (role BAND); y_span limits them."""
    l, t, r, b = box
    y0, y1 = y_span or (t + radius, b - radius)
    out = []
    for k, c in enumerate(colours):
        xa, xb = l + k * width, l + (k + 1) * width
        out.append(poly(c, [(xa, y0), (xb, y0), (xb, y1), (xa, y1)], role=BAND))
        xa, xb = r - (k + 1) * width, r - k * width
        out.append(poly(c, [(xa, y0), (xb, y0), (xb, y1), (xa, y1)], role=BAND))
    return out


# --- Jack socket -----------------------------------------------------------

def nut(box, base, light, dark, depth=0.16, role=NUT, side_tones=None):
    """A hexagon nut with a vertex up and down: the whole hexagon in base
    (role NUT, the shape that stands for the nut's place), then its six
    bevel facets between the outline and the hexagon shrunk by depth,
    alternating light and dark, or in side_tones (six colours, side 0 from
    the top vertex to the upper right, clockwise) when given (role FACET)."""
    outer = hexagon_points(box)
    l, t, r, b = box
    cx, cy = (l + r) / 2, (t + b) / 2
    inner = [(cx + (x - cx) * (1 - depth), cy + (y - cy) * (1 - depth)) for x, y in outer]
    out = [poly(base, outer, role=role)]
    for k in range(6):
        quad = [outer[k], outer[(k + 1) % 6], inner[(k + 1) % 6], inner[k]]
        tone = side_tones[k] if side_tones else light if k in (0, 4, 5) else dark
        out.append(poly(tone, quad, role=FACET))
    return out


def side_tone(side, light, dark):
    """The tone of the nut's bevel facet side (0 = from the top vertex to
    the upper right, clockwise) lit from the upper left: a channel value
    between dark and light."""
    return round(dark + (light - dark) * (0.5 + 0.5 * math.cos(math.radians(60 * side + 75))))


def facet_patches(box, per_side, tone, depth=0.16, rows=2, wobble=(0, 6, -4, 9, -7, 3, -2, 5)):
    """Reflections on the nut's bevels: per_side small patches on each of
    the six facets (in rows between the outline and depth), each a neutral
    grey of tone(side) plus a small wobble so the metal looks brushed.
    Returns 6 x per_side shapes, role FACET."""
    pts = hexagon_points(box)
    l, t, r, b = box
    cx, cy = (l + r) / 2, (t + b) / 2
    cols = -(-per_side // rows)
    out = []
    for side in range(6):
        p, q = pts[side], pts[(side + 1) % 6]
        for k in range(per_side):
            row, col = k % rows, k // rows
            u0, u1 = 0.06 + 0.88 * col / cols, 0.06 + 0.88 * (col + 0.8) / cols
            s0 = 1 - depth * (0.1 + 0.85 * row / rows)
            s1 = 1 - depth * (0.1 + 0.85 * (row + 0.8) / rows)

            def at(u, s):
                x, y = p[0] + (q[0] - p[0]) * u, p[1] + (q[1] - p[1]) * u
                return (cx + (x - cx) * s, cy + (y - cy) * s)
            v = max(0, min(255, tone(side) + wobble[(side * per_side + k) % len(wobble)]))
            out.append(poly(palette.rgba(v, v, v), [at(u0, s0), at(u1, s0), at(u1, s1), at(u0, s1)], role=FACET))
    return out


def jack(nut_box, nut_tones, discs, slivers=None, depth=0.16, side_tones=None):
    """A jack socket: the nut (nut_tones = (base, light, dark)), then the
    round pieces in discs, each (box, rgba) or (box, rgba, inner_box) for a
    ring with a hole, drawn in order, larger under smaller (washer, socket
    ring, bushing, white ring, opening; role DISC), then the contact
    slivers: slivers = (opening_box, [rgba, ...], side, depth) with side
    'top', 'bottom' or 'both', one thin segment per colour stepping inward
    (role SLIVER). side_tones: see nut. The first shape is the nut hexagon."""
    out = nut(nut_box, *nut_tones, depth=depth, side_tones=side_tones)
    for d in discs:
        out.append(annulus(d[1], d[0], d[2]) if len(d) > 2 else ellipse_shape(d[1], d[0]))
    if slivers:
        box, colours, side, frac = slivers
        sides = ('top', 'bottom') if side == 'both' else (side,)
        for sd in sides:
            for k, c in enumerate(colours):
                out.append(segment(c, box, sd, frac * (1 - k / (len(colours) + 1))))
    return out


# --- USB -------------------------------------------------------------------

def usb_receptacle(box, shell, cavity, tongue, floor=None, radius=None, wall=0.09, tongue_span=(0.2, 0.46)):
    """A USB-A receptacle face-on: the shell (rounded rectangle filling
    box), the dark cavity inset by wall (fraction of the height), an
    optional lighter floor strip across the cavity's lower third, and the
    flat tongue across the cavity between tongue_span (fractions of the
    cavity's height). Role USB throughout: keep the colours neutral."""
    l, t, r, b = box
    h = b - t
    rad = radius if radius is not None else 0.12 * h
    w = wall * h
    cl, ct, cr, cb = l + w, t + w, r - w, b - w
    out = [Shape(shell, [geom.oriented(geom.round_rect_contour(l, t, r, b, rad))], role=USB),
           Shape(cavity, [geom.oriented(geom.round_rect_contour(cl, ct, cr, cb, max(0.0, rad - w)))], role=USB)]
    ch = cb - ct
    if floor is not None:
        out.append(poly(floor, [(cl + w, cb - ch / 3), (cr - w, cb - ch / 3), (cr - w, cb - w * 0.5),
                                (cl + w, cb - w * 0.5)], role=USB))
    ta, tb = ct + ch * tongue_span[0], ct + ch * tongue_span[1]
    inset = 0.08 * (cr - cl)
    out.append(poly(tongue, [(cl + inset, ta), (cr - inset, ta), (cr - inset, tb), (cl + inset, tb)], role=USB))
    return out


def usb_b_receptacle(box, shell, cavity, tongue, bevel=0.22, wall=0.1):
    """A USB-B receptacle face-on: a square shell with its two top corners
    bevelled (bevel: fraction of the width), the cavity of the same shape
    inset by wall, and the square tongue in the middle. Role USB."""
    l, t, r, b = box

    def outline(l, t, r, b):
        k = bevel * (r - l)
        return [(l + k, t), (r - k, t), (r, t + k), (r, b), (l, b), (l, t + k)]
    w = wall * (r - l)
    cl, ct, cr, cb = l + w, t + w, r - w, b - w
    tw, th = 0.36 * (cr - cl), 0.42 * (cb - ct)
    mx, my = (cl + cr) / 2, (ct + cb) / 2 + 0.04 * (cb - ct)
    return [poly(shell, outline(l, t, r, b), role=USB), poly(cavity, outline(cl, ct, cr, cb), role=USB),
            poly(tongue, [(mx - tw / 2, my - th / 2), (mx + tw / 2, my - th / 2), (mx + tw / 2, my + th / 2),
                          (mx - tw / 2, my + th / 2)], role=USB)]


# --- Shadows ---------------------------------------------------------------

def ground_shadow(left, right, top, bottom, alphas, tip_y=None, inset=0.06, grey=0):
    """Flat translucent shadows on the ground, widest first: the first is a
    hexagon whose tips at tip_y (default mid-height) are exactly left and
    right and whose flat bottom edge lies exactly at bottom, so it sets the
    frame's left, right and bottom edges; each next one is inset toward the
    middle by inset x width per step and ends a little higher (a darker
    core under the unit). One shape per alpha, role SHADOW."""
    tip = tip_y if tip_y is not None else (top + bottom) / 2
    wdt = right - left
    out = []
    for k, a in enumerate(alphas):
        d = inset * wdt * k
        bot = bottom - (bottom - tip) * 0.35 * k / max(1, len(alphas))
        l, r = left + d, right - d
        shoulder = 0.06 * wdt
        pts = [(l, tip), (l + shoulder, top), (r - shoulder, top), (r, tip), (r - shoulder, bot), (l + shoulder, bot)]
        out.append(poly(shadow_rgba(a, grey), pts, role=SHADOW))
    return out


def corner_shadow(x, top, bottom, width, alpha, side, grey=0):
    """A soft wedge of shadow under one lower corner of the housing, on the
    side 'left' or 'right' of x. Role SHADOW."""
    s = -1 if side == 'left' else 1
    pts = [(x, top), (x + s * width, bottom), (x, bottom)]
    return poly(shadow_rgba(alpha, grey), pts, role=SHADOW)


# --- Wiring overlay --------------------------------------------------------

def wire_frame(box, rgba):
    """The transparent rectangle (path data) that fixes a wiring frame."""
    l, t, r, b = box
    return poly(rgba, [(l, t), (r, t), (r, b), (l, b)], role=FRAME)


def _fillet(points, radius, steps=6):
    """The polyline with each inner corner rounded; the rounding stays
    inside the corner, so straight runs keep their extremes."""
    if radius <= 0 or len(points) < 3:
        return list(points)
    out = [points[0]]
    for p0, p, p1 in zip(points, points[1:], points[2:]):
        d0, d1 = math.dist(p0, p), math.dist(p, p1)
        rr = min(radius, d0 / 2, d1 / 2)
        a = (p[0] + (p0[0] - p[0]) * rr / d0, p[1] + (p0[1] - p[1]) * rr / d0)
        c = (p[0] + (p1[0] - p[0]) * rr / d1, p[1] + (p1[1] - p[1]) * rr / d1)
        for k in range(steps + 1):
            u = k / steps
            out.append(((1 - u) ** 2 * a[0] + 2 * (1 - u) * u * p[0] + u * u * c[0],
                        (1 - u) ** 2 * a[1] + 2 * (1 - u) * u * p[1] + u * u * c[1]))
    out.append(points[-1])
    return out


def wire(rgba, points, width, radius=0.0):
    """One wire: the centre polyline stroked with width into an outline,
    ends cut square at the end points (no cap), inner corners rounded by
    radius. A straight wire's box is exactly its ends widened by width / 2."""
    return Shape(rgba, geom.stroke_outline(_fillet(points, radius), width), role=WIRE)


def wire_in_box(rgba, box):
    """A straight vertical or horizontal wire that fills box exactly (its
    width is the box's smaller side)."""
    l, t, r, b = box
    if b - t >= r - l:
        return wire(rgba, [((l + r) / 2, t), ((l + r) / 2, b)], r - l)
    return wire(rgba, [(l, (t + b) / 2), (r, (t + b) / 2)], b - t)


def wiring(frame_box, frame_rgba, wires):
    """A wiring overlay: the transparent frame rectangle first, then the
    wires, each a Shape from wire or wire_in_box."""
    return [wire_frame(frame_box, frame_rgba)] + list(wires)


# --- Counts ----------------------------------------------------------------

def _clip(pts, axis, value, keep_below):
    """Sutherland-Hodgman clip of a polygon against one axis-aligned line."""
    out = []
    n = len(pts)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        pin = (p[axis] <= value) == keep_below
        qin = (q[axis] <= value) == keep_below
        if pin:
            out.append(p)
        if pin != qin:
            u = (value - p[axis]) / (q[axis] - p[axis])
            out.append((p[0] + (q[0] - p[0]) * u, p[1] + (q[1] - p[1]) * u))
    return out


def split_shape(shape):
    """Splits a one-contour shape in two across the longer side of its box
    (same colour and role): the split function for palette.pad_to."""
    assert len(shape.contours) == 1, 'only one-contour shapes split'
    pts = geom.flatten(shape.contours[0])
    if len(pts) > 1 and math.dist(pts[0], pts[-1]) < 1e-9:
        pts = pts[:-1]
    l, t, r, b = shape.box()
    axis = 0 if r - l >= b - t else 1
    mid = (l + r) / 2 if axis == 0 else (t + b) / 2
    halves = [_clip(pts, axis, mid, True), _clip(pts, axis, mid, False)]
    return tuple(poly(shape.rgba, h, role=shape.role) for h in halves)


def shade_split(colours):
    """A split function for palette.pad_to that gives the second half the
    next colour of colours (cycled), so padded bands stay distinct."""
    state = {'k': 0}

    def split(shape):
        a, b = split_shape(shape)
        b.rgba = colours[state['k'] % len(colours)]
        state['k'] += 1
        return a, b
    return split
