#!/usr/bin/env python3
"""Generates the two page-layout tables of the default theme.

    gen_layout.py [OUTPUT_DIR]
    gen_layout.py --check [DIR]

writes temaRQ.csv (standard theme) and temaRQ_Vexo.csv (Vexo variant) into
OUTPUT_DIR (default: frontend/resources/layout of this source tree); with --check
it writes nothing and fails when the files in DIR differ from what it would write.

Everything the front end relies on is fixed here, in one place: the 72 page
headers with their names, the item ids of every page (ids equal the row's
position among all item rows, except the first row of page 28, which carries
id 65), the key numbers the press handlers expect, the picture, message and
text-style numbers the drawing code reads, and four rows quoted verbatim. The
geometry is our own: a portrait layout on a 1080 x 1920 screen.

The output is plain ASCII with LF line ends and 37 ";"-separated fields on
every line, so that running the tool again gives the same bytes.
"""

import os
import sys

from catalog import BAR_TILES, KEY_TILES

FIELDS = 37
SCREEN_W, SCREEN_H = 1080, 1920

# ---------------------------------------------------------------------------
# Picture numbers used by the layout. The numbers the drawing code names are fixed;
# the others are this theme's choice among the pictures of the built-in image
# tables (tools/theme/catalog.py names every one of them with its role).
# Pages of one kind share one background, so that the theme holds few full-screen
# pictures (each costs 8 MB once decoded at 1080 x 1920).
# ---------------------------------------------------------------------------
PIC_HOME_BG, PIC_HOME_BG_ACC = 201, 215       # "fondo famiglie.jpg", "fondo disabili.jpg"
PIC_FAMILY_BG, PIC_FAMILY_BG_ACC = 204, 215   # "fondo.jpg", "fondo disabili.jpg"
PIC_SPIRAL_BG, PIC_SPIRAL_BG_ACC = 209, 220
PIC_MENU_BG, PIC_MENU_BG_ACC = 210, 221
PIC_TOPPING_BG, PIC_TOPPING_BG_ACC = 236, 241
PIC_DIRECT_BG, PIC_DIRECT_BG_ACC = 1121, 1133
PIC_SCROLL_BG = 215
PIC_STANDBY_BG = 201

PIC_FAMILY_KEY = 305            # "tasto famiglia.png": family keys, and every tile-shaped key
PIC_ACCESSIBLE_KEY = 303        # "tasto disabili.png"
PIC_HOME_KEY = 302              # "tasto home.png"
PIC_RETURN_KEY = 318            # "tasto ret.png"
PIC_FLAG = 270                  # 270..275 language flags
PIC_KEYPAD = 329                # "tastiera snack.png"
PIC_KEYPAD_BAR = 328            # "barra nosnack.png"
PIC_INFO_KEY = 331              # "tastino info.png"
PIC_SUGAR_BAR4 = 280            # "barra zucchero_4.png"
PIC_PRESEL_SUGAR, PIC_PRESEL_MILK = 294, 296
PIC_CUP_EMPTY = 334             # progress cup 334..338
PIC_SNACK_DEFAULT = 339         # "erogazione_s.png"
PIC_POPUP = 326                 # "popup ingredienti v2.png"
PIC_BAR_KEY = 330               # "tasto menu cliente.png": wide keys, buttons, price labels (the
                                # settings form's water-module keys have a light one of their own)
PIC_SUGAR_MINUS, PIC_SUGAR_PLUS = 3061, 3062   # "meno.png", "piu.png"
PIC_ARROW = 321                 # "freccia pagina.png", pointing right
PIC_ARROW_LEFT, PIC_ARROW_UP, PIC_ARROW_DOWN = 322, 323, 324
PIC_CLOSE_KEY = 3063            # "annulla.png"
PIC_MENU_ICON = 86              # menu 1 drink picture
PIC_DISABLED_OVERLAY = 3026     # "disable.png"
PIC_STANDBY_PLATES = (325, 327)   # "targa standby 300x115.png", "targa standby 680x115.png"
PIC_SUBFAMILY_SHADE = 3080            # "ombra sottofamiglia.png", past the built-in tables
PIC_PERSONAL_BAR = 3016         # personalisation bar, level 2
PIC_WATER_MEDIA = 3052          # "gif442.gif"
PIC_TOUCH_POPUP = 1081          # dispensing-area popup pictures 1081..1085
PIC_PAY_CHOICE_BG, PIC_PAY_CHOICE_BG_ACC = 1087, 1088
PIC_PAY_QR_BG, PIC_PAY_QR_BG_ACC = 1089, 1090
PIC_PAY_SYSTEM_BG, PIC_PAY_SYSTEM_BG_ACC = 1095, 1096
# The six options of product key 1 (cup pictures), in the order of the option keys:
# syrup 1, topping 1, topping 2, syrup 2, topping 3, topping 4.
PIC_OPTIONS = [719, 711, 713, 721, 715, 717]

# ---------------------------------------------------------------------------
# Message numbers.
# ---------------------------------------------------------------------------
MSG_PRICE_FINAL = 109
MSG_CREDIT = 110
MSG_WAIT = 111
MSG_TAKE_CUP = 112           # "RITIRARE LA BEVANDA": the wait captions' second text
MSG_SNACK, MSG_MENU = 114, 115
MSG_SLOGAN = 116
# A message the theme leaves empty in every language: the text of rows whose words the
# drawing writes later (prices, popup texts), so that nothing stray shows before.
MSG_BLANK = 117
MSG_TYPE_CODE = MSG_BLANK
MSG_INGREDIENTS = 118
MSG_SELECTED = 119
MSG_BACK = 120
MSG_CONFIRM = 121
MSG_TOPPING_QUESTION = 122
MSG_NO_SUGAR, MSG_WITH_SUGAR = 123, 124
MSG_SUGAR_QUESTION = 125
MSG_SUGAR = 126
MSG_ADD_SYRUP, MSG_ADD_TOPPING = 128, 129
MSG_PERSONALISE = 130
MSG_TOUCH_POPUP = 131
MSG_NOT_ENOUGH_CREDIT = 137
MSG_ADD_SNACK = 138
MSG_PERSONAL_TITLE = 139
MSG_PERSONAL_1, MSG_PERSONAL_2 = 140, 141
MSG_PAY_CHOICE, MSG_PAY_1, MSG_PAY_2 = 147, 148, 149
MSG_SCAN_QR = 150
MSG_PAY_ERROR = 155
MSG_CANCEL = 158
MSG_SYSTEM_CHOICE, MSG_SYSTEM_1, MSG_SYSTEM_2 = 159, 160, 161
MSG_WAIT_TITLE, MSG_WAIT_TEXT = 162, 163
MSG_CANCEL_CASH = 167
MSG_UNAVAILABLE = 168
# Captions of the six options of product key 1, in the order of the option keys.
MSG_OPTION_NAMES = [674, 670, 671, 675, 672, 673]
MSG_WATER_POPUP = 2711

# ---------------------------------------------------------------------------
# Text-style numbers (rows of TextSet.csv).
# ---------------------------------------------------------------------------
ST_LARGE = 1                    # 30 points, black
ST_KEYPAD_BAR = 8               # 26 points, white
ST_FAMILY = 9                   # 30 points, black
ST_TEXT = 2594                  # 22 points, black
ST_TEXT_WHITE = 2595            # 22 points, white
ST_SUGAR_CAPTION = 2593
ST_OPTION_NAME = 1549
ST_TOUCH_POPUP = 2812
ST_WATER_POPUP = 2851
ST_CREDIT_VALUE, ST_CREDIT_CAPTION = ST_FAMILY, ST_TEXT
ST_DISPLAY_1, ST_DISPLAY_2 = ST_FAMILY, ST_TEXT
ST_WIDE_KEY = ST_BUTTON = ST_KEYPAD_BAR
ST_PRODUCT_NAME, ST_PRICE = ST_TEXT, ST_TEXT_WHITE
ST_HEADING = ST_FAMILY
ST_DRINK_NAME = ST_QUESTION = ST_POPUP_TEXT = ST_PRICE_VALUE = ST_LARGE
ST_INFO_TEXT = ST_TEXT
ST_OPTION_PRICE = ST_TEXT_WHITE
ST_SUBFAMILY = ST_TEXT
# The Vexo theme writes its machine display in style 1; its family names keep the family style,
# which fits the longest name on one line.
ST_VEXO_FAMILY = ST_FAMILY
ST_VEXO_CREDIT_VALUE, ST_VEXO_DISPLAY_1 = ST_LARGE, ST_LARGE

