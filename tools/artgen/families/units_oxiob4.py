"""The four-jack I/O unit (model OXIOB4): its front with four jack sockets,
its back panel with two DIN MIDI sockets, a lamp column, a USB-B socket and
a DC socket, and the wiring overlay. The housing is saturated red (the
views tint it toward the unit's colour); sockets, lamps and openings are
neutral greys and blacks, shadows translucent black. Built from the shared
unit parts (unitparts, iounitparts); every group is brought to the exact
shape count its drawing gives."""

import colorsys

import geom
import iounitparts as io
import unitparts as up
from iounitparts import Sector, pad_group, shaded_bands
from shapes import Shape, engine_ellipse, poly, rect_path, round_rect

FOLDER = 'artwork/devices'

FRONT = 'SVG_OXIOB4_FRONT'
BACK = 'SVG_OXIOB4_BACK'
WIRING = 'SVG_OXIOB4_WIRING'

# Roles beyond the shared ones: the dark red rims of the socket recesses
# (saturated, they take the unit's hue), the metal and lens shading
# (neutral), desaturated edge highlights and bezels (left to their own hue).
RIM, METAL, LENS, EDGE = 'rim', 'metal', 'lens', 'edge'
DIN_SURROUND = 'din_surround'
SATURATED = up.SATURATED_ROLES + (RIM, DIN_SURROUND)
NEUTRAL = up.NEUTRAL_ROLES + (METAL, LENS)


# --- Colours and boxes ---------------------------------------------------

def _hls(light, sat):
    r, g, b = colorsys.hls_to_rgb(0.0, light, sat)
    return (round(r * 255) << 24) | (round(g * 255) << 16) | (round(b * 255) << 8) | 255


def pink(light):
    """A desaturated red for edge highlights and bezels; light 0..1."""
    return _hls(0.22 + 0.46 * max(0.0, min(1.0, light)), 0.2)


def circle_box(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r)


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def inset(box, d):
    return (box[0] + d, box[1] + d, box[2] - d, box[3] - d)


def flipped(shapes, cy):
    """The shapes mirrored top to bottom about y = cy; each contour is
    traversed the other way so that fills and holes keep their winding."""
    out = []
    for s in shapes:
        m = s.mapped(lambda p: (p[0], 2 * cy - p[1]))
        m.contours = [geom.reverse(c) for c in m.contours]
        out.append(m)
    return out


# --- Front ---------------------------------------------------------------

FRONT_FRAME = (13.719, 43.761, 1265.670, 376.818)
FRONT_BASE = (124.715, 45.070, 1200.188, 361.390)
FRONT_OPAQUE = (121.961, 43.761, 1200.401, 369.073)
FRONT_SHADOW_TOP = 327.405
# Jack holes (boxes) and their outer rings (x range; all rings share y).
JACK_HOLES = ((239.699, 175.545, 327.162, 263.955), (492.872, 176.402, 581.198, 263.967),
              (745.994, 176.433, 834.398, 263.935), (1000.016, 176.454, 1087.570, 264.024))
JACK_RINGS_X = ((220.712, 347.379), (473.611, 600.480), (726.636, 853.567), (979.739, 1106.520))
JACK_RING_Y = (156.05, 283.0)
JACK_SHAPES = (63, 38, 36, 32)
FRONT_HOUSING = 61
FRONT_TAIL = 22  # bottom lip, lower edge and ground shadow, drawn last
FRONT_COUNT = 252


