"""The message-type icon sheet SVG_MIDI_MODES (22 layers drawn alone by id,
each placed within the whole sheet's frame) and the menu icons that show the
same pictures. A picture is drawn once: an icon that pairs with a sheet layer
holds that layer's very outlines at the very same place, and the remaining
icons of the menus are the sheet's pictures fitted onto their own frames."""

import math

import emit
import geom
import iconkit as k
from shapes import Shape, engine_ellipse

FOLDER = 'artwork/icons'
PLACES = {}

BLACK, DARK = 0x000000FF, 0x1A1A1AFF

# Where each layer sits in the sheet (l, t, r, b): the views fit the whole
# sheet, so these places are what the users see.
BOX = {
    'DKEY': (4.24, 8.01, 58.00, 33.99),
    'CLOCK': (4.47, 6.06, 34.79, 36.38),
    'SYSEX': (11.36, 13.32, 33.49, 28.91),
    'REAL': (11.04, 6.39, 36.66, 35.97),
    'KEY': (4.24, 9.42, 27.40, 32.58),
    'VEL': (2.77, 6.15, 57.37, 33.35),
    'DCC': (2.48, 4.02, 66.27, 37.98),
    'CCID': (5.54, 5.83, 59.18, 36.17),
    'HH': (4.29, 5.42, 46.84, 36.98),
    'CC': (4.51, 6.01, 34.85, 36.35),
    'CCSUS': (5.13, 5.94, 35.75, 36.56),
    'NT': (16.72, 6.64, 26.62, 34.24),
    'NTM': (3.65, 5.50, 35.79, 35.35),
    'PB': (15.59, 6.91, 25.52, 34.12),
    'PC': (5.27, 10.00, 37.51, 32.00),
    'PCID': (5.27, 7.06, 59.20, 34.94),
    'CCF': (3.44, 6.01, 33.78, 36.35),
    'GCID': (3.93, 4.26, 59.18, 37.96),
    'TRAN': (6.07, 3.38, 37.28, 37.41),
    'GCJ': (4.37, 4.22, 36.57, 37.35),
    'AT': (5.29, 1.61, 34.70, 40.97),
}
SENSE = (19.93, 21.36, 8.72, 8.72)
SHEET_FRAME = (2.48, 1.61, 66.27, 40.97)

# The up-and-down arrows of the increment/decrement layers, right-aligned
# on the sheet's common column.
ARROWS_W, ARROWS_GAP = 14.0, 3.88
ARROWS_Y = (7.06, 34.94)


def _centre(b):
    return ((b[0] + b[2]) / 2.0, (b[1] + b[3]) / 2.0)


def _stroke(points, width, cap=None):
    return geom.stroke_outline(points, width, closed=False, cap=width / 2 if cap is None else cap)


def _arrows(right):
    return k.up_down_arrows(right - ARROWS_W, ARROWS_Y[0], right, ARROWS_Y[1], ARROWS_GAP)


# --- Pictures ---------------------------------------------------------------

def _key_cap(l, t, size):
    """A key cap seen from the front: a rim with a deeper lower lip round
    the letter k."""
    s = size
    lip = [k.rounded_rect(l, t, l + s, t + s, 0.2 * s),
           k.hole(k.rounded_rect(l + 0.09 * s, t + 0.08 * s, l + 0.91 * s, t + 0.78 * s, 0.12 * s))]
    size_k = 0.5 * s
    cx, cy = l + 0.5 * s, t + 0.43 * s
    return lip + _letter_k(cx, cy, size_k)


def _letter_k(cx, cy, size):
    u = size / 10.0
    return k.lettering('k', cx - 3.0 * u, cy - 5.0 * u, size, 1.9, 0)


def dkey():
    b = BOX['DKEY']
    s = b[3] - b[1]
    return _key_cap(b[0], b[1], s) + _key_cap(b[2] - s, b[1], s)


def key():
    b = BOX['KEY']
    return _key_cap(b[0], b[1], b[3] - b[1])


