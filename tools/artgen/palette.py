"""Colour helpers: 0xRRGGBBAA values, shade ramps within a role, role
checks, and pad_to, which brings a drawing to its exact shape count."""

import colorsys


def rgba(r, g, b, a=255):
    return (r << 24) | (g << 16) | (b << 8) | a


def channels(c):
    return ((c >> 24) & 255, (c >> 16) & 255, (c >> 8) & 255, c & 255)


def is_neutral(c, spread=12):
    r, g, b, _ = channels(c)
    return max(r, g, b) - min(r, g, b) <= spread


def is_saturated_red(c):
    r, g, b, _ = channels(c)
    h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
    deg = h * 360
    return s >= 0.5 and (deg <= 10 or deg >= 350)


def ramp(first, last, n):
    """n distinct opaque shades from first to last, interpolated per channel."""
    a, b = channels(first), channels(last)
    out = []
    for i in range(n):
        t = i / (n - 1) if n > 1 else 0
        out.append(rgba(*(round(x + (y - x) * t) for x, y in zip(a[:3], b[:3])), 255))
    assert len(set(out)) == n, 'ramp too short for distinct shades'
    return out


def pad_to(shapes, n, role, split):
    """Brings the shapes to exactly n: while short, the widest shape of the
    role is split in two by split(shape) -> (a, b); while long, the last two
    shapes of the role that are adjacent are merged. Asserts the result."""
    while len(shapes) < n:
        cands = [i for i, s in enumerate(shapes) if s.role == role]
        assert cands, 'no shape of role %s to split' % role
        i = max(cands, key=lambda k: shapes[k].box()[2] - shapes[k].box()[0])
        a, b = split(shapes[i])
        shapes[i:i + 1] = [a, b]
    while len(shapes) > n:
        cands = [i for i in range(len(shapes) - 1) if shapes[i].role == role and shapes[i + 1].role == role]
        assert cands, 'no adjacent shapes of role %s to merge' % role
        i = cands[-1]
        shapes[i].contours += shapes[i + 1].contours
        del shapes[i + 1]
    assert len(shapes) == n
    return shapes
