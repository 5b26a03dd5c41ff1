"""The single-jack unit (jack end, USB end, wiring), the quad-input unit
(jack side, USB face, wiring) and the no-hub notice. The unit drawings are
made of the shared parts of unitparts.py: a saturated red housing (the
views tint it toward the unit's colour), neutral nuts, rings, openings and
receptacles, and translucent black shadows last, whose tips and flat
bottoms set the frames. Shapes that stand for a listed place are marked
where they are made; their indexes are collected into PLACES."""

import math

import geom
import palette
import unitparts as up
from font import text
from shapes import Shape, poly

FOLDER = 'artwork/devices'

# (class, place) -> shape index from 0; filled as each drawing is built.
PLACES = {}


def _moved(shapes, dx, dy):
    return [s.mapped(lambda p: (p[0] + dx, p[1] + dy)) for s in shapes]


def _rect(rgba, box, role=None):
    l, t, r, b = box
    return poly(rgba, [(l, t), (r, t), (r, b), (l, b)], role=role)


def _grey(v):
    return palette.rgba(v, v, v)


def _inset(box, dx, dy=None):
    dy = dx if dy is None else dy
    return (box[0] + dx, box[1] + dy, box[2] - dx, box[3] - dy)


def _shifted(box, dx, dy):
    return (box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy)


def _centred(cx, cy, w, h):
    return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def _fit(shapes, box):
    """The polygon shapes moved and scaled (per axis) so that their union
    is exactly box."""
    l, t, r, b = None, None, None, None
    u = None
    for s in shapes:
        u = geom.union(u, s.box())
    l, t, r, b = u
    sx, sy = (box[2] - box[0]) / (r - l), (box[3] - box[1]) / (b - t)
    return [s.mapped(lambda p: (box[0] + (p[0] - l) * sx, box[1] + (p[1] - t) * sy)) for s in shapes]


def _strips(box, colours, role, vertical=False):
    """Adjacent strips filling box, one per colour (top to bottom, or left
    to right when vertical)."""
    l, t, r, b = box
    n = len(colours)
    out = []
    for k, c in enumerate(colours):
        if vertical:
            out.append(_rect(c, (l + (r - l) * k / n, t, l + (r - l) * (k + 1) / n, b), role))
        else:
            out.append(_rect(c, (l, t + (b - t) * k / n, r, t + (b - t) * (k + 1) / n), role))
    return out


def _bands(box, radius, y0, y1, colours, role=up.BAND):
    """Shading bands of a rounded box between y0 and y1, one per colour.
    Each band but the last reaches down to the middle of the next one,
    which covers it: no anti-aliased seam shows what lies beneath."""
    n = len(colours)
    h = (y1 - y0) / n
    return [poly(c, up.rounded_slice(*box, radius, y0 + h * k, min(y1, y0 + h * (k + 1.5))), role=role)
            for k, c in enumerate(colours)]


def _colour_at(shapes, x, y):
    """The colour of the topmost band whose outline holds the point."""
    for s in reversed(shapes):
        l, t, r, b = s.box()
        if l <= x <= r and t <= y <= b:
            return s.rgba
    raise ValueError('no band at (%s, %s)' % (x, y))


