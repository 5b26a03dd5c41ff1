"""The two keyboards: the computer keyboard whose key layers give the
keystroke keyboard its key places, and the two-octave music keyboard of the
transpose overlay with its semitone offsets.

The computer keyboard's keys, their boxes and colours are the contract's id
and color records of SVG_Keyboard, read in drawing order: the table is
written once, in artwork/contract/keyboards.txt. The transpose picture takes
its band, body, white keys, letter C and arrows from the contract's places."""

import os

import contract
import font
import geom
from shapes import Shape, poly, round_rect

FOLDER = 'artwork/keyboards'

CONTRACT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..',
                                         'artwork', 'contract', 'keyboards.txt'))

KEYBOARD = 'SVG_Keyboard'
TRANSPOSE = 'SVG_KEYBOARD_TRANSPOSE'

# The printed legend of each key: two lines as "upper,lower".
LABELS = {
    'back': 'back',
    'k83': 'Num,Lock', 'k84': '/', 'k85': '*', 'k86': '-', 'k95': '7', 'k96': '8', 'k97': '9', 'k87': '+',
    'k92': '4', 'k93': '5', 'k94': '6', 'k89': '1', 'k90': '2', 'k91': '3', 'k88': 'Enter', 'k98': '0',
    'k99': '.',
    'k41': 'Esc', 'k58': 'F1', 'k59': 'F2', 'k60': 'F3', 'k61': 'F4', 'k62': 'F5', 'k63': 'F6', 'k64': 'F7',
    'k65': 'F8', 'k66': 'F9', 'k67': 'F10', 'k68': 'F11', 'k69': 'F12', 'k70': 'Prt Scrn', 'k71': 'Scroll,Lock',
    'k72': 'Pause, Break', 'k73': 'Insert', 'k74': 'Home', 'k75': 'Page,Up', 'k76': 'Delete', 'k77': 'End',
    'k78': 'Page, Down', 'k82': 'Up', 'k80': 'Left', 'k81': 'Down', 'k79': 'Right',
    'm1': 'Control', 'm8': 'Win', 'm4': 'Alt', 'm40': 'Alt', 'm80': 'Win', 'm9': 'Meta', 'm10': 'Control',
    'k44': 'Space', 'm2': 'Shift', 'k29': 'Z', 'k27': 'X', 'k6': 'C', 'k25': 'V', 'k5': 'B', 'k17': 'N',
    'k16': 'M', 'k55': '>,.', 'k54': '<,,', 'k56': '?,/', 'm20': 'Shift',
    'k4': 'A', 'k22': 'S', 'k7': 'D', 'k9': 'F', 'k10': 'G', 'k11': 'H', 'k13': 'J', 'k14': 'K', 'k15': 'L',
    'k51': ':,;', 'k52': "'", 'k57': 'Caps', 'k40': 'Enter',
    'k43': 'Tab', 'k20': 'Q', 'k26': 'W', 'k8': 'E', 'k21': 'R', 'k23': 'T', 'k28': 'Y', 'k24': 'U',
    'k12': 'I', 'k18': 'O', 'k47': '{,[', 'k19': 'P', 'k48': '},]',
    'k53': '~,`', 'k30': '!,1', 'k31': '@,2', 'k32': '#,3', 'k33': '$,4', 'k34': '%,5', 'k35': '^,6',
    'k36': '&,7', 'k37': '*,8', 'k39': '),0', 'k38': '(,9', 'k45': '_,-', 'k46': '+,=', 'k42': 'Backspace',
    'k49': '|,\\',
}

CASE_RADIUS = 14.0
KEY_RADIUS = 5.0


def _records(cls):
    return [r for r in contract.read(CONTRACT) if r[1] == cls]


def keyboard():
    """The case and then every key, each a rounded cap filling its box."""
    recs = _records(KEYBOARD)
    colours = {r[2]: r[3] for r in recs if r[0] == 'color'}
    shapes = []
    for r in (r for r in recs if r[0] == 'id'):
        key, box = r[2], r[4:8]
        radius = CASE_RADIUS if key == 'back' else KEY_RADIUS
        shapes.append(round_rect(colours[len(shapes)], *box, radius, id=key, label=LABELS[key]))
    return shapes


# --- The music keyboard ---

BAND_BLUE = 0x1F3A49FF
WHITE = 0xFFFFFFFF
BLACK = 0x000000FF
ORANGE = 0xFF6600FF
MARK_GREY = 0xB3B3B3FF
ARROW_GREY = 0x808080FF

