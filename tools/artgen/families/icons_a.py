"""Icons of the pages, options, filters, snapshot rows, help panel and about
box (the first share of the icon classes). Only each frame's proportions
bind, so most icons are drawn in a box of their listed width and height at
the origin; SVG_MORE keeps its absolute frame rectangle and SVG_FILTER its
absolute bar. The word mark's letterforms are also written in the narrower
form the window's logo reads (WordMarkFigures.h)."""

import math
import re

import emit
import font
import geom
import iconkit
from shapes import Shape, engine_rect, ellipse_path, poly, rect_path, ring, round_rect, stroke

FOLDER = 'artwork/icons'

# Listed frames: width, height.
SIZES = {
    'SVG_MORE': (45.84, 10.96), 'SVG_ABOUT': (224.04, 82.05), 'SVG_JACK': (27.74, 27.74),
    'SVG_AT_ICON': (43.97, 58.89), 'SVG_NUMBERS': (51.77, 42.62), 'SVG_TOP_MOST': (20.19, 18.67),
    'SVG_TIPS': (53.40, 48.91), 'SVG_INFO': (53.43, 53.43), 'SVG_DUPLICATE_ICON': (53.91, 53.60),
    'SVG_ADVANCED': (24.48, 23.59), 'SVG_FILTER_DOWN': (51.22, 69.15), 'SVG_FILTER_UP': (51.22, 69.15),
    'SVG_FILTER': (65.73, 53.93), 'SVG_SHORT_LONG': (11.62, 7.32), 'SVG_PRESS_RELEASE': (10.74, 7.32),
    'SVG_REFRESH': (140.0, 140.0), 'SVG_YOUTUBE': (155.89, 109.20), 'SVG_PRESETS_ICON': (27.08, 20.78),
    'SVG_WATCH_VIDEO': (66.13, 45.45), 'SVG_DELETE': (26.48, 26.55), 'SVG_SAVE_ICON': (31.88, 31.41),
    'SVG_RENAME_ICON': (11.65, 5.84),
}

MORE_RECT = (150.74, 109.98, 196.58, 120.94)
FILTER_BAR = (86.84, 73.53, 91.46, 127.46)

WHITE = 0xFFFFFFFF
BLACK = 0x000000FF


# --- Helpers -----------------------------------------------------------

def _fit(shapes, w, h, x=0.0, y=0.0):
    """Maps the drawing's frame exactly onto (x, y, x + w, y + h). Used on
    drawings composed at their listed proportions, so the two scales differ
    by a hair; box extremes move with the map, so the frame is exact."""
    f = None
    for s in shapes:
        f = geom.union(f, s.box())
    sx, sy = w / (f[2] - f[0]), h / (f[3] - f[1])
    assert abs(sx / sy - 1) < 0.03, 'drawing composed far from its proportions (%.4f)' % (sx / sy)
    fn = geom.affine_fn(sx, sy, x - f[0] * sx, y - f[1] * sy)
    return [s.mapped(fn) for s in shapes]


def _polar(cx, cy, r, a):
    return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))


def _band(cx, cy, rx, ry, t, a0, a1):
    """A curved band of thickness t along an ellipse from a0 to a1."""
    outer = [('M', (cx + rx * math.cos(math.radians(a0)), cy + ry * math.sin(math.radians(a0))))]
    outer += iconkit.arc(cx, cy, rx, ry, a0, a1)
    outer.append(('L', (cx + (rx - t) * math.cos(math.radians(a1)), cy + (ry - t) * math.sin(math.radians(a1)))))
    outer += iconkit.arc(cx, cy, rx - t, ry - t, a1, a0)
    return geom.oriented(outer)


def _frame_ring(rgba, l, t, r, b, radius, width):
    """A rounded rectangle outline: the inner contour wound against the outer."""
    outer = geom.oriented(geom.round_rect_contour(l, t, r, b, radius), True)
    inner = geom.oriented(geom.round_rect_contour(l + width, t + width, r - width, b - width,
                                                  max(radius - width, 0.0)), False)
    return Shape(rgba, [outer, inner])