def _lamp_patches(bands, boxes):
    """The plain housing under the routing page's lamps: one patch per lamp
    box in the colour of the band under the lamp's centre, so the lamp
    area is one smooth shade."""
    out = []
    for name, box in boxes:
        c = _colour_at(bands, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        out.append(up.mark(_rect(c, box, up.BAND), name))
    return out


# --- Single-jack unit, jack end ----------------------------------------------

OX_NUT = (120.8, 59.9, 373.9, 350.5)
OX_RING = (143.0, 106.2, 344.9, 303.1)
OX_BUSHING = (187.5, 145.9, 305.7, 264.6)
OX_OPENING = (201.5, 166.3, 294.6, 244.0)


def _ox_jack():
    """The 74 shapes of the jack, split into the four nut pieces drawn among
    the housing face and the 70 drawn after it: nut, its light face and
    glints, the black ring, the bushing with its bevel, the opening and the
    contact tabs across the opening's top and bottom."""
    tone = lambda side: up.side_tone(side, 0xFA, 0xC8)
    s = up.jack(OX_NUT, (0xDCDCDCFF, 0xFBFBFBFF, 0xC5C5C5FF),
                [(OX_RING, 0x1A1E20FF), (OX_BUSHING, 0x5E5D5BFF), (OX_OPENING, 0x1A1E20FF)],
                (OX_OPENING, [0x8C8C8CFF, 0xA9A9A9FF], 'both', 0.2), depth=0.13,
                side_tones=[_grey(tone(k)) for k in range(6)])
    nut_base, facets, ring, bushing, opening, tabs = s[0], s[1:7], s[7], s[8], s[9], s[10:]
    up.mark(nut_base, 'nut')
    up.mark(ring, 'ring')
    up.mark(bushing, 'bushing')
    up.mark(opening, 'opening')
    l, t, r, b = OX_NUT
    cx, cy = (l + r) / 2, (t + b) / 2
    face = [(cx + (x - cx) * 0.87, cy + (y - cy) * 0.87) for x, y in up.hexagon_points(OX_NUT)]
    nut_face = poly(0xF2F2F2FF, face, role=up.NUT)
    extra = up.facet_patches(OX_NUT, 6, lambda side: tone(side) - 5, depth=0.13)
    glints = [up.arc_band(c, _inset(OX_RING, -14), _inset(OX_RING, -4), a0, a1)
              for c, a0, a1 in ((0xFFFFFFFF, 200, 250), (0xE6E6E6FF, 20, 70), (0xEDEDEDFF, 260, 320),
                                (0xD2D2D2FF, 100, 160))]
    ring_glints = [up.arc_band(c, OX_RING, _inset(OX_RING, 9), a0, a1)
                   for c, a0, a1 in ((0x3C3E3EFF, 200, 260), (0x2A2D2EFF, 20, 80), (0x131618FF, 90, 170))]
    metal = up.grey_ramp(0x3C, 0xBF, 21, warm=(0, 4, 8))
    bevel = [up.arc_band(metal[(5 * k) % 21], _inset(OX_BUSHING, 1 + 2.4 * k), _inset(OX_BUSHING, 3.4 + 2.4 * k),
                         205 + 8 * k, 335 - 8 * k) for k in range(7)]
    bevel += [up.arc_band(metal[(3 * k + 1) % 21], _inset(OX_BUSHING, 1 + 2.4 * k),
                          _inset(OX_BUSHING, 3.4 + 2.4 * k), 25 + 8 * k, 155 - 8 * k) for k in range(7)]
    shine = [up.arc_band(c, _inset(OX_OPENING, -4), OX_OPENING, a0, a1)
             for c, a0, a1 in ((0xBFBFBFFF, 210, 330), (0x6D6F70FF, 30, 150))]
    rest = (facets[3:] + extra + [nut_face] + glints + [ring] + ring_glints + [bushing] + bevel + shine
            + [opening] + tabs)
    first = [nut_base] + facets[:3]
    assert len(first) + len(rest) == 74, len(first) + len(rest)
    return first, rest


def ox_back():
    box = (50.0, 27.169, 446.0, 376.0)
    hl, ht, hr, hb = box
    rad = 46.0
    face_box = (64.0, 40.0, 432.0, 360.0)
    sil = up.housing(box, rad, 0xD51615FF)[0]
    face = Shape(0xEB2221FF, [geom.oriented(geom.round_rect_contour(*face_box, 34.0))], role=up.HOUSING)
    highlight = _rect(0xFF4040FF, (hl + rad + 6, ht, hr - rad - 6, ht + 2.4), up.HIGHLIGHT)
    top_bevel = [poly(c, up.rounded_slice(*box, rad, y0, y1), role=up.BAND)
                 for c, y0, y1 in ((0xF62020FF, ht + 2.4, 33.0), (0xF02726FF, 33.0, 40.0))]
    upper = _bands(face_box, 34.0, 40.0, 104.0, [0xFF2B2CFF, 0xF52A29FF, 0xEF2625FF, 0xEC2423FF])
    lower = _bands(face_box, 34.0, 286.0, 352.0, [0xE21E1DFF, 0xD51615FF, 0xC81312FF, 0xBA1110FF])
    bev1 = up.side_bevels(box, rad, 7.0, [0xC01211FF], (86.0, 330.0))
    bev2 = up.side_bevels(_inset(box, 7.0, 0.0), rad, 7.0, [0xDC1B1AFF], (80.0, 336.0))
    corners = [poly(0xFF4040FF, [(70, 76), (78, 56), (96, 46), (84, 62)], role=up.HIGHLIGHT),
               poly(0xF62020FF, [(426, 76), (418, 56), (400, 46), (412, 62)], role=up.HIGHLIGHT)]
    under_nut = poly(0xAF0F0FFF, up.rounded_slice(*face_box, 34.0, 352.0, 360.0), role=up.BAND)
    # Face pieces beside the nut: plain face on the left, a faint sheen on the right.
    patch_l = poly(0xEB2221FF, [(70, 120), (116, 120), (116, 270), (70, 270)], role=up.BAND)
    patch_r = poly(0xF02726FF, [(388, 130), (420, 130), (420, 260), (388, 260)], role=up.BAND)
    nut_first, jack_rest = _ox_jack()
    # Shapes 16, 19, 20 and 23 (from 1) are the first nut pieces.
    face_group = ([sil, face, highlight] + top_bevel + upper + lower + bev1 + [nut_first[0]] + bev2
                  + nut_first[1:3] + corners + [nut_first[3], under_nut, patch_l, patch_r])
    rim = [poly(c, up.rounded_slice(*box, rad, y0, y1), role=up.LIP)
           for c, y0, y1 in ((0x8E1211FF, 360.0, 368.0), (0x640F0FFF, 368.0, hb))]
    shadows = up.ground_shadow(35.717, 460.606, 372.0, 394.537, (0x2E, 0x5A, 0x57), tip_y=385.0, inset=0.07)
    base = poly(0x350505FF, [(hl + 30, hb), (hr - 30, hb), (hr - 36, 381.763), (hl + 36, 381.763)], role=up.LIP)
    return face_group + jack_rest + rim + shadows + [base]


# --- Single-jack unit, USB end -----------------------------------------------

OXF_BODY = (57.585, 43.9, 566.039, 418.0)
OXF_RECESS = (194.7, 235.6, 428.1, 350.2)
OXF_RECEPTACLE = (222.7, 255.9, 401.1, 323.1)
OXF_LAMPS = (('lamp0', (230.75, 367.81, 307.13, 387.27)), ('lamp1', (304.58, 367.81, 380.95, 387.27)))


def _ox_usb():
    """Shapes 83 to 142: the 54 shapes of the USB socket (the darker red
    recess, the receptacle in warm greys with a lighter floor) and, at 85,
    87 and 89 to 92, six housing pieces around the recess."""
    rl, rt, rr, rb = OXF_RECESS
    recess = [Shape(c, [geom.oriented(geom.round_rect_contour(rl + d, rt + d, rr - d, rb - d, 22.0 - d))],
                    role='recess') for c, d in ((0x8E1211FF, 0.0), (0x761110FF, 3.0), (0x640F0FFF, 6.0),
                                                (0x541010FF, 10.0))]
    up.mark(recess[0], 'recess')
    lip = [poly(c, up.rounded_slice(rl + 10, rt + 10, rr - 10, rb - 10, 12.0, y0, y1), role='recess')
           for c, y0, y1 in ((0x4A1010FF, rt + 10, rt + 15), (0x9E1413FF, rb - 15, rb - 10))]
    greys = up.grey_ramp(0x84, 0xB4, 15, warm=(4, 0, -6))
    shell, cavity, floor, tongue = up.usb_receptacle(OXF_RECEPTACLE, greys[10], 0x3A3836FF, greys[13],
                                                     floor=0xC2BBB6FF, radius=6.0)
    up.mark(shell, 'receptacle')
    l, t, r, b = OXF_RECEPTACLE
    w = 0.09 * (b - t)
    edges = (_strips((l + 2, t + 1, r - 2, t + w - 1), greys[6:14], up.USB)
             + _strips((l + 2, b - w + 1, r - 2, b - 1), greys[0:8], up.USB)
             + _strips((l + 1, t + w, l + w - 1, b - w), greys[2:9], up.USB, vertical=True)
             + _strips((r - w + 1, t + w, r - 1, b - w), greys[7:14], up.USB, vertical=True))
    darks = up.grey_ramp(0x3C, 0x5A, 6, warm=(2, 0, -4))
    ch = (b - w) - (t + w)
    cavity_shade = _strips((l + w + 8, t + w + 2, r - w - 8, t + w + 0.18 * ch), darks[:5], up.USB)
    pins = [_rect(greys[k + 3], (l + 44 + k * 36, t + w + 0.27 * ch, l + 62 + k * 36, t + w + 0.33 * ch), up.USB)
            for k in range(4)]
    ribs = _strips((l + w + 10, b - w - 0.3 * ch, r - w - 10, b - w - 2), [0xC4BDB8FF, 0xC0B9B4FF, 0xC7C0BCFF,
                                                                          0xBDB6B1FF, 0xC6BFBAFF], up.USB)
    socket = recess + lip + [shell, cavity, floor] + edges + cavity_shade + [tongue] + pins + ribs
    assert len(socket) == 54, len(socket)
    pieces = [poly(c, pts, role=up.BAND) for c, pts in (
        (0xD81716FF, [(rl - 14, rt + 20), (rl - 2, rt + 20), (rl - 2, rb - 20), (rl - 14, rb - 20)]),
        (0xD01514FF, [(rr + 2, rt + 20), (rr + 14, rt + 20), (rr + 14, rb - 20), (rr + 2, rb - 20)]),
        (0xEC2D2CFF, [(rl + 20, rt - 10), (rr - 20, rt - 10), (rr - 26, rt - 3), (rl + 26, rt - 3)]),
        (0xC01413FF, [(rl + 26, rb + 3), (rr - 26, rb + 3), (rr - 20, rb + 9), (rl + 20, rb + 9)]),
        (0xF23131FF, [(rl - 10, rt + 4), (rl - 2, rt + 4), (rl - 2, rt + 16), (rl - 10, rt + 16)]),
        (0xB81211FF, [(rr + 2, rb - 16), (rr + 10, rb - 16), (rr + 10, rb - 4), (rr + 2, rb - 4)]))]
    return socket[:2] + [pieces[0]] + socket[2:3] + [pieces[1]] + socket[3:4] + pieces[2:] + socket[4:]


def ox_front():
    box = OXF_BODY
    l, t, r, b = box
    rad = 50.0
    lines = [_rect(0xCAB1B1FF, (140.0, 42.959, 484.0, 44.4), 'line'),
             _rect(0xAC7979FF, (118.0, 43.5, 506.0, 44.7), 'line'),
             _rect(0xCAB1B1FF, (180.0, 42.959, 444.0, 44.1), 'line')]
    body = up.housing(box, rad, 0xE41918FF)[0]
    top_face = _bands(box, rad, 44.4, 96.0, up.shade_ramp(0xE41918FF, 12, 0.64, 0.52))
    edge = poly(0xB01110FF, up.rounded_slice(*box, rad, 96.0, 99.0), role=up.BAND)
    sides = up.side_bevels(box, rad, 6.0, up.shade_ramp(0xE41918FF, 4, 0.36, 0.46), (60.0, 392.0))
    face = _bands(box, rad, 99.0, 400.0, up.shade_ramp(0xE41918FF, 55, 0.55, 0.41, distinct=False))
    housing = [body] + top_face + [edge] + face + sides
    housing += _lamp_patches(face, OXF_LAMPS)
    assert len(housing) == 79, len(housing)
    usb = _ox_usb()
    lower = _bands((l + 2, 380.0, r - 2, 424.35), 44.0, 400.0, 424.35, up.shade_ramp(0x541010FF, 14, 0.24, 0.13),
                   role=up.LIP)
    corners = [up.corner_shadow(x, 404.0, 426.0, w, a, side) for x, w, a, side in (
        (l + 30, 18.0, 0x27, 'left'), (r - 30, 18.0, 0x27, 'right'), (l + 36, 10.0, 0x3D, 'left'),
        (r - 36, 10.0, 0x3D, 'right'), (r - 44, 6.0, 0x4D, 'right'))]
    corners[4].rgba = 0x0303034D
    ground = up.ground_shadow(54.93, 569.506, 418.0, 432.006, (0x27, 0x3D, 0x4D, 0x5B, 0x72, 0x3D, 0x27, 0x5B, 0x96),
                              tip_y=425.0, inset=0.035)
    ground[2].rgba, ground[8].rgba = 0x0303034D, 0x190E0E96
    ground.append(_rect(0x693E3EC4, (l + 72, 424.35, r - 72, 425.2), 'line'))
    # Shapes 143 to 171: lower edge, corner shadows and ground shadow
    # interleaved in the listed order.
    tail = lower[:9] + corners[:4] + [lower[9], ground[0], corners[4]] + lower[10:] + ground[1:]
    return lines + housing + usb + tail


# --- Wiring overlays -----------------------------------------------------------

WIRE_RED = 0xFF0000FF

OX_WIRES = (('stroke2', (84.247, 234.093, 84.706, 252.850)), ('stroke3', (122.576, 237.338, 123.036, 252.850)),
            ('stroke4', (122.425, 261.046, 122.885, 265.162)), ('stroke6', (122.337, 272.595, 122.797, 277.117)))


def ox_wiring():
    w = 0.46
    common = up.wire(WIRE_RED, [(126.9, 237.302), (126.9, 251.0), (135.331 - w / 2, 251.0),
                                (135.331 - w / 2, 277.427 - w / 2), (84.228 + w / 2, 277.427 - w / 2),
                                (84.228 + w / 2, 260.6)], w, radius=1.6)
    strokes = [up.mark(up.wire_in_box(WIRE_RED, box), name) for name, box in OX_WIRES]
    return up.wiring((2.965, 191.973, 206.752, 291.721), 0x00FF0000,
                     strokes[:3] + [up.mark(common, 'stroke5')] + strokes[3:])


OXQ_WIRES = (('wire1_upper', (39.300, 234.996, 39.750, 253.320)), ('wire2_upper', (56.382, 234.996, 56.831, 253.320)),
             ('wire3_upper', (73.307, 234.996, 73.756, 253.320)), ('wire5_upper', (142.740, 234.834, 143.189, 253.320)),
             ('wire5_middle', (142.740, 261.325, 143.189, 265.347)), ('wire4_upper', (90.290, 234.996, 90.739, 253.320)),
             ('wire2_lower', (56.382, 260.824, 56.831, 277.167)), ('wire3_lower', (73.307, 260.828, 73.756, 277.261)),
             ('wire4_lower', (90.290, 260.814, 90.739, 277.185)), ('wire5_lower', (142.740, 272.220, 143.189, 277.026)))


def oxq_wiring():
    w = 0.45
    common = up.wire(WIRE_RED, [(39.308 + w / 2, 260.9), (39.308 + w / 2, 277.334 - w / 2),
                                (154.889 - w / 2, 277.334 - w / 2), (154.889 - w / 2, 251.35), (146.85, 251.35),
                                (146.85, 234.889)], w, radius=1.6)
    wires = [up.mark(up.wire_in_box(WIRE_RED, box), name) for name, box in OXQ_WIRES]
    return up.wiring((5.240, 193.850, 204.315, 291.293), 0x00FF0000,
                     wires[:6] + [up.mark(common, 'common')] + wires[6:])


# --- Quad-input unit, jack side ------------------------------------------------

OXQ_BODY = (31.4, 33.6, 1795.4, 503.9)
OXQ_PANEL = (62.0, 98.0, 1764.0, 474.0)
OXQ_JACKS = (  # centre x, opening, white ring, nut
    (339.1, (273.0, 223.7, 405.2, 356.0), (247.0, 197.7, 431.0, 382.0), (191.8, 116.5, 484.4, 452.4)),
    (726.1, (660.0, 223.7, 792.2, 356.0), (633.9, 197.7, 818.0, 382.0), (579.6, 116.4, 871.2, 451.0)),
    (1114.1, (1048.0, 223.7, 1180.2, 356.0), (1021.9, 197.7, 1206.2, 382.0), (966.8, 115.7, 1258.3, 451.8)),
    (1500.9, (1434.8, 223.7, 1567.0, 356.0), (1409.0, 197.7, 1593.0, 382.0), (1353.9, 116.6, 1645.1, 451.5)))
OXQ_CY = 289.85


def _oxq_jack(k, n):
    """Jack k (from 1) in n shapes: the nut with its facets lit from the
    upper left and brushed reflections on them, the white washer, the
    near-black socket and inner rings, the white ring, the opening and the
    grey plug contacts over its lower part."""
    cx, opening, white, nut_box = OXQ_JACKS[k - 1]
    cy = OXQ_CY
    washer = (cx - 134.6, cy - 136.05, cx + 127.1, cy + 125.55)
    socket = _centred(cx - 2.0, cy - 3.0, 237.0, 237.0)
    inner = _centred(cx - 0.6, cy - 0.8, 193.0, 193.0)
    tone = lambda side: up.side_tone(side, 0xC4, 0x5A)
    s = up.jack(nut_box, (0x9B9B9BFF, 0xAEADADFF, 0x6E6E6EFF),
                [(washer, 0xE8E8E8FF), (socket, 0x181C1EFF), (inner, 0x191D1FFF), (white, 0xF0F0F0FF),
                 (opening, 0x171B1CFF)], depth=0.2, side_tones=[_grey(tone(j)) for j in range(6)])
    nut_base, facets, (w, sk, inn, wr, op) = s[0], s[1:7], s[7:12]
    up.mark(nut_base, 'nut%d' % k)
    up.mark(wr, 'white_ring%d' % k)
    up.mark(op, 'opening%d' % k)
    if k == 1:
        up.mark(w, 'washer1')
    l, t, r, b = nut_box
    ncx, ncy = (l + r) / 2, (t + b) / 2
    face = [(ncx + (x - ncx) * 0.8, ncy + (y - ncy) * 0.8) for x, y in up.hexagon_points(nut_box)]
    nut_face = poly(0x999898FF, face, role=up.NUT)
    patches = up.facet_patches(nut_box, 12, lambda side: tone(side) + 8 - 3 * k, depth=0.2, rows=3)
    greys = up.grey_ramp(0x78, 0xC0, 16)
    glints = [up.arc_band(greys[(5 * j + k) % 16], _inset(washer, -7 - 2 * (j % 2)), _inset(washer, -1 - 2 * (j % 2)),
                          200 + 13 * j, 208 + 13 * j) for j in range(n - 95)]
    washer_light = [up.arc_band(c, washer, _inset(washer, 8), a0, a1, role=up.REFLECTION)
                    for c, a0, a1 in ((0xF2F2F2FF, 200, 300), (0xE0E0E1FF, 20, 120))]
    socket_light = [up.arc_band(c, socket, _inset(socket, 7), a0, a1)
                    for c, a0, a1 in ((0x3A3D3EFF, 210, 290), (0x151718FF, 30, 110))]
    inner_light = [up.arc_band(c, inner, _inset(inner, 5), a0, a1)
                   for c, a0, a1 in ((0x2E3132FF, 220, 280), (0x161819FF, 40, 100))]
    contacts = [up.segment(_grey(0x4E + 0x10 * j), _inset(opening, 6 + 4 * j), 'bottom', 0.2 - 0.03 * j)
                for j in range(3)]
    pin = _rect(0x8E8E8EFF, (cx - 5.0, opening[3] - 40.0, cx + 5.0, opening[3] - 12.0), up.SLIVER)
    out = ([nut_base] + facets + [nut_face] + patches + glints + [w] + washer_light + [sk] + socket_light + [inn]
           + inner_light + [wr, op] + contacts + [pin])
    assert len(out) == n, len(out)
    return out


def oxq():
    box = OXQ_BODY
    l, t, r, b = box
    rad = 70.0
    sil = up.mark(up.housing(box, rad, 0xCE1C1CFF)[0], 'housing')
    top_line = _rect(0xFB2E2FFF, (150.0, 31.651, 1677.0, 34.4), up.HIGHLIGHT)
    upper = _bands(box, rad, 34.4, 98.0, up.shade_ramp(0xCE1C1CFF, 24, 0.62, 0.47, distinct=False))
    panel = Shape(0xC61919FF, [geom.oriented(geom.round_rect_contour(*OXQ_PANEL, 40.0))], role=up.HOUSING)
    rim = [poly(c, up.rounded_slice(*OXQ_PANEL, 40.0, y0, y1), role=up.BAND)
           for c, y0, y1 in ((0x7E1414FF, 98.0, 101.0), (0xA11717FF, 101.0, 104.0))]
    pcols = up.shade_ramp(0xCF1C1CFF, 170, 0.48, 0.38, distinct=False)
    pbands = _bands(OXQ_PANEL, 40.0, 104.0, 474.0, pcols)
    sides = up.side_bevels(box, rad, 5.0, up.shade_ramp(0xCE1C1CFF, 6, 0.3, 0.5), (100.0, 440.0))
    reds = [sil, top_line] + upper + [panel] + rim + pbands + sides
    assert len(reds) == 211, len(reds)
    jacks = []
    for k, n in zip((1, 2, 3, 4), (106, 106, 106, 105)):
        jacks += _oxq_jack(k, n)
    lower = _bands(box, rad, 474.0, 503.9, up.shade_ramp(0xA11717FF, 16, 0.3, 0.13), role=up.LIP)
    lines = [_rect(c, (l + 90 + 20 * j, 503.9 + 0.8 * j, r - 90 - 20 * j, 505.0 + 0.8 * j), 'line')
             for j, c in enumerate((0x9F4E4E71, 0x692E2E8D, 0x462B2B7E))]
    ground = up.ground_shadow(8.23, 1820.862, 496.0, 513.109, (0x16, 0x1E, 0x26, 0x2E, 0x36, 0x3E, 0x46, 0x4E,
                                                             0x56, 0x5D), tip_y=506.0, inset=0.02)
    corners = [up.corner_shadow(x, 470.0, 508.0, w, a, side) for x, w, a, side in (
        (l + 40, 30.0, 0x22, 'left'), (r - 40, 30.0, 0x22, 'right'), (l + 46, 18.0, 0x3A, 'left'),
        (r - 46, 18.0, 0x3A, 'right'), (l + 52, 9.0, 0x66, 'left'), (r - 52, 9.0, 0x66, 'right'))]
    under = []
    for cx, *_ in OXQ_JACKS:
        under += [poly(up.shadow_rgba(a), [(cx - wd, 505.0), (cx + wd, 505.0), (cx + wd - 14, 510.0),
                                           (cx - wd + 14, 510.0)], role=up.SHADOW)
                  for wd, a in ((150.0, 0x1A), (90.0, 0x2C))]
    tail = lower + lines + ground + corners + under
    assert len(tail) == 43, len(tail)
    return reds + jacks + tail


# --- Quad-input unit, USB face -------------------------------------------------

OXQF_FACE = (51.3, 41.9, 1431.4, 467.7)
OXQF_PORT = (616.8, 203.2, 861.3, 311.3)
OXQF_CONNECTOR = (644.9, 208.0, 833.4, 278.6)
OXQF_LAMPS = (('lamp0', (661.1, 413.0, 731.8, 432.9)), ('lamp1', (731.8, 413.0, 802.5, 432.9)))


def oxq_front():
    face_box = OXQF_FACE
    l, t, r, b = face_box
    rad = 56.0
    top = up.mark(_rect(0xDE9392FF, (187.2, 39.813, 193.9, 41.4), up.HIGHLIGHT), 'highlight')
    face = up.mark(Shape(0xF03330FF, [geom.oriented(geom.round_rect_contour(*face_box, rad))], role=up.HOUSING),
                 'face')
    gloss = _bands(face_box, rad, 41.9, 110.0, up.shade_ramp(0xF03330FF, 14, 0.63, 0.56))
    gloss_line = _rect(0xFF4242FF, (r - rad - 300.0, 44.0, r - rad - 40.0, 47.0), up.HIGHLIGHT)
    mid = _bands(face_box, rad, 110.0, 455.0, up.shade_ramp(0xF03330FF, 60, 0.55, 0.4, distinct=False))
    sides = up.side_bevels(face_box, rad, 5.0, up.shade_ramp(0xF03330FF, 4, 0.36, 0.46), (100.0, 430.0))
    bands = [face] + gloss + [gloss_line] + mid + sides
    lamps = _lamp_patches(mid, OXQF_LAMPS)
    pl, pt, pr, pb = OXQF_PORT
    port = [up.mark(Shape(0x5C1010FF, [geom.oriented(geom.round_rect_contour(*OXQF_PORT, 18.0))], role='recess'),
                  'port')]
    port += [Shape(c, [geom.oriented(geom.round_rect_contour(*_inset(OXQF_PORT, d), 18.0 - d))], role='recess')
             for c, d in ((0x7A1313FF, 3.0), (0x4E1111FF, 6.0), (0x3A1010FF, 9.0))]
    cl, ct, cr, cb = OXQF_CONNECTOR
    olive = [up.mark(_rect(0x938D70FF, OXQF_CONNECTOR, 'connector'), 'connector'),
             _rect(0x8C8769FF, (cl + 6, ct + 6, cr - 6, ct + 30), 'connector'),
             _rect(0x847E62FF, (cl + 6, ct + 30, cr - 6, ct + 46), 'connector'),
             _rect(0x79755AFF, (cl + 6, cb - 18, cr - 6, cb - 8), 'connector'),
             _rect(0x66624BFF, (cl, cb - 4, cr, cb), 'connector')]
    bevel = [poly(c, up.rounded_slice(*_inset(OXQF_PORT, 9.0), 9.0, pb - 9 - 10 + 3.3 * j, pb - 9 - 10 + 3.3 * (j + 1)),
                  role='recess') for j, c in enumerate((0x6E1212FF, 0x861414FF, 0x9C1616FF))]
    head = [top] + bands + lamps + port + olive + bevel
    assert len(head) == 99, len(head)
    lower = _bands(face_box, rad, 455.0, 467.7, up.shade_ramp(0x5C1010FF, 6, 0.2, 0.12), role=up.LIP)
    ground = up.ground_shadow(31.882, 1445.852, 460.0, 483.425, (0x14, 0x20, 0x2A, 0x34, 0x3E, 0x48, 0x4F, 0x5E,
                                                              0x52, 0x44), tip_y=472.0, inset=0.025)
    corners = [up.corner_shadow(x, 440.0, 476.0, w, a, side) for x, w, a, side in (
        (l + 30, 16.0, 0x20, 'left'), (r - 30, 16.0, 0x20, 'right'), (l + 36, 8.0, 0x4F, 'left'),
        (r - 36, 8.0, 0x4F, 'right'))]
    line = _rect(0x785A5A66, (l + 80, 467.7, r - 80, 468.6), 'line')
    tail = lower + ground + corners + [line]
    assert len(tail) == 21, len(tail)
    return head + tail


# --- No-hub notice -------------------------------------------------------------

NOHUB_FRAME = (-322.413, 109.048, -18.413, 190.092)
NOHUB_UNIT = (-63.53, 167.59, -36.61, 176.26)
NOHUB_WORDING = 'FOR FIRMWARE UPDATES CONNECT THE UNIT DIRECTLY, NO HUB'


def _small_unit():
    """The 78-shape unit of the notice: a small red box with three jack
    sockets on its face and a soft shadow under it."""
    l, t, r, b = NOHUB_UNIT
    hb = b - 1.3
    box = (l + 0.33, t, r - 0.33, hb)
    reds = up.housing(box, 1.1, 0xBE1B1AFF, up.shade_ramp(0xBE1B1AFF, 18, 0.6, 0.24),
                      band_span=(t + 0.5, hb - 0.7), highlight=(0xFF5252FF, 0.35, 0.3), lip=(0x451514FF, 0.7))
    reds += up.side_bevels(box, 1.1, 0.35, [0x9D1F1FFF], (t + 1.2, hb - 1.2))
    sockets = []
    greys = up.grey_ramp(0x3F, 0xB3, 31)
    cy = (t + hb) / 2 + 0.2
    for j, cx in enumerate((l + 6.6, (l + r) / 2, r - 6.6)):
        c = [up.ellipse_shape(0x1A1E20FF, _centred(cx, cy, 4.9, 4.9)),
             up.ellipse_shape(0x1B1F20FF, _centred(cx, cy, 4.3, 4.3)),
             up.ellipse_shape(0xF9F9F9FF, _centred(cx, cy, 3.7, 3.7)),
             up.ellipse_shape(greys[10 + j], _centred(cx, cy, 2.5, 2.5)),
             up.ellipse_shape(0x191D1FFF, _centred(cx, cy + 0.1, 1.2, 1.2))]
        c += [up.arc_band(greys[(7 * q + 3 * j) % 31], _centred(cx, cy, 2.4 - 0.12 * q, 2.4 - 0.12 * q),
                          _centred(cx, cy, 1.7 - 0.08 * q, 1.7 - 0.08 * q), 30 * q, 30 * q + 40) for q in range(9)]
        c += [up.arc_band(d, _centred(cx, cy, 4.9, 4.9), _centred(cx, cy, 4.4, 4.4), a0, a1)
              for d, a0, a1 in ((0x3F3E3CFF, 200, 280), (0x2A2C2DFF, 20, 100))]
        c.append(up.segment(0x252729FF, _centred(cx, cy + 0.1, 1.2, 1.2), 'bottom', 0.35))
        sockets += c
    sockets[17 + 5].rgba = 0xC6C6C6FF
    sockets[34 + 5].rgba = 0xCDCDCDFF
    shadow = up.ground_shadow(l, r, hb - 0.4, b, (0x29, 0x34, 0x53, 0x63), inset=0.05)
    out = reds + sockets + shadow
    assert len(out) == 78, len(out)
    return out


def _laptop():
    """Screen outline and base of the left scene's laptop."""
    l, t, r, b = -313.16, 140.03, -252.72, 175.73
    screen = Shape(0x000000FF, [geom.oriented(geom.polygon([(l + 6.5, t), (r - 6.5, t), (r - 6.5, 169.3),
                                                            (l + 6.5, 169.3)])),
                                geom.oriented(geom.polygon([(l + 8.6, t + 2.1), (r - 8.6, t + 2.1),
                                                            (r - 8.6, 167.2), (l + 8.6, 167.2)]), False)])
    base = poly(0x000000F9, [(l + 4.8, 170.1), (r - 4.8, 170.1), (r, b), (l, b)])
    return [screen, base]


def _stroke_fit(rgba, points, width, box):
    return _fit([Shape(rgba, geom.stroke_outline(points, width))], box)[0]


def nohub():
    frame = _rect(0xD7C8A1FF, NOHUB_FRAME)
    band = up.mark(_rect(0xF4DA5A9B, (-322.413, 109.048, -18.413, 129.620)), 'header')
    glyphs = [Shape(0x000000FF, c) for c in text(NOHUB_WORDING, 0.0, 0.0, 10.0, weight=1.3)]
    assert len(glyphs) == 46, len(glyphs)
    glyphs = _fit(glyphs, (-289.68, 116.39, -51.14, 124.10))
    tick = up.mark(_stroke_fit(0x23CC23FF, [(0, 14), (7, 22), (24, 0)], 3.4, (-80.38, 140.81, -54.77, 167.22)), 'tick')
    cable_r = up.mark(_stroke_fit(0x000000FF, [(0, 0), (6, 0.5), (14, 4), (20, 7.5), (26, 7.9)], 0.6,
                                (-88.83, 167.96, -62.31, 175.85)), 'cable_right')
    unit = _small_unit()
    hub_front = Shape(0x000000FF, [geom.oriented(geom.polygon([(-243.9, 173.08), (-216.45, 173.08),
                                                                (-216.45, 178.62), (-243.9, 178.62)])),
                                   geom.oriented(geom.polygon([(-243.4, 173.58), (-216.95, 173.58),
                                                               (-216.95, 178.12), (-243.4, 178.12)]), False)])
    hub = [up.mark(hub_front, 'hub')]
    for x in (-240.6, -233.4):
        hub.append(Shape(0x000000F9, [geom.oriented(geom.polygon([(x, 175.0), (x + 5.2, 175.0), (x + 5.2, 176.8),
                                                                  (x, 176.8)])),
                                      geom.oriented(geom.polygon([(x + 0.35, 175.35), (x + 4.85, 175.35),
                                                                  (x + 4.85, 176.45), (x + 0.35, 176.45)]), False)]))
        hub.append(_rect(0x000000FF, (x + 0.8, 175.75, x + 4.4, 176.05)))
    hub.append(Shape(0x000000FF, [geom.oriented(geom.polygon([(-226.2, 175.0), (-221.0, 175.0), (-221.0, 176.8),
                                                               (-226.2, 176.8)])),
                                  geom.oriented(geom.polygon([(-225.85, 175.35), (-221.35, 175.35),
                                                              (-221.35, 176.45), (-225.85, 176.45)]), False)]))
    laptop = _laptop()
    cable_hub = up.mark(_stroke_fit(0x000000FF, [(0, 0), (8, 0.4), (15, 3), (19, 8), (20.6, 11.1)], 0.6,
                                  (-252.81, 163.94, -232.16, 175.09)), 'cable_hub')
    cross = Shape(0x8F0000FF, geom.stroke_outline([(0, 0), (25, 22)], 3.4) + geom.stroke_outline([(25, 0), (0, 22)], 3.4))
    cross = up.mark(_fit([cross], (-236.12, 140.29, -211.07, 162.47))[0], 'cross')
    cable_unit = up.mark(_stroke_fit(0x000000FF, [(0, 0), (3, 4), (9, 7.2), (18, 7.8), (26.7, 5.6)], 0.6,
                                   (-221.65, 173.28, -194.95, 181.12)), 'cable_unit')
    port_fill = _rect(0x000000FF, (-225.7, 175.3, -221.5, 176.8))
    top_face = poly(0xD6CDB5FF, [(-241.6, 169.52), (-218.7, 169.52), (-216.87, 173.1), (-243.49, 173.1)])
    top_outline = Shape(0x000000FF, [geom.oriented(geom.polygon([(-241.6, 169.52), (-218.7, 169.52),
                                                                  (-216.87, 173.3), (-243.49, 173.3)])),
                                     geom.oriented(geom.polygon([(-241.3, 169.9), (-219.0, 169.9),
                                                                 (-217.5, 172.9), (-242.86, 172.9)]), False)])
    out = ([frame, band] + glyphs + [tick, cable_r] + unit + hub + laptop + [cable_hub, cross, cable_unit]
           + _moved(_small_unit(), -132.33, 1.12) + [port_fill, top_face, top_outline] + _moved(laptop, 164.23, 0.0))
    return out


CLASSES = {cls: up.placed(PLACES, cls, fn) for cls, fn in (
    ('SVG_OX_BACK', ox_back), ('SVG_OX_FRONT', ox_front), ('SVG_OX_WIRING', ox_wiring), ('SVG_NOHUB', nohub),
    ('SVG_OXQ', oxq), ('SVG_OXQ_FRONT', oxq_front), ('SVG_OXQ_WIRING', oxq_wiring))}


def check(drawings):
    """Palette roles, the jack's shapes inside its nut, the plain lamp
    areas and the notice's copies, measured."""
    problems = []
    sat = up.SATURATED_ROLES + ('recess',)
    for cls in ('SVG_OX_BACK', 'SVG_OX_FRONT', 'SVG_OXQ', 'SVG_OXQ_FRONT'):
        problems += up.role_problems(cls, drawings[cls], saturated=sat)
    back = drawings['SVG_OX_BACK']
    jack = [back[i] for i in (15, 18, 19, 22)] + back[26:96]
    if any(not _inside(s.box(), OX_NUT) for s in jack):
        problems.append('SVG_OX_BACK: a jack shape lies outside the nut')
    for cls, lamps in (('SVG_OX_FRONT', OXF_LAMPS), ('SVG_OXQ_FRONT', OXQF_LAMPS)):
        for name, box in lamps:
            for i, s in enumerate(drawings[cls]):
                if _overlaps(s.box(), box) and s.role not in up.SATURATED_ROLES + (up.HOUSING,):
                    problems.append('%s: shape %d (%s) lies under %s' % (cls, i, s.role, name))
    hub = drawings['SVG_NOHUB']
    for a, b, d in ((50, 139, (-132.33, 1.12)), (134, 220, (164.23, 0.0))):
        n = 78 if a == 50 else 2
        for i in range(n):
            ba, bb = hub[a + i].box(), hub[b + i].box()
            if any(abs(bb[j] - ba[j] - d[j % 2]) > 1e-6 for j in range(4)) or hub[a + i].rgba != hub[b + i].rgba:
                problems.append('SVG_NOHUB: shape %d is not shape %d moved by %s' % (b + 1, a + 1, d))
                break
    return problems


def _inside(b, box):
    return b[0] >= box[0] - 1e-9 and b[1] >= box[1] - 1e-9 and b[2] <= box[2] + 1e-9 and b[3] <= box[3] + 1e-9


def _overlaps(b, box):
    return b[0] < box[2] and b[2] > box[0] and b[1] < box[3] and b[3] > box[1]