def clock():
    b = BOX['CLOCK']
    cx, cy = _centre(b)
    r = (b[2] - b[0]) / 2.0
    c = k.ring(cx, cy, r, r - 2.6)
    for deg in (-90, 0, 90, 180):
        p0 = k.arc_point(cx, cy, r - 5.2, r - 5.2, deg)
        p1 = k.arc_point(cx, cy, r - 2.3, r - 2.3, deg)
        c += _stroke([p0, p1], 2.0, cap=0)
    hour = k.arc_point(cx, cy, 0.45 * r, 0.45 * r, 30)
    minute = k.arc_point(cx, cy, 0.66 * r, 0.66 * r, -90)
    c += _stroke([hour, (cx, cy), minute], 2.4)
    return c


def sysex():
    # Pitch chosen so that "F0" drawn at weight 2.2 has the layer's proportions.
    return k.lettering('F0', 0, 0, 10, 2.2, 9.12)


def real():
    l, t, r, b = BOX['REAL']
    return [k.solid(geom.polygon([(l, t), (r, (t + b) / 2.0), (l, b)]))]


def vel():
    """A key cap struck from above, impact lines bursting from its top."""
    l, t, r, b = BOX['VEL']
    cx = (l + r) / 2.0
    s = 19.0
    cl, ct = cx - s / 2.0, b - s
    c = [k.rounded_rect(cl, ct, cl + s, b, 0.2 * s),
         k.hole(k.rounded_rect(cl + 0.09 * s, ct + 0.08 * s, cl + 0.91 * s, ct + 0.78 * s, 0.12 * s))]
    # A down arrow on the cap: the stroke.
    ax, ay = cx, ct + 0.43 * s
    c.append(k.solid(geom.polygon([(ax - 1.3, ay - 5.0), (ax + 1.3, ay - 5.0), (ax + 1.3, ay),
                                   (ax + 4.2, ay), (ax, ay + 4.6), (ax - 4.2, ay), (ax - 1.3, ay)])))
    for side in (-1, 1):
        for (x0, y0), (x1, y1) in (((11.5, 14.0), (22.0, 7.2)), ((13.0, 20.5), (26.0, 20.5)),
                                   ((13.0, 26.5), (24.5, 31.0))):
            c += _stroke([(cx + side * x0, y0), (cx + side * x1, y1)], 2.2)
    c += _stroke([(cx - 4.0, t + 1.1), (cx - 3.0, ct - 3.2)], 2.2)
    c += _stroke([(cx + 4.0, t + 1.1), (cx + 3.0, ct - 3.2)], 2.2)
    return c


def _c_letter(cx, cy, r_out, weight):
    return k.hole(k.band(cx, cy, r_out, r_out - weight, 48, 312, round_ends=True))


def dcc():
    """Two overlapping discs, the front one cut clear of the back one, each
    with a C knocked out."""
    l, t, r, b = BOX['DCC']
    cy = (t + b) / 2.0
    rad = (b - t) / 2.0
    cl, cr = l + rad, r - rad
    gap = 1.8
    d = cr - cl
    a = (d * d + rad * rad - (rad + gap) ** 2) / (2 * d)
    h = math.sqrt(rad * rad - a * a)
    phi = math.degrees(math.atan2(h, a))
    psi = math.degrees(math.atan2(h, d - a))
    left = [('M', k.arc_point(cl, cy, rad, rad, -phi))] + k.arc(cl, cy, rad, rad, -phi, -360 + phi)
    left += k.arc(cr, cy, rad + gap, rad + gap, 180 - psi, 180 + psi)
    letter_r = 0.6 * rad
    return [k.solid(left), _c_letter(cl - 1.0, cy, letter_r, 3.6),
            k.ellipse(cr, cy, rad, rad), _c_letter(cr, cy, letter_r, 3.6)]


def _knob(b):
    cx, cy = _centre(b)
    r = (b[2] - b[0]) / 2.0
    c = k.ring(cx, cy, r, r - 1.9)
    disc = r - 4.2
    c.append(k.ellipse(cx, cy, disc, disc))
    tip = k.arc_point(cx, cy, disc - 2.4, disc - 2.4, -55)
    inner = k.arc_point(cx, cy, 1.2, 1.2, -55)
    c += [k.hole(x) for x in _stroke([inner, tip], 2.8)]
    return c


def cc():
    return _knob(BOX['CC'])


def ccf():
    return _knob(BOX['CCF'])