# ---------------------------------------------------------------------------
# Pages: number, name in the standard table, first id, number of rows.
# ---------------------------------------------------------------------------
PAGES = [
    (1, None, 0, 26), (2, "Home 4 famiglie", 26, 27), (3, "Home 5 Famiglie", 53, 28),
    (4, "Famiglia 1", 81, 31), (5, "Famiglia 2", 112, 31), (6, "Famiglia 3", 143, 31),
    (7, "Famiglia 4", 174, 31), (8, "Famiglia 5", 205, 31), (9, "Spirali", 236, 31),
    (10, "Menu ", 267, 31), (11, "Zucchero Si/No", 298, 15), (12, "Selezione Lingua", 313, 6),
    (13, "Info Bevanda da tasto", 319, 4), (14, "Conferma Caldo", 323, 13),
    (15, "Famiglia 1 Tooping", 336, 22), (16, "Menu 3 Famiglie disabili", 358, 26),
    (17, "Menu 4 Famiglie disabili", 384, 27), (18, "Menu 5 Famiglie disabili", 411, 28),
    (19, "Famiglia 1 Disabili", 439, 31), (20, "Famiglia 2 Disabili", 470, 31),
    (21, "Famiglia 3 Disabili", 501, 31), (22, "Famiglia 4 Disabili", 532, 31),
    (23, "Famiglia 5 Disabili", 563, 31), (24, "Famiglia 1 Topping Dis", 594, 22),
    (25, "Zucchero Si/No Dis", 616, 16), (26, "Conferma caldo Dis", 632, 14),
    (27, "Info Bevanda da tasto Dis", 646, 4), (28, "Spirali Disabili", 650, 31),
    (29, "Menu Disabili", 681, 31), (30, "Erogazione", 712, 10),
    (31, "Erogazione con Snack", 722, 35), (32, "Multitopping", 757, 25),
    (33, "Info Multitopping", 782, 4), (34, "Multitopping Dis", 786, 24),
    (35, "Standby", 810, 4), (36, "Erogazione Snack", 814, 8),
    (37, "Info Multitopping Dis", 822, 4), (38, "Bottoni aggiuntivi", 826, 20),
    (39, "PopUp Errore Touch", 846, 4), (40, "Area Immagine erogazione", 850, 1),
    (41, "Conferma Snack", 851, 13), (42, "Conferma Snack Disabili", 864, 14),
    (43, "Altri componenti grafici", 878, 2), (44, "Popup credito insufficiente", 880, 1),
    (45, "Multitopping Personalizzato", 881, 42), (46, "Sesta Famiglia normale", 923, 31),
    (47, "Sesta famiglia disabili", 954, 31), (48, "Home a 6 famiglie", 985, 29),
    (49, "Home 6 Famiglie Disabili", 1014, 29), (50, "Famiglia 1 9 selezioni", 1043, 37),
    (51, "Famiglia 2 9Selezioni", 1080, 37), (52, "Famiglia 3 9Selezioni", 1117, 37),
    (53, "Famiglia 4 9Selezioni", 1154, 37), (54, "Famiglia 5 9Selezioni", 1191, 37),
    (55, "Famiglia 6 9Selezioni", 1228, 37),
    (56, "Elementi aggiuntivi pagina personalizzazione normale", 1265, 28),
    (57, "PopUp Alipay", 1293, 21), (58, "Scelta sistema pagamento", 1314, 17),
    (59, "Pagina scelte dirette", 1331, 51), (60, "Pagina selezioni dirette Disabili", 1382, 30),
    (61, "Erogazione modulo acqua", 1412, 1),
    (62, "Componenti aggiuntivi Selezioni dirette", 1413, 31),
    (63, "Pagina 2 famiglie strutturate", 1444, 32), (64, "Pagina 3 famiglie strutturate", 1476, 33),
    (65, "Pagina 2 famiglie strutturate disabili", 1509, 32),
    (66, "Pagina 3 famiglie strutturate disabili", 1541, 33),
    (67, "Popup Stato 4 e 5", 1574, 1), (68, "Popup stato 2", 1575, 1), (69, "Popup stato 3", 1576, 2),
    (70, "Preselezioni per pagina famiglie", 1578, 8),
    (71, "Tasti aggiuntivi P69 per popup stile 1", 1586, 2),
    (72, "Pagina selezioni disabili scorrevole Famiglia 1", 1588, 29),
]
TOTAL_ROWS = 1617

# Column captions of the first header line (columns 1 to 36).
CAPTIONS = ["x", "y", "w", "h", "rif sfondo",
            "img1 x", "img1 y", "img1 w", "img1 h", "rif img1",
            "img2 x", "img2 y", "img2 w", "img2 h", "rif img2",
            "img3 x", "img3 y", "img3 w", "img3 h", "rif img2",
            "lb1 x", "lb1 y", "lb1 w", "lb1 h", "rif text 1", "rif sfondo lb1", "id font lb1",
            "Lb2 x", "lb2 y", "lb2 w", "lb2 h", "rif lb2", "rif sfondo lb2", "id font lb2",
            "bottone", "note"]

# Page names that the Vexo table writes differently.
VEXO_NAMES = {
    65: "Pagina 2 famiglie strutturate disabili Vexo",
    66: "Pagina 3 famiglie strutturate disabili Vexo",
    72: "Pagina selezioni disabili scorrevole Vexo",
}

# Rows quoted verbatim in the documentation of the standard table.
QUOTED = {
    0: "0;0;0;1080;1920;201;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;sfondo",
    1: "1;249;356;262;218;305;249;438;262;136;1;;;;;;;;;;;255;360;250;80;1;;9;;;;;;;;1;Area Tasto 1 F1",
    22: "22;0;1353;1080;567;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;Area Video",
    25: "25;374;1183;675;104;329;;;;;;;;;;;;;;;;477;1183;574;104;116;328;8;;;;;;;;0;Tastierina",
}

# The one row whose id column differs from its position: the first row of page 28.
ID_OVERRIDES = {650: 65}


def _n(v):
    return "" if v is None else str(int(v))


class Row:
    """One item row; rectangles are absolute page coordinates (x, y, w, h)."""

    def __init__(self, x, y, w, h, bg=None, p1=None, p2=None, p3=None,
                 l1=None, t1=None, l1bg=None, f1=None,
                 l2=None, t2=None, l2bg=None, f2=None, key=None, note=""):
        self.rect = (x, y, w, h)
        self.bg, self.p1, self.p2, self.p3 = bg, p1, p2, p3
        self.l1, self.t1, self.l1bg, self.f1 = l1, t1, l1bg, f1
        self.l2, self.t2, self.l2bg, self.f2 = l2, t2, l2bg, f2
        self.key, self.note = key, note

    def fields(self, row_id):
        f = [str(row_id)] + [_n(v) for v in self.rect] + [_n(self.bg)]
        for pic in (self.p1, self.p2, self.p3):
            if pic is None:
                f += [""] * 5
            else:
                x, y, w, h, num = pic
                f += [_n(x), _n(y), _n(w), _n(h), _n(num)]
        if self.l1 is None:
            f += [""] * 4
        else:
            f += [_n(v) for v in self.l1]
        f += [_n(self.t1), _n(self.l1bg), _n(self.f1)]
        if self.l2 is None:
            f += [""] * 4
        else:
            f += [_n(v) for v in self.l2]
        f += [_n(self.t2), _n(self.l2bg), _n(self.f2), _n(self.key), self.note]
        assert len(f) == FIELDS
        return f


class Verbatim:
    def __init__(self, text):
        self.text = text


# ---------------------------------------------------------------------------
# Building blocks shared by many pages.
# ---------------------------------------------------------------------------
TOP_Y, TOP_H = 25, 115          # credit and display boxes at the top of the pages


def credit_box(x=40, y=TOP_Y, w=300, h=TOP_H, vexo=False, note="Credito"):
    f1 = ST_VEXO_CREDIT_VALUE if vexo else ST_CREDIT_VALUE
    return Row(x, y, w, h,
               l1=(x + 10, y + 44, w - 20, h - 48), f1=f1,
               l2=(x + 10, y + 4, w - 20, 38), t2=MSG_CREDIT, f2=ST_CREDIT_CAPTION, key=0, note=note)


def display_box(x=360, y=TOP_Y, w=680, h=TOP_H, vexo=False):
    f1 = ST_VEXO_DISPLAY_1 if vexo else ST_DISPLAY_1
    half = (h - 10) // 2
    return Row(x, y, w, h,
               l1=(x + 10, y + 5, w - 20, half), f1=f1,
               l2=(x + 10, y + 5 + half, w - 20, half), f2=ST_DISPLAY_2, key=0, note="Display")


def video_area(y=1353, h=567, note="Area Video"):
    return Row(0, y, SCREEN_W, h, key=0, note=note)


def background(pic, note="sfondo"):
    return Row(0, 0, SCREEN_W, SCREEN_H, bg=pic, note=note)


def caption(x, y, w, h, msg, style=ST_HEADING, key=0, bg=None, note=""):
    return Row(x, y, w, h, bg=bg, l1=(x, y, w, h), t1=msg, f1=style, key=key, note=note)


def wait_caption(x, y, w, h, style=ST_QUESTION):
    """The wait text of the dispensing pages; its second text is the one shown when the drink is ready."""
    return Row(x, y, w, h, l1=(x, y, w, h), t1=MSG_WAIT, f1=style, t2=MSG_TAKE_CUP, key=0,
               note="Attendi/Fine erogazione")


def button(x, y, w, h, msg, key, style=ST_BUTTON, bg=PIC_BAR_KEY, note=""):
    return Row(x, y, w, h, bg=bg, l1=(x + 10, y + 5, w - 20, h - 10), t1=msg, f1=style, key=key, note=note)


def plain_key(x, y, w, h, key, bg=None, note=""):
    return Row(x, y, w, h, bg=bg, key=key, note=note)


def home_key(x, y, w=150, h=100, key=13, pic=PIC_HOME_KEY):
    return Row(x, y, w, h, bg=pic, key=key, note="Tasto Home")


def key_background(w, h):
    """The tile of the key's shape (the front end keeps a picture's shape when it draws it, so a
    tile of another shape would be narrower or lower than its key); wider keys show no tile."""
    if w > 1.7 * h:
        return None
    return min(sorted(KEY_TILES), key=lambda n: abs(KEY_TILES[n][0] / KEY_TILES[n][1] - w / h))


def bar_background(w, h):
    """The wide key picture of about the key's shape."""
    return min(sorted(BAR_TILES), key=lambda n: abs(BAR_TILES[n][0] / BAR_TILES[n][1] - w / h))


INFO_SIZE = 50