def _front_socket(k, hole, ring_x, n):
    """One jack socket: the dark red rim of its recess, the grey recess,
    the light metal ring (exactly its listed box) with a bright upper and
    lower half, the dark throat, the black hole and two contact slivers.
    The ring and the hole are jack k's places."""
    cx, cy = centre(hole)
    ring = (ring_x[0], JACK_RING_Y[0], ring_x[1], JACK_RING_Y[1])
    rcx, rcy = centre(ring)
    extra = n - 6
    n_rim, n_recess = round(extra * 0.35), round(extra * 0.2)
    n_metal = extra - n_rim - n_recess
    # The rim's sectors each end on an axis, so none fits inside the ring's
    # box, which must stay neutral.
    rim_out, rim_in = circle_box(cx, cy, 80.0), circle_box(cx, cy, 70.5)
    rim = [Sector(0x4A0A0AFF, rim_out, rim_in, 0.0, 360.0, RIM)]
    rim += shaded_bands(rim_out, rim_in, 1, 8, up.shade_ramp(0xDC1111FF, 9, 0.12, 0.34), lit_outside=False, role=RIM)
    pad_group(rim, n_rim, RIM)
    rec_out, rec_in = circle_box(cx, cy, 71.5), circle_box(cx, cy, 62.0)
    recess = [Sector(0x322B2BFF, rec_out, rec_in, 0.0, 360.0, up.DISC)]
    recess += shaded_bands(rec_out, rec_in, 1, 4, up.grey_ramp(0x24, 0x5A, 6, (5, 0, 0)), lit_outside=False,
                           role=up.REFLECTION)
    pad_group(recess, n_recess, up.REFLECTION)
    ring_in = circle_box(rcx, rcy, 51.0)
    metal = [up.mark(up.annulus(0x7C7C7CFF, ring, ring_in), 'ring%d' % k)]
    metal += shaded_bands(ring, ring_in, 1, 8, up.grey_ramp(0x5E, 0x9C, 9), role=METAL)
    pad_group(metal, n_metal, METAL)
    bright = circle_box(rcx, rcy, 59.5), circle_box(rcx, rcy, 54.5)
    s = rim + recess + metal
    s += [Sector(0xCCCDCDFF, *bright, 200.0, 340.0, up.REFLECTION),
          Sector(0xA5A6A5FF, *bright, 20.0, 160.0, up.REFLECTION),
          up.annulus(0x1F2021FF, circle_box(cx, cy, 51.5), circle_box(cx, cy, 43.0)),
          up.mark(up.ellipse_shape(0x000000FF, hole), 'jack%d' % k)]
    throat = inset(hole, 5.0)
    s += [up.segment(0x3A3A3AFF, throat, 'top', 0.12), up.segment(0x303030FF, throat, 'bottom', 0.1)]
    assert len(s) == n, (len(s), n)
    return s


def front():
    l, t, r, b = FRONT_BASE
    ol, ot, orr, _ = FRONT_OPAQUE
    # The base fill first, then the face in bands lighter near the top.
    s = up.housing(FRONT_BASE, 34.0, 0xDC1111FF, bands=up.shade_ramp(0xDC1111FF, 30, 0.5, 0.3), band_span=(62.0, 346.0))
    # Highlights along the top edge and both ends (desaturated reds).
    s.append(rect_path(pink(0.95), 190.0, ot, 1135.0, ot + 3.2, role=EDGE))
    for i, (x0, x1) in enumerate(((165.0, 1160.0), (150.0, 1175.0), (140.0, 1185.0), (135.0, 1190.0))):
        s.append(rect_path(pink(0.85 - 0.12 * i), x0, ot + 3.2 + i * 2.6, x1, ot + 5.8 + i * 2.6, role=EDGE))
    s.append(rect_path(pink(0.7), 160.0, 56.0, 1165.0, 57.6, role=EDGE))
    s += [poly(pink(0.75), [(ol, 96.0), (ol + 5.0, 86.0), (ol + 5.0, 330.0), (ol, 320.0)], role=EDGE),
          poly(pink(0.55), [(ol + 5.0, 86.0), (ol + 9.0, 80.0), (ol + 9.0, 336.0), (ol + 5.0, 330.0)], role=EDGE),
          poly(pink(0.6), [(orr - 5.0, 86.0), (orr, 96.0), (orr, 320.0), (orr - 5.0, 330.0)], role=EDGE),
          poly(pink(0.45), [(orr - 9.0, 80.0), (orr - 5.0, 86.0), (orr - 5.0, 336.0), (orr - 9.0, 336.0)],
               role=EDGE)]
    # Both ends turn away from the light.
    s += up.side_bevels((l + 9.0, t, r - 9.0, b), 34.0, 3.0, up.shade_ramp(0xDC1111FF, 10, 0.2, 0.4), (70.0, 345.0))
    assert len(s) == FRONT_HOUSING, len(s)
    for k, (hole, ring_x, n) in enumerate(zip(JACK_HOLES, JACK_RINGS_X, JACK_SHAPES)):
        s += _front_socket(k + 1, hole, ring_x, n)
    s += _front_tail()
    assert len(s) == FRONT_COUNT, len(s)
    return s


