"""The three-jack I/O unit (front, back panel, wiring) and the second
revision of the four-jack I/O unit (front and back panel side by side in
one drawing).

The three-jack drawings are tinted by the views: the housing is saturated
(red in front, gold at the back), sockets, pins and the USB port are grey,
shadows translucent black. The second-revision drawing is shown in its own
colours and is grey throughout. Shapes that stand for a listed place are
marked where they are made; their indexes are collected into PLACES."""

import colorsys

import geom
import iconkit
import iounitparts as io
import palette
import shapes
import unitparts as up
from shapes import Shape, poly

FOLDER = 'artwork/devices'

# (class, place) -> shape index from 0; filled as each drawing is built.
PLACES = {}


def _rect(rgba, box, role=None):
    l, t, r, b = box
    return poly(rgba, [(l, t), (r, t), (r, b), (l, b)], role=role)


def _scaled(box, f):
    """The box scaled by f about its centre."""
    cx, cy, rx, ry = io.box_ellipse(box)
    return (cx - rx * f, cy - ry * f, cx + rx * f, cy + ry * f)


def _grown(box, d):
    return (box[0] - d, box[1] - d, box[2] + d, box[3] + d)


def _in_order(groups, sizes):
    """The groups concatenated, each asserted at its size."""
    out = []
    for name, shapes in groups:
        assert len(shapes) == sizes[name], '%s: %d shapes, want %d' % (name, len(shapes), sizes[name])
        out += shapes
    return out


def _is_gold(c):
    r, g, b, _ = palette.channels(c)
    h, _, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
    return s >= 0.5 and 35 <= h * 360 <= 60


# ---------------------------------------------------------------------------
# SVG_OXIO: the front, three jack sockets in a red housing

OXIO_BODIES = ((313.44, 215.17, 528.62, 433.15), (684.46, 214.95, 903.72, 433.38), (1060.63, 215.08, 1275.80, 432.98))
OXIO_RINGS = ((326.9, 230.5, 514.7, 418.3), (700.7, 230.5, 888.4, 418.2), (1074.5, 230.5, 1262.3, 418.3))
OXIO_BODY_COLOURS = (0x1A1E20FF, 0x1B1F20FF, 0x191D1FFF)
DARK_RED = 0x6A1515FF


def _oxio_housing():
    """Shapes 1 to 14: top band, upper faces and highlights, the rounded
    ends, the front face darkening downward and its top lip."""
    h = up.HOUSING
    s = [up.mark(poly(0xBE1B1AFF, [(262.0, 96.75), (1360.0, 96.75), (1401.4, 194.4), (221.2, 194.4)], role=h),
               'top_band'),
         poly(0xE12E2DFF, [(270.0, 104.0), (1352.0, 104.0), (1390.0, 190.0), (232.0, 190.0)], role=h),
         poly(0xFE4142FF, [(300.0, 112.0), (1322.0, 112.0), (1338.0, 150.0), (284.0, 150.0)], role=up.HIGHLIGHT),
         _rect(0xFF5252FF, (236.0, 184.0, 1386.0, 190.0), up.HIGHLIGHT),
         poly(0xF13F3EFF, [(268.0, 110.0), (296.0, 110.0), (280.0, 150.0), (252.0, 150.0)], role=up.HIGHLIGHT),
         poly(0xF43B3BFF, [(1326.0, 110.0), (1354.0, 110.0), (1370.0, 150.0), (1342.0, 150.0)], role=up.HIGHLIGHT)]
    # The ends sweep from the top band's slanted sides down to the flanks.
    left = [('M', (221.2, 194.4)), ('L', (250.2, 125.0)),
            ('C', (150.0, 130.0), (102.88, 200.0), (102.88, 300.0)), ('L', (102.88, 440.0)),
            ('C', (102.88, 500.0), (140.0, 526.0), (200.0, 526.0)), ('L', (260.0, 526.0)), ('L', (260.0, 194.4))]
    right = [('M', (1401.4, 194.4)), ('L', (1371.98, 125.0)),
             ('C', (1440.0, 130.0), (1486.53, 200.0), (1486.53, 300.0)), ('L', (1486.53, 440.0)),
             ('C', (1486.53, 500.0), (1450.0, 526.0), (1390.0, 526.0)), ('L', (1330.0, 526.0)),
             ('L', (1330.0, 194.4))]
    s += [Shape(0xC72423FF, [geom.oriented(left)], role=h), Shape(0xC32524FF, [geom.oriented(right)], role=h)]
    s += up.housing((190.0, 192.0, 1400.0, 522.0), 40.0, 0xD53534FF,
                    bands=(0xCC2C2BFF, 0xD23230FF, 0xAE2322FF, 0x9D1F1FFF), band_span=(300.0, 522.0))
    s.append(_rect(0xE94A49FF, (232.0, 192.0, 1358.0, 197.0), up.HIGHLIGHT))
    return s


