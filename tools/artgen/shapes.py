"""Shape records and the primitives the drawings are made of."""

import math

import geom


class Shape:
    """One filled shape: path contours, or a rectangle / ellipse made by the
    engine's own calls (kind 'rect': l, t, r, b; kind 'ellipse': cx, cy, rx, ry)."""

    def __init__(self, rgba, contours=None, kind='path', numbers=None, id=None, label=None,
                 gradient=None, role=None):
        self.rgba = rgba
        self.contours = contours or []
        self.kind = kind
        self.numbers = numbers
        self.id = id
        self.label = label
        self.gradient = gradient
        self.role = role

    def box(self):
        if self.kind == 'rect':
            return tuple(self.numbers)
        if self.kind == 'ellipse':
            cx, cy, rx, ry = self.numbers
            return (cx - rx, cy - ry, cx + rx, cy + ry)
        b = None
        for c in self.contours:
            b = geom.union(b, geom.contour_box(c))
        return b

    def mapped(self, fn):
        """A path copy with every point moved by fn."""
        assert self.kind == 'path'
        return Shape(self.rgba, [geom.map_points(c, fn) for c in self.contours], id=self.id,
                     label=self.label, gradient=self.gradient, role=self.role)


def frame(shapes):
    b = None
    for s in shapes:
        b = geom.union(b, s.box())
    return b


def poly(rgba, points, role=None, **kw):
    return Shape(rgba, [geom.oriented(geom.polygon(points))], role=role, **kw)


def rect_path(rgba, l, t, r, b, role=None, **kw):
    """A rectangle as path data (for rectangles the engine does not add itself)."""
    return poly(rgba, [(l, t), (r, t), (r, b), (l, b)], role=role, **kw)


def engine_rect(rgba, l, t, r, b, **kw):
    return Shape(rgba, kind='rect', numbers=(l, t, r, b), **kw)


def engine_ellipse(rgba, cx, cy, rx, ry, **kw):
    return Shape(rgba, kind='ellipse', numbers=(cx, cy, rx, ry), **kw)


def quad_split(shape):
    """Splits a four-point strip across its longer pair of sides into two
    (for palette.pad_to when a drawing needs more shapes)."""
    (pts,) = [geom.flatten(c) for c in shape.contours]
    a, b, c, d = pts[:4]
    if math.dist(a, b) < math.dist(b, c):
        a, b, c, d = b, c, d, a
    m1 = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    m2 = ((c[0] + d[0]) / 2, (c[1] + d[1]) / 2)
    return (poly(shape.rgba, [a, m1, m2, d], role=shape.role),
            poly(shape.rgba, [m1, b, c, m2], role=shape.role))


def round_rect(rgba, l, t, r, b, radius, role=None, **kw):
    return Shape(rgba, [geom.oriented(geom.round_rect_contour(l, t, r, b, radius))], role=role, **kw)


def ellipse_path(rgba, cx, cy, rx, ry, role=None, **kw):
    return Shape(rgba, [geom.oriented(geom.ellipse_contour(cx, cy, rx, ry))], role=role, **kw)


def ring(rgba, cx, cy, r_out, r_in, role=None, **kw):
    """A disc with a hole: the inner contour wound against the outer."""
    return Shape(rgba, [geom.oriented(geom.ellipse_contour(cx, cy, r_out, r_out), True),
                        geom.oriented(geom.ellipse_contour(cx, cy, r_in, r_in), False)], role=role, **kw)


def stroke(rgba, points, width, closed=False, cap=0.0, role=None, **kw):
    return Shape(rgba, geom.stroke_outline(points, width, closed, cap), role=role, **kw)


def check_winding(shape):
    """Each path's first contour winds positively; further contours either
    add (positive) or cut holes (negative) - never a zero-area contour."""
    for c in shape.contours:
        assert abs(geom.signed_area(c)) > 1e-9, 'degenerate contour'
    assert geom.signed_area(shape.contours[0]) > 0 if shape.kind == 'path' else True
