"""The pieces of the three composed pedal sets: the housings of the
three-button and the dual-button footswitch, the push switch (its fixed
body and its cap, shared by both footswitches) and the triple piano pedal
unit (its base and one pedal up and down). The sets place the pieces
themselves (artwork/sets/*_COMPLETE.cpp); each piece keeps the boxes,
colours and gradients of its rows below, and only the outlines within
those boxes are drawn here."""

import os

import contract
import geom
from shapes import Shape, engine_ellipse, engine_rect

FOLDER = 'artwork/sets'

IDENTITY = (1, 0, 0, 1, 0, 0)

# name: (kind, stop 0, stop 1, geometry, matrix). Linear geometry is start
# point to end point (x1, y1, x2, y2); radial is centre and radius.
GRADIENT_ROWS = {
    'linearGradient85665': ('lin', 0x383838FF, 0x38383800, (477, 228.5, 477, 204.8), IDENTITY),
    'linearGradient85669': ('lin', 0x383838FF, 0x38383800, (473.4, 229.73, 473.4, 251.73), IDENTITY),
    'radialGradient4250': ('rad', 0x333333FF, 0x2C2C2C05, (628.7, 164.1, 138.6),
                           (2.031, -3.527e-08, 0, 0.2893, -648.2, 122.8)),
    'linearGradient15823': ('lin', 0x6E6E6EFF, 0x383838FF, (483.6, 182.76, 486.9, 178.46), IDENTITY),
    'linearGradient15831': ('lin', 0x525252FF, 0x777777FF, (464.8, 180.16, 464.2, 181.76), IDENTITY),
    'linearGradient15839': ('lin', 0xB5B5B5FF, 0xD6D6D6FF, (461.5, 178.56, 487.4, 178.56), IDENTITY),
    'linearGradient70099': ('lin', 0x303030FF, 0x30303000, (467.9, 171.5, 474.2, 171.5), IDENTITY),
    'linearGradient70103': ('lin', 0x353535FF, 0x35353500, (480.7, 171.5, 476.1, 171.5), IDENTITY),
    'linearGradient71841': ('lin', 0x575757FF, 0x9E9E9E00, (464.9, 177.5, 473, 177.5), IDENTITY),
    'linearGradient73317': ('lin', 0x2B2B2BFF, 0x30303000, (483.9, 177.5, 476.4, 177.5), IDENTITY),
    'linearGradient73403': ('lin', 0xC2C2C2FF, 0x30303000, (483.8, 177.4, 481.3, 177.4), IDENTITY),
    'radialGradient14721': ('rad', 0xE4E4E4FF, 0xD9D9D900, (474.4, 176.3, 4.021), (1, 0, 0, 0.4672, 0, 93.94)),
    'radialGradient15849': ('rad', 0x0000004C, 0x00000000, (463, 183.4, 5.624), (1, 0, 0, 2.147, 0, -210.4)),
    'radialGradient15863': ('rad', 0x4F4F4F8C, 0x46464600, (474.4, 185.9, 8.009), (1, 0, 0, 1.41, 0, -76.16)),
    'radialGradient18300': ('rad', 0xC9C9C9FF, 0xBDBDBD00, (474.5, 180.3, 5.565), (1, 0, 0, 0.1732, 0, 149)),
    'linearGradient75244': ('lin', 0x2B2B2BFF, 0x3C3C3C00, (466.2, 163.6, 473.6, 163.6), IDENTITY),
    'linearGradient75248': ('lin', 0x2B2B2BFF, 0x3C3C3C00, (482.8, 163.6, 476.1, 163.6), IDENTITY),
    'linearGradient4919': ('lin', 0x232323FF, 0x282828D1, (-322.54, 206.98, -481.34, 173.08), IDENTITY),
    'linearGradient7149': ('lin', 0x6F6F6FFF, 0x59595AFF, (142.26, 40.95, 62.75, 33.117), IDENTITY),
    'linearGradient9233': ('lin', 0x545455FF, 0x3B3B3BFF, (155.16, 83.2, 50.2, 77.15), IDENTITY),
    'linearGradient10840': ('lin', 0x000000FF, 0x00000000, (107.58, 64.25, 107.58, 75.02), IDENTITY),
    'radialGradient2532': ('rad', 0x000000FF, 0x00000000, (115.8, 61.6, 12.89), (1, 0, 0, 2.082, 0, -64.76)),
    'linearGradient19287': ('lin', 0x191919FF, 0x00000000, (109.11, 74.963, 104.71, 75.32), IDENTITY),
    'linearGradient19289': ('lin', 0x191919FF, 0x00000000, (123.58, 75.282, 128.04, 75.579), IDENTITY),
}


