"""The four-jack I/O unit (model OXIOB4): its front with four jack sockets,
its back panel with two DIN MIDI sockets, a lamp column, a USB-B socket and
a DC socket, and the wiring overlay. The housing is saturated red (the
views tint it toward the unit's colour); sockets, lamps and openings are
neutral greys and blacks, shadows translucent black."""

import colorsys
import math

import geom
from shapes import Shape, engine_ellipse, poly, rect_path, round_rect, stroke

FOLDER = 'artwork/devices'

FRONT = 'SVG_OXIOB4_FRONT'
BACK = 'SVG_OXIOB4_BACK'
WIRING = 'SVG_OXIOB4_WIRING'


# --- Colours -------------------------------------------------------------

def _hls(h_deg, light, sat, alpha=255):
    r, g, b = colorsys.hls_to_rgb((h_deg % 360) / 360.0, light, sat)
    return (round(r * 255) << 24) | (round(g * 255) << 16) | (round(b * 255) << 8) | alpha


def red(light, sat=0.85):
    """A saturated housing red; light 0 (near black) to 1 (bright)."""
    return _hls(0.0, 0.12 + 0.36 * max(0.0, min(1.0, light)), sat)


def pink(light):
    """A desaturated red for edge highlights and bezels."""
    return _hls(0.0, 0.22 + 0.46 * max(0.0, min(1.0, light)), 0.2)


def grey(v, warm=0):
    """A neutral grey 0..255; warm lifts the red channel a little (at most 8)."""
    v = max(0, min(255, round(v)))
    r = min(255, v + warm)
    return (r << 24) | (v << 16) | (v << 8) | 255


def shadow(alpha):
    return alpha


# --- Geometry helpers ----------------------------------------------------

def _arc(cx, cy, rx, ry, a0, a1):
    """Cubic segments of the elliptical arc from angle a0 to a1 (degrees,
    y downward so positive turns clockwise on screen), at most 90 degrees each."""
    n = max(1, math.ceil(abs(a1 - a0) / 90.0 - 1e-9))
    segs = []
    step = (a1 - a0) / n
    for i in range(n):
        t0 = math.radians(a0 + i * step)
        t1 = math.radians(a0 + (i + 1) * step)
        k = 4.0 / 3.0 * math.tan((t1 - t0) / 4.0)
        p0 = (cx + rx * math.cos(t0), cy + ry * math.sin(t0))
        p3 = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        d0 = (-rx * math.sin(t0), ry * math.cos(t0))
        d1 = (-rx * math.sin(t1), ry * math.cos(t1))
        segs.append(('C', (p0[0] + k * d0[0], p0[1] + k * d0[1]), (p3[0] - k * d1[0], p3[1] - k * d1[1]), p3))
    return segs


def _point(cx, cy, rx, ry, a):
    t = math.radians(a)
    return (cx + rx * math.cos(t), cy + ry * math.sin(t))


def ellipse(rgba, cx, cy, rx, ry, role=None):
    return Shape(rgba, [geom.oriented(geom.ellipse_contour(cx, cy, rx, ry))], role=role)