def ccid():
    b = BOX['CCID']
    knob = (b[0], b[1], b[0] + (b[3] - b[1]), b[3])
    return _knob(knob) + _arrows(b[2])


def ccsus():
    b = BOX['CCSUS']
    cx, cy = _centre(b)
    r = (b[2] - b[0]) / 2.0
    return k.ring(cx, cy, r, r - 5.2)


def _note_head(cx, cy, rx, ry):
    turn = geom.rotate_fn((cx, cy), -22)
    return k.solid(geom.map_points(k.ellipse(cx, cy, rx, ry), turn))


def nt():
    head = _note_head(0, 0, 5.0, 3.55)
    hr = k.box([head])[2]
    return [head, k.rect(hr - 1.8, -23.5, hr, -0.6)]


def pb():
    """A note whose stem bows to the left on its way up."""
    head = _note_head(0, 0, 5.0, 3.55)
    hr = k.box([head])[2]
    x0, w = hr - 0.9, 1.8
    pts = []
    for i in range(25):
        s = i / 24.0
        # Straight out of the head, then bowed to the left and back.
        bow = 0.0 if s < 0.3 else math.sin(math.pi * (s - 0.3) / 0.7)
        pts.append((x0 - 3.6 * bow, -0.6 - 23.0 * s))
    return [head] + _stroke(pts, w, cap=0)


def ntm():
    """Three beamed notes climbing."""
    c = []
    rise, pitch = 2.6, 11.2
    tops = []
    for i in range(3):
        hx, hy = i * pitch, -i * rise
        head = _note_head(hx, hy, 4.3, 3.05)
        hr = k.box([head])[2]
        top = -21.5 - i * rise
        c += [head, k.rect(hr - 1.7, top, hr, hy - 0.5)]
        tops.append((hr - 1.7, hr, top))
    (l0, _, t0), (_, r2, t2) = tops[0], tops[2]
    c.append(k.solid(geom.polygon([(l0, t0 + 3.6), (l0, t0), (r2, t2), (r2, t2 + 3.6)])))
    return c


def tran():
    """Two notes on a five-line staff."""
    l, _, r, _ = BOX['TRAN']
    c = []
    for i in range(5):
        y = 15.0 + 5.0 * i
        c.append(k.rect(l, y - 0.6, r, y + 0.6))
    for hx, hy in ((l + 9.0, 32.5), (l + 21.5, 22.5)):
        head = _note_head(hx, hy, 4.3, 3.1)
        hr = k.box([head])[2]
        c += [head, k.rect(hr - 1.7, hy - 19.0, hr, hy - 0.5)]
    return c


def gcj():
    """The power symbol: a ring open at the top and a bar through the gap."""
    l, t, r, b = BOX['GCJ']
    rad = (r - l) / 2.0
    cx, cy = l + rad, b - rad
    w = 3.7
    return [k.band(cx, cy, rad, rad - w, -90 + 40, 270 - 40, round_ends=True),
            k.rounded_rect(cx - w / 2.0, t, cx + w / 2.0, cy + 0.5, w / 2.0)]


def _cymbal(cx, half, y, up, bell):
    """A cymbal seen edge-on: thin tips, swelling to the middle; up turns
    its dome upward (top cymbal) or downward (bottom one)."""
    top, bottom = [], []
    n = 12
    for i in range(-n, n + 1):
        u = i / n
        x = cx + half * u
        swell = (1 - abs(u)) ** 1.4
        hi, lo = 0.45 + 2.6 * swell, 0.45 + 0.9 * swell
        if up:
            top.append((x, y - hi))
            bottom.append((x, y + lo))
        else:
            top.append((x, y - lo))
            bottom.append((x, y + hi))
    c = [k.solid(geom.polygon(top + bottom[::-1]))]
    if bell:
        by = y - 2.6 if up else y + 2.6
        c.append(k.ellipse(cx, by, 3.6, 2.2))
    return c