def gradient(name):
    """The record the emitter writes: linear geometry in the engine's
    order (x1, x2, y1, y2), radial as (cx, cy, r, 0, 0)."""
    kind, s0, s1, g, m = GRADIENT_ROWS[name]
    geometry = (g[0], g[2], g[1], g[3]) if kind == 'lin' else (g[0], g[1], g[2], 0, 0)
    return {'name': name, 'kind': kind, 'stop0': s0, 'stop1': s1, 'geometry': geometry, 'matrix': m}


# --- Outlines in the unit square, each touching all four sides, so that a
# shape mapped into a box has exactly that box. ---

def _unit_poly(*pts):
    return geom.polygon(list(pts))


def _cylinder(a):
    """A cylinder's side seen slightly from above: straight top, straight
    sides down to a, a half ellipse below."""
    k = geom.KAPPA
    return [('M', (0, 0)), ('L', (1, 0)), ('L', (1, a)),
            ('C', (1, a + k * (1 - a)), (0.5 + 0.5 * k, 1), (0.5, 1)),
            ('C', (0.5 - 0.5 * k, 1), (0, a + k * (1 - a)), (0, a))]


def _tongue():
    """A piano pedal seen from above: narrow at the hinge, a rounded front."""
    return [('M', (0.22, 0)), ('L', (0.78, 0)), ('L', (1, 0.72)),
            ('C', (1, 0.9), (0.78, 1), (0.5, 1)), ('C', (0.22, 1), (0, 0.9), (0, 0.72))]


UNIT_ELLIPSE = geom.ellipse_contour(0.5, 0.5, 0.5, 0.5)
UNIT_RECT = _unit_poly((0, 0), (1, 0), (1, 1), (0, 1))
HOUSING = _unit_poly((0.035, 0), (0.965, 0), (1, 0.55), (1, 0.96), (0.985, 1), (0.015, 1), (0, 0.96), (0, 0.55))
TOP_PLATE = _unit_poly((0.04, 0), (0.96, 0), (1, 1), (0, 1))
APRON = _unit_poly((0, 0), (1, 0), (0.97, 1), (0.03, 1))
NUT = _unit_poly((0, 0), (1, 0), (1, 0.5), (0.78, 1), (0.22, 1), (0, 0.5))
FLANGE_LEFT = _unit_poly((0, 0), (1, 0.5), (1, 1), (0.45, 0.8), (0, 0.4))
FLANGE_RIGHT = _unit_poly((1, 0), (1, 0.4), (0.55, 0.8), (0, 1), (0, 0.5))
LENS = _unit_poly((0, 0), (1, 0), (0.88, 1), (0.12, 1))
SHADOW_LEFT = _unit_poly((0.55, 0), (1, 0), (0.62, 1), (0, 1))
SHADOW_RIGHT = _unit_poly((0, 0), (0.45, 0), (1, 1), (0.38, 1))
PEDAL_BODY = _unit_poly((0.08, 0), (0.92, 0), (1, 0.52), (1, 0.93), (0.97, 1), (0.03, 1), (0, 0.93), (0, 0.52))
FRONT = _unit_poly((0, 0), (1, 0), (1, 0.9), (0.985, 1), (0.015, 1), (0, 0.9))