def product_key(x, y, w, h, key, name_msg, cup_pic, logo_pic, note=""):
    """Cup picture on top, logo in the corner, name under the cup, price label bottom right."""
    cup_h = h - 140
    cup_w = min(w - 40, (cup_h * 6) // 5)
    price_w = min(170, w - INFO_SIZE - 40)
    return Row(x, y, w, h, bg=key_background(w, h),
               p1=(x + (w - cup_w) // 2, y + 10, cup_w, cup_h, cup_pic),
               p2=(x + 10, y + 10, 48, 48, logo_pic),
               l1=(x + 8, y + cup_h + 10, w - 16, 70), t1=name_msg, f1=ST_PRODUCT_NAME,
               l2=(x + w - 12 - price_w, y + h - 54, price_w, 42), l2bg=PIC_BAR_KEY, f2=ST_PRICE,
               key=key, note=note)


def menu_key(x, y, w, h, key, name_msg, first_pic, second_pic, logo_pic, note=""):
    """Menu key: the drink and the snack of the menu side by side, a logo, the name and the price."""
    pic = min(h - 138, (w - 40) // 2)
    left = x + (w - 2 * pic) // 2
    price_w = min(170, w - INFO_SIZE - 40)
    return Row(x, y, w, h, bg=key_background(w, h),
               p1=(left, y + 10, pic, pic, first_pic),
               p2=(left + pic, y + 10, pic, pic, second_pic),
               p3=(x + w - 58, y + 10, 48, 48, logo_pic),
               l1=(x + 8, y + pic + 12, w - 16, 70), t1=name_msg, f1=ST_PRODUCT_NAME,
               l2=(x + w - 12 - price_w, y + h - 54, price_w, 42), l2bg=PIC_BAR_KEY, f2=ST_PRICE,
               key=key, note=note)


def info_for(key_row, key, note="Area Tasto INFO"):
    x, y, w, h = key_row.rect
    ix, iy = x + 12, y + h - INFO_SIZE - 10
    return Row(ix, iy, INFO_SIZE, INFO_SIZE, p1=(ix, iy, INFO_SIZE, INFO_SIZE, PIC_INFO_KEY), key=key, note=note)


def sugar_row(first_key, y, x0=172, width=736, caption_msg=MSG_SUGAR):
    """Minus, eight level keys over the bar, plus; returns (keys, bar, caption). Between the
    pre-selection keys, which stay inside the page's frame."""
    side = 100
    inner_x = x0 + side + 10
    step = (width - 2 * side - 20) // 8
    keys = [Row(x0, y, side, side, bg=PIC_SUGAR_MINUS, key=first_key, note="Tasto zucchero -")]
    for i in range(8):
        keys.append(Row(inner_x + i * step, y, step, side, key=first_key + 1 + i, note="Livello zucchero %d" % (i + 1)))
    keys.append(Row(x0 + width - side, y, side, side, bg=PIC_SUGAR_PLUS, key=first_key + 9, note="Tasto zucchero +"))
    bar = Row(inner_x, y, step * 8, side, bg=PIC_SUGAR_BAR4, key=0, note="Barra zucchero")
    cap = caption(inner_x, y - 48, step * 8, 44, caption_msg, ST_SUGAR_CAPTION, note="Scritta zucchero su barra")
    return keys, bar, cap


def presel_keys(first_key, y):
    """The two pre-selection keys beside the sugar bar; their pictures keep their own size."""
    return [Row(24, y, 140, 140, bg=PIC_PRESEL_SUGAR, key=first_key, note="Tasto PreSel 1"),
            Row(916, y, 140, 140, bg=PIC_PRESEL_MILK, key=first_key + 1, note="Tasto PreSel 2")]


def keypad_keys(first_key, x0, y0, key_w, key_h, labels=("A", "1", "2", "3", "4", "5", "B", "6", "7", "8", "9", "0")):
    rows = []
    for i, lab in enumerate(labels):
        r, c = divmod(i, 6)
        rows.append(Row(x0 + c * key_w, y0 + r * key_h, key_w, key_h, key=first_key + i, note="Tasto %s" % lab))
    return rows


def keypad_bar(x, y, w, h):
    return Row(x, y, w, h, bg=PIC_KEYPAD, l1=(x + 103, y, w - 103, h), t1=MSG_SLOGAN, l1bg=PIC_KEYPAD_BAR,
               f1=ST_KEYPAD_BAR, key=0, note="Tastierina")


def key_texts(n):
    """Name message, cup picture and logo picture of product key number n."""
    if n <= 30:
        return n + 12, 2 * n + 12, 2 * n + 11
    if n <= 99:
        return n + 839, 2 * n + 1110, 2 * n + 1109
    return n + 2211, 2 * n + 2902, 2 * n + 2901


def grid(cols, x0, y0, w, h, dx, dy, count):
    return [(x0 + (k % cols) * dx, y0 + (k // cols) * dy, w, h) for k in range(count)]


# ---------------------------------------------------------------------------
# Home pages: 1, 2, 3, 48 (standard) and 16, 17, 18, 49 (accessible).
# ---------------------------------------------------------------------------
HOME_FAMILIES = {1: [1, 4, 5], 2: [1, 2, 4, 5], 3: [1, 2, 3, 4, 5], 48: [1, 2, 3, 4, 5, 6],
                 16: [1, 4, 5], 17: [1, 2, 4, 5], 18: [1, 2, 3, 4, 5], 49: [1, 2, 3, 4, 5, 6]}
ACCESSIBLE_HOMES = (16, 17, 18, 49)


# Wide enough for the longest family name on one line at the family style.
FAMILY_KEY_W = 280


def family_grid(n, row_y):
    y0, y1 = row_y
    if n == 3:
        return [(240, y0), (560, y0), (400, y1)]
    if n == 4:
        return [(240, y0), (560, y0), (240, y1), (560, y1)]
    if n == 5:
        return [(98, y0), (400, y0), (702, y0), (240, y1), (560, y1)]
    return [(98, y0), (400, y0), (702, y0), (98, y1), (400, y1), (702, y1)]


def home_page(page, vexo):
    fams = HOME_FAMILIES[page]
    n = len(fams)
    accessible = page in ACCESSIBLE_HOMES
    bar_y = 1796 if vexo else 1183
    if accessible:
        fam_rows = (1260, 1520) if vexo else (1320, 1560)
        extras_y, box_y = 960, 810
    else:
        fam_rows = (356, 614)
        extras_y, box_y = 880, 1040
    rows = [background(PIC_HOME_BG_ACC if accessible else PIC_HOME_BG)]
    fam_style = ST_VEXO_FAMILY if vexo else ST_FAMILY
    for i, (fam, (x, y)) in enumerate(zip(fams, family_grid(n, fam_rows))):
        rows.append(Row(x, y, FAMILY_KEY_W, 218, bg=key_background(FAMILY_KEY_W, 218), p1=(x, y + 82, FAMILY_KEY_W, 136, fam),
                        l1=(x + 2, y + 4, FAMILY_KEY_W - 4, 80), t1=fam, f1=fam_style, key=i + 1,
                        note="Area Tasto %d F%d" % (i + 1, fam)))
    # The three wide keys: the centred "Snack Fisso" place, then "MS" and "Menu".
    for (x, w, msg, icon, k, note) in ((290, 500, MSG_SNACK, PIC_SNACK_DEFAULT, n + 1, "Area Tasto %d Snack Fisso" % (n + 1)),
                                       (40, 480, MSG_SNACK, PIC_SNACK_DEFAULT, n + 2, "Area Tasto %d MS" % (n + 2)),
                                       (560, 480, MSG_MENU, PIC_MENU_ICON, n + 3, "Area Tasto %d Menu" % (n + 3))):
        rows.append(Row(x, extras_y, w, 130, bg=PIC_BAR_KEY, p1=(x + 30, extras_y + 20, 90, 90, icon),
                        l1=(x + 130, extras_y + 20, w - 160, 90), t1=msg, f1=ST_WIDE_KEY, key=k, note=note))
    rows.append(Row(30, bar_y, 160, 104, bg=PIC_ACCESSIBLE_KEY, key=n + 4, note="Tasto Disabili"))
    rows.append(Row(200, bar_y, 160, 104, bg=PIC_FLAG, key=n + 5, note="Tasto Lingua"))
    rows += keypad_keys(n + 6, 374, bar_y, 112, 54)
    rows.append(Row(940, 40, 100, 100, bg=PIC_INFO_KEY, key=n + 18, note="Tasto SNACK"))
    if accessible:
        rows.append(video_area(225))
    else:
        rows.append(video_area(1204 if vexo else 1353))
    rows.append(credit_box(40, box_y, vexo=vexo))
    rows.append(display_box(360, box_y, vexo=vexo))
    rows.append(keypad_bar(374, bar_y, 675, 104))
    if page == 1 and not vexo:
        for pos, text in QUOTED.items():
            rows[pos] = Verbatim(text)
    return rows


# ---------------------------------------------------------------------------
# Product pages.
# ---------------------------------------------------------------------------
def family_of_page(page):
    return {4: 1, 5: 2, 6: 3, 7: 4, 8: 5, 46: 6, 19: 1, 20: 2, 21: 3, 22: 4, 23: 5, 47: 6,
            50: 1, 51: 2, 52: 3, 53: 4, 54: 5, 55: 6}[page]


# Standard product layout: six tiles in two rows of three under the top bar, the sugar bar
# with the pre-selection keys beside it, the advert video at the bottom.
STD_CELLS = grid(3, 30, 300, 320, 270, 350, 290, 6)
STD_SUGAR_Y, STD_PRESEL_Y = 1050, 1030
NINE_SUGAR_Y, NINE_PRESEL_Y = 1150, 1130
# Accessible product layout: the video on top, the keys in the lower half.
ACC_CELLS = grid(3, 30, 930, 320, 270, 350, 285, 6)
ACC_SUGAR_Y, ACC_PRESEL_Y = 1560, 1540
ACC_CELLS_VEXO = grid(3, 45, 960, 315, 270, 335, 300, 6)
ACC_SUGAR_Y_VEXO, ACC_PRESEL_Y_VEXO = 1620, 1600


def product_layout(accessible, vexo):
    if not accessible:
        return STD_CELLS, home_key(40, 170), STD_SUGAR_Y, STD_PRESEL_Y, 1353
    if vexo:
        return ACC_CELLS_VEXO, home_key(40, 810, 130), ACC_SUGAR_Y_VEXO, ACC_PRESEL_Y_VEXO, 225
    return ACC_CELLS, home_key(40, 810, 130), ACC_SUGAR_Y, ACC_PRESEL_Y, 225


def family_page(page, vexo):
    f = family_of_page(page)
    accessible = page in (19, 20, 21, 22, 23, 47)
    cells, home, sugar_y, presel_y, video_y = product_layout(accessible, vexo)
    rows = [background(PIC_FAMILY_BG_ACC if accessible else PIC_FAMILY_BG)]
    keys = []
    for k, (x, y, w, h) in enumerate(cells):
        msg, cup, logo = key_texts(6 * (f - 1) + k + 1)
        keys.append(product_key(x, y, w, h, k + 1, msg, cup, logo, note="Area Tasto %d" % (k + 1)))
    rows += keys
    rows += [info_for(r, 7 + k, "Area Tasto INFO %d" % (k + 1)) for k, r in enumerate(keys)]
    rows.append(home)
    skeys, bar, cap = sugar_row(14, sugar_y)
    rows += skeys
    rows += presel_keys(24, presel_y)
    rows.append(video_area(video_y))
    rows.append(credit_box(vexo=vexo))
    rows.append(display_box(vexo=vexo))
    rows += [bar, cap]
    return rows


def nine_page(page, vexo):
    f = family_of_page(page)
    rows = [background(PIC_FAMILY_BG)]
    keys = []
    for k, (x, y, w, h) in enumerate(grid(3, 30, 290, 320, 245, 350, 260, 9)):
        n = 6 * (f - 1) + k + 1 if k < 6 else 37 + 3 * (f - 1) + (k - 6)
        msg, cup, logo = key_texts(n)
        keys.append(product_key(x, y, w, h, k + 1, msg, cup, logo, note="Area Tasto %d" % (k + 1)))
    rows += keys
    rows += [info_for(r, 10 + k, "Area Tasto INFO %d" % (k + 1)) for k, r in enumerate(keys)]
    rows.append(home_key(40, 170, key=19))
    skeys, bar, cap = sugar_row(20, NINE_SUGAR_Y)
    rows += skeys
    rows += presel_keys(30, NINE_PRESEL_Y)
    rows.append(video_area())
    rows.append(credit_box(vexo=vexo))
    rows.append(display_box(vexo=vexo))
    rows += [bar, cap]
    return rows


def spiral_page(page, vexo):
    accessible = page == 28
    cells = ACC_CELLS if accessible else STD_CELLS
    rows = [background(PIC_SPIRAL_BG_ACC if accessible else PIC_SPIRAL_BG)]
    keys = [product_key(x, y, w, h, k + 1, k + 43, 2 * (k + 1) + 72, PIC_SNACK_DEFAULT,
                        note="Area Tasto Spirale %d" % (k + 1)) for k, (x, y, w, h) in enumerate(cells)]
    rows += keys
    rows += [info_for(r, 7 + k, "Area Tasto INFO %d" % (k + 1)) for k, r in enumerate(keys)]
    rows.append(home_key(40, 810, 130) if accessible else home_key(40, 170))
    pad_y = 1560 if accessible else 960
    rows += keypad_keys(14, 140, pad_y, 133, 90)
    rows.append(video_area(225 if accessible else 1353))
    rows.append(credit_box())
    rows.append(display_box())
    rows.append(Row(140, pad_y, 800, 180, bg=PIC_KEYPAD, l1=(140, pad_y, 800, 180), t1=MSG_SLOGAN,
                    l1bg=PIC_KEYPAD_BAR, f1=ST_KEYPAD_BAR, key=0, note="Tastierina"))
    rows.append(caption(140, pad_y - 50, 800, 45, MSG_TYPE_CODE, ST_TEXT, note="Scritta Selezione"))
    return rows


def menu_page(page, vexo):
    accessible = page == 29
    cells, home, sugar_y, presel_y, video_y = product_layout(accessible, False)
    rows = [background(PIC_MENU_BG_ACC if accessible else PIC_MENU_BG)]
    keys = []
    for k, (x, y, w, h) in enumerate(cells):
        s = 201 + k
        keys.append(menu_key(x, y, w, h, k + 1, s - 152, 3 * s - 517, 3 * s - 516, PIC_SNACK_DEFAULT,
                             note="Area Tasto Menu %d" % (k + 1)))
    rows += keys
    rows += [info_for(r, 7 + k, "Area Tasto INFO %d" % (k + 1)) for k, r in enumerate(keys)]
    rows.append(home)
    skeys, bar, cap = sugar_row(14, sugar_y)
    rows += skeys
    rows += presel_keys(24, presel_y)
    rows.append(video_area(video_y))
    rows.append(credit_box())
    rows.append(display_box())
    rows += [bar, cap]
    return rows


# ---------------------------------------------------------------------------
# Sugar question, confirmation and information popups.
# ---------------------------------------------------------------------------
def selection_block(accessible):
    """Heading, name, drink picture, ingredients heading, icon and text of the chosen drink."""
    if accessible:
        top = 810
        return dict(
            selected=caption(180, top, 360, 50, MSG_SELECTED, ST_HEADING, note="hai scelto"),
            name=caption(180, top + 55, 360, 100, 13, ST_DRINK_NAME, note="Nome Selezione"),
            picture=Row(80, top + 160, 400, 280, bg=14, key=0, note="Immagine selezione"),
            heading=caption(600, top, 440, 50, MSG_INGREDIENTS, ST_HEADING, note="Ingredienti"),
            icon=Row(550, top + 5, 40, 40, bg=PIC_INFO_KEY, key=0, note="Icona ingredienti"),
            text=caption(560, top + 55, 480, 380, 63, ST_INFO_TEXT, note="Info selezione"))
    top = 300
    return dict(
        selected=caption(40, top, 460, 60, MSG_SELECTED, ST_HEADING, note="hai scelto"),
        name=caption(40, top + 65, 460, 100, 13, ST_DRINK_NAME, note="Nome Selezione"),
        picture=Row(60, top + 175, 420, 415, bg=14, key=0, note="Immagine selezione"),
        heading=caption(600, top, 440, 60, MSG_INGREDIENTS, ST_HEADING, note="Ingredienti"),
        icon=Row(540, top + 5, 50, 50, bg=PIC_INFO_KEY, key=0, note="Icona ingredienti"),
        text=caption(560, top + 70, 480, 520, 63, ST_INFO_TEXT, note="Info selezione"))


def option_home_key(acc):
    return home_key(40, 810, 130, key=1) if acc else home_key(40, 170, key=1)


def sugar_question_page(page, vexo):
    acc = page == 25
    b = selection_block(acc)
    q_y, choice_y, back_y = (1290, 1410, 1620) if acc else (1000, 1130, 1700)
    rows = [background(PIC_FAMILY_BG_ACC if acc else PIC_FAMILY_BG),
            credit_box(), display_box(),
            option_home_key(acc),
            button(60, back_y, 440, 130, MSG_BACK, 2, note="Indietro"),
            button(60, choice_y, 440, 170, MSG_NO_SUGAR, 3, bg=bar_background(440, 170), note="Senza zucchero"),
            button(580, choice_y, 440, 170, MSG_WITH_SUGAR, 4, bg=bar_background(440, 170), note="Con zucchero"),
            caption(60, q_y, 960, 100, MSG_SUGAR_QUESTION, ST_QUESTION, note="Domanda zucchero"),
            b["heading"], b["icon"], b["text"], b["selected"], b["name"],
            Row(600, q_y - 40, 400, 36, key=0, note="Toppic "),
            b["picture"]]
    if acc:
        rows.append(video_area(225))
    return rows


# Sugar bars of the option pages; the minus and plus keys and the captions of these bars are
# rows of page 38.
SUGAR_BAR = {14: 1250, 26: 1500, 15: 1520, 24: 1624, 32: 1495, 34: 1490}
SUGAR_BAR_X, SUGAR_BAR_W = 150, 780


def confirm_page(page, vexo):
    acc = page == 26
    b = selection_block(acc)
    rows = [background(PIC_FAMILY_BG_ACC if acc else PIC_FAMILY_BG),
            credit_box(), display_box(),
            option_home_key(acc),
            b["heading"], b["icon"], b["text"], b["selected"], b["name"], b["picture"],
            Row(SUGAR_BAR_X, SUGAR_BAR[page], SUGAR_BAR_W, 100, bg=PIC_SUGAR_BAR4, key=0, note="Zucchero"),
            button(60, 1700, 440, 130, MSG_BACK, 2, note="Indietro"),
            button(580, 1700, 440, 130, MSG_CONFIRM, 3, note="Conferma")]
    if acc:
        rows.append(video_area(225))
    return rows


def info_popup(top, height=900):
    return [Row(140, top, 800, height, bg=PIC_POPUP, key=0, note="Sfondo popup info"),
            # Under the card's band (its lower edge lies a tenth of the card down).
            caption(190, top + 100, 700, 60, MSG_INGREDIENTS, ST_HEADING, note="Ingredienti"),
            # The info text's own area is the scroll area the drawing gives it (408 x 435).
            caption(336, top + 170, 408, 435, 63, ST_INFO_TEXT, note="Info selezione"),
            Row(390, top + height - 160, 300, 110, bg=PIC_CLOSE_KEY, key=1, note="Chiudi")]


# ---------------------------------------------------------------------------
# Topping pages 15 and 24.
# ---------------------------------------------------------------------------
OPTION_NOTES = ["Sciroppo 1", "topping1", "Topping 2", "Sciroppo 2", "Topping 3", "Topping 4"]


def option_key(x, y, w, h, key, index, note):
    pic = h - 60
    return Row(x, y, w, h, bg=key_background(w, h),
               p1=(x + (w - pic) // 2, y + 8, pic, pic, PIC_OPTIONS[index]),
               # Shown over the key while the board reports the option as not available.
               p2=(x, y, w, h, PIC_DISABLED_OVERLAY),
               l1=(x + 10, y + h - 50, w - 110, 44), t1=MSG_OPTION_NAMES[index], f1=ST_OPTION_NAME,
               l2=(x + w - 100, y + h - 50, 90, 40), t2=MSG_BLANK, l2bg=PIC_BAR_KEY, f2=ST_OPTION_PRICE,
               key=key, note=note)


def topping_page(page, vexo):
    acc = page == 24
    b = selection_block(acc)
    if acc:
        # Everything low on the page, above its foot band (from 1840).
        q_y, grid_y, key_h, back_y, back_h = 1236, 1296, 130, 1732, 100
        picture = Row(80, 945, 400, 290, bg=14, key=0, note="Selezione")
        text_h = 1235 - 865
    else:
        q_y, grid_y, key_h, back_y, back_h = 900, 970, 230, 1700, 130
        picture = Row(60, 470, 420, 400, bg=14, key=0, note="Selezione")
        text_h = 880 - 370
    heading = b["heading"]
    rows = [background(PIC_TOPPING_BG_ACC if acc else PIC_TOPPING_BG),
            credit_box(), display_box(),
            option_home_key(acc),
            Row(960, q_y - 70, 60, 60, p1=(960, q_y - 70, 60, 60, PIC_INFO_KEY), key=2, note="Tasto Info"),
            Row(960, q_y, 60, 60, bg=PIC_INFO_KEY, key=2, note="Info Topping"),
            b["icon"],
            button(60, back_y, 440, back_h, MSG_BACK, 3, note="Indietro"),
            button(580, back_y, 440, back_h, MSG_CONFIRM, 4, note="Senza topping")]
    for i in range(6):
        c, r = i % 3, i // 3
        rows.append(option_key(40 + c * 340, grid_y + r * (key_h + 12), 320, key_h, 5 + i, i, OPTION_NOTES[i]))
    rows.append(Row(SUGAR_BAR_X, SUGAR_BAR[page], SUGAR_BAR_W, 100, bg=PIC_SUGAR_BAR4, key=0, note="Zucchero"))
    rows.append(picture)
    rows += [heading, b["selected"],
             caption(60, q_y, 880, 56, MSG_TOPPING_QUESTION, ST_QUESTION, note="domanda topping"),
             b["name"],
             caption(560, heading.rect[1] + 70, 480, text_h - 10, 63, ST_INFO_TEXT, note="Info selezione")]
    return rows


# ---------------------------------------------------------------------------
# Dispensing, standby and snack pages.
# ---------------------------------------------------------------------------
def dispensing_page(vexo):
    x, y, w, h = 290, 350, 500, 450
    return [background(PIC_FAMILY_BG),
            credit_box(), display_box(),
            Row(390, 830, 300, 300, bg=PIC_CUP_EMPTY, key=0, note="Immagine Erogazione"),
            Row(x, y, w, h, p1=(x, y, w, h, None), p2=(x + w // 2, y, w // 2, h // 2, None),
                p3=(x, y + h // 2, w // 2, h // 2, None), key=0, note="Immagine selezione"),
            caption(40, 175, 1000, 60, MSG_SELECTED, ST_HEADING, note="Hai selezionato"),
            wait_caption(40, 1160, 1000, 120),
            caption(40, 240, 1000, 90, 13, ST_DRINK_NAME, note="Nome Erogazione"),
            Row(800, 380, 240, 300, p1=(820, 400, 200, 200, PIC_OPTIONS[1]),
                l1=(800, 610, 240, 60), t1=MSG_OPTION_NAMES[1], f1=ST_OPTION_NAME, key=0, note="Topping "),
            video_area()]


def dispensing_snack_page(vexo):
    rows = [background(PIC_FAMILY_BG), credit_box(), display_box(),
            Row(140, 1165, 800, 180, bg=PIC_KEYPAD, l1=(140, 1165, 800, 180), t1=MSG_SLOGAN, l1bg=PIC_KEYPAD_BAR,
                f1=ST_KEYPAD_BAR, key=0, note="Tastiera")]
    keys = []
    for k, (x, y, w, h) in enumerate(grid(3, 30, 690, 320, 200, 350, 212, 6)):
        keys.append(product_key(x, y, w, h, k + 1, 6 + (k + 1) + 294, 12 + 2 * (k + 1) + 328,
                                12 + 2 * (k + 1) + 327, note="Area Tasto B%d" % (k + 1)))
    rows += keys
    rows += [Row(r.rect[0] + 12, r.rect[1] + r.rect[3] - 60, INFO_SIZE, INFO_SIZE, bg=PIC_INFO_KEY, key=7 + k,
                 note="Area Tasto INFO B%d" % (k + 1)) for k, r in enumerate(keys)]
    rows.append(Row(760, 290, 280, 320, bg=None, p1=(780, 300, 240, 200, PIC_OPTIONS[1]),
                    l1=(760, 520, 280, 60), t1=MSG_OPTION_NAMES[1], f1=ST_OPTION_NAME, key=0, note="Topping "))
    rows.append(Row(60, 290, 260, 320, bg=PIC_CUP_EMPTY, key=0, note="Immagine Erogazione"))
    rows.append(Row(360, 290, 360, 320, p1=(360, 290, 360, 320, None), p2=(540, 290, 180, 160, None),
                    p3=(360, 450, 180, 160, None), key=0, note="Immagine selezione"))
    rows.append(caption(40, 160, 1000, 55, MSG_SELECTED, ST_HEADING, note="Hai selezionato"))
    rows.append(wait_caption(40, 616, 1000, 72, ST_TEXT))
    rows.append(caption(40, 215, 1000, 70, 13, ST_DRINK_NAME, note="Nome Erogazione"))
    rows.append(caption(40, 1114, 1000, 48, MSG_ADD_SNACK, ST_HEADING, note="Scritta snack"))
    rows += keypad_keys(13, 140, 1165, 133, 90, labels=("A", "1", "2", "3", "4", "5", "B", "6", "7", "8", "9", "vuoto"))
    return rows


def standby_page(vexo):
    # The standby picture covers the page: the credit and the board's lines are white on dark
    # plates, readable over a picture of any colour.
    credit, display = credit_box(40, 1770), display_box(360, 1770)
    credit.bg, credit.f1, credit.f2 = PIC_STANDBY_PLATES[0], ST_KEYPAD_BAR, ST_TEXT_WHITE
    display.bg, display.f1, display.f2 = PIC_STANDBY_PLATES[1], ST_KEYPAD_BAR, ST_TEXT_WHITE
    return [background(PIC_FAMILY_BG if vexo else PIC_STANDBY_BG, "Sfondo standby"),
            credit, display,
            Row(0, 0, SCREEN_W, 1760, key=1, note="Area tocco")]


def snack_dispensing_page(vexo):
    return [background(PIC_FAMILY_BG), credit_box(), display_box(),
            video_area(),
            Row(290, 400, 500, 500, bg=PIC_SNACK_DEFAULT, key=0, note="Immagine selezione"),
            caption(40, 200, 1000, 70, MSG_SELECTED, ST_HEADING, note="Hai selezionato"),
            wait_caption(40, 1000, 1000, 120),
            caption(40, 280, 1000, 90, 43, ST_DRINK_NAME, note="Selezione")]


# ---------------------------------------------------------------------------
# Multitopping pages 32, 34 and 45 and the rows that other pages add to them.
# ---------------------------------------------------------------------------
def multi_option_key(x, y, w, h, key, index, with_third=False):
    pic = h - 60
    return Row(x, y, w, h, bg=key_background(w, h),
               p1=(x, y, w, h, PIC_BAR_KEY),
               p2=(x + (w - pic) // 2, y + 8, pic, pic, PIC_OPTIONS[index]),
               p3=(x + w - 58, y + 8, 48, 48, PIC_INFO_KEY) if with_third else None,
               l1=(x + 10, y + h - 50, w - 20, 44), t1=MSG_OPTION_NAMES[index], f1=ST_OPTION_NAME,
               key=key, note=OPTION_NOTES[index])


def multitopping_page(vexo):
    rows = [background(PIC_TOPPING_BG), credit_box(), display_box(),
            plain_key(60, 1690, 440, 130, 1, bg=PIC_CLOSE_KEY, note="Indietro"),
            plain_key(900, 300, 70, 70, 2, bg=PIC_INFO_KEY, note="Tasto nascosto"),
            plain_key(960, 985, 60, 60, 3, bg=PIC_INFO_KEY, note="Info topping"),
            plain_key(960, 170, 60, 60, 4, bg=PIC_INFO_KEY, note="Info bevanda"),
            button(580, 1690, 440, 130, MSG_CONFIRM, 5, note="Conferma")]
    for i in range(6):
        rows.append(multi_option_key(40 + (i % 3) * 340, 1050 + (i // 3) * 200, 320, 190, 6 + i, i))
    rows += [Row(60, 330, 420, 460, bg=14, key=0, note="Immagine selezione"),
             Row(120, 350, 300, 140, p1=(120, 350, 300, 140, None), key=0, note="Posizione sciroppo"),
             Row(120, 350, 300, 140, p1=(120, 350, 300, 140, None), key=0, note="Posizione topping alto"),
             Row(120, 620, 300, 140, p1=(120, 620, 300, 140, None), key=0, note="Posizione topping basso"),
             caption(560, 620, 480, 60, MSG_PRICE_FINAL, ST_HEADING, note="Prezzo finale"),
             Row(560, 690, 480, 90, l1=(560, 690, 480, 90), t1=MSG_BLANK, f1=ST_PRICE_VALUE, key=0, note="Valore prezzo"),
             caption(560, 330, 480, 60, MSG_SELECTED, ST_HEADING, note="hai scelto"),
             caption(40, 860, 1000, 60, MSG_PERSONALISE, ST_QUESTION, note="Personalizza"),
             caption(40, 990, 500, 50, MSG_ADD_SYRUP, ST_TEXT, note="Scritta sciroppo"),
             caption(540, 990, 400, 50, MSG_ADD_TOPPING, ST_TEXT, note="Scritta topping"),
             caption(560, 400, 480, 90, 13, ST_DRINK_NAME, note="Nome Selezione")]
    return rows


def multitopping_acc_page(vexo):
    rows = [background(PIC_TOPPING_BG_ACC), credit_box(), display_box(),
            plain_key(60, 1690, 440, 130, 1, bg=PIC_CLOSE_KEY, note="Indietro"),
            plain_key(560, 420, 60, 60, 2, bg=PIC_INFO_KEY, note="Info topping"),
            plain_key(560, 510, 60, 60, 3, bg=PIC_INFO_KEY, note="Info bevanda"),
            button(580, 1690, 440, 130, MSG_CONFIRM, 4, note="Conferma")]
    for i in range(6):
        rows.append(multi_option_key(40 + (i % 3) * 340, 1030 + (i // 3) * 200, 320, 185, 5 + i, i, with_third=True))
    rows += [Row(40, 280, 260, 300, bg=14, key=0, note="Immagine selezione"),
             Row(80, 290, 180, 100, p1=(80, 290, 180, 100, None), key=0, note="Posizione sciroppo"),
             Row(80, 290, 180, 100, p1=(80, 290, 180, 100, None), key=0, note="Posizione topping alto"),
             Row(80, 470, 180, 100, p1=(80, 470, 180, 100, None), key=0, note="Posizione topping basso"),
             caption(305, 280, 250, 50, MSG_PRICE_FINAL, ST_TEXT, note="Prezzo finale"),
             Row(320, 335, 230, 70, l1=(320, 335, 230, 70), t1=MSG_BLANK, f1=ST_PRICE_VALUE, key=0, note="PrezTSE"),
             caption(40, 165, 600, 50, MSG_SELECTED, ST_HEADING, note="hai scelto"),
             caption(40, 910, 1000, 55, MSG_PERSONALISE, ST_QUESTION, note="Personalizza"),
             caption(40, 970, 500, 50, MSG_ADD_SYRUP, ST_TEXT, note="Scritta sciroppo"),
             caption(540, 970, 500, 50, MSG_ADD_TOPPING, ST_TEXT, note="Scritta topping"),
             caption(40, 215, 600, 60, 13, ST_DRINK_NAME, note="Bevanda scelta")]
    return rows


# Group panels of page 45, in page coordinates (fixed, not scaled).
WDG_PER = (0, 786, 1080, 274)
WDG_SCP = (0, 1050, 1080, 138)
WDG_TOP = (0, 1198, 1080, 276)
WDG_SNACK = (0, 1474, 1080, 446)


def personal_page(vexo):
    """Page 45; rows on a panel use the panel's own coordinates."""
    rows = [background(PIC_TOPPING_BG), credit_box(), display_box(),
            button(380, 640, 300, 110, MSG_BACK, 1, note="Indietro"),
            plain_key(800, 300, 70, 70, 2, bg=PIC_INFO_KEY, note="Tasto nascosto"),
            plain_key(1000, 0, 48, 44, 3, bg=PIC_INFO_KEY, note="Info sciroppo"),         # on wdgScp
            plain_key(700, 300, 70, 70, 4, bg=PIC_INFO_KEY, note="Info bevanda"),
            button(700, 640, 340, 110, MSG_CONFIRM, 5, note="Conferma")]
    # 889..894: syrup 1 (wdgScp), topping 1, topping 2 (wdgTop), syrup 2 (wdgScp), topping 3, topping 4 (wdgTop)
    places = [(20, 44, 500, 90), (20, 44, 500, 110), (560, 44, 500, 110), (560, 44, 500, 90),
              (20, 160, 500, 110), (560, 160, 500, 110)]
    for i, (x, y, w, h) in enumerate(places):
        pic = h - 10
        rows.append(Row(x, y, w, h, bg=None, p1=(x, y, w, h, PIC_BAR_KEY),
                        p2=(x + 10, y + 5, pic, pic, PIC_OPTIONS[i]),
                        p3=(x + w - 58, y + 8, 48, 48, PIC_INFO_KEY),
                        l1=(x + pic + 20, y + 5, w - pic - 80, h - 48), t1=MSG_OPTION_NAMES[i], f1=ST_OPTION_NAME,
                        l2=(x + w - 300, y + h - 42, 290, 38), t2=MSG_UNAVAILABLE, f2=ST_OPTION_PRICE,
                        key=6 + i, note=OPTION_NOTES[i]))
    rows += [Row(40, 290, 300, 330, bg=14, key=0, note="Immagine selezione"),
             Row(90, 300, 200, 110, p1=(90, 300, 200, 110, None), key=0, note="Posizione sciroppo"),
             Row(90, 300, 200, 110, p1=(90, 300, 200, 110, None), key=0, note="Posizione topping alto"),
             Row(90, 500, 200, 110, p1=(90, 500, 200, 110, None), key=0, note="Posizione topping basso"),
             caption(380, 300, 300, 50, MSG_PRICE_FINAL, ST_TEXT, note="Prezzo finale"),
             Row(380, 350, 300, 80, l1=(380, 350, 300, 80), t1=MSG_BLANK, f1=ST_PRICE_VALUE, key=0, note="Valore prezzo"),
             caption(40, 165, 640, 50, MSG_SELECTED, ST_HEADING, note="hai scelto"),
             caption(40, 733, 1000, 52, MSG_PERSONALISE, ST_QUESTION, note="Personalizza"),
             caption(20, 0, 600, 42, MSG_ADD_SYRUP, ST_TEXT, note="Scritta sciroppo"),       # on wdgScp
             caption(20, 0, 600, 42, MSG_ADD_TOPPING, ST_TEXT, note="Scritta topping"),     # on wdgTop
             caption(40, 215, 640, 70, 13, ST_DRINK_NAME, note="Nome Selezione")]
    # 906..911: snack offers B1..B6 on wdgSnack
    snack_keys = []
    for k in range(6):
        x, y, w, h = 20 + (k % 3) * 355, 55 + (k // 3) * 190, 330, 180
        snack_keys.append(Row(x, y, w, h, bg=PIC_DISABLED_OVERLAY,
                              p1=(x, y, w, h, PIC_FAMILY_KEY), p2=(x, y, w, h, PIC_BAR_KEY),
                              p3=(x + 10, y + 10, 150, 110, 342 + 2 * k),
                              l1=(x + 165, y + 15, 155, 90), t1=301 + k, f1=ST_PRODUCT_NAME,
                              l2=(x + 15, y + 125, 300, 45), t2=MSG_UNAVAILABLE, l2bg=PIC_BAR_KEY, f2=ST_PRICE,
                              key=12 + k, note="Area Tasto B%d" % (k + 1)))
    rows += snack_keys
    # The information keys sit on the snack pictures' corners, above the price line.
    rows += [Row(r.rect[0] + 12, r.rect[1] + 12, 45, 45, bg=PIC_INFO_KEY, key=18 + k,
                 note="Area Tasto INFO B%d" % (k + 1)) for k, r in enumerate(snack_keys)]
    rows += [Row(380, 490, 640, 100, bg=PIC_SUGAR_BAR4, key=0, note="Zucchero"),
             Row(380, 490, 100, 100, bg=PIC_SUGAR_MINUS, key=24, note="Tasto zucchero -"),
             Row(920, 490, 100, 100, bg=PIC_SUGAR_PLUS, key=25, note="Tasto zucchero +"),
             Row(380, 440, 640, 45, l1=(380, 440, 640, 45), t1=MSG_SUGAR, f1=ST_SUGAR_CAPTION, key=0,
                 note="Scritta zucchero"),
             caption(20, 0, 1040, 50, MSG_ADD_SNACK, ST_TEXT, note="Scritta snack")]      # on wdgSnack
    return rows


def personal_rows(x0, y0, with_panel):
    """The title (two lines: the text breaks after its verb), then two bars of three levels."""
    out = []
    if with_panel:
        out.append(Row(0, y0 - 10, 1080, 290, key=0, note="Sfondo personalizzazione"))
    out.append(Row(990, y0, 60, 60, bg=PIC_INFO_KEY, key=26, note="Info personalizzazione"))
    out.append(Row(x0, y0 - 6, 900, 72, l1=(x0, y0 - 6, 900, 72), t1=MSG_PERSONAL_TITLE, f1=ST_TEXT, key=0,
                   note="Titolo personalizzazione"))
    for row_i, first_key in ((0, 27), (1, 30)):
        y = y0 + 70 + row_i * 96
        out.append(Row(x0, y, 500, 90, bg=PIC_PERSONAL_BAR, key=0, note="Barra personalizzazione %d" % (row_i + 1)))
        for j in range(3):
            out.append(Row(x0 + j * 166, y, 166, 90, key=first_key + j, note="Livello %d" % (j + 1)))
    out.append(Row(x0 + 520, y0 + 70, 520, 90, l1=(x0 + 520, y0 + 70, 520, 90), t1=MSG_PERSONAL_1,
                   f1=ST_OPTION_NAME, key=0, note="prima personalizzazione"))
    out.append(Row(x0 + 520, y0 + 166, 520, 90, l1=(x0 + 520, y0 + 166, 520, 90), t1=MSG_PERSONAL_2,
                   f1=ST_OPTION_NAME, key=0, note="seconda personalizzazione"))
    return out


def personal_extras_page(vexo):
    """Page 56: 1265 on wdgTop, 1266-1277 on wdgPer (panel coordinates), 1278-1292 on page 34."""
    rows = [Row(0, 272, 1080, 4, key=0, note="Separatore topping")]
    rows += personal_rows(20, 10, False)
    rows += personal_rows(20, 620, True)
    rows.append(caption(660, 165, 380, 50, MSG_INGREDIENTS, ST_HEADING, note="Ingredienti"))
    rows.append(caption(660, 220, 380, 380, 63, ST_INFO_TEXT, note="Info selezione"))
    return rows


def extra_keys_page(vexo):
    """Page 38: sugar controls of pages 14, 15, 32, 26, 24 and 34."""
    def minus(page, key, note):
        return plain_key(SUGAR_BAR_X, SUGAR_BAR[page], 100, 100, key, note=note)

    def plus(page, key, note):
        return plain_key(SUGAR_BAR_X + SUGAR_BAR_W - 100, SUGAR_BAR[page], 100, 100, key, note=note)

    def cap(page, note):
        return caption(260, SUGAR_BAR[page] - 50, 560, 45, MSG_SUGAR, ST_SUGAR_CAPTION, note=note)

    return [minus(14, 4, "Zucchero - conferma"), plus(14, 5, "Zucchero + conferma"),            # 826, 827
            minus(15, 11, "Zucchero - topping"), plus(15, 12, "Zucchero + topping"),            # 828, 829
            Row(SUGAR_BAR_X, SUGAR_BAR[32], SUGAR_BAR_W, 100, key=0, note="Barra zucchero multitopping"),  # 830
            minus(32, 12, "Zucchero - multitopping"), plus(32, 13, "Zucchero + multitopping"),  # 831, 832
            minus(26, 4, "Zucchero - conferma dis"), plus(26, 5, "Zucchero + conferma dis"),    # 833, 834
            minus(24, 11, "Zucchero - topping dis"), plus(24, 12, "Zucchero + topping dis"),    # 835, 836
            cap(14, "Scritta zucchero conferma"), cap(15, "Scritta zucchero topping"),          # 837, 838
            cap(24, "Scritta zucchero topping dis"), cap(26, "Scritta zucchero conferma dis"),  # 839, 840
            cap(32, "Scritta zucchero multitopping"),                                           # 841
            minus(34, 11, "Zucchero - multitopping dis"), plus(34, 12, "Zucchero + multitopping dis"),  # 842, 843
            Row(SUGAR_BAR_X, SUGAR_BAR[34], SUGAR_BAR_W, 100, key=0, note="Barra zucchero multitopping dis"),  # 844
            cap(34, "Scritta zucchero multitopping dis")]                                       # 845


# ---------------------------------------------------------------------------
# Popups.
# ---------------------------------------------------------------------------
def popup_key(x, y, w, h, msg, key, note):
    return Row(x, y, w, h, bg=PIC_BAR_KEY, l1=(x, y, w, h), t1=msg, f1=ST_BUTTON, key=key, note=note)


def touch_popup_page(vexo):
    # The popup pictures (700 x 500) fill the frame's width: the card lies from y 674 to 1245,
    # its pictogram to about 940; the message and the keys below it stay on the card.
    return [Row(140, 560, 800, 800, bg=PIC_TOUCH_POPUP, l1=(190, 950, 700, 140), t1=MSG_TOUCH_POPUP,
                f1=ST_TOUCH_POPUP, key=0, note="Popup"),
            Row(190, 1110, 330, 100, l1=(190, 1110, 330, 100), t1=MSG_CANCEL, f1=ST_LARGE, key=1, note="Annulla"),
            Row(560, 1110, 330, 100, l1=(560, 1110, 330, 100), t1=MSG_CONFIRM, f1=ST_LARGE, key=2, note="Conferma"),
            Row(375, 1110, 330, 100, l1=(375, 1110, 330, 100), t1=MSG_CANCEL, f1=ST_LARGE, key=3,
                note="Annulla centrale")]


def snack_confirm_page(page, vexo):
    acc = page == 42
    b = selection_block(acc)
    back = button(60, 1700, 440, 130, MSG_BACK, 2, note="Indietro")
    conf = button(580, 1700, 440, 130, MSG_CONFIRM, 3, note="Conferma")
    info = plain_key(960, 1300 if acc else 170, 60, 60, 4, bg=PIC_INFO_KEY, note="Info")
    pr = b["picture"].rect
    picture = Row(pr[0], pr[1], pr[2], pr[3], bg=PIC_SNACK_DEFAULT, key=0, note="Immagnie selezione")
    name = caption(*b["name"].rect, 43, ST_DRINK_NAME, note="Nome Selezione")
    text = caption(*b["text"].rect, 93, ST_INFO_TEXT, note="Info selezione")
    rows = [background(PIC_FAMILY_BG_ACC if acc else PIC_FAMILY_BG), credit_box(), display_box(),
            option_home_key(acc), b["heading"], b["icon"], text, b["selected"], name, picture]
    if acc:
        rows += [info, back, conf, video_area(225)]
    else:
        rows += [back, conf, info]
    return rows


def credit_popup_page(vexo):
    # The popup picture keeps its shape when drawn (900 x 1100): the item has the same shape, so
    # that the text stays on the card.
    return [Row(240, 590, 600, 734, bg=PIC_POPUP, l1=(290, 700, 500, 540), t1=MSG_NOT_ENOUGH_CREDIT,
                f1=ST_POPUP_TEXT, key=1, note="Popup credito")]


def choice_title(top):
    """The title of a payment choice: one line between the card's band and its two pictures,
    clear of the band."""
    return (190, top + 94, 700, 52)


def pay_popup_page(vexo):
    title = choice_title

    def choice(top, bg, suffix):
        return [Row(140, top, 800, 700, bg=bg, key=0, note="Sfondo scelta pagamento" + suffix),
                Row(190, top + 220, 330, 300, key=1, note="Bottone WeChat" + suffix),
                Row(560, top + 220, 330, 300, key=2, note="Bottone Alipay" + suffix),
                Row(*title(top), l1=title(top), t1=MSG_PAY_CHOICE, f1=ST_POPUP_TEXT, key=0,
                    note="Scelta sistema pagamento" + suffix),
                Row(190, top + 540, 330, 70, l1=(190, top + 540, 330, 70), t1=MSG_PAY_1, f1=ST_TEXT, key=0,
                    note="Pagamento 1" + suffix),
                Row(560, top + 540, 330, 70, l1=(560, top + 540, 330, 70), t1=MSG_PAY_2, f1=ST_TEXT, key=0,
                    note="Pagamento 2" + suffix)]

    def qr(top, bg, picture, suffix):
        # The title (and the wait text written in its place) lies on the card under its band
        # (which ends 99 pixels down the 800 x 1000 card), the code under it.
        return [Row(140, top, 800, 1000, bg=bg, key=0, note="Sfondo Qr code" + suffix),
                Row(180, top + 112, 720, 64, l1=(180, top + 112, 720, 64), t1=MSG_SCAN_QR, f1=ST_POPUP_TEXT, key=0,
                    note="Scan QrCode" + suffix),
                Row(*picture, key=0, note="Immagine QrCode" + suffix),
                popup_key(340, top + 840, 400, 110, MSG_CANCEL, 3, "Annulla QRCode" + suffix)]

    rows = choice(560, PIC_PAY_CHOICE_BG, "") + choice(1100, PIC_PAY_CHOICE_BG_ACC, " disabili")
    rows += qr(460, PIC_PAY_QR_BG, (290, 650, 500, 500), "")
    rows += qr(880, PIC_PAY_QR_BG_ACC, (300, 1070, 480, 480), " disabili")
    rows.append(Row(180, 1140, 720, 120, l1=(180, 1140, 720, 120), t1=MSG_PAY_ERROR, f1=ST_POPUP_TEXT, key=0,
                    note="Messaggio errore"))
    return rows


def pay_system_page(vexo):
    title = choice_title

    def choice(top, bg, suffix):
        return [Row(140, top, 800, 700, bg=bg, key=0, note="Sfondo scelta pagamento" + suffix),
                Row(190, top + 220, 330, 300, key=1, note="Bottone Normale" + suffix),
                Row(560, top + 220, 330, 300, key=2, note="Bottone Sistema Alternativo" + suffix),
                Row(*title(top), l1=title(top), t1=MSG_SYSTEM_CHOICE, f1=ST_POPUP_TEXT,
                    key=0, note="Scelta sistema pagamento" + suffix),
                Row(190, top + 540, 330, 70, l1=(190, top + 540, 330, 70), t1=MSG_SYSTEM_1, f1=ST_TEXT, key=0,
                    note="Pagamento 1" + suffix),
                Row(560, top + 540, 330, 70, l1=(560, top + 540, 330, 70), t1=MSG_SYSTEM_2, f1=ST_TEXT, key=0,
                    note="Pagamento 2" + suffix)]
    rows = choice(560, PIC_PAY_SYSTEM_BG, "") + choice(1100, PIC_PAY_SYSTEM_BG_ACC, " disabili")
    rows += [Row(140, 560, 800, 800, p1=(340, 800, 400, 300, None), key=0, note="Sfondo attesa"),
             Row(180, 656, 720, 64, l1=(180, 656, 720, 64), t1=MSG_WAIT_TITLE, f1=ST_POPUP_TEXT, key=0,
                 note="Titolo Attesa"),
             Row(180, 724, 720, 90, l1=(180, 724, 720, 90), t1=MSG_WAIT_TEXT, f1=ST_TEXT, key=0,
                 note="testo Attesa"),
             Row(180, 1110, 720, 90, l1=(180, 1110, 720, 90), t1=MSG_BLANK, f1=ST_PRICE_VALUE, key=0, note="Prezzo selezione"),
             popup_key(340, 1220, 400, 110, MSG_CANCEL_CASH, 3, "Bottone annulla richiesta pagamento cash")]
    return rows


# ---------------------------------------------------------------------------
# Direct selection (59, 60, 62), structured families (63-66), scrolling list (72).
# ---------------------------------------------------------------------------
def direct_page(vexo):
    rows = [background(PIC_DIRECT_BG)]
    keys = []
    for s, (x, y, w, h) in enumerate(grid(3, 30, 176, 330, 210, 350, 214, 15)):
        keys.append(product_key(x, y, w, h, s + 1, 924 + s, 1280 + 2 * s, 1279 + 2 * s,
                                note="Area Tasto Diretto %d" % (s + 1)))
    rows += keys
    rows += [info_for(r, 16 + s, "Area Tasto INFO %d" % (s + 1)) for s, r in enumerate(keys)]
    rows.append(Row(30, 1250, 150, 100, bg=PIC_ACCESSIBLE_KEY, key=31, note="Tasto Disabili"))
    skeys, bar, cap = sugar_row(32, 1400, x0=200, width=680)
    rows += skeys
    rows += [Row(25, 1470, 140, 140, bg=PIC_PRESEL_SUGAR, key=42, note="Tasto PreSel 1"),
             Row(915, 1470, 140, 140, bg=PIC_PRESEL_MILK, key=43, note="Tasto PreSel 2")]
    rows.append(Row(0, 1620, SCREEN_W, 300, key=0, note="Area inferiore"))
    rows.append(credit_box())
    rows.append(display_box())
    rows += [bar, cap]
    rows.append(Row(380, 1510, 320, 100, bg=bar_background(320, 100), p1=(395, 1515, 90, 90, PIC_MENU_ICON),
                    l1=(490, 1515, 200, 90), t1=MSG_MENU, f1=ST_WIDE_KEY, key=44, note="Area Tasto Menu normali"))
    rows.append(Row(900, 1250, 150, 100, bg=PIC_FLAG, key=45, note="Tasto Lingua"))
    return rows


def direct_extras_page(vexo):
    """Page 62: family rows for 3, 4, 5 and 6 families and the code keypad, all on page 59."""
    rows = []
    y, h = 1640, 120
    for fams, actions in (([1, 4, 5], [46, 49, 50]), ([1, 2, 4, 5], [46, 47, 49, 50]),
                          ([1, 2, 3, 4, 5], [46, 47, 48, 49, 50]), ([1, 2, 3, 4, 5, 6], [46, 47, 48, 49, 50, 51])):
        n = len(fams)
        # Three families: one row of keys with the family picture under the name; more: two
        # rows of three (or two) keys with the name alone, so that every name has a whole line.
        lines = 1 if n <= 3 else 2
        cols = (n + lines - 1) // lines
        w = (1040 - (cols - 1) * 10) // cols
        kh = (h - (lines - 1) * 6) // lines
        for i, (fam, act) in enumerate(zip(fams, actions)):
            x, ky = 20 + (i % cols) * (w + 10), y + (i // cols) * (kh + 6)
            pic = (x + 5, ky + 60, w - 10, 55, fam) if lines == 1 else None
            lh = 55 if lines == 1 else kh - 4
            rows.append(Row(x, ky, w, kh, bg=bar_background(w, kh), p1=pic,
                            l1=(x + 5, ky + 2, w - 10, lh), t1=fam, f1=ST_TEXT_WHITE, key=act,
                            note="Tasto famiglia %d di %d" % (fam, n)))
    rows += keypad_keys(52, 374, 1778, 112, 60)
    rows.append(Row(374, 1778, 675, 120, bg=PIC_KEYPAD, l1=(477, 1778, 572, 120), t1=MSG_SLOGAN, l1bg=PIC_KEYPAD_BAR,
                    f1=ST_KEYPAD_BAR, key=0, note="Tastierina"))
    return rows


def direct_acc_page(vexo):
    rows = [background(PIC_DIRECT_BG_ACC)]
    keys = [product_key(30 + i * 255, 900, 240, 300, i + 1, 924 + i, 1280 + 2 * i, 1279 + 2 * i,
                        note="Area Tasto %d" % (i + 1)) for i in range(4)]
    rows += keys
    rows.append(Row(30, 1220, 180, 90, bg=PIC_ARROW_LEFT, key=5, note="Freccia sinistra"))
    rows.append(Row(870, 1220, 180, 90, bg=PIC_ARROW, key=6, note="Freccia destra"))
    rows += [info_for(r, 7 + i, "Area Tasto INFO %d" % (i + 1)) for i, r in enumerate(keys)]
    skeys, bar, cap = sugar_row(11, 1400)
    rows += skeys
    rows += presel_keys(21, 1380)
    rows.append(video_area(225))
    rows.append(credit_box())
    rows.append(display_box())
    rows += [bar, cap]
    rows.append(Row(380, 1640, 320, 110, bg=bar_background(320, 110), p1=(395, 1650, 90, 90, PIC_MENU_ICON),
                    l1=(490, 1650, 200, 90), t1=MSG_MENU, f1=ST_WIDE_KEY, key=23, note="Area Tasto Menu normali"))
    rows.append(Row(40, 1640, 150, 100, bg=PIC_RETURN_KEY, key=24, note="Tasto ritorno scelte dirette"))
    return rows


def structured_page(page, vexo):
    subs = 2 if page in (63, 65) else 3
    acc = page in (65, 66)
    rows = [background(PIC_FAMILY_BG_ACC if acc else PIC_FAMILY_BG)]
    if not acc:
        w = 500 if subs == 2 else 330
        places = [(30 + i * (w + 20), 172, w, 140) for i in range(subs)]
    elif vexo:
        w = 500 if subs == 2 else 330
        places = [(30 + i * (w + 20), 860, w, 400) for i in range(subs)]
    else:
        places = [(90, 860 + i * 220, 900, 200) for i in range(subs)]
    for i, (x, y, w, h) in enumerate(places):
        pic = min(h - 20, 100)
        rows.append(Row(x, y, w, h, bg=key_background(w, h), p1=(x + 10, y + (h - pic) // 2, pic, pic, 1 + i),
                        p2=(x, y, w, h, PIC_SUBFAMILY_SHADE),
                        l1=(x + pic + 20, y + 10, w - pic - 30, h - 20), t1=2291 + i, f1=ST_SUBFAMILY,
                        f2=2855 + 2 * i, key=i + 1, note="Tasto sottofamiglia %d" % (i + 1)))
    if not acc:
        cells = grid(3, 30, 330, 320, 270, 350, 285, 6)
        sugar_y, presel_y, home = STD_SUGAR_Y, STD_PRESEL_Y, home_key(465, 1290)
    elif vexo:
        cells = grid(3, 60, 880, 300, 270, 330, 290, 6)
        sugar_y, presel_y, home = 1540, 1520, home_key(40, 1720)
    else:
        cells = grid(3, 30, 860, 320, 270, 350, 285, 6)
        sugar_y, presel_y, home = 1500, 1480, home_key(40, 1720)
    keys = []
    for k, (x, y, w, h) in enumerate(cells):
        msg, cup, logo = key_texts(k + 1)
        keys.append(product_key(x, y, w, h, subs + 1 + k, 2311 + k, cup, logo,
                                note="Area Tasto %d" % (k + 1)))
    rows += keys
    rows += [info_for(r, subs + 7 + k, "Area Tasto INFO %d" % (k + 1)) for k, r in enumerate(keys)]
    home.key = subs + 13
    rows.append(home)
    skeys, bar, cap = sugar_row(subs + 14, sugar_y)
    rows += skeys
    rows += presel_keys(subs + 24, presel_y)
    rows.append(credit_box())
    rows.append(display_box())
    rows += [bar, cap]
    return rows


def scroll_page(vexo):
    rows = [background(PIC_SCROLL_BG)]
    if vexo:
        cells = grid(2, 40, 1000, 490, 230, 510, 250, 4)
        up, down = (40, 920, 1000, 70), (40, 1500, 1000, 70)
        sugar_y, presel_y = 1640, 1620
    else:
        cells = grid(4, 30, 1120, 240, 300, 255, 0, 4)
        up, down = (30, 1035, 1020, 75), (30, 1430, 1020, 75)
        sugar_y, presel_y = 1580, 1560
    keys = []
    for i, (x, y, w, h) in enumerate(cells):
        msg, cup, logo = key_texts(i + 1)
        keys.append(product_key(x, y, w, h, i + 1, msg, cup, logo, note="Area Tasto %d" % (i + 1)))
    rows += keys
    rows.append(Row(*up, bg=PIC_ARROW_UP, key=5, note="Freccia su"))
    rows.append(Row(*down, bg=PIC_ARROW_DOWN, key=6, note="Freccia giu"))
    rows += [info_for(r, 7 + i, "Area Tasto INFO %d" % (i + 1)) for i, r in enumerate(keys)]
    rows.append(home_key(40, 810, 130, key=11))
    skeys, bar, cap = sugar_row(12, sugar_y)
    rows += skeys
    rows += presel_keys(22, presel_y)
    rows.append(video_area(225))
    rows.append(credit_box())
    rows.append(display_box())
    rows += [bar, cap]
    return rows


def state_popup(vexo, page):
    x, y, w, h = 140, 560, 800, 800
    media = (240, 620, 600, 420, None)
    if page == 67:
        return [Row(x, y, w, h, bg=PIC_POPUP, p1=media, l1=(190, 1080, 700, 220), f1=ST_POPUP_TEXT, key=0,
                    note="Popup stato")]
    if page == 68:
        return [Row(x, y, w, h, bg=PIC_POPUP, p1=media, l1=(190, 1060, 700, 140), t1=MSG_BLANK, f1=ST_POPUP_TEXT,
                    l2=(190, 1210, 700, 110), t2=MSG_BLANK, f2=ST_TEXT, key=1 if vexo else None,
                    note="Popup stato 2")]
    return [Row(x, y, w, h, bg=PIC_POPUP, p1=media, l1=(190, 1060, 700, 120), t1=MSG_BLANK, f1=ST_POPUP_TEXT,
                l2=(190, 1180, 700, 40), t2=MSG_BLANK, f2=ST_TEXT, key=0, note="Popup stato 3"),
            popup_key(375, 1230, 330, 100, MSG_BACK, 1, "Tasto centrale")]


def state_popup_keys(vexo):
    return [popup_key(560, 1230, 330, 100, MSG_CONFIRM, 2, "Conferma"),
            popup_key(190, 1230, 330, 100, MSG_BACK, 1, "Indietro")]


def presel_home_page(vexo):
    rows = []
    for page in (1, 2, 3, 48):
        rows.append(Row(5, 190, 140, 140, bg=PIC_PRESEL_SUGAR, key=25, note="Tasto PreSel 1 pag %d" % page))
        rows.append(Row(935, 190, 140, 140, bg=PIC_PRESEL_MILK, key=26, note="Tasto PreSel 2 pag %d" % page))
    return rows


def water_page(vexo):
    return [Row(140, 560, 800, 800, bg=PIC_POPUP, p1=(240, 620, 600, 440, PIC_WATER_MEDIA),
                l1=(190, 1090, 700, 200), t1=MSG_WATER_POPUP, f1=ST_WATER_POPUP, key=0, note="Popup acqua")]


def language_page(vexo):
    return [Row(60 + 165 * i, 1560, 150, 100, bg=PIC_FLAG + i, key=101 + i, note="Tasto lingua %d" % (i + 1))
            for i in range(6)]


# ---------------------------------------------------------------------------
# The whole table.
# ---------------------------------------------------------------------------
def page_rows(page, vexo):
    if page in HOME_FAMILIES:
        return home_page(page, vexo)
    if page in (4, 5, 6, 7, 8, 46, 19, 20, 21, 22, 23, 47):
        return family_page(page, vexo)
    if page in range(50, 56):
        return nine_page(page, vexo)
    table = {
        9: lambda: spiral_page(9, vexo), 28: lambda: spiral_page(28, vexo),
        10: lambda: menu_page(10, vexo), 29: lambda: menu_page(29, vexo),
        11: lambda: sugar_question_page(11, vexo), 25: lambda: sugar_question_page(25, vexo),
        12: lambda: language_page(vexo),
        13: lambda: info_popup(500), 27: lambda: info_popup(880),
        14: lambda: confirm_page(14, vexo), 26: lambda: confirm_page(26, vexo),
        15: lambda: topping_page(15, vexo), 24: lambda: topping_page(24, vexo),
        30: lambda: dispensing_page(vexo), 31: lambda: dispensing_snack_page(vexo),
        32: lambda: multitopping_page(vexo), 34: lambda: multitopping_acc_page(vexo),
        33: lambda: info_popup(500), 37: lambda: info_popup(880),
        35: lambda: standby_page(vexo), 36: lambda: snack_dispensing_page(vexo),
        38: lambda: extra_keys_page(vexo), 39: lambda: touch_popup_page(vexo),
        40: lambda: [Row(0, 1353, SCREEN_W, 567, key=0, note="Area Video")],
        41: lambda: snack_confirm_page(41, vexo), 42: lambda: snack_confirm_page(42, vexo),
        43: lambda: [Row(360, 290, 360, 320, key=0, note="immagine BIB  per erogazione caldo +snack"),
                     Row(290, 350, 500, 450, key=0, note="immagine erogazione BIB caldo")],
        44: lambda: credit_popup_page(vexo),
        45: lambda: personal_page(vexo), 56: lambda: personal_extras_page(vexo),
        57: lambda: pay_popup_page(vexo), 58: lambda: pay_system_page(vexo),
        59: lambda: direct_page(vexo), 60: lambda: direct_acc_page(vexo),
        61: lambda: water_page(vexo), 62: lambda: direct_extras_page(vexo),
        63: lambda: structured_page(63, vexo), 64: lambda: structured_page(64, vexo),
        65: lambda: structured_page(65, vexo), 66: lambda: structured_page(66, vexo),
        67: lambda: state_popup(vexo, 67), 68: lambda: state_popup(vexo, 68), 69: lambda: state_popup(vexo, 69),
        70: lambda: presel_home_page(vexo), 71: lambda: state_popup_keys(vexo),
        72: lambda: scroll_page(vexo),
    }
    return table[page]()


def header(page, name, vexo):
    if page == 1:
        return ";".join(["/P1"] + CAPTIONS)
    if vexo and page in VEXO_NAMES:
        name = VEXO_NAMES[page]
    first = "/P72 " if page == 72 else "/P%d" % page
    return ";".join([first, name] + [""] * (FIELDS - 2))


def build(vexo):
    lines = []
    position = 0
    for page, name, first, count in PAGES:
        assert first == position, (page, first, position)
        lines.append(header(page, name, vexo))
        rows = page_rows(page, vexo)
        assert len(rows) == count, (page, len(rows), count)
        for r in rows:
            if isinstance(r, Verbatim):
                line = r.text
                assert line.split(";")[0] == str(position)
            else:
                line = ";".join(r.fields(ID_OVERRIDES.get(position, position)))
            assert len(line.split(";")) == FIELDS, (page, position)
            line.encode("ascii")
            lines.append(line)
            position += 1
    assert position == TOTAL_ROWS
    return "\n".join(lines) + "\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.normpath(os.path.join(here, "..", "..", "frontend", "resources", "layout"))
    args = argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    out = args[0] if args else default
    outputs = (("temaRQ.csv", False), ("temaRQ_Vexo.csv", True))
    if check:
        stale = []
        for name, vexo in outputs:
            path = os.path.join(out, name)
            try:
                with open(path, "rb") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != build(vexo).encode("ascii"):
                stale.append(path)
        for path in stale:
            print("out of date: %s (run tools/theme/gen_layout.py)" % path)
        return 1 if stale else 0
    os.makedirs(out, exist_ok=True)
    for name, vexo in outputs:
        with open(os.path.join(out, name), "w", encoding="ascii", newline="\n") as f:
            f.write(build(vexo))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