def _front_tail():
    """Bottom lip and lower edge interleaved with the six ground shadows. The
    widest shadow's tips set the frame's left and right, its flat bottom the
    frame's bottom; the one behind the lip sets the shadows' top."""
    fl, _, fr, fb = FRONT_FRAME
    l, _, r, _ = FRONT_BASE
    ol, _, orr, ob = FRONT_OPAQUE
    lip = up.shade_ramp(0xDC1111FF, 6, 0.17, 0.3)[::-1]
    s = (up.ground_shadow(fl, fr, 352.0, fb, [0x33], tip_y=366.0)
         + up.ground_shadow(l, r, FRONT_SHADOW_TOP, 350.0, [0x49], tip_y=340.0))
    for i in range(6):
        ya = 340.0 + i * 3.4
        s.append(rect_path(lip[i], l + 12.0 - i, ya, r - 12.0 + i, ya + 3.8, role=up.LIP))
    s += up.ground_shadow(60.0, 1220.0, 360.0, 374.0, [0x5D], tip_y=368.0)
    for i, c in enumerate(up.shade_ramp(0xDC1111FF, 4, 0.1, 0.16)):
        ya = 357.0 + i * 1.2
        s.append(rect_path(c, l + 8.0 - i, ya, r - 8.0 + i, ya + 1.3, role=up.LIP))
    s += up.ground_shadow(l - 4.0, r + 4.0, 362.0, 371.5, [0x61], tip_y=366.0)
    for i, c in enumerate((pink(0.3), pink(0.18), pink(0.08), pink(0.02))):
        ya = 361.0 + i * 2.0
        s.append(rect_path(c, ol + 6.0 + 2 * i, ya, orr - 6.0 - 2 * i, ya + 2.0 if i < 3 else ob, role=EDGE))
    s += up.ground_shadow(ol + 10.0, orr - 10.0, 368.5, 372.0, [0x7C], tip_y=370.0)
    s += [rect_path(0x3D0808FF, ol + 8.0, 362.2, ol + 26.0, 366.0, role=up.LIP),
          rect_path(0x3F0909FF, orr - 26.0, 362.2, orr - 8.0, 366.0, role=up.LIP)]
    s += up.ground_shadow(ol + 14.0, orr - 14.0, ob, 370.6, [0xB0], tip_y=369.8)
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
USB_WALL = 0.08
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
    contours = [io.ellipse_in(circle_box(x, y, GROUND_RADIUS)) for x, y in GROUND_CENTRES]
    contours.append(geom.oriented(geom.polygon(_usb_b(*USB_GROUND, 10.0))))
    return Shape(0x000000FF, contours, role=up.DISC)


def _back_housing_bands():
    """Highlights and shading of the face after shapes 1 to 3. The bands
    leave the DC socket's surroundings alone, so that its translucent ring
    (shape 3) stays seen. The face colour 0xCA0D0D sits at lightness 0.42:
    the bands run from a lit top edge into it and from it into a dark
    lower edge."""
    l, t, r, b = BACK_FACE
    ol, ot, orr, _ = BACK_OPAQUE
    s = [rect_path(pink(0.9), 290.0, ot, 936.0, t + 2.2, role=EDGE),
         poly(pink(0.7), [(ol, 118.0), (l + 3.0, 112.0), (l + 3.0, 308.0), (ol, 302.0)], role=EDGE),
         poly(pink(0.55), [(r - 3.0, 112.0), (orr, 118.0), (orr, 302.0), (r - 3.0, 308.0)], role=EDGE)]
    for y0, y1, colours in ((t + 2.2, 141.0, up.shade_ramp(0xCA0D0DFF, 24, 0.48, 0.425)),
                            (278.0, 316.0, up.shade_ramp(0xCA0D0DFF, 24, 0.41, 0.2))):
        n = len(colours)
        for k, c in enumerate(colours):
            ya, yb = y0 + (y1 - y0) * k / n, y0 + (y1 - y0) * (k + 1) / n
            s.append(poly(c, up.rounded_slice(l + 6.0, t, r - 6.0, b, 10.0, ya, yb), role=up.BAND))
    s += up.side_bevels((l + 3.0, t, r - 3.0, b), 10.0, 5.0, up.shade_ramp(0xCA0D0DFF, 12, 0.3, 0.41), (141.0, 278.0))
    # Soft shading in the gaps between the sockets.
    gaps = ((470.0, 494.0, 6), (537.0, 557.0, 6), (650.0, 667.0, 5), (724.0, 754.0, 6))
    for x0, x1, n in gaps:
        xc = (x0 + x1) / 2
        for i, c in enumerate(up.shade_ramp(0xCA0D0DFF, n, 0.4, 0.44)):
            w = (x1 - x0) * (1 - i / n)
            s.append(rect_path(c, xc - w / 2, 150.0 + 4 * i, xc + w / 2, 268.0 - 4 * i, role=up.BAND))
    assert len(s) == BACK_HOUSING, len(s)
    return s