def _into(unit, box):
    l, t, r, b = box
    return geom.oriented(geom.map_points(unit, geom.affine_fn(r - l, b - t, l, t)))


def outline(unit, box, rgba, grad=None):
    return Shape(rgba, [_into(unit, box)], gradient=grad)


def ring(unit, box, width, rgba, bars=()):
    """The unit outline as a band of the width inside the box (the inner
    contour wound against the outer), with further bars laid across."""
    l, t, r, b = box
    inner = geom.oriented(_into(unit, (l + width, t + width, r - width, b - width)), False)
    return Shape(rgba, [_into(unit, box), inner] + [_into(UNIT_RECT, bar) for bar in bars])


def _footswitch_base(rows, face_rgba, seam_y):
    """A housing seen from the front and a little above: the silhouette, a
    banded front, a sheen on the top, a dark edge with the seam between top
    and front, and the lines of the feet."""
    housing, band, sheen, low_band, face = rows[:5]
    shapes = [outline(HOUSING, housing, 0x242424FF),
              outline(UNIT_RECT, band, 0x242424FF, 'linearGradient85665'),
              outline(TOP_PLATE, sheen, 0x242424FF, 'radialGradient4250'),
              outline(UNIT_RECT, low_band, 0x242424FF, 'linearGradient85669'),
              ring(HOUSING, face, 1.4, face_rgba, [(face[0] + 1, seam_y, face[2] - 1, seam_y + 1.2)])]
    for box, rgba in rows[5:]:
        shapes.append(outline(LENS, box, rgba))
    return shapes


def three_button_base():
    return _footswitch_base([(305.9, 137.75, 647.3, 258.0), (305.9, 205.9, 647.2, 229.0),
                             (367.8, 140.9, 646.6, 207.0), (305.8, 228.7, 647.2, 251.9),
                             (307.6, 138.0, 645.7, 256.7),
                             ((315.2, 257.1, 643.0, 258.4), 0x141414FF), ((314.4, 257.9, 641.7, 258.9), 0x333333FF)],
                            0x171717FF, 204.6)


def marshall_base():
    return _footswitch_base([(433.3, 137.75, 647.6, 258.0), (433.4, 205.9, 647.2, 229.0),
                             (457.5, 140.9, 646.6, 207.0), (433.4, 228.7, 647.2, 251.9),
                             (434.9, 138.0, 645.9, 256.7), ((438.3, 257.9, 641.7, 258.9), 0x333333FF)],
                            0x1A1A1AFF, 204.6)


# The push switch's two outlines that it fills several times: A, its
# threaded shaft (rows 5, 10, 16 and 17: its bottom, 176.55, is given as
# 176.6 and 176.5), and B, the front of its nut (rows 8, 18, 19 and 21).
SHAFT_A = (_cylinder(0.75), (467.9, 166.4, 480.9, 176.55))
NUT_B = (NUT, (464.9, 173.8, 484.0, 181.2))


