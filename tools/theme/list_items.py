#!/usr/bin/python3
"""Lists the items of layout pages: the id a touch script's `press` takes, the key number the
page's handler gets, the place on the 1080 x 1920 screen and the note of the row.

Usage: list_items.py [--layout FILE] PAGE [PAGE ...]
       (default layout: frontend/resources/layout/temaRQ.csv of this repository)

Only items with a key are listed (the ones a finger can press)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT = os.path.join(HERE, '..', '..', 'frontend', 'resources', 'layout', 'temaRQ.csv')


def pages_of(path):
    pages = {}
    page = None
    with open(path, encoding='latin-1') as f:
        for line in f:
            fields = line.rstrip('\r\n').split(';')
            if fields[0].startswith('/P'):
                page = int(fields[0][2:])
                pages[page] = [fields[1] if page != 1 else 'Home 3 famiglie']
                continue
            if page is None or len(fields) < 37 or not fields[0].lstrip('-').isdigit():
                continue
            pages[page].append(fields)
    return pages


def main(argv):
    layout = DEFAULT
    if len(argv) > 2 and argv[1] == '--layout':
        layout = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    pages = pages_of(layout)
    for arg in argv[1:]:
        try:
            n = int(arg)
        except ValueError:
            print('not a page number: %s' % arg, file=sys.stderr)
            return 2
        if n not in pages:
            print('page %d is not in %s' % (n, layout), file=sys.stderr)
            return 1
        rows = pages[n]
        print('page %d (%s)' % (n, rows[0]))
        print('  %-6s %-5s %-21s %s' % ('id', 'key', 'x,y wxh', 'note'))
        for f in rows[1:]:
            key = f[35]
            if not key or key == '0':
                continue
            print('  %-6s %-5s %-21s %s' % (f[0], key, '%s,%s %sx%s' % (f[1], f[2], f[3], f[4]), f[36]))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
