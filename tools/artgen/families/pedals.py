"""The pedal pieces: expression, sustain and hi-hat pedals (a fixed and a
moving piece each), the dual footswitch (a base and two raised pads) and
the ribbon controller (a strip and its highlight). All pieces of a pedal
share one coordinate system; moving pieces are drawn in their rest pose."""

import math

import geom
import palette
from shapes import engine_rect, poly, quad_split, rect_path, ring, round_rect, stroke, ellipse_path, Shape

FOLDER = 'artwork/pedals'

# Where the views turn the moving pieces, and how far at p = 1.
EXP_HINGE, EXP_TURN = (576.472, 378.001), -18.99
SUS_HINGE, SUS_TURN = (157.726, 991.682), 5.0
HH_HINGE, HH_TURN = (1633.368, 439.803), -4.7
EXP_HOUSING_TOP = 222.257


def exp_body():
    top, bottom, left, right = EXP_HOUSING_TOP, 442.487, 28.131, 1077.103
    feet = []
    for fx in (95.0, 905.0):
        feet += [(fx, 404.0, fx + 70, 418.0), (fx + 4, 418.0, fx + 66, 430.0)]
    s = [
        round_rect(0x363739FF, left + 6, top, right - 6, top + 10, 4),
        round_rect(0x131313FF, left, top + 3.5, right, 408.0, 9),
        round_rect(0x2D2D2EFF, 560.0, top + 6, right - 3, 405.0, 7),
    ]
    for c, (l, t, r, b) in zip((0x4D4C4AFF, 0x413F3EFF, 0x4D4B49FF, 0x42403EFF), feet):
        s.append(rect_path(c, l, t, r, b))
    s += [rect_path(0x363532FF, 100.0, 400.0, 160.0, 405.0), rect_path(0x363432FF, 910.0, 400.0, 970.0, 405.0),
          poly(0x0000004F, [(70.0, 430.0), (1040.0, 430.0), (1020.0, 437.0), (90.0, 437.0)]),
          rect_path(0x393735FF, 99.0, 428.0, 161.0, 434.0), rect_path(0x585654FF, 909.0, 428.0, 971.0, 434.0),
          poly(0x00000028, [(left + 12, 436.0), (right - 12, 436.0), (right - 40, bottom), (left + 40, bottom)])]
    return s


def _exp_arm_level():
    """The treadle lying level on the housing (its pose at p = 1), sized so
    that its rest pose fills the frame exactly."""
    l, t, r = 103.387, 12.578, 1082.633
    px, py = EXP_HINGE
    th = math.radians(-EXP_TURN)
    c, s = math.cos(th), math.sin(th)
    d = py - EXP_HOUSING_TOP
    a = px + (l - px - d * s) / c            # lower-left corner sets the left edge
    thick = (py + (a - px) * s - t) / c - d  # upper-left corner sets the top
    b = px + (r - px - (d + thick) * s) / c  # upper-right corner sets the right edge
    yb, yt = EXP_HOUSING_TOP, EXP_HOUSING_TOP - thick
    plate = [(a, yb), (a, yt), (b, yt), (b, yb - 14.0), (b - 20.0, yb)]
    side_top = yt + thick * 0.45
    shapes = [poly(0x090908FF, plate), poly(0x827F7EFF, [(a, side_top), (b, side_top), (b, yb - 14.0), (b - 20.0, yb), (a, yb)])]
    lights = (0xABABA9FF, 0xECF0F4FF, 0xA6A5A4FF, 0xDADEE1FF, 0xA4A3A2FF, 0xC6C9C9FF, 0xE6EBEFFF, 0xA5A4A1FF,
              0xD8DCDEFF, 0xC5C7C8FF)
    band = (yb - side_top - 4.0) / len(lights)
    for i, col in enumerate(lights):
        y0 = side_top + 2.0 + i * band
        x0 = a + 4.0 + (i % 3) * 6.0
        x1 = b - 24.0 - (i % 4) * 9.0
        shapes.append(rect_path(col, x0, y0, x1, y0 + band * 0.8))
    shapes.append(rect_path(0x494948FF, a + 2.0, yb - 2.4, b - 22.0, yb - 0.6))
    shapes.append(rect_path(0x444443FF, a + 1.0, yt + 1.0, a + 7.0, yb - 1.0))
    # The hinge strap from the plate's underside down to the knuckle.
    strap = poly(0x3D3D3CFF, [(px - 9.0, yb - 2.0), (px + 9.0, yb - 2.0), (px + 3.0, py), (px - 3.0, py)])
    # Wound so that the rest pose has its quarter points on the axes: the
    # knuckle's lowest point then sets the frame's bottom exactly.
    knuckle = geom.oriented(geom.map_points(geom.ellipse_contour(px, py, 4.335, 4.335),
                                            geom.rotate_fn(EXP_HINGE, EXP_TURN)))
    shapes.append(Shape(0x3D3D3CFF, strap.contours + [knuckle]))
    shapes.append(rect_path(0x4E4C4BFF, b - 12.0, yt + 2.0, b - 2.0, yb - 16.0))
    return shapes