def _din(place, face, n, surround_count, face_count):
    """A DIN MIDI socket on the shared DIN routine, turned so that its key
    notch is at the top and its five pins on the lower half-circle. The
    surround is the dark red recess; it is shaded in sectors that each end
    on an axis, so none fits inside the face's neutral box; the face is
    the place."""
    cx, cy = centre(face)
    r = (face[2] - face[0]) / 2
    din = io.din_socket(face, circle_box(cx, cy, r + 10.0), face_colour=0x020101FF,
                        pin_colours=(0x7A7272FF, 0x5A5252FF, 0x2C2626FF, 0x3C3535FF), notch_colour=0x000000FF,
                        surround_shades=up.shade_ramp(0xCA0D0DFF, 9, 0.1, 0.36), surround_bands=(8, 8),
                        surround_count=surround_count, face_shades=up.grey_ramp(0x02, 0x26, 7, (2, 0, 0)),
                        face_bands=(3, 12), face_count=face_count, surround_role=DIN_SURROUND)
    s = flipped(din.surround + din.face + din.notch + din.pins, cy)
    up.mark(s[len(din.surround)], place)
    assert len(s) == n, (len(s), n)
    return s


def _lamp(place, lens, n):
    """An indicator lamp: red recess, desaturated bezel, grey lens (the
    place) with its shading and a highlight."""
    cx, cy = centre(lens)
    rec_out, rec_in = circle_box(cx, cy, 20.0), circle_box(cx, cy, 16.5)
    bezel_in = inset(lens, -1.6)
    s = [Sector(0x3A0707FF, rec_out, rec_in, 0.0, 360.0, RIM)]
    s += shaded_bands(rec_out, rec_in, 1, 8, up.shade_ramp(0xCA0D0DFF, 7, 0.12, 0.3), lit_outside=False, role=RIM)
    s.append(Sector(pink(0.35), rec_in, bezel_in, 0.0, 360.0, EDGE))
    s += shaded_bands(rec_in, bezel_in, 1, 8, [pink(0.2 + 0.1 * k) for k in range(7)], role=EDGE)
    s.append(up.mark(up.ellipse_shape(0x9C9A9AFF, lens, LENS), place))
    shading = shaded_bands(lens, io.lerp_box(lens, (cx, cy, cx, cy), 0.5), 1, 4,
                           up.grey_ramp(0x97, 0xA2, 4, (2, 0, 0)), role=LENS)
    s += pad_group(shading, n - len(s) - 1, LENS)
    s.append(up.ellipse_shape(0xA4A2A2FF, (cx - 7.0, cy - 7.0, cx - 1.0, cy - 3.0), LENS))
    assert len(s) == n, (len(s), n)
    return s


