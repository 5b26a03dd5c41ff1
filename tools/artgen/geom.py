"""Plane geometry for the artwork generator: contours of lines and cubic
Beziers, their tight boxes (curve extrema solved exactly), signed area,
transforms and the outline of a stroked polyline."""

import math

# A contour is a closed list of segments: ('M', p) first, then ('L', p) or
# ('C', c1, c2, p). Points are (x, y) tuples in artwork units, y downward.


def cubic_point(p0, p1, p2, p3, t):
    u = 1.0 - t
    return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def _cubic_axis_roots(a0, a1, a2, a3):
    """Parameters in (0, 1) where one coordinate of the cubic has zero slope."""
    a = -a0 + 3 * a1 - 3 * a2 + a3
    b = 2 * (a0 - 2 * a1 + a2)
    c = a1 - a0
    roots = []
    if abs(a) < 1e-12:
        if abs(b) > 1e-12:
            roots.append(-c / b)
    else:
        disc = b * b - 4 * a * c
        if disc >= 0:
            s = math.sqrt(disc)
            roots += [(-b + s) / (2 * a), (-b - s) / (2 * a)]
    return [t for t in roots if 0 < t < 1]


def cubic_box(p0, p1, p2, p3):
    pts = [p0, p3]
    for axis in (0, 1):
        for t in _cubic_axis_roots(p0[axis], p1[axis], p2[axis], p3[axis]):
            pts.append(cubic_point(p0, p1, p2, p3, t))
    return points_box(pts)


