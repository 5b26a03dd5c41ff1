"""Parts of the I/O unit drawings beyond the ones every unit shares
(unitparts): five-pin DIN sockets, shaded bands of arc sectors (socket
surrounds and bevels) that split to exact group sizes, the DC power socket,
arrow marks and lettering fitted into a box.

Angles are in degrees on screen (y downward): 0 points right, 90 down, 270
up. Boxes are (left, top, right, bottom). Arcs break at the quarter points
(iconkit.arc), so a shape's tight box is exactly the box it is asked to
fill."""

import math

import font
import geom
import iconkit
import unitparts
from shapes import Shape, poly

# ---------------------------------------------------------------------------
# Ellipses and annular sectors


def box_ellipse(box):
    """(cx, cy, rx, ry) of the ellipse that fills the box."""
    l, t, r, b = box
    return ((l + r) / 2.0, (t + b) / 2.0, (r - l) / 2.0, (b - t) / 2.0)


def ellipse_in(box, positive=True):
    """The closed ellipse contour filling the box, wound to fill or (False)
    to cut a hole."""
    return geom.oriented(iconkit.ellipse(*box_ellipse(box)), positive)


def lerp_box(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def sector_contours(outer, inner, a0, a1):
    """Contours of the band between the ellipses filling the outer and the
    inner box, from angle a0 to a1; a full turn gives the ring (outer and
    opposite-wound inner contour)."""
    if a1 - a0 >= 360.0 - 1e-9:
        return [ellipse_in(outer, True), ellipse_in(inner, False)]
    o, i = box_ellipse(outer), box_ellipse(inner)
    c = [('M', iconkit.arc_point(*o, a0))] + iconkit.arc(*o, a0, a1)
    c.append(('L', iconkit.arc_point(*i, a1)))
    c += iconkit.arc(*i, a1, a0)
    return [geom.oriented(c, True)]


class Sector(Shape):
    """An annular sector that keeps its geometry, so that a group of them
    can be split to an exact size."""

    def __init__(self, rgba, outer, inner, a0, a1, role=None):
        super().__init__(rgba, sector_contours(outer, inner, a0, a1), role=role)
        self.outer, self.inner, self.a0, self.a1 = outer, inner, a0, a1


def split_sector(shape):
    """Two sectors across the band: the outer half and the inner half, each
    keeping the whole angle (so each still reaches the band's quarter
    points that the original reached)."""
    mid = lerp_box(shape.outer, shape.inner, 0.5)
    return (Sector(shape.rgba, shape.outer, mid, shape.a0, shape.a1, shape.role),
            Sector(shape.rgba, mid, shape.inner, shape.a0, shape.a1, shape.role))


def pad_group(shapes, n, role):
    """The group brought up to exactly n shapes by halving its widest
    sectors of the role across their band."""
    while len(shapes) < n:
        cands = [i for i, s in enumerate(shapes) if isinstance(s, Sector) and s.role == role]
        assert cands, 'no sector of role %s to split' % role
        i = max(cands, key=lambda k: shapes[k].box()[2] - shapes[k].box()[0])
        shapes[i:i + 1] = split_sector(shapes[i])
    assert len(shapes) == n, 'group of role %s has %d shapes, more than %d' % (role, len(shapes), n)
    return shapes


def shaded_bands(outer, inner, rings, sectors, shades, light=225.0, lit_outside=True, role=None):
    """rings x sectors sectors filling the band from the outer to the inner
    box, sectors starting at 0 degrees. Each takes a shade from the ramp
    shades (dark to light) by how much it faces the light (from angle
    light); the outer half of the rings catches it on that side (a raised
    rim) and the inner half on the other (a recess), or the other way round
    when lit_outside is false."""
    out = []
    n = len(shades) - 1
    for k in range(rings):
        o = lerp_box(outer, inner, k / rings)
        i = lerp_box(outer, inner, (k + 1) / rings)
        sign = 1 if (k < (rings + 1) // 2) == lit_outside else -1
        for j in range(sectors):
            a0, a1 = 360.0 * j / sectors, 360.0 * (j + 1) / sectors
            facing = sign * math.cos(math.radians((a0 + a1) / 2.0 - light))
            out.append(Sector(shades[round((facing + 1) / 2 * n)], o, i, a0, a1, role))
    return out


# ---------------------------------------------------------------------------
# DIN socket


class DinSocket:
    """The pieces of one five-pin DIN socket, kept apart because drawings
    put them in different layer groups: surround (the band around the
    face: one whole ring filling the surround box, then its shaded
    sectors), face (the disc filling the face box, then its bevel
    sectors), notch (the key slot at the bottom), pins (per pin one disc
    per pin colour, outermost first)."""

    def __init__(self, surround, face, notch, pins):
        self.surround, self.face, self.notch, self.pins = surround, face, notch, pins


def din_pin_centres(face_box):
    """The five pins on the upper half of a circle at 0.6 of the face's
    radius, left to right; the key notch sits at the bottom."""
    cx, cy, rx, ry = box_ellipse(face_box)
    return [iconkit.arc_point(cx, cy, rx * 0.6, ry * 0.6, a) for a in (180.0, 225.0, 270.0, 315.0, 360.0)]


def din_notch_box(face_box):
    cx, cy, rx, ry = box_ellipse(face_box)
    return (cx - 0.1 * rx, cy + 0.66 * ry, cx + 0.1 * rx, cy + 0.9 * ry)


def din_socket(face_box, surround_box, *, face_colour, pin_colours, notch_colour, surround_shades,
               surround_bands=(0, 0), surround_count=None, face_shades=None, face_bands=(0, 0),
               face_count=None, cut_holes=False, pin_radius=0.11, surround_role='din_surround',
               face_role=unitparts.DISC):
    """A DIN socket: the face disc fills face_box, the surround fills
    surround_box (its whole ring in the middle shade of surround_shades,
    dark to light). surround_bands and face_bands are (rings, sectors) of
    shaded sectors over them; surround_count and face_count bring those
    groups (ring or disc included) to exact sizes. pin_radius is a fraction
    of the face's radius. cut_holes leaves the pin holes and the notch open
    in the face disc, so that the notch and pins drawn before and after it
    show through."""
    shades = list(surround_shades) * (2 if len(surround_shades) == 1 else 1)
    surround = [Sector(shades[len(shades) // 2], surround_box, face_box, 0.0, 360.0, surround_role)]
    if surround_bands[0]:
        surround += shaded_bands(surround_box, face_box, *surround_bands, shades, role=surround_role)
    if surround_count is not None:
        pad_group(surround, surround_count, surround_role)
    cx, cy, rx, ry = box_ellipse(face_box)
    pr = pin_radius * (rx + ry) / 2.0
    centres = din_pin_centres(face_box)
    nb = din_notch_box(face_box)
    notch_outline = geom.polygon([(nb[0], nb[1]), (nb[2], nb[1]), (nb[2], nb[3]), (nb[0], nb[3])])
    disc = [ellipse_in(face_box)]
    if cut_holes:
        disc += [ellipse_in((x - pr, y - pr, x + pr, y + pr), False) for x, y in centres]
        disc.append(geom.oriented(notch_outline, False))
    face = [Shape(face_colour, disc, role=face_role)]
    if face_bands[0]:
        inner = lerp_box(face_box, (cx, cy, cx, cy), 0.2)
        face += shaded_bands(face_box, inner, *face_bands, face_shades, lit_outside=False, role=face_role)
    if face_count is not None:
        pad_group(face, face_count, face_role)
    notch = [Shape(notch_colour, [geom.oriented(notch_outline)], role=face_role)]
    pins = []
    for x, y in centres:
        for k, colour in enumerate(pin_colours):
            r = pr * (1.0 - 0.3 * k)
            pins.append(Shape(colour, [ellipse_in((x - r, y - r, x + r, y + r))], role=face_role))
    return DinSocket(surround, face, notch, pins)


# ---------------------------------------------------------------------------
# DC socket, marks, lettering


def dc_socket(box, *, nut, ring, hole, sleeve, pin, pin_shade):
    """A round DC power socket filling the box: nut, ring, hole, the sleeve
    inside it, the centre pin and a shade on the pin (6 neutral shapes)."""
    cx, cy, rx, ry = box_ellipse(box)

    def disc(colour, f, dx=0.0, dy=0.0):
        return Shape(colour, [ellipse_in((cx + dx - rx * f, cy + dy - ry * f, cx + dx + rx * f, cy + dy + ry * f))],
                     role=unitparts.DISC)
    return [disc(nut, 1.0), disc(ring, 0.82), disc(hole, 0.6), disc(sleeve, 0.44), disc(pin, 0.2),
            disc(pin_shade, 0.1, 0.05 * rx, 0.05 * ry)]


def arrow(box, colours, role=unitparts.HOUSING):
    """A triangle pointing right (+x) filling the box, then nested smaller
    ones in the further colours."""
    l, t, r, b = box
    out = []
    for k, colour in enumerate(colours):
        d = k * min(r - l, b - t) * 0.1
        out.append(poly(colour, [(l + d * 1.2, t + d * 1.8), (r - d * 2.4, (t + b) / 2.0),
                                 (l + d * 1.2, b - d * 1.8)], role=role))
    return out


def lettering(text, box, weight=1.2, slant=0.0):
    """One contour list per visible glyph of text in the stroke font, set at
    one size for the box's height, the spare width spread between the
    glyphs, then fitted to the box exactly (iconkit.fit)."""
    glyphs = font.text(text, 0.0, 0.0, 10.0, weight, slant)
    assert glyphs, 'no visible glyph in %r' % text
    whole = iconkit.box([c for g in glyphs for c in g])
    k = (box[3] - box[1]) / (whole[3] - whole[1])
    spare = (box[2] - box[0]) / k - (whole[2] - whole[0])
    gap = spare / (len(glyphs) - 1) if len(glyphs) > 1 and spare > 0 else 0.0
    placed = [[geom.map_points(c, lambda p, s=i * gap: (p[0] + s, p[1])) for c in g] for i, g in enumerate(glyphs)]
    flat = iconkit.fit([c for g in placed for c in g], box)
    out, at = [], 0
    for g in placed:
        out.append(flat[at:at + len(g)])
        at += len(g)
    return out