def exp_arm():
    turn = geom.rotate_fn(EXP_HINGE, -EXP_TURN)
    return [s.mapped(turn) for s in _exp_arm_level()]


def sus_body():
    l, t, r, b = 43.736, 879.12, 613.684, 1019.822
    hood = [('M', (l, 1000.0)), ('L', (l, 930.0)), ('C', (l, 900.0), (70.0, t), (110.0, t)), ('L', (250.0, t)),
            ('C', (268.0, t), (275.0, 890.0), (275.0, 905.0)), ('L', (275.0, 1000.0))]
    s = [
        rect_path(0x1A1A19FF, 60.0, 930.0, r, 1003.0),
        Shape(0x1E2124FF, [geom.oriented(hood)]),
        Shape(0x000000FF, [geom.oriented(geom.map_points(hood, lambda p: (p[0] + 1.5 if p[0] < 200 else p[0] - 1.5,
                                                                            max(p[1], t + 2.5))))]),
        rect_path(0x050505FF, 275.0, 928.0, r - 1.0, 960.0),
        rect_path(0x080808FF, 275.0, 960.0, r - 1.0, 1000.0),
        ellipse_path(0x413F39FF, 157.726, 991.682, 7.0, 7.0),
        rect_path(0x484541FF, 265.0, 926.0, 285.0, 1000.0),
        rect_path(0x17191CFF, 60.0, 996.0, r - 1.0, 1003.0),
        rect_path(0x090B0DFF, 48.0, 935.0, 54.0, 995.0),
        ellipse_path(0x797670FF, 120.0, 888.0, 3.0, 2.0),
        poly(0x00000027, [(l + 6.0, 1003.0), (r, 1003.0), (r - 10.0, 1012.0), (l + 16.0, 1012.0)]),
        poly(0x00000027, [(l + 20.0, 1008.0), (r - 20.0, 1008.0), (r - 40.0, b), (l + 40.0, b)]),
        poly(0x0000004C, [(l + 10.0, 1001.0), (r - 6.0, 1001.0), (r - 8.0, 1005.0), (l + 12.0, 1005.0)]),
    ]
    return s


def sus_arm():
    l, t, r, b = 131.765, 886.907, 592.272, 923.163
    cols = (0xD1D0CCFF, 0xC2C1BDFF, 0xB1B0ACFF, 0xA3A19CFF, 0x92928DFF, 0x83827DFF, 0x807E79FF, 0x767570FF)
    s = [round_rect(c, l + 2.0 * i, t + 1.6 * i, r - 3.0 * i, b - 1.2 * i, 8.0 - 0.6 * i) for i, c in enumerate(cols)]
    s.append(rect_path(0xFFFFFFFF, l + 30.0, t + 3.0, r - 40.0, t + 5.0))
    return s