def _oxio_interior(k):
    """The inside of white ring k: the sleeve, eight shaded sectors lit
    from the upper left as a recess, the opening, a contact sliver and a
    glint (12 grey shapes)."""
    ring = OXIO_RINGS[k]
    sleeve = _scaled(ring, 0.88)
    opening = _scaled(ring, 0.46)
    shades = up.grey_ramp(0x5A, 0xCD, 9)
    s = [up.ellipse_shape(0x9A9A9AFF, sleeve)]
    s += io.shaded_bands(sleeve, _scaled(ring, 0.6), 1, 8, shades, lit_outside=False, role=up.DISC)
    s += [up.ellipse_shape(0x2F2F2DFF, opening),
          up.segment(0x6A6A6AFF, opening, 'bottom', 0.24),
          up.segment(0x4A4A48FF, opening, 'top', 0.12)]
    return s


def oxio():
    housing = _oxio_housing()
    slits = [up.mark(_rect(DARK_RED, (413.3, 214.4, 440.4, 218.5), up.LIP), 'slit_1'),
             up.mark(_rect(DARK_RED, (1167.7, 214.4, 1186.4, 218.5), up.LIP), 'slit_3')]
    bodies = [up.mark(up.ellipse_shape(c, b), 'body_%d' % (k + 1))
              for k, (c, b) in enumerate(zip(OXIO_BODY_COLOURS, OXIO_BODIES))]
    for body, ring in zip(OXIO_BODIES, OXIO_RINGS):
        bodies += [up.annulus(0x2A2D2FFF, _scaled(body, 0.95), ring),
                   io.Sector(0x101314FF, body, io.lerp_box(body, ring, 0.6), 0.0, 90.0, up.DISC)]
    bodies.append(io.Sector(0x0E1112FF, OXIO_BODIES[1], io.lerp_box(OXIO_BODIES[1], OXIO_RINGS[1], 0.5),
                            90.0, 150.0, up.DISC))
    flank = [Shape(0xB21E1DFF, [geom.oriented(geom.polygon([(102.88, 310.0), (126.0, 296.0), (126.0, 470.0),
                                                             (102.88, 440.0)]))], role=up.HOUSING)]
    rings = [up.mark(up.annulus(0xF9F9F9FF, r, _scaled(r, 0.88)), 'ring_%d' % (k + 1)) for k, r in enumerate(OXIO_RINGS)]
    edge = [poly(0x881C1CFF, [(200.0, 504.0), (1378.0, 504.0), (1378.0, 232.0), (1398.0, 226.0), (1398.0, 520.0),
                              (200.0, 520.0)], role=up.LIP)]
    inner = _oxio_interior(0) + _oxio_interior(1) + _oxio_interior(2)
    inner.append(up.ellipse_shape(0x282826FF, _scaled(OXIO_RINGS[1], 0.3)))
    second_edge = _rect(0x721A19FF, (210.0, 514.0, 1388.0, 521.0), up.LIP)
    marks = [_rect(0x6E1A1AFF, (780.0, 431.2, 806.0, 434.4), up.LIP),
             _rect(0x6A1818FF, (1152.0, 430.8, 1178.0, 434.0), up.LIP)]
    interiors = inner[:20] + [second_edge, marks[0]] + inner[20:29] + [marks[1]] + inner[29:]
    bottom_mark = [up.mark(_rect(0x6C1717FF, (413.6, 430.9, 442.4, 434.2), up.LIP), 'mark_bottom_1')]
    bottom = [poly(0x5F1716FF, [(150.0, 518.0), (1440.0, 518.0), (1420.0, 530.0), (170.0, 530.0)], role=up.LIP),
              poly(0x451514FF, [(180.0, 526.0), (1410.0, 526.0), (1395.0, 534.56), (195.0, 534.56)], role=up.LIP)]
    shadow = up.ground_shadow(97.24, 1491.20, 522.16, 545.34, (0x29, 0x34, 0x53, 0x63), tip_y=534.0, inset=0.05)
    up.mark(shadow[0], 'shadow')
    return _in_order([('housing', housing), ('slits', slits), ('bodies', bodies), ('flank', flank),
                      ('rings', rings), ('edge', edge), ('interiors', interiors), ('mark', bottom_mark),
                      ('bottom', bottom), ('shadow', shadow)],
                     {'housing': 14, 'slits': 2, 'bodies': 10, 'flank': 1, 'rings': 3, 'edge': 1,
                      'interiors': 40, 'mark': 1, 'bottom': 2, 'shadow': 4})


# ---------------------------------------------------------------------------
# SVG_OXIO_BACK: the back panel, gold, two DIN sockets and the USB port

DIN_LEFT = ((250.98, 160.42, 371.85, 281.29), (236.92, 148.43, 383.80, 295.76))
DIN_RIGHT = ((584.28, 160.34, 705.15, 281.22), (570.22, 148.43, 717.11, 295.76))
USB_OPENING = (443.6, 243.4, 514.0, 270.1)
USB_RECESS = (429.81, 231.12, 539.63, 285.03)
GOLD = 0xDDBC32FF