def switch_body():
    def a(rgba, grad=None):
        return outline(*SHAFT_A, rgba, grad)

    def b(rgba, grad=None):
        return outline(*NUT_B, rgba, grad)

    return [engine_ellipse(0xB5B5B5FF, 474.5, 179.2, 13.24, 6.607),
            engine_ellipse(0xB9B9B9FF, 474.4, 166.2, 6.542, 2.85),
            outline(_cylinder(0.45), (461.4, 174.7, 487.4, 182.5), 0xB9B9B9FF, 'linearGradient15839'),
            engine_ellipse(0xAAAAAAFF, 474.4, 173.7, 9.498, 4.356),
            a(0x2E2E2EFF),
            outline(FLANGE_LEFT, (461.5, 177.4, 467.9, 184.6), 0x2E2E2EFF, 'linearGradient15831'),
            outline(LENS, (467.8, 182.3, 480.9, 184.9), 0xA2A2A2FF),
            b(0x949494FF),
            outline(FLANGE_RIGHT, (480.9, 177.3, 487.4, 184.6), 0x949494FF, 'linearGradient15823'),
            a(0xC3C3C3FF),
            engine_ellipse(0xD3D3D3FF, 474.3, 182.2, 2.694, 0.1573),
            engine_ellipse(0xC8C8C8FF, 474.3, 184.7, 5.686, 0.8462),
            engine_ellipse(0xA2A2A2FF, 474.2, 184.7, 6.034, 0.2642),
            outline(UNIT_ELLIPSE, (449.9, 178.2, 467.4, 200.2), 0xA2A2A2FF, 'radialGradient15849'),
            outline(UNIT_ELLIPSE, (465.4, 185.5, 481.7, 201.1), 0xA2A2A2FF, 'radialGradient15863'),
            a(0xA2A2A2FF, 'linearGradient70103'),
            a(0xA2A2A2FF, 'linearGradient70099'),
            b(0xA2A2A2FF, 'linearGradient73317'),
            b(0xA2A2A2FF, 'linearGradient71841'),
            engine_ellipse(0xA2A2A2FF, 474.5, 180.2, 5.565, 0.9439, gradient='radialGradient18300'),
            b(0xA2A2A2FF, 'linearGradient73403'),
            engine_ellipse(0xA2A2A2FF, 474.6, 175.9, 4.021, 2.704, gradient='radialGradient14721')]


CAP_SIDE = (_cylinder(0.66), (466.2, 158.3, 482.7, 168.9))


def switch_button():
    return [outline(*CAP_SIDE, 0xAAAAAAFF),
            outline(*CAP_SIDE, 0xAAAAAAFF, 'linearGradient75244'),
            outline(*CAP_SIDE, 0xAAAAAAFF, 'linearGradient75248'),
            engine_ellipse(0x333333FF, 474.4, 158.3, 8.235, 3.595),
            engine_ellipse(0xFFFFFFFF, 474.4, 158.5, 7.617, 3.571),
            engine_ellipse(0xC3C3C3FF, 474.4, 158.4, 8.187, 3.597)]


def nord_base():
    return [outline(PEDAL_BODY, (35.7, 31.9, 201.0, 90.2), 0x000000FF),
            outline(TOP_PLATE, (46.3, 43.0, 189.5, 63.1), 0x000000FF, 'linearGradient4919'),
            outline(TOP_PLATE, (49.2, 32.0, 186.4, 41.8), 0x000000FF, 'linearGradient7149'),
            outline(FRONT, (37.4, 63.4, 199.4, 85.3), 0x000000FF, 'linearGradient9233'),
            outline(APRON, (45.9, 62.8, 190.3, 75.1), 0x000000FF, 'linearGradient10840')]


def _pedal(rows):
    """Outline, rim, plate, front lip and highlight of one piano pedal."""
    (edge, rim, plate, lip, light) = rows
    return [outline(_tongue(), edge, 0x090909FF), outline(_tongue(), rim, 0x3C3C3CFF),
            outline(_tongue(), plate, 0xE0E0E0FF), outline(_cylinder(0.0), lip, 0x8E8E8EFF),
            outline(UNIT_ELLIPSE, light, 0xF2F2F2FF)]


def nord_up():
    return [engine_rect(0xFFFFFFFF, 102.9, 63.25, 128.69, 87.3, gradient='radialGradient2532')] + _pedal(
        [(105.8, 45.2, 126.0, 66.7), (106.5, 45.4, 126.1, 66.6), (109.1, 46.1, 124.1, 59.7),
         (109.4, 59.5, 121.9, 64.2), (117.0, 61.2, 121.3, 63.9)])


def nord_down():
    return [outline(SHADOW_LEFT, (100.8, 63.2, 118.5, 84.8), 0xFFFFFFFF, 'linearGradient19287'),
            outline(SHADOW_RIGHT, (114.8, 63.3, 132.5, 84.8), 0xFFFFFFFF, 'linearGradient19289')] + _pedal(
        [(105.9, 44.9, 125.9, 66.5), (107.1, 47.4, 125.2, 74.9), (109.0, 48.4, 123.9, 67.8),
         (109.3, 67.6, 122.5, 72.9), (116.9, 69.5, 121.2, 72.5)])


