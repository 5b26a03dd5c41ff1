"""Reader of the artwork contract (artwork/contract/*.txt): one record per
line, blank lines and lines starting with '#' ignored, fields separated by
blanks."""

import os

ARITY = {'count': 3, 'frame': 7, 'aspect': 5, 'color': 4, 'id': 8, 'place': 8, 'neutral': 6}


class ContractError(Exception):
    pass


def _number(text, where):
    try:
        return int(text, 16) if text.lower().startswith('0x') else float(text)
    except ValueError:
        raise ContractError('%s: bad number %r' % (where, text))


def read(path):
    records = []
    with open(path, encoding='utf-8') as f:
        for lineno, line in enumerate(f, 1):
            fields = line.split()
            if not fields or fields[0].startswith('#'):
                continue
            kind = fields[0]
            where = '%s:%d' % (path, lineno)
            if kind in ARITY and len(fields) != ARITY[kind]:
                raise ContractError('%s: %s takes %d fields' % (where, kind, ARITY[kind]))
            if kind == 'count':
                rec = (kind, fields[1], int(fields[2]))
            elif kind in ('frame', 'aspect', 'neutral'):
                rec = (kind, fields[1]) + tuple(_number(v, where) for v in fields[2:])
            elif kind == 'color':
                rec = (kind, fields[1], int(fields[2]), _number(fields[3], where))
            elif kind == 'id':
                rec = (kind, fields[1], fields[2], int(fields[3])) + tuple(_number(v, where) for v in fields[4:])
            elif kind == 'place':
                rec = (kind, fields[1], fields[2]) + tuple(_number(v, where) for v in fields[3:])
            elif kind == 'kind':
                if len(fields) < 5 or fields[3] not in ('rect', 'ellipse'):
                    raise ContractError('%s: kind takes class, index, rect or ellipse, numbers' % where)
                rec = (kind, fields[1], int(fields[2]), fields[3]) + tuple(_number(v, where) for v in fields[4:])
            elif kind == 'grad':
                if len(fields) < 7:
                    raise ContractError('%s: grad takes class, name, kind, stops, geometry' % where)
                rec = (kind, fields[1], fields[2], fields[3]) + tuple(_number(v, where) for v in fields[4:])
            else:
                raise ContractError('%s: unknown record %r' % (where, kind))
            records.append(rec)
    return records


def read_folder(folder):
    """Every *.txt file of the folder, in name order."""
    records = []
    for name in sorted(os.listdir(folder)):
        if name.endswith('.txt'):
            records += read(os.path.join(folder, name))
    return records