WHITE_STEPS = (0, 2, 4, 5, 7, 9, 11)
BLACK_AFTER = (0, 1, 3, 4, 5)      # black keys follow C, D, F, G and A
BLACK_WIDTH = 24.0
BLACK_BOTTOM = 186.0
KEY_CORNER = 3.0
GLYPH_WEIGHT = 1.3
# Thinner strokes for the long line, whose letters are drawn smallest: the
# dot of the i stays apart from its stem.
INSTRUCTION_WEIGHT = 1.0

INSTRUCTION = 'Press a key above or under middle C'
INSTRUCTION_BOX = (162.6, 87.3, 511.7, 107.3)
BLACK_MARK_ROW = (166.7, 175.8)
WHITE_MARK_ROW = (192.5, 201.5)
END_MARKS = (('-60', (38.7, 88.9, 68.3, 104.9)), ('+64', (601.2, 88.9, 635.7, 104.9)))


def _places():
    return {r[2]: r[3:7] for r in _records(TRANSPOSE) if r[0] == 'place'}


def _glyphs(text, weight=GLYPH_WEIGHT, space=6.0):
    """Contour lists, one per visible glyph, at cap height 10 from the origin."""
    out, x = [], 0.0
    for ch in text:
        if ch == ' ':
            x += space
            continue
        out.append(font.glyph_contours(ch, x, 0, 10, weight))
        x += font.ADVANCE
    return out


def _box(glyphs):
    b = None
    for g in glyphs:
        for c in g:
            b = geom.union(b, geom.contour_box(c))
    return b


def _fitted(glyphs, box, rgba):
    """The glyphs mapped so that together they fill the box exactly."""
    g = _box(glyphs)
    sx, sy = (box[2] - box[0]) / (g[2] - g[0]), (box[3] - box[1]) / (g[3] - g[1])
    fn = geom.affine_fn(sx, sy, box[0] - g[0] * sx, box[1] - g[1] * sy)
    return [Shape(rgba, [geom.map_points(c, fn) for c in contours]) for contours in glyphs]


def _centred(text, cx, row, rgba):
    """The text filling the row's height with its own proportions, centred on cx."""
    glyphs = _glyphs(text)
    g = _box(glyphs)
    w = (g[2] - g[0]) * (row[1] - row[0]) / (g[3] - g[1])
    return _fitted(glyphs, (cx - w / 2, row[0], cx + w / 2, row[1]), rgba)


def _offset_text(step):
    return '%+d' % step if step else '0'