def _back_shadow_and_rim():
    """Shapes 1 to 29: ground shadow with corner wedges, the dark gold
    rim under the housing in shades, near-black lines along its foot and
    a dark contact line."""
    s = up.ground_shadow(137.57, 814.19, 322.0, 348.45, (0x39, 0x48, 0x5A, 0x6E, 0x84), tip_y=337.0, inset=0.03)
    s += [up.corner_shadow(160.0, 326.0, 346.0, 18.0, 0x90, 'left'),
          up.corner_shadow(160.0, 332.0, 346.0, 10.0, 0xA8, 'left'),
          up.corner_shadow(792.0, 326.0, 346.0, 18.0, 0x90, 'right'),
          up.corner_shadow(792.0, 332.0, 346.0, 10.0, 0xA8, 'right')]
    s.append(Shape(0x4F420AFF, [geom.oriented(geom.round_rect_contour(162.0, 315.57, 790.0, 346.0, 10.0))],
                   role=up.LIP))
    for k, a in enumerate((0xD0, 0xB8, 0xA0)):
        s.append(poly(up.shadow_rgba(a), [(176.0 + 6 * k, 345.0 + 0.4 * k), (776.0 - 6 * k, 345.0 + 0.4 * k),
                                          (772.0 - 6 * k, 346.6 + 0.4 * k), (180.0 + 6 * k, 346.6 + 0.4 * k)],
                      role=up.SHADOW))
    shades = up.shade_ramp(0x4F420AFF, 10, 0.12, 0.3)
    for k, c in enumerate(shades):
        y = 336.0 + k * 0.9
        s.append(_rect(c, (166.0 + k, y, 786.0 - k, y + 1.2), up.LIP))
    for k, c in enumerate(up.grey_ramp(0x0C, 0x1E, 6)):
        x = 190.0 + k * 100.0
        s.append(_rect(c, (x, 343.6, x + 72.0, 344.6), up.SLIVER))
    return s


def _back_housing():
    """Shapes 30 to 35: body layers, the light band along the top, the face
    and its translucent inner outline."""
    h = up.HOUSING
    face = (172.0, 178.0, 780.0, 330.0)
    rr = geom.round_rect_contour
    return [Shape(0xAF9316FF, [geom.oriented(rr(158.05, 114.0, 794.15, 341.43, 18.0))], role=h),
            Shape(0xD6B422FF, [geom.oriented(rr(161.0, 170.0, 791.0, 338.0, 15.0))], role=h),
            Shape(0xDDBB2FFF, [geom.oriented(rr(164.0, 174.0, 788.0, 334.0, 13.0))], role=h),
            up.mark(poly(0xE7CF6CFF, [(192.0, 107.43), (764.0, 107.43), (780.3, 168.4), (175.9, 168.4)],
                       role=up.HIGHLIGHT), 'top_band'),
            Shape(GOLD, [geom.oriented(rr(*face, 10.0))], role=h),
            Shape(0x00000068, [geom.oriented(rr(170.0, 176.0, 782.0, 332.0, 11.0)),
                               geom.oriented(rr(*face, 10.0), False)], role=up.SHADOW)]


def _bevel_frame(outer, inner, rings, shades, role):
    """A rectangular bevel from the outer to the inner box: per ring its
    four sides as trapezoids, lit from the top left (top lightest, right
    darkest); the outer rings stand up, the inner ones sink."""
    n = len(shades) - 1
    light = {'top': 1.0, 'left': 0.6, 'bottom': -0.6, 'right': -1.0}
    out = []
    for k in range(rings):
        o = io.lerp_box(outer, inner, k / rings)
        i = io.lerp_box(outer, inner, (k + 1) / rings)
        sign = 1 if k < rings // 3 else -1
        depth = 0.55 + 0.45 * k / max(1, rings - 1)
        sides = {'top': [(o[0], o[1]), (o[2], o[1]), (i[2], i[1]), (i[0], i[1])],
                 'right': [(o[2], o[1]), (o[2], o[3]), (i[2], i[3]), (i[2], i[1])],
                 'bottom': [(o[2], o[3]), (o[0], o[3]), (i[0], i[3]), (i[2], i[3])],
                 'left': [(o[0], o[3]), (o[0], o[1]), (i[0], i[1]), (i[0], i[3])]}
        for name in ('top', 'right', 'bottom', 'left'):
            idx = round((sign * light[name] * depth + 1) / 2 * n)
            out.append(poly(shades[idx], sides[name], role=role))
    return out


def _back_usb():
    """Shapes 36 to 120: the gold recess (its whole box, then a bevel of
    18 rings) and the USB-A port: shell, opening, floor, tongue, contact
    pads, shell lines and the opening's depth shading."""
    wall = 0.09
    w = wall * (USB_OPENING[3] - USB_OPENING[1]) / (1 - 2 * wall)
    shell = _grown(USB_OPENING, w)
    gold = up.shade_ramp(GOLD, 13, 0.2, 0.78)
    s = [up.mark(_rect(gold[6], USB_RECESS, up.HOUSING), 'usb_recess')]
    s += _bevel_frame(USB_RECESS, _grown(shell, 0.8), 18, gold, up.BAND)
    port = up.usb_receptacle(shell, 0xB5B5B5FF, 0x0A0A0AFF, 0xE3E1DEFF, floor=0x3A3A3AFF)
    up.mark(port[1], 'usb_opening')
    s += port[:3]
    l, t, r, b = USB_OPENING
    s += [_rect(0x151515FF, (l + 1.5, t + 1.0, r - 1.5, t + 3.0), up.USB),
          _rect(0x222222FF, (l + 1.5, b - 5.0, r - 1.5, b - 3.5), up.USB)]
    s.append(port[3])
    tongue = port[3].box()
    pw = (tongue[2] - tongue[0]) / 9.0
    for k in range(4):
        x = tongue[0] + pw * (1 + 2 * k)
        s.append(_rect(0x8A8A8AFF, (x, tongue[1] + 1.0, x + pw, tongue[3] - 1.0), up.USB))
    s += [_rect(0xCFCFCFFF, (shell[0] + 3.0, shell[1] + 0.6, shell[2] - 3.0, shell[1] + 1.6), up.USB),
          _rect(0x7A7A7AFF, (shell[0] + 3.0, shell[3] - 1.6, shell[2] - 3.0, shell[3] - 0.6), up.USB)]
    return s