def hh_body():
    l, t, r, b = 14.196, 117.683, 1919.104, 459.267
    cover = (280.981, 140.081, 387.624, 370.547)
    s = [rect_path(0xC9C9C9FF, 1600.0, 428.0, 1660.0, 436.0),
         poly(0x0000002E, [(l + 10.0, 440.0), (r - 10.0, 440.0), (r - 30.0, b), (l + 30.0, b)]),
         poly(0x00000044, [(l + 20.0, 438.0), (r - 20.0, 438.0), (r - 24.0, 446.0), (l + 24.0, 446.0)])]
    darks = (0x121211FF, 0x2D2D2DFF, 0x101010FF, 0x1B1A19FF, 0x3A3B3CFF, 0x0F0E0EFF, 0x151515FF, 0x1E1E1EFF,
             0x0B0B0BFF, 0x1A1A19FF, 0x1D1D1CFF, 0x0F0F0EFF, 0x161615FF, 0x232323FF, 0x2C2D2EFF, 0x353432FF,
             0x353432FF)
    boxes = [(l, 392.0, r, 436.0),                  # base plate
             (l + 4.0, 388.0, r - 4.0, 396.0),      # its top edge
             (262.0, t, 406.0, 392.0),              # post
             (268.0, t + 4.0, 400.0, 140.081),      # post cap
             (262.0, t, 406.0, t + 4.0),            # cap rim
             (l, 420.0, r, 436.0),                  # plate front
             (406.0, 360.0, 440.0, 392.0),          # post foot right
             (228.0, 360.0, 262.0, 392.0),          # post foot left
             (1560.0, 404.0, 1700.0, 428.0),        # hinge block
             (1580.0, 398.0, 1680.0, 404.0),        # hinge cap
             (500.0, 400.0, 1500.0, 410.0),         # plate groove
             (500.0, 410.0, 1500.0, 414.0),         # groove shade
             (l + 10.0, 396.0, 220.0, 418.0),       # left end
             (1720.0, 396.0, r - 10.0, 418.0),      # right end
             (406.0, 396.0, 480.0, 418.0),          # rib
             (1500.0, 396.0, 1540.0, 418.0),        # rib
             (1700.0, 396.0, 1720.0, 418.0)]        # rib
    s += [rect_path(c, *box) for c, box in zip(darks, boxes)]
    s += [poly(0x00000027, [(262.0, 392.0), (406.0, 392.0), (430.0, 398.0), (262.0, 398.0)]),
          poly(0x0000001D, [(l, 436.0), (r, 436.0), (r - 5.0, 440.0), (l + 5.0, 440.0)]),
          poly(0x0000004C, [(1560.0, 428.0), (1700.0, 428.0), (1690.0, 432.0), (1570.0, 432.0)])]
    feet = (0x494946FF, 0x31302EFF, 0x51504EFF, 0x3E3C3BFF, 0x535250FF, 0x333230FF, 0x6B6966FF)
    for i, c in enumerate(feet):
        x = 60.0 + i * 290.0
        s.append(rect_path(c, x, 436.0, x + 60.0, 448.0))
    s.append(rect_path(0x101010FF, *cover, id='COVER1'))
    return s


def hh_arm():
    l, t, r, b = 328.87, 26.731, 1652.284, 445.357
    px, py = HH_HINGE
    board = [(352.0, t), (r, 418.0), (1646.0, 432.0), (345.0, 62.0)]
    s = [poly(0x0C1418FF, board)]
    # Metal edge strips along the board's lower side and the bracket.
    def along(f0, f1, d0, d1):
        def at(f, d):
            x = board[3][0] + (board[2][0] - board[3][0]) * f
            y = board[3][1] + (board[2][1] - board[3][1]) * f
            return (x, y - d)
        return [at(f0, d0), at(f1, d0), at(f1, d1), at(f0, d1)]
    metal = [poly(0x7A7876FF, along(0.02, 0.98, 12.0, 0.0), role='edge'),
             poly(0xB8B6B4FF, along(0.05, 0.95, 9.0, 4.0), role='edge'),
             poly(0x9C9A98FF, [(l, 70.0), (372.0, 70.0), (372.0, 330.0), (334.0, 330.0)], role='bracket'),
             poly(0xD0CECCFF, [(340.0, 80.0), (366.0, 80.0), (366.0, 320.0), (342.0, 320.0)], role='bracket'),
             ring(0xA8A6A4FF, px, py, 5.554, 2.0)]
    palette.pad_to(metal, 42, 'edge', quad_split)
    greys = palette.ramp(0x7A7876FF, 0xFEFEFDFF, 40)
    for i, m in enumerate(metal):
        m.rgba = greys[i % 40]
    s += metal
    s += [poly(0x363533FF, along(0.0, 0.04, 30.0, 0.0)), poly(0x5F5C5CFF, along(0.96, 1.0, 28.0, 2.0)),
          rect_path(0x666362FF, 346.0, 200.0, 368.0, 206.0), rect_path(0x898785FF, 346.0, 240.0, 368.0, 246.0)]
    return s