def _keys(places):
    """Per white key: (left, right, semitone offset); per black key its
    (left, right, offset), centred on the gap it sits over."""
    whites, blacks = [], []
    for i in range(14):
        l, _, r, _ = places['white%d' % i]
        whites.append((l, r, (i // 7 - 1) * 12 + WHITE_STEPS[i % 7]))
    for i in range(13):
        if i % 7 in BLACK_AFTER:
            cx = (whites[i][1] + whites[i + 1][0]) / 2
            blacks.append((cx - BLACK_WIDTH / 2, cx + BLACK_WIDTH / 2, whites[i][2] + 1))
    return whites, blacks


def _white_key(l, r, top, bottom, notch_left, notch_right):
    """A white key cut away at its top corners where black keys lie; the
    rounded bottom corners end on the box edges."""
    k = geom.KAPPA * KEY_CORNER
    c = KEY_CORNER
    pts = [('M', (notch_left if notch_left else l, top))]
    if notch_right:
        pts += [('L', (notch_right, top)), ('L', (notch_right, BLACK_BOTTOM)), ('L', (r, BLACK_BOTTOM))]
    else:
        pts.append(('L', (r, top)))
    pts += [('L', (r, bottom - c)), ('C', (r, bottom - c + k), (r - c + k, bottom), (r - c, bottom)),
            ('L', (l + c, bottom)), ('C', (l + c - k, bottom), (l, bottom - c + k), (l, bottom - c))]
    if notch_left:
        pts += [('L', (l, BLACK_BOTTOM)), ('L', (notch_left, BLACK_BOTTOM))]
    else:
        pts.append(('L', (l, top)))
    return Shape(WHITE, [geom.oriented(pts)])


def _rounded(rgba, l, t, r, b, radius, top):
    """A rectangle with its top (or bottom) corners rounded."""
    k = geom.KAPPA * radius
    if top:
        pts = [('M', (l, b)), ('L', (l, t + radius)), ('C', (l, t + radius - k), (l + radius - k, t), (l + radius, t)),
               ('L', (r - radius, t)), ('C', (r - radius + k, t), (r, t + radius - k), (r, t + radius)), ('L', (r, b))]
    else:
        pts = [('M', (l, t)), ('L', (r, t)), ('L', (r, b - radius)),
               ('C', (r, b - radius + k), (r - radius + k, b), (r - radius, b)), ('L', (l + radius, b)),
               ('C', (l + radius - k, b), (l, b - radius + k), (l, b - radius))]
    return Shape(rgba, [geom.oriented(pts)])


def _arrow(box, left):
    l, t, r, b = box
    head = (b - t) * 0.6
    shaft = (b - t) * 0.18
    mid = (t + b) / 2
    pts = [(l, mid), (l + head, t), (l + head, mid - shaft), (r, mid - shaft), (r, mid + shaft),
           (l + head, mid + shaft), (l + head, b)]
    if not left:
        pts = [(l + r - x, y) for x, y in pts]
    return poly(ARROW_GREY, pts)


def transpose():
    places = _places()
    whites, blacks = _keys(places)
    top, bottom = places['white0'][1], places['white0'][3]
    key_shapes = []
    for i, (l, r, _) in enumerate(whites):
        left_black = next((b for b in blacks if b[0] < l < b[1]), None)
        right_black = next((b for b in blacks if b[0] < r < b[1]), None)
        key_shapes.append(_white_key(l, r, top, bottom, left_black[1] if left_black else None,
                                     right_black[0] if right_black else None))
    marks = {}
    for l, r, step in whites:
        marks[step] = _centred(_offset_text(step), (l + r) / 2, WHITE_MARK_ROW, ORANGE)
    for l, r, step in blacks:
        marks[step] = _centred(_offset_text(step), (l + r) / 2, BLACK_MARK_ROW, ORANGE)

    s = [_rounded(BAND_BLUE, *places['band'], 4.0, top=True),
         _rounded(BLACK, *places['body'], 4.0, top=False)]
    s += key_shapes[3:]
    s += _fitted(_glyphs(INSTRUCTION, INSTRUCTION_WEIGHT), INSTRUCTION_BOX, WHITE)
    s += _fitted(_glyphs('C'), places['letterC'], BAND_BLUE)
    for step in sorted(marks):
        if step > 0:
            s += marks[step]
    s += key_shapes[:3]
    for step in sorted(marks):
        if step <= 0:
            s += marks[step]
    for text, box in END_MARKS:
        s += _fitted(_glyphs(text), box, MARK_GREY)
    s += [_arrow(places['arrowLeft'], True), _arrow(places['arrowRight'], False)]
    return s


CLASSES = {KEYBOARD: keyboard, TRANSPOSE: transpose}

# Named places: (class, place) -> shape index (from 0) that stands for it.
PLACES = {(TRANSPOSE, 'band'): 0, (TRANSPOSE, 'body'): 1, (TRANSPOSE, 'letterC'): 41,
          (TRANSPOSE, 'arrowLeft'): 103, (TRANSPOSE, 'arrowRight'): 104}
PLACES.update({(TRANSPOSE, 'white%d' % i): 2 + i - 3 for i in range(3, 14)})
PLACES.update({(TRANSPOSE, 'white%d' % i): 66 + i for i in range(3)})


def _inside(inner, outer):
    return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def check(drawings):
    """Every legend belongs to a key; every offset sits on its key, the
    black keys' ones inside the notches they show through."""
    problems = []
    spare = sorted(set(LABELS) - {s.id for s in drawings[KEYBOARD]})
    if spare:
        problems.append('%s: legends without a key: %s' % (KEYBOARD, ', '.join(spare)))
    places = _places()
    whites, blacks = _keys(places)
    top, bottom = places['white0'][1], places['white0'][3]
    orange = [s.box() for s in drawings[TRANSPOSE] if s.rgba == ORANGE]
    for keys, row, upper, lower in ((whites, WHITE_MARK_ROW, BLACK_BOTTOM, bottom),
                                    (blacks, BLACK_MARK_ROW, top, BLACK_BOTTOM)):
        for l, r, step in keys:
            on = [b for b in orange if l <= (b[0] + b[2]) / 2 <= r and row[0] <= (b[1] + b[3]) / 2 <= row[1]]
            if len(on) != len(_offset_text(step)) or not all(_inside(b, (l, upper, r, lower)) for b in on):
                problems.append('%s: the offset %s is not on its key' % (TRANSPOSE, _offset_text(step)))
    return problems