def _usb():
    """The USB-B socket: red recess, then the shared USB-B receptacle whose
    cavity is exactly the opening, with bevels on the shell, depth in the
    cavity, shading on the tongue and four contacts; the opening is the
    place."""
    l, t, r, b = USB_OPENING
    s = [round_rect(0x2D0505FF, l - 12.0, t - 12.0, r + 12.0, b + 12.0, 6.0, role=RIM)]
    for i, c in enumerate(up.shade_ramp(0xCA0D0DFF, 8, 0.12, 0.3)):
        d = 12.0 - i * 0.9
        s.append(round_rect(c, l - d, t - d, r + d, b + d, 5.0, role=RIM))
    # The shell's wall is USB_WALL of its width, so its cavity is the opening.
    w = (r - l) * USB_WALL / (1 - 2 * USB_WALL)
    shell, cavity, tongue = up.usb_b_receptacle((l - w, t - w, r + w, b + w), 0x6E6868FF, 0x010101FF, 0x625C5CFF,
                                                bevel=0.16, wall=USB_WALL)
    s.append(shell)
    for i, c in enumerate(up.grey_ramp(0x58, 0x86, 8, (5, 0, 0))[::-1]):
        d = w * (1 - (i + 1) / 9)
        s.append(poly(c, _usb_b(l - d, t - d, r + d, b + d, 0.16 * (r - l + 2 * d)), role=up.USB))
    s.append(up.mark(cavity, 'usb'))
    for i in range(5):
        s.append(rect_path(up.grey_ramp(0x08, 0x18, 5)[i], l + 3.0 + i, t + 12.0 + i * 2, r - 3.0 - i,
                           t + 13.0 + i * 2, role=up.USB))
    s.append(tongue)
    tl, tt, tr, tb = tongue.box()
    for i, c in enumerate(up.grey_ramp(0x56, 0x6A, 6, (4, 0, 0))):
        s.append(rect_path(c, tl + 1.0 + i, tt + 1.0 + i * 2.5, tr - 1.0 - i, tt + 3.0 + i * 2.5, role=up.USB))
    for i in range(4):
        x = tl + 3.0 + i * (tr - tl - 10.0) / 3
        s.append(rect_path(0x8C8282FF, x, tt - 3.0 if i % 2 else tb, x + 4.0, tt if i % 2 else tb + 3.0, role=up.USB))
    assert len(s) == USB_SHAPES, len(s)
    return s


def _dc():
    """The DC socket inside its translucent ring: the shared DC socket (nut,
    ring, hole, sleeve, pin) a little smaller than the ring, each round
    piece shaded in sectors."""
    box = circle_box(*DC_CENTRE, 21.0)
    nut, ring, hole, sleeve, pin, pin_shade = io.dc_socket(box, nut=0x4A4444FF, ring=0x2C2828FF, hole=0x010000FF,
                                                           sleeve=0x1A1818FF, pin=0xB8B8B7FF, pin_shade=0xECECEBFF)
    nut_bands = shaded_bands(nut.box(), ring.box(), 3, 8, up.grey_ramp(0x40, 0x8C, 9, (4, 0, 0)), role=METAL)
    ring_bands = shaded_bands(ring.box(), hole.box(), 2, 8, up.grey_ramp(0x26, 0x52, 7, (3, 0, 0)),
                              lit_outside=False, role=METAL)
    hole_bands = shaded_bands(hole.box(), sleeve.box(), 1, 8, up.grey_ramp(0x04, 0x16, 5), lit_outside=False,
                              role=up.REFLECTION)
    pad_group(nut_bands, DC_SHAPES - 6 - len(ring_bands) - len(hole_bands), METAL)
    s = [nut] + nut_bands + [ring] + ring_bands + [hole] + hole_bands + [sleeve, pin, pin_shade]
    assert len(s) == DC_SHAPES, len(s)
    return s


def _back_tail():
    """Bottom lip and lower edge with the eleven ground shadows: the widest
    shadow's tips set the frame's left and right, its flat bottom the
    frame's bottom."""
    fl, _, fr, fb = BACK_FRAME
    l, _, r, _ = BACK_FACE
    ol, _, orr, ob = BACK_OPAQUE
    wide = (up.ground_shadow(fl, fr, 314.0, fb, [0x45], tip_y=322.0)
            + up.ground_shadow(240.0, 970.0, 316.0, 328.5, [0x50], tip_y=322.0)
            + up.ground_shadow(255.0, 945.0, 317.0, 326.0, [0x5A], tip_y=321.0))
    contact = []
    for i in range(8):
        d = 6.0 + 6.0 * i
        contact += up.ground_shadow(ol + d, orr - d, ob - 0.5, ob + 0.6 + (7 - i) * 0.45, [0x5E + 4 * i])
    lips = [rect_path(c, l + 4.0 + i, 312.0 + i * 1.4, r - 4.0 - i, 313.6 + i * 1.4, role=up.LIP)
            for i, c in enumerate(up.shade_ramp(0xCA0D0DFF, 6, 0.3, 0.15))]
    lips += [rect_path(pink(0.3), ol + 6.0, 320.0, orr - 6.0, 321.0, role=EDGE),
             rect_path(pink(0.15), ol + 8.0, 321.0, orr - 8.0, ob, role=EDGE),
             rect_path(pink(0.05), ol + 12.0, 321.6, orr - 12.0, ob, role=EDGE),
             rect_path(0x2D0505FF, l + 2.0, 314.0, l + 14.0, 320.0, role=up.LIP),
             rect_path(0x300606FF, r - 14.0, 314.0, r - 2.0, 320.0, role=up.LIP)]
    # The wide shadows first, then lip bands and the narrow contact shadows
    # in turn.
    s = list(wide)
    for k in range(8):
        s += [lips[k], contact[k]]
    s += lips[8:]
    assert len(s) == BACK_TAIL, len(s)
    return s