def points_box(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def contour_box(contour):
    box = None
    cur = None
    for seg in contour:
        if seg[0] == 'M':
            cur = seg[1]
            box = union(box, points_box([cur]))
        elif seg[0] == 'L':
            box = union(box, points_box([cur, seg[1]]))
            cur = seg[1]
        else:
            box = union(box, cubic_box(cur, seg[1], seg[2], seg[3]))
            cur = seg[3]
    return box


def flatten(contour, steps=16):
    """The contour as a polygon (curves sampled), for areas and tests."""
    pts = []
    cur = None
    for seg in contour:
        if seg[0] == 'M':
            cur = seg[1]
            pts.append(cur)
        elif seg[0] == 'L':
            cur = seg[1]
            pts.append(cur)
        else:
            for i in range(1, steps + 1):
                pts.append(cubic_point(cur, seg[1], seg[2], seg[3], i / steps))
            cur = seg[3]
    return pts


def signed_area(contour):
    pts = flatten(contour)
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        s += x0 * y1 - x1 * y0
    return s / 2.0


def reverse(contour):
    """The same contour traversed the other way."""
    pts = [contour[0][1]]
    segs = []
    cur = contour[0][1]
    for seg in contour[1:]:
        segs.append((seg, cur))
        cur = seg[-1]
    out = [('M', cur)]
    for seg, start in reversed(segs):
        if seg[0] == 'L':
            out.append(('L', start))
        else:
            out.append(('C', seg[2], seg[1], start))
    del pts
    return out


def oriented(contour, positive=True):
    """The contour wound so that its signed area has the wanted sign."""
    if (signed_area(contour) > 0) != positive:
        return reverse(contour)
    return contour


def map_points(contour, fn):
    return [(seg[0],) + tuple(fn(p) for p in seg[1:]) for seg in contour]


def rotate_fn(centre, degrees):
    """Rotation on screen (y downward): positive degrees turn clockwise."""
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    cx, cy = centre

    def fn(p):
        dx, dy = p[0] - cx, p[1] - cy
        return (cx + dx * c - dy * s, cy + dx * s + dy * c)
    return fn


def affine_fn(sx, sy, tx, ty):
    return lambda p: (p[0] * sx + tx, p[1] * sy + ty)


def polygon(points):
    return [('M', points[0])] + [('L', p) for p in points[1:]]


def _offset_line(p, q, d):
    dx, dy = q[0] - p[0], q[1] - p[1]
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * d, dx / n * d
    return (p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny)


def _intersect(a0, a1, b0, b1):
    d1 = (a1[0] - a0[0], a1[1] - a0[1])
    d2 = (b1[0] - b0[0], b1[1] - b0[1])
    den = d1[0] * d2[1] - d1[1] * d2[0]
    if abs(den) < 1e-12:
        return a1
    t = ((b0[0] - a0[0]) * d2[1] - (b0[1] - a0[1]) * d2[0]) / den
    return (a0[0] + d1[0] * t, a0[1] + d1[1] * t)


def _offset_polyline(pts, d, closed):
    n = len(pts)
    segs = [_offset_line(pts[i], pts[(i + 1) % n], d) for i in range(n if closed else n - 1)]
    out = []
    if not closed:
        out.append(segs[0][0])
    for i in range(len(segs) - (0 if closed else 1)):
        a = segs[i]
        b = segs[(i + 1) % len(segs)]
        corner = _intersect(a[0], a[1], b[0], b[1])
        # Very sharp corners get a bevel instead of a long miter spike.
        if math.dist(corner, a[1]) > 2.5 * abs(d):
            out += [a[1], b[0]]
        else:
            out.append(corner)
    if not closed:
        out.append(segs[-1][1])
    return out


def stroke_outline(pts, width, closed=False, cap=0.0):
    """Contours of a polyline stroked with the width. Open strokes give one
    contour (ends extended by cap); closed strokes an outer contour and an
    opposite-wound inner one, so that the non-zero fill leaves the hole."""
    pts = [tuple(p) for p in pts]
    h = width / 2.0
    if closed:
        outer = polygon(_offset_polyline(pts, h, True))
        inner = polygon(_offset_polyline(pts, -h, True))
        if abs(signed_area(outer)) < abs(signed_area(inner)):
            outer, inner = inner, outer
        return [oriented(outer, True), oriented(inner, False)]
    if cap and len(pts) >= 2:
        def extend(p, q):
            dx, dy = p[0] - q[0], p[1] - q[1]
            n = math.hypot(dx, dy)
            return (p[0] + dx / n * cap, p[1] + dy / n * cap)
        pts = [extend(pts[0], pts[1])] + pts[1:-1] + [extend(pts[-1], pts[-2])]
    left = _offset_polyline(pts, h, False)
    right = _offset_polyline(pts, -h, False)
    return [oriented(polygon(left + right[::-1]), True)]


# Cubic approximation of a quarter circle.
KAPPA = 0.5522847498307936


def ellipse_contour(cx, cy, rx, ry):
    k = KAPPA
    return [('M', (cx + rx, cy)),
            ('C', (cx + rx, cy + k * ry), (cx + k * rx, cy + ry), (cx, cy + ry)),
            ('C', (cx - k * rx, cy + ry), (cx - rx, cy + k * ry), (cx - rx, cy)),
            ('C', (cx - rx, cy - k * ry), (cx - k * rx, cy - ry), (cx, cy - ry)),
            ('C', (cx + k * rx, cy - ry), (cx + rx, cy - k * ry), (cx + rx, cy))]


def round_rect_contour(l, t, r, b, radius):
    """A rectangle with quarter-circle corners; its box is exactly the
    rectangle because each corner's extremes are its end points."""
    rad = min(radius, (r - l) / 2, (b - t) / 2)
    if rad <= 0:
        return polygon([(l, t), (r, t), (r, b), (l, b)])
    k = KAPPA * rad
    return [('M', (l + rad, t)), ('L', (r - rad, t)),
            ('C', (r - rad + k, t), (r, t + rad - k), (r, t + rad)), ('L', (r, b - rad)),
            ('C', (r, b - rad + k), (r - rad + k, b), (r - rad, b)), ('L', (l + rad, b)),
            ('C', (l + rad - k, b), (l, b - rad + k), (l, b - rad)), ('L', (l, t + rad)),
            ('C', (l, t + rad - k), (l + rad - k, t), (l + rad, t))]