def footswitch():
    l, t, r, b = 32.122, 87.262, 922.678, 266.565
    s = [round_rect(0x0D0D0DFF, l, 99.0, r, 240.0, 10.0),
         poly(0x5A5C5BFF, [(80.0, t), (420.0, t), (432.0, 97.0), (68.0, 97.0)]),
         poly(0x5A5C5BFF, [(525.0, t), (876.0, t), (886.0, 97.0), (515.0, 97.0)]),
         poly(0x434545FF, [(432.0, 97.0), (437.0, 99.0), (437.0, 146.0), (432.0, 148.0)]),
         poly(0x2D2E2EFF, [(512.0, 99.0), (515.0, 97.0), (515.0, 149.0), (512.0, 147.0)]),
         rect_path(0x949898FF, 68.0, 97.0, 432.0, 148.0),
         rect_path(0xA2A5A6FF, 515.0, 97.0, 886.0, 130.0),
         rect_path(0x9B9E9FFF, 515.0, 130.0, 886.0, 149.0),
         rect_path(0x171716FF, l + 4.0, 160.0, r - 4.0, 236.0),
         rect_path(0x323335FF, l + 4.0, 156.0, r - 4.0, 160.0),
         rect_path(0x242423FF, l + 4.0, 232.0, r - 4.0, 236.0),
         rect_path(0x3D3E3EFF, l + 2.0, 160.0, l + 6.0, 236.0),
         rect_path(0x121111FF, r - 6.0, 160.0, r - 2.0, 236.0)]
    feet = (0x353331FF, 0x555351FF, 0x4B4A48FF, 0x4B4A48FF, 0x42403EFF, 0x42403EFF, 0x353432FF, 0x363433FF,
            0x595755FF, 0x343230FF)
    for i, c in enumerate(feet):
        x = 60.0 + (i // 2) * 200.0 + (i % 2) * 8.0
        s.append(rect_path(c, x, 240.0 + (i % 2) * 10.0, x + 50.0 - (i % 2) * 16.0, 250.0 + (i % 2) * 10.0))
    s += [poly(0x0000002F, [(l + 10.0, 258.0), (r - 10.0, 258.0), (r - 30.0, b), (l + 30.0, b)]),
          poly(0x00000064, [(l + 30.0, 256.0), (r - 30.0, 256.0), (r - 34.0, 260.0), (l + 34.0, 260.0)]),
          poly(0x0000003A, [(l + 6.0, 254.0), (r - 6.0, 254.0), (r - 8.0, 258.0), (l + 8.0, 258.0)])]
    return s


def footswitch_a():
    l, t, r, b = 63.289, 70.169, 437.343, 152.449
    return [poly(0x5A5C5BFF, [(76.0, t), (424.0, t), (r, 82.0), (l, 82.0)]),
            poly(0x2D2E2DFF, [(430.0, 82.0), (r, 82.0), (r, 148.0), (430.0, 150.0)]),
            rect_path(0xA2A5A6FF, l, 82.0, 432.0, 146.0),
            rect_path(0x5D5F5FFF, l, 146.0, 432.0, b)]


def footswitch_b():
    l, t, r, b = 511.628, 71.583, 890.238, 153.29
    return [poly(0x5A5C5BFF, [(526.0, t), (878.0, t), (r, 83.0), (l, 83.0)]),
            rect_path(0x979A9BFF, 518.0, 83.0, r, 110.0),
            rect_path(0x929597FF, 518.0, 110.0, r, 130.0),
            rect_path(0x9B9E9FFF, 518.0, 130.0, r, 147.0),
            poly(0x434545FF, [(l, 85.0), (518.0, 83.0), (518.0, 120.0), (l, 121.0)]),
            poly(0x363838FF, [(l, 121.0), (518.0, 120.0), (518.0, 147.0), (l, 148.0)]),
            rect_path(0x5D5E5FFF, l, 147.0, r, b)]


def soft_pot():
    pin = 0xECECECFF
    return [engine_rect(0x2B292500, 0.047247, -6.9857, 159.177247, 30.2853),
            round_rect(0x2B2925FF, 15.207, -7.087, 158.467, 30.302, 6.0),
            rect_path(pin, 22.311, 6.331, 152.581, 16.884),
            stroke(pin, [(3.0, 11.6), (18.0, 11.6), (20.0, 22.5), (150.0, 22.5)], 0.8),
            rect_path(pin, 1.2, 5.6, 16.0, 7.0),
            rect_path(pin, 1.2, 10.9, 16.0, 12.3),
            poly(0x3131316A, [(-0.027, 2.0), (15.207, 2.0), (15.207, 21.0), (-0.027, 21.0)]),
            rect_path(pin, 1.2, 16.2, 16.0, 17.6),
            rect_path(pin, 10.0, 5.2, 11.4, 7.4),
            rect_path(pin, 10.0, 10.5, 11.4, 12.7),
            rect_path(pin, 10.0, 15.8, 11.4, 18.0)]


def soft_pot_hl():
    return [rect_path(0x00000000, 0.047247, 0.0, 159.177247, 23.482),
            rect_path(0x80A6C3FF, 22.311, 6.3309, 28.9708, 17.0379)]


CLASSES = {
    'SVG_EXP_BODY': exp_body, 'SVG_EXP_ARM': exp_arm, 'SVG_SUS_BODY': sus_body, 'SVG_SUS_ARM': sus_arm,
    'SVG_HH_BODY': hh_body, 'SVG_HH_ARM': hh_arm, 'SVG_Footswitch': footswitch,
    'SVG_Footswitch_a': footswitch_a, 'SVG_Footswitch_b': footswitch_b, 'SVG_SOFT_POT': soft_pot,
    'SVG_SOFT_POT_HL': soft_pot_hl,
}

# Named places: (class, place) -> shape index (from 0) that stands for it.
PLACES = {('SVG_SOFT_POT', 'panel'): 1, ('SVG_SOFT_POT', 'strip'): 2, ('SVG_SOFT_POT_HL', 'bar'): 1}


def _holds_centre(shape, point):
    """Whether one contour of the shape is centred on the point."""
    for c in shape.contours:
        b = geom.contour_box(c)
        if abs((b[0] + b[2]) / 2 - point[0]) < 0.01 and abs((b[1] + b[3]) / 2 - point[1]) < 0.01:
            return True
    return False


def check(drawings):
    """The views' pose at p = 1 and the covering pads, measured."""
    problems = []
    arm = [s.mapped(geom.rotate_fn(EXP_HINGE, EXP_TURN)) for s in drawings['SVG_EXP_ARM']]
    plate = geom.flatten(arm[0].contours[0])
    low = max(p[1] for p in plate)
    ends = sorted(plate)[0], sorted(plate)[-1]
    if abs(low - EXP_HOUSING_TOP) > 2.0:
        problems.append('expression treadle lies %.3f from the housing top at p = 1' % (low - EXP_HOUSING_TOP))
    lower = [p for p in plate if abs(p[1] - low) < 2.0]
    if max(p[0] for p in lower) - min(p[0] for p in lower) < 500.0:
        problems.append('expression treadle is not level at p = 1 (ends %s)' % (ends,))
    # Each hinge is drawn where the views turn the piece: the knuckle of the
    # treadle and of the footboard, the pivot of the sustain hood.
    for cls, idx, hinge in (('SVG_EXP_ARM', 14, EXP_HINGE), ('SVG_HH_ARM', None, HH_HINGE),
                            ('SVG_SUS_BODY', 5, SUS_HINGE)):
        sh = drawings[cls]
        cands = [sh[idx]] if idx is not None else sh
        if not any(_holds_centre(s, hinge) for s in cands):
            problems.append('%s draws no hinge centred on %s' % (cls, hinge))
    body = drawings['SVG_Footswitch']
    for piece, idx in (('SVG_Footswitch_a', (1, 5)), ('SVG_Footswitch_b', (2, 6, 7))):
        raised = None
        for s in drawings[piece]:
            raised = geom.union(raised, s.box())
        flush = None
        for i in idx:
            flush = geom.union(flush, body[i].box())
        if not (raised[0] <= flush[0] and raised[1] <= flush[1] and raised[2] >= flush[2] and raised[3] >= flush[3]):
            problems.append('%s %s does not cover the flush pad %s' % (piece, raised, flush))
    return problems