def _arrow(tail, tip, shaft, head, head_len):
    """The outline of a straight arrow from tail to tip."""
    dx, dy = tip[0] - tail[0], tip[1] - tail[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    bx, by = tip[0] - ux * head_len, tip[1] - uy * head_len

    def at(x, y, s):
        return (x + px * s, y + py * s)
    return geom.oriented(geom.polygon([at(tail[0], tail[1], shaft / 2), at(bx, by, shaft / 2), at(bx, by, head / 2),
                                       tip, at(bx, by, -head / 2), at(bx, by, -shaft / 2),
                                       at(tail[0], tail[1], -shaft / 2)]))


def _glyphs(text, x, y, size, weight, slant=0.0, advance=None):
    """One contour list per glyph, placed with an optional advance in units."""
    step = advance if advance is not None else font.ADVANCE * size / 10.0
    out = []
    for ch in text:
        if ch != ' ':
            out.append(font.glyph_contours(ch, x, y, size, weight, slant))
        x += step
    return out


def _moved(contours, dx, dy):
    return [geom.map_points(c, lambda p: (p[0] + dx, p[1] + dy)) for c in contours]


# --- The icons ---------------------------------------------------------

def more():
    """"more" and three dots in italics on the transparent frame rectangle."""
    l, t, r, b = MORE_RECT
    letters = []
    x = 0.0
    for ch, adv in (('m', 8.2), ('o', 8.0), ('r', 6.6), ('e', 0.0)):
        letters.append(font.glyph_contours(ch, x, 0.0, 11.5, 1.3, slant=0.22))
        x += adv
    for i in range(3):
        letters.append([geom.oriented(geom.ellipse_contour(x + 8.6 + 3.1 * i, 10.75, 0.95, 0.95))])
    box = None
    for c in letters:
        for k in c:
            box = geom.union(box, geom.contour_box(k))
    dx = (l + r) / 2 - (box[0] + box[2]) / 2
    dy = (t + b) / 2 - (box[1] + box[3]) / 2
    return [engine_rect(0x00000000, l, t, r, b)] + [Shape(0x1A1A1AFF, _moved(c, dx, dy)) for c in letters]


def _about_parts():
    """The word mark's parts: the rule, "MIDI" and "NOTABOARD"."""
    mark = _glyphs('MIDI', 0.0, 0.0, 40.0, 1.5, slant=0.12, advance=31.5)
    name = _glyphs('NOTABOARD', 1.0, 55.0, 21.5, 1.25, advance=25.9)
    # The rule runs from the short word to the right edge along its baseline.
    right = max(geom.contour_box(c)[2] for c in mark[-1])
    rule = [geom.oriented(geom.polygon([(right + 6.0, 39.8), (224.0, 39.8), (224.0, 43.0), (right + 6.0, 43.0)]))]
    return rule, mark, name


def about():
    """The project's own word mark: "MIDI" in the accent colour with a rule
    along its baseline, and "NOTABOARD" spaced across the whole width."""
    rule, mark, name = _about_parts()
    shapes = [Shape(WHITE, rule)] + [Shape(0xFFB380FF, c) for c in mark] + [Shape(WHITE, c) for c in name]
    return _fit(shapes, *SIZES['SVG_ABOUT'])


def jack():
    """A jack socket from the front: a light outer ring, a dark ring, a light
    ring and the bore."""
    w = SIZES['SVG_JACK'][0]
    c = w / 2
    return [ring(0xE6E6E6FF, c, c, c, c - 2.6), ellipse_path(BLACK, c, c, c - 2.4, c - 2.4),
            ring(0xE6E6E6FF, c, c, 7.8, 5.4), ellipse_path(0x1A1A1AFF, c, c, 4.6, 4.6)]


def at_icon():
    """A finger pressing down, its nail, and two pressure rings under the tip."""
    cx = 22.0
    finger = [('M', (12.6, 0.0)), ('L', (31.4, 0.0)), ('L', (30.0, 36.0))] + iconkit.arc(cx, 36.0, 8.0, 9.5, 0, 180)
    # The knuckle's crease, cut out of the finger.
    crease = geom.oriented(geom.round_rect_contour(16.4, 15.0, 27.6, 16.6, 0.8), False)
    nail = [('M', (17.6, 29.5)), ('L', (26.4, 29.5)), ('L', (26.4, 37.5))] + iconkit.arc(cx, 37.5, 4.4, 5.2, 0, 180)
    return _fit([Shape(BLACK, [geom.oriented(finger), crease]), Shape(0xBFBFBFFF, [geom.oriented(nail)]),
                 Shape(BLACK, [_band(cx, 44.0, 14.5, 6.0, 2.2, 5, 175)]),
                 Shape(0x606060FF, [_band(cx, 48.3, 22.0, 10.6, 2.2, 2, 178)])], *SIZES['SVG_AT_ICON'])


def numbers():
    """60 in a frame."""
    w, h = SIZES['SVG_NUMBERS']
    six, zero = _glyphs('6O', 0.0, 0.0, 24.0, 1.45, advance=21.0)
    box = None
    for c in six + zero:
        box = geom.union(box, geom.contour_box(c))
    dx, dy = w / 2 - (box[0] + box[2]) / 2, h / 2 - (box[1] + box[3]) / 2
    return [_frame_ring(0xFF0000FF, 0, 0, w, h, 5.0, 3.4), Shape(0xFF0000FF, _moved(six, dx, dy)),
            Shape(0xFF0000FF, _moved(zero, dx, dy))]


def top_most():
    """A heavy bar over three stacked lines."""
    w, h = SIZES['SVG_TOP_MOST']
    s = [round_rect(BLACK, 0, 0, w, 3.9, 0.8)]
    for i in range(3):
        y = h - 2.5 - (2 - i) * 4.8
        s.append(round_rect(BLACK, 2.6, y, w - 2.6 - (1.8 if i == 1 else 0.0), y + 2.5, 0.6))
    return s


def tips():
    """A tooltip box with text lines and its tail, and a mouse pointer, on a
    faint backdrop that makes the frame."""
    w, h = SIZES['SVG_TIPS']
    box = geom.oriented(geom.round_rect_contour(2.5, 2.5, 45.0, 31.0, 4.0), True)
    tail = geom.oriented(geom.polygon([(9.0, 29.0), (19.0, 29.0), (9.5, 39.0)]), True)
    lines = [geom.oriented(geom.round_rect_contour(8.5, y, 8.5 + length, y + 3.2, 1.2), False)
             for y, length in ((8.0, 30.5), (14.2, 26.0), (20.4, 18.5))]
    cursor = [(0, 0), (0, 17.0), (4.2, 13.2), (7.2, 19.8), (10.2, 18.5), (7.3, 12.0), (12.3, 12.0)]
    tip = (36.0, 28.8)
    pointer = [(tip[0] + x, tip[1] + y) for x, y in cursor]
    return [round_rect(0xE5E5BB00, 0, 0, w, h, 6.0), Shape(WHITE, [box, tail] + lines), poly(WHITE, pointer)]


def info():
    """A letter i in a circle."""
    w = SIZES['SVG_INFO'][0]
    c = w / 2
    dot = geom.oriented(geom.ellipse_contour(c, 14.6, 3.6, 3.6))
    stem = geom.oriented(geom.round_rect_contour(c - 3.1, 20.8, c + 3.1, 40.6, 0.6))
    serif = geom.oriented(geom.polygon([(c - 6.4, 20.8), (c, 20.8), (c, 23.6), (c - 6.4, 23.6)]))
    base = geom.oriented(geom.polygon([(c - 6.4, 37.8), (c + 6.4, 37.8), (c + 6.4, 40.6), (c - 6.4, 40.6)]))
    return [ring(WHITE, c, c, c, c - 4.2), Shape(WHITE, [dot, stem, serif, base])]


def duplicate():
    """Two overlapping squares, the front one with a plus; the back square's
    outline stops short of the front one."""
    w, h = SIZES['SVG_DUPLICATE_ICON']
    side, line, gap = 37.0, 4.2, 2.6
    fx, fy = w - side, h - side
    half = line / 2
    back = [(side - half, fy - gap), (side - half, half), (half, half), (half, side - half), (fx - gap, side - half)]
    cx, cy = fx + side / 2, fy + side / 2
    arm = 8.6
    plus = [geom.oriented(geom.polygon([(cx - arm, cy - half), (cx + arm, cy - half), (cx + arm, cy + half),
                                         (cx - arm, cy + half)])),
            geom.oriented(geom.polygon([(cx - half, cy - arm), (cx + half, cy - arm), (cx + half, cy + arm),
                                         (cx - half, cy + arm)]))]
    return [stroke(WHITE, back, line), _frame_ring(WHITE, fx, fy, w, h, 2.0, line), Shape(WHITE, plus)]


def advanced():
    """A dial with its pointer, and a plus sign."""
    w, h = SIZES['SVG_ADVANCED']
    r = 9.7
    cx, cy = r, h - r
    tip = _polar(cx, cy, 6.2, -50)
    pointer = Shape(BLACK, geom.stroke_outline([(cx, cy), tip], 2.2, cap=0.0)
                    + [geom.oriented(geom.ellipse_contour(cx, cy, 2.3, 2.3))])
    px, py, arm, half = w - 3.9, 3.9, 3.9, 1.15
    plus = [geom.oriented(geom.polygon([(px - arm, py - half), (px + arm, py - half), (px + arm, py + half),
                                         (px - arm, py + half)])),
            geom.oriented(geom.polygon([(px - half, py - arm), (px + half, py - arm), (px + half, py + arm),
                                         (px - half, py + arm)]))]
    return [ring(BLACK, cx, cy, r, r - 2.3), pointer, Shape(BLACK, plus)]


def _filter_down_contours():
    """Two arrows down onto a bar and one down out of it (y downward)."""
    w, h = SIZES['SVG_FILTER_DOWN']
    bar_t, bar_b = 31.5, 37.7
    bar = geom.oriented(geom.round_rect_contour(6.0, bar_t, w - 6.0, bar_b, 1.2))
    into = [_arrow((x, 6.0), (x, bar_t - 1.6), 4.2, 12.0, 8.0) for x in (15.0, w - 15.0)]
    out = _arrow((w / 2, bar_b), (w / 2, h - 5.5), 4.2, 12.0, 8.0)
    return [bar] + into + [out]


def filter_down():
    w, h = SIZES['SVG_FILTER_DOWN']
    return [round_rect(0xD4AA0020, 0, 0, w, h, 6.0), Shape(0xEEEEEEFF, _filter_down_contours())]


def filter_up():
    w, h = SIZES['SVG_FILTER_UP']
    flip = [geom.oriented(geom.map_points(c, lambda p: (p[0], h - p[1]))) for c in _filter_down_contours()]
    return [round_rect(0xD4AA0020, 0, 0, w, h, 6.0), Shape(0xEEEEEEFF, flip)]


def filter_icon():
    """Three arrows into the vertical bar, two out of it."""
    l, t, r, b = FILTER_BAR
    w = SIZES['SVG_FILTER'][0]
    left = l - 29.0
    right = left + w
    mid = (t + b) / 2
    shapes = [engine_rect(WHITE, l, t, r, b)]
    # The level arrow starts at the frame's left edge; the slanted ones a
    # little inside it, so that their tail corners stay within the frame.
    for y0, y1, x0 in ((t + 5.0, mid - 13.0, left + 1.2), (mid, mid, left), (b - 5.0, mid + 13.0, left + 1.2)):
        shapes.append(Shape(WHITE, [_arrow((x0, y0), (l - 1.4, y1), 3.0, 9.0, 7.0)]))
    for y0, y1 in ((mid - 8.0, t + 6.5), (mid + 8.0, b - 6.5)):
        shapes.append(Shape(WHITE, [_arrow((r + 1.4, y0), (right, y1), 3.0, 9.0, 7.0)]))
    return shapes


def short_long():
    """A short and a long pulse over the time line."""
    w, h = SIZES['SVG_SHORT_LONG']
    base = h - 0.6
    trace = [geom.stroke_outline([(1.0, base), (1.0, 0.3), (3.8, 0.3), (3.8, base)], 0.6)[0],
             geom.stroke_outline([(5.4, base), (5.4, 0.3), (10.7, 0.3), (10.7, base)], 0.6)[0]]
    return [rect_path(BLACK, 0, base, w, h), rect_path(0xB3B3B3FF, 1.0, 0.3, 3.8, base),
            rect_path(0x333333FF, 5.4, 0.3, 10.7, base), Shape(BLACK, trace)]


def press_release():
    """A step from the low to the high level over the time line."""
    w, h = SIZES['SVG_PRESS_RELEASE']
    base, low, step = h - 0.6, 4.4, 4.6
    return [rect_path(0xB3B3B3FF, 0.3, low, step, base), rect_path(0x333333FF, step, 0.3, w - 0.3, base),
            stroke(BLACK, [(0.3, low), (step, low), (step, 0.3), (w - 0.3, 0.3)], 0.6, cap=0.3),
            rect_path(BLACK, 0, base, w, h)]


REFRESH_ALPHAS = (0x00, 0x32, 0x41, 0x50, 0x5F, 0x6E, 0x7D, 0xE6, 0x8C, 0x9B, 0xAA, 0xB9, 0xC8, 0xD7)


def refresh():
    """A circular arrow: 13 ring segments growing more opaque clockwise and
    the arrow head, drawn in the place the alpha sequence gives it (eighth).
    The faint tail starts right after the head."""
    c, ro, ri = 70.0, 70.0, 51.0
    start, step, gap = -10.0, 25.0, 2.5
    segs = []
    for i in range(13):
        a0 = start + i * step
        segs.append([_band(c, c, ro, ro, ro - ri, a0, a0 + step - gap)])
    end = start + 13 * step - gap
    head = geom.oriented(geom.polygon([_polar(c, c, ri - 8.0, end), _polar(c, c, ro + 8.0, end),
                                       _polar(c, c, (ro + ri) / 2, end + 25.0)]))
    order = segs[:7] + [[head]] + segs[7:]
    shapes = [Shape(0xFFFFFF00 | a, cs) for a, cs in zip(REFRESH_ALPHAS, order)]
    return _fit(shapes, *SIZES['SVG_REFRESH'])


def youtube():
    """A red rounded screen with a white play triangle."""
    w, h = SIZES['SVG_YOUTUBE']
    return [round_rect(0xFF0000FF, 0, 0, w, h, 26.0),
            poly(WHITE, [(62.0, 31.0), (62.0, h - 31.0), (106.0, h / 2)])]


def presets_icon():
    """A dark card with a yellow first line, three grey lines and a white
    marker at the first line."""
    w, h = SIZES['SVG_PRESETS_ICON']
    s = [round_rect(0x333333FF, 0, 0, w, h, 2.6), round_rect(0xFFD33BFF, 7.6, 3.2, w - 3.0, 6.2, 1.2)]
    for y, r in ((7.9, w - 3.0), (12.2, w - 5.6), (16.5, w - 4.2)):
        s.append(round_rect(0xE6E6E6FF, 7.6, y, r, y + 2.4, 1.0))
    s.append(poly(WHITE, [(2.6, 2.9), (5.9, 4.7), (2.6, 6.5)]))
    return s


def watch_video():
    """A red screen in a grey rim with a white play triangle."""
    w, h = SIZES['SVG_WATCH_VIDEO']
    return [round_rect(0xC33C2DFF, 3.0, 3.0, w - 3.0, h - 3.0, 3.0), _frame_ring(0xD8D9D9FF, 0, 0, w, h, 5.5, 3.6),
            poly(WHITE, [(26.5, 12.5), (26.5, h - 12.5), (43.0, h / 2)])]


def delete():
    """A red cross; each stroke a light rim, a bright face, the core and a
    dark lower edge."""
    p, q = 3.2, 23.3
    shapes = []
    for a, b, normal in (((p, p), (q, q), (-0.7071, 0.7071)), ((q, p), (p, q), (0.7071, 0.7071))):
        for col, width, off in ((0xE0A09DFF, 6.6, 0.0), (0xE16158FF, 5.0, -0.35), (0xCD291DFF, 3.6, 0.2),
                                (0xA7170DFF, 1.3, 1.45)):
            pts = [(x + normal[0] * off, y + normal[1] * off) for x, y in (a, b)]
            shapes.append(stroke(col, pts, width, cap=width / 2 * 0.8))
    return _fit(shapes, *SIZES['SVG_DELETE'])


def _save_arrow():
    cx = 15.94
    return geom.oriented(geom.polygon([(cx - 4.6, 0.6), (cx + 4.6, 0.6), (cx + 4.6, 12.0), (cx + 9.6, 12.0),
                                       (cx, 23.2), (cx - 9.6, 12.0), (cx - 4.6, 12.0)]))


def save_icon():
    """A red slab under a pale green arrow pointing down into it, the arrow's
    shadow on the slab, and a soft ground shadow."""
    w, h = SIZES['SVG_SAVE_ICON']
    cx = w / 2
    arrow = _save_arrow()
    shade = geom.oriented(geom.polygon([(cx + 2.2, 0.6), (cx + 4.6, 0.6), (cx + 4.6, 12.0), (cx + 9.6, 12.0),
                                        (cx, 23.2), (cx + 1.2, 19.6), (cx + 5.6, 14.4), (cx + 2.2, 14.4)]))
    s = [round_rect(BLACK, 1.0, 6.0, w - 1.0, 26.4, 3.0), round_rect(0xFF4831FF, 2.0, 7.0, w - 2.0, 22.6, 2.2),
         round_rect(0x931D0FFF, 2.0, 21.2, w - 2.0, 25.4, 1.6),
         Shape(0x00000024, [geom.map_points(arrow, lambda p: (p[0] + 1.3, p[1] + 1.1))]),
         Shape(0xE0F5E2FF, [arrow]), Shape(0x668D6BFF, [shade]),
         Shape(0x405842FF, geom.stroke_outline(geom.flatten(arrow), 0.8, closed=True))]
    for i, a in enumerate((0x1A, 0x2D, 0x3E, 0x4F, 0x5A)):
        s.append(ellipse_path(0x00000000 | a, cx, 28.6, cx - 2.6 * i, 2.8 - 0.45 * i))
    return _fit(s, w, h)


def rename_icon():
    """A text field with a letter and the text caret after it."""
    w, h = SIZES['SVG_RENAME_ICON']
    letter = font.glyph_contours('a', 1.6, 0.6, 3.9, 1.05)
    caret = [geom.oriented(geom.polygon([(4.55, 1.0), (4.95, 1.0), (4.95, 4.84), (4.55, 4.84)]))]
    return [rect_path(WHITE, 0, 0, w, h), _frame_ring(BLACK, 0, 0, w, h, 0.0, 0.45), Shape(BLACK, letter),
            Shape(BLACK, caret)]


CLASSES = {
    'SVG_MORE': more, 'SVG_ABOUT': about, 'SVG_JACK': jack, 'SVG_AT_ICON': at_icon, 'SVG_NUMBERS': numbers,
    'SVG_TOP_MOST': top_most, 'SVG_TIPS': tips, 'SVG_INFO': info, 'SVG_DUPLICATE_ICON': duplicate,
    'SVG_ADVANCED': advanced, 'SVG_FILTER_DOWN': filter_down, 'SVG_FILTER_UP': filter_up, 'SVG_FILTER': filter_icon,
    'SVG_SHORT_LONG': short_long, 'SVG_PRESS_RELEASE': press_release, 'SVG_REFRESH': refresh,
    'SVG_YOUTUBE': youtube, 'SVG_PRESETS_ICON': presets_icon, 'SVG_WATCH_VIDEO': watch_video, 'SVG_DELETE': delete,
    'SVG_SAVE_ICON': save_icon, 'SVG_RENAME_ICON': rename_icon,
}

PLACES = {}


# --- The word mark in the logo's path form -----------------------------

LOGO_ACCENT, LOGO_WHITE = 0xFFB380FF, WHITE
# SVGSupport: "m", a blank, "x,y" pairs each followed by a blank, "z"; at
# most 500 points (a close takes one) and 23 characters per number.
_FIG_NUM = r'-?(?:0|[1-9][0-9]*)(?:\.[0-9]{0,3}[1-9])?'
_FIG_PAIR = _FIG_NUM + ',' + _FIG_NUM + ' '
_FIG_SUB = r'(?:L (?:' + _FIG_PAIR + r')+|C (?:' + _FIG_PAIR * 3 + r')+)*z '
FIGURE_RE = re.compile(r'm ' + _FIG_PAIR + _FIG_SUB + r'(?:M ' + _FIG_PAIR + _FIG_SUB + r')*\Z')


def figure_text(contours):
    """Contours as one string of the logo's form: the first subpath opens
    with "m" (relative to the origin, so absolute), later ones with "M"."""
    out = []
    for i, c in enumerate(contours):
        out.append('m' if i == 0 else 'M')
        for seg in c:
            if seg[0] == 'M':
                out.append('%s,%s' % (emit.num(seg[1][0]), emit.num(seg[1][1])))
            else:
                out.append(seg[0])
                out += ['%s,%s' % (emit.num(p[0]), emit.num(p[1])) for p in seg[1:]]
        out.append('z')
    text = ' '.join(out) + ' '
    if not FIGURE_RE.match(text):
        raise ValueError('figure outside the logo path form: %r' % text[:80])
    return text


def figure_points(text):
    """Points SVGSupport stores for a string: every pair, and a slot per close."""
    return text.count(',') + text.count('z')


def logo_figures():
    """The logo layout of the word mark's letterforms: "MIDI" in the accent
    colour left of a rule, "NOTA" over "BOARD" in white right of it; about
    2.75 times as wide as high. Returns (rgba, contours) in drawing order."""
    h = 100.0
    mark = _glyphs('MIDI', 1.0, 32.5, 21.5, 1.5, slant=0.12, advance=17.0)
    rule = [geom.oriented(geom.polygon([(93.0, 0.0), (96.6, 0.0), (96.6, h), (93.0, h)]))]
    top = _glyphs('NOTA', 110.0, 2.0, 41.0, 1.2, advance=35.5)
    low = _glyphs('BOARD', 110.0, 57.0, 41.0, 1.2, advance=35.5)
    figs = [(LOGO_ACCENT, c) for c in mark] + [(LOGO_WHITE, rule)] + [(LOGO_WHITE, c) for c in top + low]
    box = None
    for _, cs in figs:
        for c in cs:
            box = geom.union(box, geom.contour_box(c))
    fn = geom.affine_fn(1.0, 1.0, -box[0], -box[1])
    return [(rgba, [geom.map_points(c, fn) for c in cs]) for rgba, cs in figs]


def word_mark_header():
    figs = logo_figures()
    box = None
    for _, cs in figs:
        for c in cs:
            box = geom.union(box, geom.contour_box(c))
    lines = ['// Generated by tools/artgen/gen.py from its drawing description; do not edit.',
             '// The word mark\'s letterforms laid out for the window\'s logo, in the',
             '// narrower path form SVGSupport::addToPath reads: "MIDI" in the accent',
             '// colour left of a rule, "NOTA" over "BOARD" in white.',
             '#pragma once', '', '#include <cstdint>', '', 'namespace art {', '',
             'struct WordMarkFigure', '{', '\tconst char* data;', '\tuint32_t rgba; // 0xRRGGBBAA', '};', '',
             '// In drawing order: the four accent letters first.',
             'inline constexpr WordMarkFigure kWordMarkFigures[] = {']
    for rgba, cs in figs:
        text = figure_text(cs)
        lines.append('\t{%s,\n\t  0x%08Xu},' % (emit._literals(text), rgba))
    lines += ['};', '', '// The union of the figures\' boxes: left, top, right, bottom.',
              'inline constexpr double kWordMarkFrame[4] = {%s};' % ', '.join(emit._double(round(v, 4))
                                                                          for v in box),
              '', '} // namespace art', '']
    return '\n'.join(lines)


SOURCES = {'WordMarkFigures.h': word_mark_header}


# --- Checks ------------------------------------------------------------

def check(drawings):
    """Exact frames (beyond the contract's aspect), the bar of SVG_FILTER
    setting its top and bottom, and the logo figures' form and layout."""
    problems = []
    for cls, (w, h) in SIZES.items():
        f = None
        for s in drawings[cls]:
            f = geom.union(f, s.box())
        if abs(f[2] - f[0] - w) > 0.005 or abs(f[3] - f[1] - h) > 0.005:
            problems.append('%s: frame %.3f x %.3f, listed %.2f x %.2f' % (cls, f[2] - f[0], f[3] - f[1], w, h))
        if any(s.gradient or s.id or s.label for s in drawings[cls]):
            problems.append('%s: icons carry no gradient, id or label' % cls)
    f = None
    for s in drawings['SVG_FILTER']:
        f = geom.union(f, s.box())
    if abs(f[1] - FILTER_BAR[1]) > 1e-9 or abs(f[3] - FILTER_BAR[3]) > 1e-9:
        problems.append('SVG_FILTER: the bar does not set the frame\'s top and bottom')
    figs = logo_figures()
    if [c for c, _ in figs].count(LOGO_ACCENT) != 4 or len(figs) != 14:
        problems.append('logo figures: four accent and ten white figures expected')
    box = None
    for _, cs in figs:
        for c in cs:
            box = geom.union(box, geom.contour_box(c))
    w, h = box[2] - box[0], box[3] - box[1]
    if abs(w / h - 2.75) > 0.05:
        problems.append('logo figures: aspect %.3f' % (w / h))
    acc = None
    for rgba, cs in figs[:4]:
        for c in cs:
            acc = geom.union(acc, geom.contour_box(c))
    if acc[2] > box[0] + 0.41 * w or acc[1] < box[1] + 0.3 * h or acc[3] > box[1] + 0.56 * h:
        problems.append('logo figures: the accent word leaves its area')
    for _, cs in figs:
        if figure_points(figure_text(cs)) > 500:
            problems.append('logo figures: a string holds more than 500 points')
    return problems