def _back_din(face, surround, surround_count, face_count):
    gold = up.shade_ramp(0xD6B422FF, 12, 0.18, 0.76)
    return io.din_socket(face, surround, face_colour=0x000000FF,
                         pin_colours=(0x9A9A9AFF, 0x2A2A2AFF, 0x050505FF), notch_colour=0x5A5A5AFF,
                         surround_shades=gold, surround_bands=(surround_count // 8 - 1, 8),
                         surround_count=surround_count, face_shades=up.grey_ramp(0x04, 0x3A, 8),
                         face_bands=(6, 8), face_count=face_count, surround_role=up.BAND)


def oxio_back():
    left = _back_din(*DIN_LEFT, 104, 62)
    right = _back_din(*DIN_RIGHT, 112, 52)
    up.mark(left.surround[0], 'din_left_surround')
    up.mark(right.surround[0], 'din_right_surround')
    up.mark(left.face[0], 'din_left_face')
    up.mark(right.face[0], 'din_right_face')
    arrows = []
    for box in ((196.42, 276.92, 254.30, 313.99), (706.92, 276.92, 764.79, 313.99)):
        arrows += io.arrow(box, (0x69560CFF, 0xCCA815FF, 0xF9D02AFF, 0xCCA815FF))
    return _in_order([('shadow and rim', _back_shadow_and_rim()), ('housing', _back_housing()),
                      ('usb', _back_usb()), ('left surround', left.surround), ('right surround', right.surround),
                      ('arrows', arrows), ('left face', left.face + left.notch + left.pins),
                      ('right face', right.face + right.notch + right.pins)],
                     {'shadow and rim': 29, 'housing': 6, 'usb': 85, 'left surround': 104, 'right surround': 112,
                      'arrows': 8, 'left face': 78, 'right face': 68})


# ---------------------------------------------------------------------------
# SVG_OXIO_WIRING: wires onto two stacked bars on a transparent frame

WIRE = 0.465
WIRE_RED = 0xFF0000FF
WIRE_X = (42.135, 64.2125, 86.3, 126.6, 145.3175)
UPPER_BAR = (33.07, 269.75, 159.50, 280.06)
LOWER_BAR = (33.07, 280.02, 159.50, 290.33)


def _bar_outline(bar):
    """A ring 0.232 wide around the bar's fill."""
    outer = _grown(bar, 0.232)

    def rect(b):
        return geom.polygon([(b[0], b[1]), (b[2], b[1]), (b[2], b[3]), (b[0], b[3])])
    return Shape(0xE00000FF, [geom.oriented(rect(outer)), geom.oriented(rect(bar), False)], role=up.WIRE)


def oxio_wiring():
    h = WIRE / 2
    tops = (236.76, 236.76, 236.76, 234.09, 238.44)
    lower_starts = (263.6, 263.7, 263.8, 263.9, 264.0)
    lower_ends = (269.76, 269.79, 269.82, 269.85, 269.88)

    def upper(k):
        x = WIRE_X[k]
        return up.wire_in_box(WIRE_RED, (x - h, tops[k], x + h, 255.71))
    s = [up.mark(up.wire_frame((2.20, 194.02, 208.78, 295.04), 0x00808000), 'frame'),
         up.mark(upper(0), 'upper_wire_1'),
         up.mark(_rect(0x00008013, UPPER_BAR, up.WIRE), 'upper_bar'),
         up.mark(up.wire(WIRE_RED, [(167.71 - h, 234.08), (167.71 - h, 285.38 - h), (159.29, 285.38 - h)], WIRE),
               'right_wire_lower'),
         up.mark(up.wire(WIRE_RED, [(148.76 + h, 238.60), (148.76 + h, 259.6), (163.73 - h, 259.6),
                                  (163.73 - h, 274.95 - h), (159.5, 274.95 - h)], WIRE), 'right_wire_upper')]
    s += [upper(k) for k in range(1, 5)]
    s += [up.wire_in_box(WIRE_RED, (x - h, y0, x + h, y1)) for x, y0, y1 in zip(WIRE_X, lower_starts, lower_ends)]
    s += [up.mark(_rect(0x00808013, LOWER_BAR, up.WIRE), 'lower_bar'),
          up.mark(_bar_outline(UPPER_BAR), 'upper_bar_outline'), up.mark(_bar_outline(LOWER_BAR), 'lower_bar_outline')]
    return s


# ---------------------------------------------------------------------------
# SVG_OXIOB4R2: front panel and back panel of the black box, own colours

R2_FRONT = (123.12, 125.13, 851.09, 405.46)
R2_BACK = (906.97, 125.36, 1635.21, 405.50)
R2_RINGS = ((206.32, 231.80, 293.40, 318.77), (364.13, 231.86, 451.10, 318.48),
            (521.49, 231.73, 608.65, 318.76), (679.31, 231.56, 766.69, 318.75))
R2_HOLE_1 = (218.50, 243.69, 282.48, 306.83)
R2_DIN_IN = ((1000.31, 187.75, 1112.91, 299.13), (991.07, 177.34, 1121.86, 311.39))
R2_DIN_OUT = ((1428.60, 187.77, 1541.16, 299.05), (1419.66, 177.15, 1550.66, 312.22))
R2_DC = (1172.90, 243.83, 1236.06, 306.94)
R2_USB = (1271.59, 237.09, 1375.16, 334.33)
R2_BARS = ((1029.20, 355.26, 1087.71, 365.74), (1294.30, 355.26, 1352.88, 365.74),
           (1458.19, 355.26, 1516.76, 365.75))
R2_FEET = {'front left': (173.09, 289.19), 'front right': (720.06, 810.09),
           'back left': (952.56, 1038.33), 'back right': (1470.30, 1586.02)}
R2_BODY = 0x1B1B1BFF
R2_LETTERS = 0xECECECFF
R2_NUMBERS = 0xCDCDCDFF


def _r2_panel(box):
    """Face (a rounded panel inset in the body) and outer body (a rim round
    the face, with its lower edge as a second sub-path)."""
    l, t, r, b = box
    face = (l + 7.0, t + 7.0, r - 7.0, b - 7.0)
    rr = geom.round_rect_contour
    body = Shape(R2_BODY, [geom.oriented(rr(l, t, r, b, 14.0)), geom.oriented(rr(*face, 6.0), False),
                           geom.oriented(geom.polygon([(l + 20.0, b - 3.0), (r - 20.0, b - 3.0), (r - 22.0, b - 1.0),
                                                       (l + 22.0, b - 1.0)]))])
    return Shape(R2_BODY, [geom.oriented(rr(*face, 6.0))]), body


def _r2_screw(x, y, colour):
    """A cross-head screw 29.7 units across, its cross cut out."""
    d = 29.7
    cx, cy, r = x + d / 2, y + d / 2, d / 2
    a, w = 0.62 * r, 0.12 * r
    cross = [(cx - w, cy - a), (cx + w, cy - a), (cx + w, cy - w), (cx + a, cy - w), (cx + a, cy + w),
             (cx + w, cy + w), (cx + w, cy + a), (cx - w, cy + a), (cx - w, cy + w), (cx - a, cy + w),
             (cx - a, cy - w), (cx - w, cy - w)]
    return Shape(colour, [io.ellipse_in((x, y, x + d, y + d)), geom.oriented(geom.polygon(cross), False)])


def _r2_foot(xs, n):
    """A foot under a panel: its body, then n - 1 layers (top cap, side
    shades, the pad, its rim) in greys."""
    l, r = xs
    t, b = 404.82, 424.91
    w = r - l
    greys = up.grey_ramp(0x38, 0x75, 7)
    body = poly(greys[1], [(l + 0.04 * w, t), (r - 0.04 * w, t), (r, b), (l, b)])
    layers = [_rect(greys[6], (l + 0.06 * w, t, r - 0.06 * w, t + 3.0)),
              _rect(greys[4], (l + 0.08 * w, t + 3.0, r - 0.08 * w, t + 9.0)),
              _rect(greys[2], (l + 0.02 * w, b - 4.0, r - 0.02 * w, b)),
              _rect(greys[0], (l + 0.04 * w, b - 1.5, r - 0.04 * w, b)),
              _rect(greys[5], (l + 0.1 * w, t + 4.5, l + 0.3 * w, t + 7.0)),
              _rect(greys[3], (r - 0.3 * w, t + 9.0, r - 0.08 * w, t + 12.0))]
    return [body] + layers[:n - 1]


def _r2_glyph(ch, box):
    return Shape(R2_NUMBERS, io.lettering(ch, box, 1.4)[0])


def _r2_lettering():
    """Shapes 144 to 156: 9 V and its DC bar, the captions, the polarity
    symbol, the word mark, the jack numbers."""
    nine_v = [Shape(R2_LETTERS, g) for g in io.lettering('9 V', (1187.44, 324.77, 1218.33, 339.2), 1.3)]
    nine_v.append(_rect(R2_LETTERS, (1187.44, 341.1, 1218.33, 343.47)))
    captions = [up.mark(Shape(R2_LETTERS, [c for g in io.lettering(text, box, 1.3) for c in g]), place)
                for text, box, place in (('in', (945.88, 300.25, 980.15, 322.94), 'caption_in'),
                                         ('out', (1540.74, 302.78, 1605.83, 323.07), 'caption_out'))]
    cy, top, bottom = 362.36, 352.73, 371.99
    ring_c, rr = 1202.9, (bottom - top) / 2
    minus = Shape(R2_LETTERS, [iconkit.rect(1158.84, cy - 1.3, 1170.5, cy + 1.3),
                               iconkit.rect(1175.0, cy - 0.7, ring_c - rr + 0.5, cy + 0.7)])
    ring = Shape(R2_LETTERS, [iconkit.band(ring_c, cy, rr, rr - 2.2, 35.0, 325.0),
                              iconkit.ellipse(ring_c, cy, 3.2, 3.2),
                              iconkit.rect(ring_c + 2.0, cy - 0.7, 1230.0, cy + 0.7)])
    plus = Shape(R2_LETTERS, [iconkit.rect(1235.3, cy - 1.3, 1246.95, cy + 1.3),
                              iconkit.rect(1239.82, cy - 5.83, 1242.42, cy + 5.83)])
    word = [c for g in io.lettering('ONDIX', (1178.0, 145.68, 1353.17, 192.0), 1.7, slant=0.18) for c in g]
    swoosh = geom.polygon([(1170.23, 213.10), (1190.0, 199.0), (1353.17, 199.0), (1340.0, 205.0), (1200.0, 205.0)])
    word_mark = up.mark(Shape(R2_LETTERS, [geom.oriented(c) for c in word] + [geom.oriented(swoosh)]), 'word_mark')
    numbers = []
    for k, ring_box in enumerate(R2_RINGS):
        cx = (ring_box[0] + ring_box[2]) / 2
        half = {0: cx - 242.43, 3: 731.37 - cx}.get(k, 7.6)
        numbers.append(_r2_glyph(str(k + 1), (cx - half, 181.40, cx + half, 208.61)))
    return nine_v + captions + [minus, ring, plus, word_mark] + numbers


def oxiob4r2():
    at = {}

    def put(number, shape, place=None):
        assert number not in at, 'shape %d made twice' % number
        at[number] = up.mark(shape, place) if place else shape

    front_face, front_body = _r2_panel(R2_FRONT)
    back_face, back_body = _r2_panel(R2_BACK)
    put(1, back_face)
    put(2, front_face)
    put(5, front_body)
    put(6, back_body)
    put(4, _rect(0x818181FF, (1029.9, 311.4, 1083.2, 317.5)), 'line_din_in')
    put(109, _rect(0xB6B6B6FF, (1459.6, 310.5, 1514.2, 317.7)), 'line_din_out')
    # Bevel lines of the faces and the back body's edge highlight.
    put(3, _rect(0x2A2A2AFF, (142.0, 133.6, 832.0, 135.6)))
    put(39, _rect(0x121212FF, (142.0, 395.0, 832.0, 397.0)))
    put(22, _rect(0x2A2A2AFF, (926.0, 133.8, 1616.0, 135.8)))
    put(43, _rect(0x121212FF, (926.0, 395.0, 1616.0, 397.0)))
    put(15, _rect(0x494949FF, (850.3, 151.8, 852.9, 381.2)), 'edge_highlight')
    put(16, _rect(0x3D3D3DFF, (1634.6, 151.8, 1636.9, 381.2)))

    screws = {8: (137.7, 140.6), 9: (805.7, 140.6), 13: (137.7, 360.8), 66: (805.7, 360.8),
              10: (922.7, 140.6), 11: (1590.7, 140.6), 14: (922.7, 360.8), 67: (1590.7, 360.8)}
    for number, (x, y) in screws.items():
        put(number, _r2_screw(x, y, 0x070707FF if number in (8, 13, 10, 14) else 0x060606FF))

    # Jack sockets: ring, dark bevel, hole, shading crescents, highlight, glint.
    ring_colours = (0xB4B4B4FF, 0x9F9F9FFF, 0x8F8F8FFF, 0x848484FF)
    holes = [R2_HOLE_1] + [_scaled(r, (R2_HOLE_1[2] - R2_HOLE_1[0]) / (R2_RINGS[0][2] - R2_RINGS[0][0]))
                           for r in R2_RINGS[1:]]
    for k, (ring, hole) in enumerate(zip(R2_RINGS, holes)):
        put((30, 32, 33, 34)[k], up.ellipse_shape(ring_colours[k], ring), 'jack_ring_%d' % (k + 1))
        bevel = _grown(hole, 3.5)
        put((37, 40, 41, 42)[k], up.ellipse_shape(0x464646FF, bevel))
        put((49, 63, 61, 62)[k], up.ellipse_shape(0x010101FF if k == 0 else 0x000000FF, hole),
            'jack_hole_1' if k == 0 else None)
        put((59, 60, 74, 75)[k], io.Sector(0x565656FF, _scaled(ring, 0.97), bevel, 10.0, 100.0))
        put((31, 35, 36, 38)[k], io.Sector(0xD2D2D2FF, _scaled(ring, 0.97), _grown(bevel, 2.0), 195.0, 255.0))
        put((99, 100, 102, 104)[k], io.Sector(0x262626FF, _scaled(hole, 0.9), _scaled(hole, 0.78), 190.0, 260.0))
    for k, number in ((0, 88), (1, 90)):
        put(number, io.Sector(0x626262FF, _scaled(R2_RINGS[k], 0.97), _grown(holes[k], 3.5), 100.0, 150.0))

    # DIN sockets: notch under the face, which has the pin holes and the
    # notch cut out; surround ring; pins after; highlights on the surround.
    for (face, surround), place, numbers, pins, lights, glints in (
            (R2_DIN_IN, 'din_in', (17, 21, 24), (45, 46, 50, 51, 54), (26, 27), (68, 69, 71, 72, 73)),
            (R2_DIN_OUT, 'din_out', (18, 20, 25), (47, 48, 52, 53, 55), (28, 29), (80, 81, 84, 85, 86))):
        din = io.din_socket(face, surround, face_colour=0x1E1E1EFF, pin_colours=(0x010101FF,),
                            notch_colour=0x0A0A0AFF, surround_shades=(0x020202FF,), cut_holes=True)
        put(numbers[0], din.notch[0])
        put(numbers[1], din.surround[0], place + '_surround')
        put(numbers[2], din.face[0], place + '_face')
        for number, pin in zip(pins, din.pins):
            put(number, pin)
        mid = io.lerp_box(surround, face, 0.5)
        put(lights[0], io.Sector(0x2C2C2CFF, _scaled(surround, 0.995), mid, 200.0, 250.0))
        put(lights[1], io.Sector(0x161616FF, _scaled(surround, 0.995), mid, 20.0, 70.0))
        pr = io.box_ellipse(face)[2] * 0.11
        for number, (x, y) in zip(glints, io.din_pin_centres(face)):
            put(number, up.ellipse_shape(0x2E2E2EFF, (x + 0.2 * pr, y + 0.45 * pr, x + 0.7 * pr, y + 0.85 * pr)))

    for number, shape in zip((12, 65, 77, 89, 93, 101),
                             io.dc_socket(R2_DC, nut=0x141414FF, ring=0x0E0E0EFF, hole=0x060606FF,
                                          sleeve=0x0A0A0AFF, pin=0x626262FF, pin_shade=0x4D4D4DFF)):
        put(number, shape)
    at[12].place = 'dc'

    # USB-B: shell, inner rim, cavity, its top shade, tongue, tongue top,
    # contacts, tongue shade, shell dimples and foot.
    shell, cavity, tongue = up.usb_b_receptacle(R2_USB, 0xA5A5A5FF, 0x060606FF, 0x565656FF)
    rim = up.usb_b_receptacle(io.lerp_box(R2_USB, cavity.box(), 0.45), 0x9C9C9CFF, 0x060606FF, 0x565656FF)[0]
    put(56, shell, 'usb_b')
    put(57, rim)
    put(58, cavity)
    cl, ct, cr, cb = cavity.box()
    put(64, _rect(0x121212FF, (cl + 0.25 * (cr - cl), ct + 1.0, cr - 0.25 * (cr - cl), ct + 6.0)))
    put(78, tongue)
    tl, tt, tr, tb = tongue.box()
    put(79, _rect(0x6D6D6DFF, (tl, tt, tr, tt + 0.3 * (tb - tt))))
    cw = (tr - tl) / 9.0
    for k, number in enumerate((82, 91, 92, 106)):
        x = tl + cw * (1 + 2 * k)
        put(number, _rect(0x212121FF, (x, tt + 0.45 * (tb - tt), x + cw, tb - 2.0)))
    put(107, _rect(0x1A1A1AFF, (tl, tb - 1.5, tr, tb)))
    put(94, _rect(0x8A8A8AFF, (R2_USB[0] + 2.0, 290.0, R2_USB[0] + 5.0, 300.0)))
    put(95, _rect(0x8A8A8AFF, (R2_USB[2] - 5.0, 290.0, R2_USB[2] - 2.0, 300.0)))
    put(97, _rect(0x6D6D6DFF, (R2_USB[0] + 3.0, R2_USB[3] - 2.5, R2_USB[2] - 3.0, R2_USB[3] - 0.5)))
    put(108, _rect(0x161616FF, (cl + 4.0, cb - 3.0, cr - 4.0, cb - 1.0)))

    for k, (number, box) in enumerate(zip((110, 111, 112), R2_BARS)):
        put(number, Shape(0xE6E6E6FF, [iconkit.rounded_rect(*box, 2.5)]), ('bar_din_in', 'bar_usb', 'bar_din_out')[k])

    feet = {'front left': (96, 98, 103, 113, 114, 130, 133), 'front right': (115, 116, 117, 119, 132),
            'back left': (83, 87, 121, 122, 123), 'back right': (120, 124, 125, 126, 128, 131, 135)}
    for name, numbers in feet.items():
        for number, shape in zip(numbers, _r2_foot(R2_FEET[name], len(numbers))):
            put(number, shape)
    put(134, _rect(0x3A3A3AFF, (253.8, 413.2, 728.4, 424.7)), 'floor_front')
    put(76, _rect(0x5D5D5DFF, (798.7, 419.9, 960.0, 424.2)), 'floor_between')

    # Ground shadow: a strip under each panel whose tips and flat bottoms
    # set the frame's sides and bottom, darker cores, the floor between the
    # panels, and contact strips under the feet.
    front = up.ground_shadow(51.19, 884.0, 413.34, 434.28, (0x58, 0x6A, 0x80, 0x96), tip_y=424.0, inset=0.04)
    back = up.ground_shadow(888.0, 1680.69, 413.6, 434.28, (0x5C, 0x70, 0x84, 0x9A), tip_y=424.0, inset=0.04)
    for number, shape in zip((7, 19, 23, 44, 70, 105, 118, 127), front + back):
        put(number, shape)
    put(129, _rect(0x121212C4, (851.0, 424.2, 907.0, 426.0), up.SHADOW))
    contact = [0xB0, 0xC4, 0xB8, 0xD1]
    numbers = iter(range(136, 144))
    for k, name in enumerate(('front left', 'front right', 'back left', 'back right')):
        l, r = R2_FEET[name]
        put(next(numbers), _rect(up.shadow_rgba(contact[k]), (l - 4.0, 424.91, r + 4.0, 427.0), up.SHADOW))
        put(next(numbers), _rect(up.shadow_rgba(contact[k] - 0x40), (l - 10.0, 427.0, r + 10.0, 429.5), up.SHADOW))

    lettering = _r2_lettering()
    for k, shape in enumerate(lettering):
        put(144 + k, shape)
    assert sorted(at) == list(range(1, 157)), 'missing shapes %s' % sorted(set(range(1, 157)) - set(at))
    return [at[k] for k in range(1, 157)]


CLASSES = {
    'SVG_OXIO': up.placed(PLACES, 'SVG_OXIO', oxio),
    'SVG_OXIO_BACK': up.placed(PLACES, 'SVG_OXIO_BACK', oxio_back),
    'SVG_OXIO_WIRING': up.placed(PLACES, 'SVG_OXIO_WIRING', oxio_wiring),
    'SVG_OXIOB4R2': up.placed(PLACES, 'SVG_OXIOB4R2', oxiob4r2),
}


def _span(first, last):
    return tuple(range(first, last + 1))


# Layer groups whose common box the drawings' descriptions give: class,
# what, shape numbers (from 1), box.
GROUPS = (
    ('SVG_OXIO', 'ground shadow', _span(75, 78), (97.24, 522.16, 1491.20, 545.34)),
    ('SVG_OXIO_BACK', 'shadow and rim', _span(1, 29), (137.57, 315.57, 814.19, 348.45)),
    ('SVG_OXIO_BACK', 'housing', _span(30, 35), (158.05, 107.43, 794.15, 341.43)),
    ('SVG_OXIO_BACK', 'USB recess group', _span(36, 120), (429.81, 231.12, 539.63, 285.03)),
    ('SVG_OXIO_BACK', 'left arrow', _span(337, 340), (196.42, 276.92, 254.30, 313.99)),
    ('SVG_OXIO_BACK', 'right arrow', _span(341, 344), (706.92, 276.92, 764.79, 313.99)),
    ('SVG_OXIOB4R2', 'front body and face', (2, 5), (123.12, 125.13, 851.09, 405.46)),
    ('SVG_OXIOB4R2', 'back body and face', (1, 6), (906.97, 125.36, 1635.21, 405.50)),
    ('SVG_OXIOB4R2', 'DC socket', (12, 65, 77, 89, 93, 101), (1172.90, 243.83, 1236.06, 306.94)),
    ('SVG_OXIOB4R2', 'USB-B port', (56, 57, 58, 64, 78, 79, 82, 91, 106, 107), (1271.59, 237.09, 1375.16, 334.33)),
    ('SVG_OXIOB4R2', '9 V', (144, 145, 146), (1187.44, 324.77, 1218.33, 343.47)),
    ('SVG_OXIOB4R2', 'polarity symbol', (149, 150, 151), (1158.84, 352.73, 1246.95, 371.99)),
    ('SVG_OXIOB4R2', 'jack numbers', (153, 154, 155, 156), (242.43, 181.40, 731.37, 208.61)),
    ('SVG_OXIOB4R2', 'ground shadow', (7, 19, 23, 44, 70, 105, 118, 127, 129) + _span(136, 143),
     (51.19, 413.34, 1680.69, 434.28)),
    ('SVG_OXIOB4R2', 'front left foot', (96, 98, 103, 113, 114, 130, 133), (173.09, 404.82, 289.19, 424.91)),
    ('SVG_OXIOB4R2', 'front right foot', (115, 116, 117, 119, 132), (720.06, 404.82, 810.09, 424.91)),
    ('SVG_OXIOB4R2', 'back left foot', (83, 87, 121, 122, 123), (952.56, 404.82, 1038.33, 424.91)),
    ('SVG_OXIOB4R2', 'back right foot', (120, 124, 125, 126, 128, 131, 135), (1470.30, 404.82, 1586.02, 424.91)),
)


def check(drawings):
    """Palette roles that tinting relies on, the layer groups at their
    boxes, and the jack numbers of the second revision centred over their
    sockets."""
    bad = []
    for cls, what, numbers, box in GROUPS:
        got = shapes.frame([drawings[cls][n - 1] for n in numbers])
        if any(abs(g - w) > 0.5 for g, w in zip(got, box)):
            bad.append('%s: %s spans %s, not %s' % (cls, what, tuple(round(v, 2) for v in got), box))
    bad += up.role_problems('SVG_OXIO', drawings['SVG_OXIO'])
    bad += up.role_problems('SVG_OXIO_BACK', drawings['SVG_OXIO_BACK'], is_saturated=_is_gold)
    for i, s in enumerate(drawings['SVG_OXIOB4R2']):
        r, g, b, a = palette.channels(s.rgba)
        if not palette.is_neutral(s.rgba) or (a != 255 and max(r, g, b) > 0x20):
            bad.append('SVG_OXIOB4R2: shape %d 0x%08X is neither grey nor a translucent black' % (i, s.rgba))
    for k, ring in enumerate(R2_RINGS):
        number = drawings['SVG_OXIOB4R2'][152 + k].box()
        if abs((number[0] + number[2]) / 2 - (ring[0] + ring[2]) / 2) > 0.5:
            bad.append('SVG_OXIOB4R2: jack number %d is not centred over its socket' % (k + 1))
    return bad
