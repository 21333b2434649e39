#!/usr/bin/env python3
"""Writes mainwindow.ui, the designer form of the front end's main window.

The form is regular but long (67 page containers, a 39-key keyboard), so it is generated
from the tables below rather than edited by hand. Run it from anywhere:

    python3 frontend/core/make_mainwindow_ui.py

and commit the result; the build compiles the .ui with uic (AUTOUIC).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Pages without a container of their own.
NO_CONTAINER = {40, 56, 62, 70, 71}
PAGES = [p for p in range(1, 73) if p not in NO_CONTAINER]

# Keyboard keys: (number, caption, x, y, w, h).
COLUMNS = [4, 101, 199, 298, 397, 495, 595, 694, 793, 890]
ROWS = [
    (389, [(1, "1"), (2, "2"), (3, "3"), (4, "4"), (5, "5"), (6, "6"), (7, "7"), (8, "8"), (9, "9"), (10, "0")]),
    (453, [(11, "Q"), (12, "W"), (13, "E"), (14, "R"), (15, "T"), (16, "Y"), (17, "U"), (18, "I"), (19, "O"), (20, "P")]),
    (518, [(21, "A"), (22, "S"), (23, "D"), (24, "F"), (25, "G"), (26, "H"), (27, "J"), (28, "K"), (29, "L"), (30, "&lt;")]),
]
# The bottom row: Z sits one pixel further left, "_" spans two columns.
BOTTOM = [(38, "Z", 1), (31, "X", 101), (32, "C", 199), (33, "V", 298), (34, "B", 397),
          (35, "N", 495), (36, "M", 595), (37, "_", 694), (39, "DEL", 890)]
KEY_ZORDER = [36, 38, 28, 34, 27, 26, 32, 31, 21, 19, 33, 3, 10, 1, 39, 29, 12, 11, 25, 23,
              4, 15, 35, 6, 13, 8, 5, 16, 7, 37, 2, 17, 18, 22, 30, 14, 24, 9, 20]


def keys():
    out = []
    for y, row in ROWS:
        for col, (n, cap) in enumerate(row):
            x = COLUMNS[col]
            h = 64 if x == 890 else 65
            out.append((n, cap, x, y, 97, h))
    for n, cap, x in BOTTOM:
        if n == 37:
            out.append((n, cap, x, 585, 195, 64))
        else:
            out.append((n, cap, x, 585, 97, 64 if x == 890 else 65))
    return out


def page_geometry(p):
    """Placeholder position of a page container (page drawing replaces it)."""
    if p <= 39:
        return 20 * (p - 1), 0
    if p == 42:
        return 780, 0
    if p == 41:
        return 800, 0
    if 43 <= p <= 49:
        return 20 * (p - 2), 0
    if 50 <= p <= 54:
        return 20 * (p - 1), 0
    if p == 72:
        return 1070, 440
    row = [55, 57, 58, 59, 60, 61, 63, 64, 65, 66, 67, 68, 69]
    return 20 * row.index(p), 20


def rect(x, y, w, h, ind):
    return (f'{ind}<property name="geometry">\n'
            f'{ind} <rect>\n{ind}  <x>{x}</x>\n{ind}  <y>{y}</y>\n'
            f'{ind}  <width>{w}</width>\n{ind}  <height>{h}</height>\n{ind} </rect>\n'
            f'{ind}</property>\n')


def string_prop(name, value, ind, notr=False):
    attr = ' notr="true"' if notr else ''
    return f'{ind}<property name="{name}">\n{ind} <string{attr}>{value}</string>\n{ind}</property>\n'


def font(points, ind, weight=None):
    s = f'{ind}<property name="font">\n{ind} <font>\n{ind}  <pointsize>{points}</pointsize>\n'
    if weight is not None:
        s += f'{ind}  <weight>{weight}</weight>\n{ind}  <bold>false</bold>\n'
    return s + f'{ind} </font>\n{ind}</property>\n'


def widget(cls, name, body, ind):
    return f'{ind}<widget class="{cls}" name="{name}">\n{body}{ind}</widget>\n'


def keyboard(ind):
    i2 = ind + '  '
    body = rect(40, 140, 1000, 670, i2)
    body += widget('QListWidget', 'listWidget',
                   rect(0, 60, 989, 275, i2 + '  ') + font(20, i2 + '  ')
                   + string_prop('styleSheet', 'background-color:transparent', i2 + '  ', True), i2)
    body += widget('QPushButton', 'exit_T',
                   rect(905, 5, 50, 40, i2 + '  ')
                   + string_prop('styleSheet', 'border-image: url(:/QMZ/Image/chiudi.png);', i2 + '  ', True)
                   + string_prop('text', '', i2 + '  '), i2)
    body += widget('QLabel', 'name_P',
                   rect(5, 5, 840, 40, i2 + '  ') + font(16, i2 + '  ', weight=50)
                   + string_prop('styleSheet', 'background-color: rgb(255, 255, 255);', i2 + '  ', True)
                   + string_prop('text', '', i2 + '  '), i2)
    body += widget('QLabel', 'label_3',
                   rect(-5, 55, 1000, 600, i2 + '  ')
                   + string_prop('styleSheet', 'background-color: rgba(255, 255, 255, 0);\n'
                                 'image: url(:/QMZ/Image/Tastiera3.png);', i2 + '  ', True)
                   + string_prop('text', '', i2 + '  '), i2)
    for n, cap, x, y, w, h in sorted(keys()):
        i3 = i2 + '  '
        kb = rect(x, y, w, h, i3) + font(16 if n == 39 else 20, i3)
        kb += string_prop('styleSheet', 'color:gray;\nbackground-color: transparent', i3, True)
        kb += f'{i3}<property name="locale">\n{i3} <locale language="Italian" country="Italy"/>\n{i3}</property>\n'
        kb += string_prop('text', cap, i3)
        body += widget('QPushButton', f'butt_Q_{n}', kb, i2)
    zorder = ['exit_T', 'name_P', 'label_3'] + [f'butt_Q_{n}' for n in KEY_ZORDER] + ['listWidget']
    body += ''.join(f'{i2}<zorder>{z}</zorder>\n' for z in zorder)
    return widget('QWidget', 'widget_2', body, ind)


def page(p, ind):
    i2 = ind + '  '
    x, y = page_geometry(p)
    body = rect(x, y, 16, 16, i2)
    body += f'{i2}<property name="enabled">\n{i2} <bool>true</bool>\n{i2}</property>\n'
    if p == 43:
        body += string_prop('styleSheet', 'background-color:transparent', i2, True)
        body += keyboard(i2)
    if p == 45:
        for name in ('wdgPer', 'wdgScp', 'wdgTop', 'wdgSnack'):
            body += widget('QWidget', name, rect(0, 0, 16, 16, i2 + '  '), i2)
    return widget('QWidget', f'page_{p}', body, ind)


def start_screen(ind):
    i2 = ind + '  '
    body = rect(0, 0, 1080, 1920, i2)
    body += widget('QLabel', 'label',
                   rect(0, 0, 1080, 1920, i2 + '  ')
                   + string_prop('styleSheet', 'border-image: url(:/QMZ/Image/pagina zucchero.jpg);', i2 + '  ', True)
                   + string_prop('text', '', i2 + '  '), i2)
    body += widget('QLabel', 'label_2',
                   rect(50, 200, 980, 1400, i2 + '  ') + string_prop('text', '', i2 + '  ')
                   + f'{i2}  <property name="alignment">\n{i2}   <set>Qt::AlignLeft|Qt::AlignTop</set>\n{i2}  </property>\n', i2)
    body += f'{i2}<zorder>label</zorder>\n{i2}<zorder>label_2</zorder>\n'
    return widget('QWidget', 'widget', body, ind)


def main():
    ind = '  '
    body = rect(0, 0, 1080, 1920, ind + ' ')
    body += string_prop('windowTitle', 'Form', ind + ' ')
    for p in PAGES:
        body += page(p, ind + ' ')
    body += start_screen(ind + ' ')
    order = list(PAGES)
    for before, after in ((42, 41), (45, 44), (66, 65)):
        order.remove(before)
        order.insert(order.index(after), before)
    zorder = ['widget'] + [f'page_{p}' for p in order]
    body += ''.join(f'{ind} <zorder>{z}</zorder>\n' for z in zorder)
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n'
            ' <class>MainWindow</class>\n'
            + f'{ind}<widget class="QWidget" name="MainWindow">\n{body}{ind}</widget>\n'
            + ' <resources/>\n <connections/>\n</ui>\n')
    with open(os.path.join(HERE, 'mainwindow.ui'), 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


if __name__ == '__main__':
    main()