def hh():
    """A hi-hat: two cymbals on a rod over a tripod with its pedal."""
    l, t, r, b = BOX['HH']
    cx, half = (l + r) / 2.0, (r - l) / 2.0
    c = _cymbal(cx, half, t + 5.0, True, True) + _cymbal(cx, half, t + 9.2, False, False)
    c.append(k.rect(cx - 0.8, t, cx + 0.8, b - 3.0))
    c += _stroke([(cx, b - 9.5), (cx - 12.5, b - 0.8)], 1.7)
    c += _stroke([(cx, b - 9.5), (cx + 12.5, b - 0.8)], 1.7)
    c.append(k.rect(cx - 2.4, b - 11.5, cx + 2.4, b - 9.0))
    c.append(k.solid(geom.polygon([(cx + 1.0, b - 2.8), (cx + 9.0, b - 4.6), (cx + 9.6, b - 3.2),
                                   (cx + 1.6, b - 1.4)])))
    return c


def _globe(l, t, r, b):
    """A globe: outline, one meridian, the equator and two parallels."""
    cx, cy = (l + r) / 2.0, (t + b) / 2.0
    rx, ry = (r - l) / 2.0, (b - t) / 2.0
    w = 2.2
    c = k.ring(cx, cy, rx, rx - w, ry, ry - w)
    c += k.ring(cx, cy, 0.42 * rx, 0.42 * rx - w, ry - 0.4, ry - 0.4 - w)
    c.append(k.rect(cx - rx + 1.0, cy - w / 2.0, cx + rx - 1.0, cy + w / 2.0))
    for side in (-1, 1):
        y = cy + side * 0.5 * ry
        half = math.sqrt(1 - 0.25) * rx - 1.0
        c.append(k.rect(cx - half, y - 0.9, cx + half, y + 0.9))
    return c


GLOBE = (3.93, 4.26, 37.36, 37.96)


def gcid():
    return _globe(*GLOBE) + _arrows(BOX['GCID'][2])


def _bars(l, t, r, colours):
    """Four stacked bars, 4 units high with 2 between them."""
    return [Shape(col, [k.rounded_rect(l, t + 6.0 * i, r, t + 6.0 * i + 4.0, 1.2)]) for i, col in enumerate(colours)]


PC_COLOURS = (0x000000FF, 0x000000AA, 0x00000066, 0x00000022)


def at():
    """A finger pressing down, with pressure rings spreading from its tip."""
    l, t, r, b = BOX['AT']
    cx = (l + r) / 2.0
    ro, tip_c = 5.6, 28.4
    finger = [('M', (cx - ro, t)), ('L', (cx - ro, tip_c))] + k.arc(cx, tip_c, ro, ro, 180, 0)
    finger += [('L', (cx + ro, t))]
    nail = k.hole(k.rounded_rect(cx - 3.1, 24.4, cx + 3.1, 31.6, 3.0))
    cy = 34.5
    return [Shape(0x000000FF, [k.solid(finger), nail]),
            Shape(0x0000004E, k.ring(cx, cy, r - cx, 13.0, b - cy, 5.2)),
            Shape(0x000000FF, [k.ellipse(cx, cy, 5.4, 1.9)]),
            Shape(0x0000008E, k.ring(cx, cy, 9.2, 7.6, 4.0, 3.0))]


# --- The sheet and the icons --------------------------------------------------

def _layer(name, contours, rgba=BLACK):
    return Shape(rgba, k.fit(contours, BOX[name]), id=name)


def _with_id(shapes, name):
    return [Shape(s.rgba, s.contours, id=name) for s in shapes]


def _plain(shapes, rgba=None):
    """The same outlines at the same place, without ids (optionally in
    another colour)."""
    return [Shape(s.rgba if rgba is None else rgba, s.contours) for s in shapes]


def _single(name):
    return {
        'DKEY': dkey, 'CLOCK': clock, 'SYSEX': sysex, 'REAL': real, 'KEY': key, 'VEL': vel, 'DCC': dcc,
        'CCID': ccid, 'HH': hh, 'CC': cc, 'CCSUS': ccsus, 'NT': nt, 'NTM': ntm, 'PB': pb, 'CCF': ccf,
        'GCID': gcid, 'TRAN': tran, 'GCJ': gcj,
    }[name]()


LAYER_COLOURS = {'CLOCK': 0x000000FE, 'REAL': DARK}