def box_ellipse(rgba, box, role=None):
    """The ellipse that fills the box exactly."""
    l, t, r, b = box
    return ellipse(rgba, (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, role)


def annulus(rgba, cx, cy, r_out, r_in, ry_out=None, ry_in=None, role=None):
    """An elliptical ring: the inner contour wound against the outer."""
    ry_out = r_out if ry_out is None else ry_out
    ry_in = r_in if ry_in is None else ry_in
    return Shape(rgba, [geom.oriented(geom.ellipse_contour(cx, cy, r_out, ry_out), True),
                        geom.oriented(geom.ellipse_contour(cx, cy, r_in, ry_in), False)], role=role)


def sector(rgba, cx, cy, r_out, r_in, a0, a1, role=None):
    """The part of a ring between two angles, one contour."""
    outer = _arc(cx, cy, r_out, r_out, a0, a1)
    inner = _arc(cx, cy, r_in, r_in, a1, a0)
    c = [('M', _point(cx, cy, r_out, r_out, a0))] + outer + [('L', _point(cx, cy, r_in, r_in, a1))] + inner
    return Shape(rgba, [geom.oriented(c)], role=role)


def crescent(rgba, cx, cy, r, dx, dy, role=None):
    """A disc less the same disc moved by (dx, dy), drawn as a band along one
    side of a round part: the outer half-circle and the moved inner one."""
    a = math.degrees(math.atan2(-dy, -dx))
    outer = _arc(cx, cy, r, r, a - 90, a + 90)
    inner = _arc(cx + dx, cy + dy, r, r, a + 90, a - 90)
    c = [('M', _point(cx, cy, r, r, a - 90))] + outer + [('L', _point(cx + dx, cy + dy, r, r, a + 90))] + inner
    return Shape(rgba, [geom.oriented(c)], role=role)


def _wave(i, n=7):
    """A small, fixed variation in -1..1 so that neighbouring bands differ."""
    return math.sin(i * 2.399 + n) * 0.5 + math.sin(i * 0.7) * 0.5


# --- Front ---------------------------------------------------------------

FRONT_FRAME = (13.719, 43.761, 1265.670, 376.818)
FRONT_BASE = (124.715, 45.070, 1200.188, 361.390)
FRONT_OPAQUE = (121.961, 43.761, 1200.401, 369.073)
FRONT_SHADOW_Y = (327.405, 376.818)
# Jack holes (boxes) and their outer rings (x range; all rings share y).
JACK_HOLES = ((239.699, 175.545, 327.162, 263.955), (492.872, 176.402, 581.198, 263.967),
              (745.994, 176.433, 834.398, 263.935), (1000.016, 176.454, 1087.570, 264.024))
JACK_RINGS_X = ((220.712, 347.379), (473.611, 600.480), (726.636, 853.567), (979.739, 1106.520))
JACK_RING_Y = (156.05, 283.0)
JACK_SHAPES = (63, 38, 36, 32)
FRONT_TAIL = 22  # bottom lip, lower edge and ground shadow, drawn last
FRONT_COUNT = 252


def _front_socket(hole, ring_x, n):
    """One jack socket: dark red rim, grey recess, light metal ring with a
    bright upper and lower half, dark throat, black hole, contact slivers.
    Returns the shapes and the indexes (within them) of the ring and hole."""
    hl, ht, hr, hb = hole
    cx, cy = (hl + hr) / 2, (ht + hb) / 2
    rl, rr = ring_x
    rt, rb = JACK_RING_Y
    rcx, rcy, rrx, rry = (rl + rr) / 2, (rt + rb) / 2, (rr - rl) / 2, (rb - rt) / 2
    fixed = 9
    extra = n - fixed
    n_rim = max(2, round(extra * 0.28))
    n_recess = max(2, round(extra * 0.28))
    n_metal = extra - n_rim - n_recess
    s = []
    # The recess rim in the housing: saturated dark reds, lit from the top
    # left. Every band spans more than a quarter turn, so none fits inside
    # the ring's box (which must stay neutral).
    s.append(ellipse(red(0.18), cx, cy, 80.0, 80.0))
    for i in range(n_rim):
        a = -135 + i * 360.0 / n_rim
        r_out = 80.0 - (i % 3) * 1.2
        light = 0.55 + 0.4 * math.cos(math.radians(a + 135)) * 0.6 + 0.05 * _wave(i)
        s.append(sector(red(light * 0.6), cx, cy, r_out, 70.5 + (i % 2), a - 60, a + 60))
    # The recess: near-neutral greys, a dark disc shaded in thin rings.
    s.append(ellipse(grey(0x2E, 4), cx, cy, 71.5, 71.5))
    for i in range(n_recess):
        t = i / max(1, n_recess - 1)
        r_out = 71.0 - t * 6.0
        a = -90 + 360.0 * i / n_recess
        s.append(sector(grey(0x34 + 0x30 * (0.5 + 0.5 * math.sin(math.radians(a))), 3), cx, cy, r_out,
                        r_out - 2.2, a - 70, a + 70))
    # The metal ring, exactly its listed box; a bright upper and lower half.
    s.append(annulus(grey(0x7C), rcx, rcy, rrx, 51.0, rry, 51.0))
    ring_at = len(s) - 1
    s.append(sector(grey(0xC8), rcx, rcy, 61.0, 53.0, 200, 340))
    s.append(sector(grey(0xA8), rcx, rcy, 61.0, 53.0, 25, 155))
    for i in range(n_metal):
        a = 360.0 * i / n_metal
        side = math.sin(math.radians(a))  # -1 top, +1 bottom
        v = 0x70 + 0x1C * abs(side) + 0x08 * _wave(i)
        r0 = 62.5 - (i % 4) * 2.6
        s.append(sector(grey(v), rcx, rcy, r0, r0 - 2.0, a - 14, a + 14))
    # The dark throat between ring and hole, the hole, two contact slivers.
    s.append(annulus(grey(0x1F, 1), cx, cy, 51.5, 43.0))
    s.append(box_ellipse(0x000000FF if n != 38 else 0x020202FF, hole))
    hole_at = len(s) - 1
    rx, ry = (hr - hl) / 2, (hb - ht) / 2
    s.append(sector(grey(0x3A), cx, cy, rx * 0.86, rx * 0.78, 200, 250))
    s.append(sector(grey(0x30), cx, cy, rx * 0.86, rx * 0.78, 20, 70))
    assert len(s) == n, (len(s), n)
    return s, ring_at, hole_at


def front():
    l, t, r, b = FRONT_BASE
    s = [round_rect(0xDC1111FF, l, t, r, b, 34.0)]
    # Highlights along the top edge and both ends (desaturated reds).
    ol, ot, orr, ob = FRONT_OPAQUE
    s.append(rect_path(pink(0.95), 190.0, ot, 1135.0, ot + 3.2))
    for i, (x0, x1) in enumerate(((165.0, 1160.0), (150.0, 1175.0), (140.0, 1185.0), (135.0, 1190.0))):
        s.append(rect_path(pink(0.85 - 0.12 * i), x0, ot + 3.2 + i * 2.6, x1, ot + 5.8 + i * 2.6))
    s.append(rect_path(pink(0.7), 160.0, 56.0, 1165.0, 57.6))
    s.append(poly(pink(0.75), [(ol, 96.0), (ol + 5.0, 86.0), (ol + 5.0, 330.0), (ol, 320.0)]))
    s.append(poly(pink(0.55), [(ol + 5.0, 86.0), (ol + 9.0, 80.0), (ol + 9.0, 336.0), (ol + 5.0, 330.0)]))
    s.append(poly(pink(0.6), [(orr - 5.0, 86.0), (orr, 96.0), (orr, 320.0), (orr - 5.0, 330.0)]))
    s.append(poly(pink(0.45), [(orr - 9.0, 80.0), (orr - 5.0, 86.0), (orr - 5.0, 330.0), (orr - 9.0, 336.0)]))
    # The face in horizontal bands, lighter near the top, darker downward.
    n_bands = 30
    y0, y1 = 62.0, 346.0
    for i in range(n_bands):
        ya = y0 + (y1 - y0) * i / n_bands
        yb = y0 + (y1 - y0) * (i + 1) / n_bands
        u = i / (n_bands - 1)
        light = 0.95 - 0.55 * u + 0.03 * _wave(i)
        s.append(rect_path(red(light, 0.84 + 0.08 * u), l + 10.0, ya, r - 10.0, yb + 0.4))
    # Darker shading toward both ends.
    n_ends = 10
    for i in range(n_ends):
        w = 10.0 + 4.0 * i
        light = 0.35 + 0.04 * i
        s.append(rect_path(red(light), l + 10.0 + i * 2.0, 70.0 + i, l + 10.0 + i * 2.0 + w, 345.0 - i))
        s.append(rect_path(red(light - 0.05), r - 10.0 - i * 2.0 - w, 70.0 + i, r - 10.0 - i * 2.0, 345.0 - i))
    housing = len(s)
    assert housing + sum(JACK_SHAPES) == FRONT_COUNT - FRONT_TAIL, housing
    places = {}
    for k, (hole, ring_x, n) in enumerate(zip(JACK_HOLES, JACK_RINGS_X, JACK_SHAPES)):
        sock, ring_at, hole_at = _front_socket(hole, ring_x, n)
        places['jack%d' % (k + 1)] = len(s) + hole_at
        places['ring%d' % (k + 1)] = len(s) + ring_at
        s += sock
    s += _front_tail()
    assert len(s) == FRONT_COUNT, len(s)
    return s, places


def _front_tail():
    """Bottom lip and lower edge interleaved with the six ground shadows. The
    widest shadow's tips set the frame's left and right, its flat bottom the
    frame's bottom."""
    fl, ft, fr, fb = FRONT_FRAME
    l, _, r, b = FRONT_BASE
    ol, _, orr, ob = FRONT_OPAQUE
    sy0, sy1 = FRONT_SHADOW_Y
    s = [poly(0x00000033, [(fl, 366.0), (l + 20.0, 352.0), (r - 20.0, 352.0), (fr, 366.0), (r - 40.0, fb),
                           (l + 40.0, fb)]),
         poly(0x00000049, [(l + 4.0, sy0), (r - 4.0, sy0), (r, 350.0), (l, 350.0)])]
    for i in range(6):
        ya = 340.0 + i * 3.4
        s.append(rect_path(red(0.34 - 0.045 * i), l + 12.0 - i, ya, r - 12.0 + i, ya + 3.8))
    s.append(poly(0x0000005D, [(60.0, 368.0), (l, 360.0), (r, 360.0), (1220.0, 368.0), (1150.0, 374.0),
                               (170.0, 374.0)]))
    for i in range(4):
        ya = 357.0 + i * 1.2
        s.append(rect_path(red(0.1 + 0.03 * i, 0.7), l + 8.0 - i, ya, r - 8.0 + i, ya + 1.3))
    s.append(poly(0x00000061, [(l - 4.0, 362.0), (r + 4.0, 362.0), (r - 6.0, 371.5), (l + 6.0, 371.5)]))
    for i, c in enumerate((pink(0.3), pink(0.18), pink(0.08), pink(0.02))):
        ya = 361.0 + i * 2.0
        s.append(rect_path(c, ol + 6.0 + 2 * i, ya, orr - 6.0 - 2 * i, ya + 2.0 if i < 3 else ob))
    s.append(poly(0x0000007C, [(ol + 10.0, 368.5), (orr - 10.0, 368.5), (orr - 14.0, 372.0), (ol + 14.0, 372.0)]))
    s += [rect_path(red(0.05, 0.75), ol + 8.0, 362.2, ol + 26.0, 366.0),
          rect_path(red(0.05, 0.75), orr - 26.0, 362.2, orr - 8.0, 366.0),
          poly(0x000000B0, [(ol + 14.0, 369.073), (orr - 14.0, 369.073), (orr - 18.0, 370.6), (ol + 18.0, 370.6)])]
    assert len(s) == FRONT_TAIL, len(s)
    return s


# --- Back ----------------------------------------------------------------

BACK_FRAME = (217.020, 99.874, 992.595, 331.185)
BACK_FACE = (270.378, 100.779, 956.333, 320.827)
BACK_OPAQUE = (269.0, 99.874, 958.05, 322.16)
GROUND_CENTRES = ((403.59, 202.35), (824.22, 202.35))
GROUND_RADIUS = 112.02 / 2
USB_GROUND = (568.08, 204.84, 640.05, 269.07)
DC_CENTRE, DC_RADIUS, DC_RING = (695.513, 230.793), 25.0807, 0x00000052
DIN_FACES = ((347.645, 145.650, 461.240, 259.282), (765.635, 145.660, 879.210, 259.265))
LAMP_LENSES = ((503.848, 144.760, 527.175, 165.912), (503.814, 189.700, 527.335, 209.840),
               (503.760, 234.160, 527.250, 252.871))
USB_OPENING = (567.597, 204.608, 639.322, 268.220)
DIN_SHAPES = (148, 137)
LAMP_SHAPES = (24, 25, 25)
USB_SHAPES = 35
DC_SHAPES = 55
BACK_HOUSING = 98
BACK_TAIL = 22
BACK_COUNT = 572


def _usb_b(l, t, r, b, chamfer):
    """The USB-B outline: a rectangle with its two top corners cut."""
    return [(l + chamfer, t), (r - chamfer, t), (r, t + chamfer), (r, b), (l, b), (l, t + chamfer)]


def _back_ground():
    """Shape 2: the black ground under both DIN sockets and the USB opening."""
    contours = [geom.oriented(geom.ellipse_contour(x, y, GROUND_RADIUS, GROUND_RADIUS))
                for x, y in GROUND_CENTRES]
    contours.append(geom.oriented(geom.polygon(_usb_b(*USB_GROUND, 10.0))))
    return Shape(0x000000FF, contours)


def _back_housing():
    """Highlights and shading of the face. The bands leave the DC socket's
    surroundings alone so that its translucent ring (shape 3) stays seen."""
    l, t, r, b = BACK_FACE
    ol, ot, orr, ob = BACK_OPAQUE
    s = [rect_path(pink(0.9), 290.0, ot, 936.0, t + 2.2),
         poly(pink(0.7), [(ol, 118.0), (l + 3.0, 112.0), (l + 3.0, 308.0), (ol, 302.0)]),
         poly(pink(0.55), [(r - 3.0, 112.0), (orr, 118.0), (orr, 302.0), (r - 3.0, 308.0)])]
    # The face colour 0xCA0D0D sits at about red(0.83): the bands run from a
    # lit top edge down into it, and from it down into the dark lower edge.
    n_top, n_bottom = 24, 24
    for i in range(n_top):
        ya = t + 2.2 + i * 1.6
        s.append(rect_path(red(1.0 - 0.007 * i + 0.006 * _wave(i)), l + 8.0 + (i < 3) * 6, ya,
                           r - 8.0 - (i < 3) * 6, ya + 1.8))
    for i in range(n_bottom):
        ya = 278.0 + i * 1.4
        s.append(rect_path(red(0.8 - 0.016 * i + 0.006 * _wave(i)), l + 6.0, ya, r - 6.0, ya + 1.6))
    # Both ends turn away from the light: darker toward the edges.
    n_end = 12
    for i in range(n_end):
        w = 64.0 - 5.0 * i
        s.append(rect_path(red(0.81 - 0.018 * i), l + 3.0, 141.0, l + 3.0 + w, 278.0))
        s.append(rect_path(red(0.8 - 0.022 * i), r - 3.0 - w, 141.0, r - 3.0, 278.0))
    # Soft shading in the gaps between the sockets.
    gaps = ((470.0, 494.0, 6), (537.0, 557.0, 6), (650.0, 667.0, 5), (724.0, 754.0, 6))
    for x0, x1, n in gaps:
        for i in range(n):
            w = (x1 - x0) * (1 - i / n)
            xc = (x0 + x1) / 2
            s.append(rect_path(red(0.8 + 0.01 * i), xc - w / 2, 150.0 + 4 * i, xc + w / 2, 268.0 - 4 * i))
    assert len(s) == BACK_HOUSING, len(s)
    return s


def _din(face, n):
    """A DIN MIDI socket: dark red recess, grey collar, black face shaded in
    rings, five pin holes on the lower half-circle, key notch at the top.
    Returns the shapes and the index of the face."""
    fl, ft, fr, fb = face
    cx, cy = (fl + fr) / 2, (ft + fb) / 2
    R = (fr - fl) / 2
    pin_shapes = 8
    fixed = 5 + 5 * pin_shapes
    extra = n - fixed
    n_face = extra * 2 // 5
    n_rim = extra - n_face
    s = [ellipse(red(0.16), cx, cy, R + 10.0, R + 10.0)]
    for i in range(n_rim):
        a = -135 + i * 360.0 / n_rim
        light = 0.45 + 0.35 * math.cos(math.radians(a + 135)) + 0.05 * _wave(i)
        r_in = R + 2.5 + (i % 3) * 0.8
        s.append(sector(red(light, 0.8), cx, cy, R + 10.0 - (i % 4) * 1.1, r_in, a - 55, a + 55))
    s.append(annulus(grey(0x5A, 6), cx, cy, R + 2.6, R - 1.0))
    s.append(box_ellipse(0x020101FF, face))
    face_at = len(s) - 1
    for i in range(n_face):
        a = -120 + i * 360.0 / n_face
        r0 = R - 3.0 - (i % 5) * 4.5
        v = 0x0C + 0x1A * (0.5 - 0.5 * math.sin(math.radians(a))) * (1 - (i % 5) / 6)
        s.append(sector(grey(v, 1), cx, cy, r0, r0 - 2.2, a - 40, a + 40))
    # The key notch at the top of the face.
    s.append(rect_path(0x000000FF, cx - 5.5, cy - R + 3.0, cx + 5.5, cy - R + 13.0))
    s.append(rect_path(grey(0x1C), cx - 5.5, cy - R + 13.0, cx + 5.5, cy - R + 14.2))
    # Five pins on the lower half-circle.
    pr = R * 0.62
    for k, a in enumerate((0, 45, 90, 135, 180)):
        px, py = _point(cx, cy, pr, pr, a)
        s += [ellipse(grey(0x6E, 8), px, py, 6.4, 6.4),
              sector(grey(0x8C, 11), px, py, 6.4, 5.0, 200, 340),
              sector(grey(0x4A, 6), px, py, 6.4, 5.0, 20, 160),
              ellipse(grey(0x2C, 6), px, py, 4.6, 4.6),
              sector(grey(0x40, 5), px, py, 4.4, 3.2, 210, 330),
              ellipse(grey(0x36, 4), px, py, 2.2, 2.2),
              ellipse(grey(0x2E, 2), px + 0.4, py + 0.4, 1.2, 1.2),
              sector(grey(0x66, 6), px, py, 6.0, 5.4, 100, 170)]
    assert len(s) == n, (len(s), n)
    return s, face_at


def _lamp(lens, n):
    """An indicator lamp: red recess, desaturated bezel, grey lens with its
    shading and a highlight. Returns the shapes and the index of the lens."""
    ll, lt, lr, lb = lens
    cx, cy = (ll + lr) / 2, (lt + lb) / 2
    rx, ry = (lr - ll) / 2, (lb - lt) / 2
    s = [ellipse(red(0.15), cx, cy, 20.0, 20.0)]
    n_recess = 6
    for i in range(n_recess):
        a = -135 + i * 60.0
        s.append(sector(red(0.5 + 0.3 * math.cos(math.radians(a + 135))), cx, cy, 20.0, 17.0, a - 50, a + 50))
    s.append(ellipse(pink(0.35), cx, cy, 16.5, 16.5))
    n_bezel = 6
    for i in range(n_bezel):
        a = -135 + i * 60.0
        s.append(sector(pink(0.45 + 0.35 * math.cos(math.radians(a + 135))), cx, cy, 16.0, 13.2, a - 50, a + 50))
    s.append(annulus(grey(0x3A, 4), cx, cy, 13.0, rx, 13.0, ry))
    s.append(box_ellipse(0x9C9A9AFF, lens))
    lens_at = len(s) - 1
    rest = n - len(s)
    for i in range(rest - 1):
        f = 0.9 - 0.12 * (i % 6)
        a = 180 + 50 * (i // 6) + 20 * (i % 2)
        s.append(Shape(grey(0x97 + (i * 3) % 12, 2), [geom.oriented(
            [('M', _point(cx, cy, rx * f, ry * f, a))] + _arc(cx, cy, rx * f, ry * f, a, a + 100)
            + [('L', _point(cx, cy, rx * f * 0.8, ry * f * 0.8, a + 100))]
            + _arc(cx, cy, rx * f * 0.8, ry * f * 0.8, a + 100, a))]))
    s.append(ellipse(0xA4A2A2FF, cx - rx * 0.3, cy - ry * 0.35, rx * 0.25, ry * 0.2))
    assert len(s) == n, (len(s), n)
    return s, lens_at


def _usb():
    """The USB-B socket: red recess, grey shell, black opening with a grey
    tongue and four contacts. Returns the shapes and the index of the opening."""
    l, t, r, b = USB_OPENING
    s = [round_rect(red(0.14), l - 12.0, t - 12.0, r + 12.0, b + 12.0, 6.0)]
    for i in range(8):
        d = 12.0 - i * 0.9
        s.append(round_rect(red(0.2 + 0.05 * i, 0.8), l - d, t - d, r + d, b + d, 5.0))
    s.append(poly(grey(0x6A, 4), _usb_b(l - 4.0, t - 4.0, r + 4.0, b + 4.0, 12.0)))
    for i in range(8):
        d = 4.0 - i * 0.4
        v = 0x82 - i * 6
        s.append(poly(grey(v, 5), _usb_b(l - d, t - d, r + d, b + d, 12.0 - i * 0.2)))
    s.append(poly(0x010101FF, _usb_b(l, t, r, b, 10.0)))
    opening_at = len(s) - 1
    for i in range(5):
        s.append(rect_path(grey(0x08 + 4 * i), l + 3.0 + i, t + 12.0 + i * 2, r - 3.0 - i, t + 13.0 + i * 2))
    tl, tt, tr, tb = l + 17.0, t + 20.0, r - 17.0, b - 18.0
    s.append(rect_path(grey(0x62, 5), tl, tt, tr, tb))
    for i in range(6):
        s.append(rect_path(grey(0x56 + 4 * i, 4), tl + 1.0 + i, tt + 1.0 + i * 3.5, tr - 1.0 - i, tt + 3.5 + i * 3.5))
    for i in range(4):
        x = tl + 6.0 + i * (tr - tl - 16.0) / 3
        s.append(rect_path(grey(0x8C, 10), x, tt - 3.0 if i % 2 else tb, x + 4.0, tt if i % 2 else tb + 3.0))
    assert len(s) == USB_SHAPES, len(s)
    return s, opening_at


def _dc():
    """The DC socket inside its translucent ring: grey body in rings, black
    opening, light centre pin."""
    cx, cy = DC_CENTRE
    s = [ellipse(grey(0x4A, 4), cx, cy, 21.0, 21.0)]
    n_body = 30
    for i in range(n_body):
        a = 12.0 * i
        r0 = 20.5 - (i % 5) * 2.0
        v = 0x56 + 0x26 * (0.5 - 0.5 * math.sin(math.radians(a)))
        s.append(sector(grey(v, 3), cx, cy, r0, r0 - 1.8, a - 20, a + 20))
    s.append(annulus(grey(0x26), cx, cy, 11.5, 9.5))
    s.append(ellipse(0x010000FF, cx, cy, 9.5, 9.5))
    for i in range(18):
        a = 20.0 * i
        r0 = 9.0 - (i % 3) * 1.3
        s.append(sector(grey(0x08 + (i % 4) * 5), cx, cy, r0, r0 - 0.9, a - 15, a + 15))
    s.append(ellipse(0xB8B8B7FF, cx, cy, 3.2, 3.2))
    s.append(ellipse(grey(0xD4), cx - 0.5, cy - 0.5, 2.2, 2.2))
    s.append(ellipse(0xECECEBFF, cx - 0.9, cy - 0.9, 1.1, 1.1))
    s.append(sector(grey(0x70), cx, cy, 3.2, 2.4, 20, 160))
    assert len(s) == DC_SHAPES, len(s)
    return s


def _back_tail():
    """Bottom lip and lower edge with the eleven ground shadows; the widest
    shadow's tips set the frame's left and right, its flat bottom the frame's
    bottom."""
    fl, ft, fr, fb = BACK_FRAME
    l, t, r, b = BACK_FACE
    ol, ot, orr, ob = BACK_OPAQUE
    s = []
    shadows = [poly(0x00000045, [(fl, 322.0), (l + 10.0, 314.0), (r - 10.0, 314.0), (fr, 322.0), (r - 30.0, fb),
                                 (l + 30.0, fb)]),
               poly(0x00000050, [(240.0, 322.0), (l, 316.0), (r, 316.0), (970.0, 322.0), (r - 10.0, 328.5),
                                 (l + 10.0, 328.5)]),
               poly(0x0000005A, [(255.0, 321.0), (l, 317.0), (r, 317.0), (945.0, 321.0), (r - 5.0, 326.0),
                                 (l + 5.0, 326.0)])]
    for i in range(8):
        d = 6.0 + 6.0 * i
        alpha = 0x5E + 4 * i
        y = 322.16 + 0.6 + (7 - i) * 0.45
        shadows.append(poly(alpha, [(ol + d, ob - 0.5), (orr - d, ob - 0.5), (orr - d - 4.0, y),
                                    (ol + d + 4.0, y)]))
    lips = [rect_path(red(0.3 - 0.035 * i, 0.8), l + 4.0 + i, 312.0 + i * 1.4, r - 4.0 - i, 313.6 + i * 1.4)
            for i in range(6)]
    lips += [rect_path(pink(0.3), ol + 6.0, 320.0, orr - 6.0, 321.0),
             rect_path(pink(0.15), ol + 8.0, 321.0, orr - 8.0, ob),
             rect_path(pink(0.05), ol + 12.0, 321.6, orr - 12.0, ob),
             rect_path(red(0.08, 0.7), l + 2.0, 314.0, l + 14.0, 320.0),
             rect_path(red(0.08, 0.7), r - 14.0, 314.0, r - 2.0, 320.0)]
    # Interleaved: the wide shadows first, then lip bands and the narrow
    # contact shadows in turn.
    s = shadows[:3]
    for k in range(8):
        s.append(lips[k])
        s.append(shadows[3 + k])
    s += lips[8:]
    assert len(s) == BACK_TAIL and sum(1 for x in s if (x.rgba & 255) != 255) == 11, len(s)
    return s


def back():
    fl, ft, fr, fb = BACK_FACE
    s = [round_rect(0xCA0D0DFF, fl, ft, fr, fb, 10.0), _back_ground(),
         engine_ellipse(DC_RING, DC_CENTRE[0], DC_CENTRE[1], DC_RADIUS, DC_RADIUS)]
    places = {'dc': 2}
    s += _back_housing()
    din, face_at = _din(DIN_FACES[0], DIN_SHAPES[0])
    places['din_left'] = len(s) + face_at
    s += din
    for k, (lens, n) in enumerate(zip(LAMP_LENSES, LAMP_SHAPES)):
        lamp, lens_at = _lamp(lens, n)
        places['lamp%d' % (k + 1)] = len(s) + lens_at
        s += lamp
    usb, opening_at = _usb()
    places['usb'] = len(s) + opening_at
    s += usb
    s += _dc()
    din, face_at = _din(DIN_FACES[1], DIN_SHAPES[1])
    places['din_right'] = len(s) + face_at
    s += din
    s += _back_tail()
    assert len(s) == BACK_COUNT, len(s)
    return s, places


# --- Wiring --------------------------------------------------------------

WIRING_FRAME = (2.2016, 2.015, 208.7766, 103.037)
WIRE = 0.465
# Left edges of the six vertical strokes in drawing order (the sixth is the
# one at 74.2347, drawn last with its lower piece), with their top ends.
STROKES = ((40.605, 47.4485), (57.3013, 47.4485), (91.1614, 47.4485), (125.71, 44.2075), (145.087, 47.9059),
           (74.2347, 47.4485))
STROKE_GAP = (63.709, 71.645)
UPPER_BAR_TOP = 77.881
UPPER_BAR = (30.901, 77.750, 159.499, 88.060)
LOWER_BAR = (30.901, 88.023, 159.499, 98.333)
UPPER_RING = (30.418, 77.518, 159.731, 88.293)
LOWER_RING = (30.418, 87.792, 159.731, 98.566)


def _bar_ring(rgba, box):
    l, t, r, b = box
    outer = geom.oriented(geom.round_rect_contour(l, t, r, b, 1.3), True)
    inner = geom.oriented(geom.round_rect_contour(l + WIRE, t + WIRE, r - WIRE, b - WIRE, 0.85), False)
    return Shape(rgba, [outer, inner])


def wiring():
    red_wire = 0xFF0000FF
    h = WIRE / 2

    def upper(k):
        x, top = STROKES[k]
        return rect_path(red_wire, x, top, x + WIRE, STROKE_GAP[0])

    def lower(k):
        x, _ = STROKES[k]
        return rect_path(red_wire, x, STROKE_GAP[1], x + WIRE, UPPER_BAR_TOP)

    lower_feed_x = 170.336 - h
    upper_feed_x = 163.730 - h
    s = [rect_path(0x00808000, *WIRING_FRAME),
         upper(0),
         round_rect(0x00008013, *UPPER_BAR, 1.05),
         stroke(red_wire, [(lower_feed_x, 44.238), (lower_feed_x, 93.375 - h), (159.293, 93.375 - h)], WIRE),
         stroke(red_wire, [(148.758 + h, 48.063), (148.758 + h, 60.5), (upper_feed_x, 60.5),
                           (upper_feed_x, 82.947 - h), (159.293, 82.947 - h)], WIRE),
         upper(1), upper(2), upper(3), upper(4),
         lower(0), lower(1), lower(2), lower(3), lower(4),
         round_rect(0x00808013, *LOWER_BAR, 1.05),
         _bar_ring(0xE00000FF, UPPER_RING),
         _bar_ring(0xE00000FF, LOWER_RING),
         upper(5), lower(5)]
    places = {'frame': 0, 'upper_bar': 2, 'lower_feeder': 3, 'upper_feeder': 4, 'lower_bar': 14,
              'upper_ring': 15, 'lower_ring': 16}
    for k, (up, low) in enumerate(((1, 9), (5, 10), (6, 11), (7, 12), (8, 13), (17, 18))):
        places['stroke%d_upper' % (k + 1)] = up
        places['stroke%d_lower' % (k + 1)] = low
    return s, places


# --- Family --------------------------------------------------------------

_BUILT = {FRONT: front(), BACK: back(), WIRING: wiring()}

CLASSES = {cls: (lambda cls=cls: _BUILT[cls][0]) for cls in _BUILT}
PLACES = {(cls, name): idx for cls, (_, places) in _BUILT.items() for name, idx in places.items()}


def check(drawings):
    """Measured facts the contract rows do not reach: the ring of the DC
    socket is left uncovered, the opaque parts end where the drawings say and
    the jack holes sit on the views' fractions."""
    problems = []
    back_shapes = drawings[BACK]
    cx, cy = DC_CENTRE
    for i, sh in enumerate(back_shapes[3:], 3):
        b = sh.box()
        if (sh.rgba & 255) == 255 and b[0] < cx - 21.5 < b[2] and b[1] < cy < b[3] and b[0] < cx + 21.5 < b[2]:
            problems.append('%s: shape %d covers the DC socket ring' % (BACK, i))
    for cls, want in ((FRONT, FRONT_OPAQUE), (BACK, BACK_OPAQUE)):
        box = None
        for sh in drawings[cls]:
            if (sh.rgba & 255) == 255:
                box = geom.union(box, sh.box())
        if any(abs(g - w) > 0.01 for g, w in zip(box, want)):
            problems.append('%s: opaque part %s, wanted %s' % (cls, box, want))
    return problems