def back():
    top = _back_housing_bands()
    s = up.housing(BACK_FACE, 10.0, 0xCA0D0DFF)
    s += [_back_ground(),
          up.mark(engine_ellipse(DC_RING, DC_CENTRE[0], DC_CENTRE[1], DC_RADIUS, DC_RADIUS, role=up.SHADOW), 'dc')]
    s += top
    s += _din('din_left', DIN_FACES[0], DIN_SHAPES[0], 75, 52)
    for k, (lens, n) in enumerate(zip(LAMP_LENSES, LAMP_SHAPES)):
        s += _lamp('lamp%d' % (k + 1), lens, n)
    s += _usb()
    s += _dc()
    s += _din('din_right', DIN_FACES[1], DIN_SHAPES[1], 70, 46)
    s += _back_tail()
    assert len(s) == BACK_COUNT, len(s)
    return s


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
    """A bar's outline: a ring WIRE thick whose outer edge is the box."""
    l, t, r, b = box
    outer = geom.oriented(geom.round_rect_contour(l, t, r, b, 1.3), True)
    inner = geom.oriented(geom.round_rect_contour(l + WIRE, t + WIRE, r - WIRE, b - WIRE, 0.85), False)
    return Shape(rgba, [outer, inner], role=up.WIRE)


def wiring():
    red_wire = 0xFF0000FF
    h = WIRE / 2

    def upper(k):
        x, top = STROKES[k]
        return up.mark(up.wire_in_box(red_wire, (x, top, x + WIRE, STROKE_GAP[0])), 'stroke%d_upper' % (k + 1))

    def lower(k):
        x, _ = STROKES[k]
        return up.mark(up.wire_in_box(red_wire, (x, STROKE_GAP[1], x + WIRE, UPPER_BAR_TOP)),
                       'stroke%d_lower' % (k + 1))

    # The feeders run down and then left into the bars' right ends; their
    # straight runs give the listed boxes exactly, the bends are rounded.
    lower_feed_x, upper_feed_x = 170.336 - h, 163.730 - h
    lower_feeder = up.wire(red_wire, [(lower_feed_x, 44.238), (lower_feed_x, 93.375 - h), (159.293, 93.375 - h)],
                           WIRE, radius=0.5)
    upper_feeder = up.wire(red_wire, [(148.758 + h, 48.063), (148.758 + h, 60.5), (upper_feed_x, 60.5),
                                      (upper_feed_x, 82.947 - h), (159.293, 82.947 - h)], WIRE, radius=0.3)
    return [up.mark(up.wire_frame(WIRING_FRAME, 0x00808000), 'frame'),
            upper(0),
            up.mark(round_rect(0x00008013, *UPPER_BAR, 1.05), 'upper_bar'),
            up.mark(lower_feeder, 'lower_feeder'), up.mark(upper_feeder, 'upper_feeder'),
            upper(1), upper(2), upper(3), upper(4),
            lower(0), lower(1), lower(2), lower(3), lower(4),
            up.mark(round_rect(0x00808013, *LOWER_BAR, 1.05), 'lower_bar'),
            up.mark(_bar_ring(0xE00000FF, UPPER_RING), 'upper_ring'),
            up.mark(_bar_ring(0xE00000FF, LOWER_RING), 'lower_ring'),
            upper(5), lower(5)]


# --- Family --------------------------------------------------------------

PLACES = {}
CLASSES = {FRONT: up.placed(PLACES, FRONT, front), BACK: up.placed(PLACES, BACK, back),
           WIRING: up.placed(PLACES, WIRING, wiring)}


def check(drawings):
    """Measured facts the contract rows do not reach: the ring of the DC
    socket is left uncovered, the opaque parts end where the drawings say,
    and every shape keeps the palette role the tint relies on."""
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
    for cls in (FRONT, BACK):
        problems += up.role_problems(cls, drawings[cls], saturated=SATURATED, neutral=NEUTRAL)
    return problems