def layer(name):
    """The shapes of one sheet layer, with its id, at its place."""
    if name == 'PC':
        return _with_id(_bars(BOX['PC'][0], BOX['PC'][1], BOX['PC'][2], PC_COLOURS), name)
    if name == 'PCID':
        b = BOX['PCID']
        bars = _bars(BOX['PC'][0], BOX['PC'][1], BOX['PC'][2], PC_COLOURS)
        return _with_id(bars + [Shape(BLACK, _arrows(b[2]))], name)
    if name == 'AT':
        return _with_id(at(), name)
    if name == 'SENSE':
        return [engine_ellipse(DARK, *SENSE, id=name)]
    return [_layer(name, _single(name), LAYER_COLOURS.get(name, BLACK))]


ORDER = ('DKEY', 'CLOCK', 'SYSEX', 'REAL', 'SENSE', 'KEY', 'VEL', 'DCC', 'CCID', 'HH', 'CC', 'CCSUS', 'NT',
         'NTM', 'PB', 'PC', 'PCID', 'CCF', 'GCID', 'TRAN', 'GCJ', 'AT')


def midi_modes():
    out = []
    for name in ORDER:
        out += layer(name)
    return out


def _fitted(name, target, rgba):
    """A sheet picture fitted onto another icon's own frame."""
    (shape,) = layer(name)
    return [Shape(rgba, k.fit(shape.contours, target))]


def program_change():
    return _bars(0.0, 0.0, 24.94, (0x000000E4, 0x000000A4, 0x0000006D, 0x0000003A))


def cc_icon():
    return _with_id(_plain(layer('CC')), 'CC')


# Icons that hold a sheet layer's outlines at the layer's own place.
PAIRED = {
    'SVG_AFTERTOUCH': 'AT', 'SVG_PITCHBEND': 'PB', 'SVG_TRANSPOSE': 'TRAN', 'SVG_STATE': 'GCJ',
    'SVG_SYSEX': 'SYSEX', 'SVG_REALTIME': 'REAL', 'SVG_KEY_PRESS': 'KEY', 'SVG_NOTE_MODE': 'NTM',
    'SVG_CONTROL_CHANGE': 'CC',
}

CLASSES = {
    'SVG_MIDI_MODES': midi_modes,
    'SVG_CC_ICON': cc_icon,
    'SVG_NOTE': lambda: _fitted('NT', (0.0, 0.0, 10.71, 29.85), BLACK),
    'SVG_HIHAT_MODE': lambda: _fitted('HH', (0.0, 0.0, 30.0, 22.25), BLACK),
    'SVG_POWER_ICON': lambda: _fitted('GCJ', (0.0, 0.0, 15.52, 15.96), 0x000000F5),
    'SVG_PROGRAM_CHANGE': program_change,
    'SVG_GLOBAL_CHAN': lambda: [Shape(BLACK, _globe(*GLOBE))],
}
CLASSES.update({cls: (lambda name=name: _plain(layer(name))) for cls, name in PAIRED.items()})


def _texts(shapes):
    return [emit.path_text(s.contours) if s.kind == 'path' else s.numbers for s in shapes]


def check(drawings):
    """Shared outlines really are shared; fitted pictures are not visibly
    distorted; the sheet's frame is the one its users fit."""
    bad = []
    sheet = drawings['SVG_MIDI_MODES']
    for cls, name in list(PAIRED.items()) + [('SVG_CC_ICON', 'CC')]:
        if _texts(drawings[cls]) != _texts([s for s in sheet if s.id == name]):
            bad.append('%s does not hold the outlines of layer %s' % (cls, name))
    if _texts(drawings['SVG_CC_ICON']) != _texts(drawings['SVG_CONTROL_CHANGE']):
        bad.append('SVG_CC_ICON and SVG_CONTROL_CHANGE differ')
    for name in BOX:
        if name in ('PC', 'PCID', 'AT'):
            continue
        f = k.stretch(_single(name), BOX[name])
        if abs(f - 1) > 0.12:
            bad.append('layer %s is stretched by %.3f to fit its place' % (name, f))
    got = None
    for s in sheet:
        got = geom.union(got, s.box())
    if any(abs(a - b) > 1e-6 for a, b in zip(got, SHEET_FRAME)):
        bad.append('SVG_MIDI_MODES frame %s' % (got,))
    return bad