CLASSES = {
    'SVG_3BUTTON_FOOTSWITCH_BASE': three_button_base, 'SVG_MARSHALL_BASE': marshall_base,
    'SVG_SWITCH_BODY': switch_body, 'SVG_SWITCH_BUTTON': switch_button,
    'SVG_NORD_TRIPLE_BASE': nord_base, 'SVG_NORD_TRIPLE_UP': nord_up, 'SVG_NORD_TRIPLE_DOWN': nord_down,
}


def _grads(*names):
    return lambda: [gradient(n) for n in names]


BASE_GRADIENTS = ('linearGradient85665', 'linearGradient85669', 'radialGradient4250')
GRADIENTS = {
    'SVG_3BUTTON_FOOTSWITCH_BASE': _grads(*BASE_GRADIENTS),
    'SVG_MARSHALL_BASE': _grads(*BASE_GRADIENTS),
    'SVG_SWITCH_BODY': _grads('linearGradient15823', 'linearGradient15831', 'linearGradient15839',
                              'linearGradient70099', 'linearGradient70103', 'linearGradient71841',
                              'linearGradient73317', 'linearGradient73403', 'radialGradient14721',
                              'radialGradient15849', 'radialGradient15863', 'radialGradient18300'),
    'SVG_SWITCH_BUTTON': _grads('linearGradient75244', 'linearGradient75248'),
    'SVG_NORD_TRIPLE_BASE': _grads('linearGradient4919', 'linearGradient7149', 'linearGradient9233',
                                   'linearGradient10840'),
    'SVG_NORD_TRIPLE_UP': _grads('radialGradient2532'),
    'SVG_NORD_TRIPLE_DOWN': _grads('linearGradient19287', 'linearGradient19289'),
}


def _row_places():
    """Every outline that its piece's rows give a box, named after its row
    number (from 1, as the rows count)."""
    places = {}
    for cls, fn in CLASSES.items():
        for i, s in enumerate(fn()):
            if s.kind == 'path' and not _repeats(cls, i):
                places[(cls, 'row%d' % (i + 1))] = i
    return places


# The rows that fill outline A or B again (and the cap's side twice more)
# give no box of their own.
REPEATS = {'SVG_SWITCH_BODY': (15, 16, 17, 18, 20), 'SVG_SWITCH_BUTTON': (1, 2)}


def _repeats(cls, i):
    return i in REPEATS.get(cls, ())


PLACES = _row_places()

CONTRACT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', '..', 'artwork', 'contract'))


def check(drawings):
    """Every gradient a shape names is defined by its piece, and the
    gradient records of the contract are what the pieces define."""
    problems = []
    defined = {cls: {g['name']: g for g in fn()} for cls, fn in GRADIENTS.items()}
    for cls in CLASSES:
        for i, s in enumerate(drawings[cls]):
            if s.gradient and s.gradient not in defined[cls]:
                problems.append('%s: shape %d names gradient %s that it does not define' % (cls, i, s.gradient))
    for rec in contract.read_folder(CONTRACT):
        if rec[0] != 'grad' or rec[1] not in CLASSES:
            continue
        g = defined[rec[1]].get(rec[2])
        if g is None:
            problems.append('%s: no gradient %s' % (rec[1], rec[2]))
            continue
        want = (rec[3], rec[4], rec[5]) + tuple(rec[6:])
        got = (g['kind'], g['stop0'], g['stop1']) + tuple(g['geometry']) + tuple(g['matrix'])
        if len(want) == 3 + len(g['geometry']):
            got = got[:len(want)]
        if len(want) != len(got) or want[:3] != got[:3] or any(abs(a - b) > 1e-9 for a, b in zip(want[3:], got[3:])):
            problems.append('%s: gradient %s is %s, contract %s' % (rec[1], rec[2], got, want))
    return problems
