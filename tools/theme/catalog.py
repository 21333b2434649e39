"""The one source of truth of the default theme: every message, picture and text-style number
that the front end names, with its role.

Numbers come from the front end's drawing, selection and technician code; where the code fixes
a text, a file name or a style row it is used as it stands, everything else is our own theme.
`messages()`, `pictures()` and `styles()` return dicts number -> entry; entries past the end of
the built-in tables are listed too (`in_builtin` False): a live theme supplies them, and the
generator writes them only into the number list.
"""

import catalog_texts as T

# The built-in tables reach every number the technician forms name, so that a fresh panel's
# settings and maintenance forms show real names and pictures: messages to 2840 (the last
# parameter name of page B), service functions to 120, pictures to 3068 (the counters page).
MESSAGE_ROWS = 2841      # built-in message table: rows 0 to 2840
SERVICE_ROWS = 121       # built-in service-function table: rows 0 to 120
TABLE1 = (0, 200)        # immZBQ8147.csv
TABLE2 = (201, 1085)     # backZBQ8147.csv
TABLE3 = (1086, 3068)    # back2ZBQ8147.csv
STYLE_ROWS = 2852        # TextSet.csv: styles 0 to 2851

HEADER = ('Italiano', 'English', 'Deutsch', 'Français', 'Español', 'Português')


class Message:
    def __init__(self, number, role, texts):
        assert len(texts) == 6, (number, texts)
        for t in texts:
            assert ';' not in t and '\n' not in t, (number, t)
        self.number = number
        self.role = role
        self.texts = tuple(texts)


class Picture:
    def __init__(self, number, role, file, note=''):
        self.number = number
        self.role = role
        self.file = file
        self.note = note


class Style:
    def __init__(self, number, role, row):
        assert row.split(';')[0] == str(number) or row == ';;;;', (number, row)
        self.number = number
        self.role = role
        self.row = row


# ---------------------------------------------------------------------------------------------
# Numbering rules shared by drawing and selection code.

def key_name(k):
    return k + 12 if k <= 30 else (k + 839 if k <= 99 else k + 2211)


def key_description(k):
    return k + 62 if k <= 30 else (k + 909 if k <= 99 else k + 2321)


def key_cup(k):
    return 2 * k + 12 if k <= 30 else (2 * k + 1110 if k <= 99 else 2 * k + 2902)


def key_logo(k):
    return key_cup(k) - 1


def linked_picture(sb, k):
    if sb <= 30:
        return 12 * sb + 2 * k + 328
    if sb <= 99:
        return 12 * (sb - 31) + 2 * k + 1320
    return 2 * k + 3350


def linked_name(sb, k):
    if sb <= 30:
        return 6 * sb + k + 294
    if sb <= 99:
        return 6 * (sb - 31) + k + 1019
    return k + 2559


def topping_picture_base(b):
    if b <= 30:
        return 710 + 12 * (b - 1)
    if b <= 54:
        return 2170 + 12 * (b - 31)
    return 2818 + 12 * (b - 85)


def topping_label_base(b):
    if b <= 30:
        return 670 + 6 * (b - 1)
    if b <= 54:
        return 1870 + 6 * (b - 31)
    return 2194 + 6 * (b - 85)


TOPPING_KEYS = list(range(1, 55)) + list(range(85, 100))


def drink_of_key(k):
    """The drink (index into DRINKS) a product key shows in the default theme, or None."""
    if 1 <= k <= 30:
        return k - 1
    if 31 <= k <= 36:
        return [6, 1, 7, 12, 18, 5][k - 31]
    if 85 <= k <= 99:
        return k - 85
    return None


# ---------------------------------------------------------------------------------------------
# Messages

def messages():
    m = {}

    def put(n, role, texts):
        assert n not in m, ('message named twice', n, role, m[n].role if n in m else None)
        m[n] = Message(n, role, texts)

    put(0, 'table header', HEADER)
    for f in range(6):
        put(1 + f, 'family %d name (family key text)' % (f + 1), T.FAMILIES[f])

    # Product keys: names and descriptions.
    for k in list(range(1, 100)):
        d = drink_of_key(k)
        if k == 1:
            name = ('CAFFÈ CORTO',) + T.DRINKS[0][1:]
        elif k == 31:
            name = ('CAPPUCCINO XL',) + tuple(t + ' XL' for t in T.DRINKS[6][1:])
        elif 32 <= k <= 36:
            name = tuple(t + ' XL' for t in T.DRINKS[d])
        elif 37 <= k <= 54:
            fam, col = (k - 37) // 3 + 1, (k - 37) % 3 + 7
            name = ('Fam %d sel %d' % (fam, col),) * 6
        elif 55 <= k <= 84:
            name = T.numbered(T.SELECTION, k)
        else:
            name = T.DRINKS[d]
        put(key_name(k), 'product key %d name' % k, name)
        if k == 1:
            desc = T.FIRST_INGREDIENT
        elif d is not None:
            desc = T.INGREDIENTS[min(d // 6, 4)]
        elif 37 <= k <= 54:
            desc = T.INGREDIENTS[(k - 37) // 3 if (k - 37) // 3 < 5 else 4]
        else:
            desc = T.INGREDIENTS[4]
        put(key_description(k), 'product key %d information' % k, desc)

    for s in range(6):
        put(43 + s, 'snack family key %d name' % (s + 1), T.SNACKS[s])
        put(93 + s, 'snack family key %d description' % (s + 1), T.SNACK_DESCRIPTION)
        put(49 + s, 'menu %d name (selection %d)' % (s + 1, 201 + s), T.MENUS[s])

    for n, (role, texts) in T.SINGLE.items():
        put(n, role, texts)
    for k in range(3):
        put(140 + k, 'customisation kind %d caption' % (k + 1), T.numbered(T.PERSONALISATION, k + 1))

    # Topping information of product keys 1 to 99, and of keys from 100 by bit 7 of the mask.
    for k in range(1, 100):
        put(k + 179, 'topping information of product key %d' % k, T.TOPPING_INFO)
    put(2538, 'topping information of product keys from 100 (mask bit 7 clear)', T.TOPPING_INFO)
    put(2553, 'topping information of product keys from 100 (mask bit 7 set)', T.TOPPING_INFO)

    # Snacks linked to a drink (offered with it on the multitopping pages).
    for sb in list(range(1, 100)) + [100]:
        for k in range(1, 7):
            put(linked_name(sb, k), 'linked snack %d of product key %s' % (k, sb if sb < 100 else '100 and above'),
                T.numbered(T.LINKED_SNACK, k))

    # Option captions (Topping 1-4, Syrup 1-2) of every drink key.
    for b in TOPPING_KEYS:
        for o in range(6):
            n = topping_label_base(b) + o
            if b == 97 and o == 2:
                continue  # Topping 3 of key 97 shows Topping 1's caption (2266)
            put(n, 'option %d caption of product key %d' % (o + 1, b), T.OPTIONS[o])
    for o in range(6):
        put(2531 + o, 'option %d caption of product keys from 100 (mask bit 7 clear)' % (o + 1), T.OPTIONS[o])
        put(2546 + o, 'option %d caption of product keys from 100 (mask bit 7 set)' % (o + 1), T.OPTIONS[o])

    # Structured families (pages 63 to 66).
    for f in range(1, 7):
        for s in range(1, 4):
            put(2288 + 3 * f + (s - 1), 'sub-family %d of family %d name' % (s, f), T.SUBFAMILIES[s - 1])
    for slot in range(108):
        k = 100 + slot
        if key_name(k) > 2418:
            break
        put(key_name(k), 'product key %d name (structured family slot %d)' % (k, slot), T.DRINKS[slot % 30])
        put(key_description(k), 'product key %d information' % k, T.INGREDIENTS[(slot % 30) // 6])

    # The multitopping page knows two ranges only: key 100 and above show name n + 839 and
    # picture 2n + 1110 there; for key 100 these are free numbers of the tables.
    put(939, 'product key 100 name on the multitopping page', T.DRINKS[0])
    for g in range(1, 13):
        put(2690 + g, 'maintenance function group %d caption' % g, T.numbered(T.FUNCTION_GROUP, g))
    put(2709, 'settings: water-module parameter bank 1 key', T.numbered(T.PARAMETER_BANK, 1))
    put(2710, 'settings: water-module parameter bank 2 key', T.numbered(T.PARAMETER_BANK, 2))
    for i, label in enumerate(T.PARAMETER_LABELS):
        put(2719 + i, 'settings: water-module parameter %d label' % (i + 1), (label,) * 6)

    # The water module's counters page and page B of its parameters.
    for i in range(9):
        put(2745 + i, 'settings: counter %d name' % (i + 1),
            T.numbered(T.COUNTER_HOURS if i in (3, 4) else T.COUNTER, i + 1))
    put(2756, 'settings: sanitation log title', T.SANITATION_LOG)
    put(2757, 'settings: wash log title', T.WASH_LOG)
    for p in range(23, 63):
        table, element = (1, p - 22) if p <= 42 else (2, p - 42)
        put(2778 + p, 'settings: water-module parameter %d label (page B)' % p, T.table_element(table, element))
    for n, texts in sorted(T.STATE_TEXTS.items()):
        put(n, 'dispensing-area popup %d text' % (n - 2777) if n >= 2783 else 'machine-state popup text', texts)

    # Named by the front end beyond the built-in table (a live theme supplies them).
    beyond = []
    for n, role in beyond:
        assert n >= MESSAGE_ROWS
        if n not in m:
            m[n] = Message(n, role, ('',) * 6)
            m[n].beyond = True
    return m


# ---------------------------------------------------------------------------------------------
# Pictures: files (drawn by the generator) and numbered rows.

# file -> (width, height, shape, colour, caption lines)
FILES = {}


def file(name, w, h, shape, colour, *lines):
    if name in FILES:
        assert FILES[name] == (w, h, shape, colour, lines), name
    FILES[name] = (w, h, shape, colour, lines)
    return name


def picture_files():
    """Declares every embedded picture file (numbered ones and ones the code names directly)."""
    FILES.clear()
    file('img900.png', 45, 48, 'transparent', None)
    file('disable.png', 345, 68, 'veil', None)
    file('pouperroretouch.png', 700, 500, 'popup', 'red', 'TOUCH ERROR', 'CLEAN THE SCREEN')
    file('Macchina connessa.png', 1080, 1920, 'background', 'blue', 'PHONE', 'CONNECTED')
    file('cursore.png', 48, 48, 'pointer', 'dark')
    file('icona BT.png', 100, 100, 'icon', 'blue', 'BT')
    file('usb.png', 50, 50, 'icon', 'dark', 'USB')
    file('icona telemetria.png', 50, 50, 'icon', 'teal', 'NET')
    file('pay.png', 50, 50, 'icon', 'green', 'PAY')
    file('chiudi.png', 50, 40, 'key', 'red', 'X')
    file('Tastiera3.png', 1000, 600, 'keyboard', 'grey')
    file('pagina zucchero.jpg', 1080, 1920, 'background', 'cream', 'SUGAR', 'PAGE')
    file('manutenzione.jpg', 1080, 1920, 'background', 'grey', 'MAINTENANCE')
    file('handle.jpg', 14, 40, 'key', 'grey')
    file('up-row.png', 30, 30, 'arrow-up', 'dark')
    file('down-row.png', 30, 30, 'arrow-down', 'dark')
    file('root/usb.png', 64, 64, 'icon', 'dark', 'USB')
    file('root/restore.png', 64, 64, 'icon', 'orange', 'RESTORE')
    file('root/insert.png', 64, 64, 'icon', 'green', 'INSERT')


SUBFAMILY_COLOURS = ['blue', 'choco', 'orange']

FLAGS = ['tasto italia.png', 'tasto inghilterra.png', 'tasto germania.png', 'tasto francia.png',
         'tasto spagna.png', 'tasto portogallo.png']
TOPPING_CUPS = ['Topping-chocoflakes.png', 'Topping-chocosprinkles.png', 'Topping-codette.png',
                'Topping-muesli.png', 'syrup_caramel.png', 'syrup_nocciola.png']
TOPPING_CUP_CAPTIONS = [('CHOCO', 'FLAKES'), ('CHOCO', 'SPRINKLES'), ('SPRINKLES',), ('MUESLI',),
                        ('SYRUP', 'CARAMEL'), ('SYRUP', 'HAZELNUT')]
TOPPING_LOGOS = ['logo topping 1.png', 'logo topping 2.png', 'logo topping 3.png', 'logo topping 4.png',
                 'logo sciroppo 1.png', 'logo sciroppo 2.png']
SNACK_FILES = ['Biscotto alla panna.png', 'Croissant.png', 'Barretta cioccolato.png', 'Patatine.png',
               'Acqua minerale.png', 'Succo di frutta.png']
FAMILY_COLOURS = ['brown', 'teal', 'choco', 'green', 'orange', 'blue']


def cup_file(k):
    """The cup picture file of a product key in the default theme."""
    d = drink_of_key(k)
    if d is not None:
        if d == 0:
            return file('bicchieri400x338-45.png', 300, 254, 'cup', FAMILY_COLOURS[0], T.DRINKS[0][1])
        return file('cup %02d.png' % (d + 1), 300, 254, 'cup', FAMILY_COLOURS[d // 6], T.DRINKS[d][1])
    if 37 <= k <= 54:
        fam = (k - 37) // 3
        return file('cup family %d.png' % (fam + 1), 300, 254, 'cup', FAMILY_COLOURS[fam], 'FAMILY %d' % (fam + 1))
    return file('cup selection.png', 300, 254, 'cup', 'grey', 'SELECTION')


def logo_file(k):
    fam = (k - 1) // 6 if k <= 30 else (5 if k <= 36 else ((k - 37) // 3 if k <= 54 else 0))
    return file('logo famiglia %d.png' % (fam + 1), 120, 120, 'logo', FAMILY_COLOURS[fam], 'FAMILY %d' % (fam + 1))


# The options' short tags (image table notes, logo pictograms); the pages show their names.
OPTION_TAGS = [('Topping %d' % k, 'Topping %d' % k) for k in range(1, 5)] + [('Sciroppo 1', 'Syrup 1'),
                                                                             ('Sciroppo 2', 'Syrup 2')]

# Product and family key tiles by the key's shape: picture number -> (width, height).
KEY_TILES = {305: (262, 218), 306: (330, 210), 307: (320, 245), 308: (320, 190), 309: (240, 300),
             310: (300, 270), 311: (320, 230), 312: (500, 400), 313: (280, 218)}
# The same for the wide blue keys of the customer pages (330, "tasto menu cliente.png", and its
# shapes).
BAR_TILES = {330: (470, 110), 314: (340, 120), 315: (340, 57), 316: (515, 57), 317: (320, 100), 319: (320, 110),
             320: (440, 170)}


def pictures():
    picture_files()
    p = {}

    def put(n, role, name, note=''):
        assert n not in p, ('picture named twice', n, role, p[n].role if n in p else None)
        p[n] = Picture(n, role, name, note)

    put(0, 'table header', 'Immagine', 'Note')
    for f in range(1, 7):
        put(f, 'family %d key picture (home pages)' % f,
            file('famiglia %d.png' % f, 160, 136, 'cup', FAMILY_COLOURS[f - 1]), 'Famiglia %d' % f)

    for k in range(1, 100):
        note = 'Tazza Tasto %d' % k + (' Famiglia %d' % ((k - 1) // 6 + 1) if k <= 30 else '')
        put(key_cup(k), 'product key %d cup picture' % k, cup_file(k), note)
        put(key_logo(k), 'product key %d logo' % k, logo_file(k), 'Logo Tasto %d' % k)

    put(1310, 'product key 100 cup on the multitopping page', cup_file(85), 'Tazza Tasto 100')
    for s in range(6):
        snack = file(SNACK_FILES[s], 300, 254, 'snack', 'orange', T.SNACKS[s][1])
        put(2 * (s + 1) + 72, 'snack family key %d picture' % (s + 1), snack, 'Snack %d' % (s + 1))
        drink, snack_no = T.MENU_CONTENT[s]
        sel = 201 + s
        put(3 * sel - 517, 'menu %d picture, drink (left)' % (s + 1), cup_file(drink), 'Menu %d bevanda' % (s + 1))
        put(3 * sel - 516, 'menu %d picture, snack (right)' % (s + 1), SNACK_FILES[snack_no - 1], 'Menu %d snack' % (s + 1))

    # Table 2
    put(201, 'home page background, three families (page 1)',
        file('fondo famiglie.jpg', 1080, 1920, 'background', 'cream', 'HOME', 'FAMILIES'),
        'Selezione 3 famiglie (Pag 1)')
    fondo = file('fondo.jpg', 1080, 1920, 'background', 'cream', 'FAMILY', 'PAGE')
    fondo_dis = file('fondo disabili.jpg', 1080, 1920, 'background', 'blue', 'ACCESSIBLE', 'PAGE')
    for f in range(1, 6):
        put(203 + f, 'structured family %d background (pages 63, 64)' % f, fondo, 'Sfondo famiglia %d' % f)
        put(214 + f, 'structured family %d background, accessible (pages 65, 66)' % f, fondo_dis,
            'Sfondo famiglia %d disabili' % f)
    put(1110, 'structured family 6 background (pages 63, 64)', fondo, 'Sfondo famiglia 6')
    put(1122, 'structured family 6 background, accessible (pages 65, 66)', fondo_dis, 'Sfondo famiglia 6 disabili')
    keypad_bg = file('fondo tastierino.jpg', 1080, 1920, 'background', 'grey', 'CODE', 'KEYPAD')
    keypad_bg_dis = file('fondo tastierino disabili.jpg', 1080, 1920, 'background', 'blue', 'CODE KEYPAD', 'ACCESSIBLE')
    put(209, 'code keypad page background', keypad_bg)
    put(210, 'snack page background', file('fondo snack.jpg', 1080, 1920, 'background', 'orange', 'SNACKS'))
    put(220, 'code keypad page background, accessible', keypad_bg_dis)
    put(221, 'snack page background, accessible', file('fondo snack disabili.jpg', 1080, 1920, 'background', 'blue',
                                                       'SNACKS', 'ACCESSIBLE'))
    put(225, 'settings form background', file('programmazione.jpg', 1080, 1920, 'background', 'grey', 'SETTINGS'))
    put(226, 'maintenance form background', 'manutenzione.jpg')
    # The topping pages' background by the chosen key's family (ToppingLayout::pageLook): one
    # picture for all of them, the layout's own (236 on page 15, 241 on the accessible page 24).
    topping_bg = file('fondo topping.jpg', 1080, 1920, 'background', 'cream', 'TOPPINGS')
    for f in range(1, 6):
        put(235 + f, 'topping page background, family %d (page 15)' % f, topping_bg, 'Sfondo topping famiglia %d' % f)
        put(240 + f, 'topping page background, family %d, accessible (page 24)' % f, topping_bg,
            'Sfondo topping famiglia %d disabili' % f)
    put(1135, 'topping page background, family 6 (page 15)', topping_bg, 'Sfondo topping famiglia 6')
    put(1147, 'topping page background, family 6, accessible (page 24)', topping_bg,
        'Sfondo topping famiglia 6 disabili')
    put(1146, 'topping page background, direct selections (page 15)', topping_bg, 'Sfondo topping dirette')
    put(1158, 'topping page background, direct selections, accessible (page 24)', topping_bg,
        'Sfondo topping dirette disabili')
    for lang, name in enumerate(FLAGS):
        put(270 + lang, 'language key flag, language %d' % lang, file(name, 150, 100, 'flag%d' % lang, None))
    for level in range(9):
        put(276 + level, 'sugar bar, level %d' % level,
            file('barra zucchero_%d.png' % level, 600, 80, 'bar%d' % level, 'brown'), 'Zucchero %d' % level)
    put(294, 'sugar pre-selection key off', file('preselezione-zucchero_1.png', 140, 140, 'key', 'grey', 'SUGAR', 'OFF'),
        'Preselezione 1 OFF')
    put(295, 'sugar pre-selection key on', file('preselezione-zucchero_2.png', 140, 140, 'key', 'green', 'SUGAR', 'ON'),
        'Preselezione 1 ON')
    put(296, 'milk pre-selection key off', file('preselezione-latte_1.png', 140, 140, 'key', 'grey', 'MILK', 'OFF'),
        'Preselezione 2 OFF')
    put(297, 'milk pre-selection key on', file('preselezione-latte_2.png', 140, 140, 'key', 'green', 'MILK', 'ON'),
        'Preselezione 2 ON')
    put(302, 'home key', file('tasto home.png', 150, 100, 'key', 'blue', 'HOME'))
    put(303, 'accessible-layout key', file('tasto disabili.png', 150, 100, 'key', 'blue', 'ACCESS'))
    put(305, 'family key background', file('tasto famiglia.png', 262, 218, 'key', 'cream', ''))
    # The front end draws a key's background keeping the picture's shape: a tile drawn on a key
    # of another shape is narrower or lower than the key, and the key's badges and information
    # key hang off it. The tiles of the other key shapes of the layouts.
    for n, (w, h) in KEY_TILES.items():
        if n != 305:
            put(n, 'product key background, %d x %d' % (w, h),
                file('tasto famiglia %dx%d.png' % (w, h), w, h, 'key', 'cream', ''))
    # Dark plates under the standby page's credit and the board's lines.
    put(325, 'standby page: plate under the credit', file('targa standby 300x115.png', 300, 115, 'plate', None))
    put(327, 'standby page: plate under the display lines', file('targa standby 680x115.png', 680, 115, 'plate', None))
    for n, (w, h) in BAR_TILES.items():
        put(n, 'wide customer key background, %d x %d' % (w, h),
            file('tasto menu cliente.png' if n == 330 else 'tasto menu %dx%d.png' % (w, h), w, h, 'key', 'blue', ''))
    put(318, 'return key of the direct-selection home', file('tasto ret.png', 150, 100, 'key', 'blue', 'RETURN'))
    # One picture for both page arrows of the maintenance form: a plain key, the arrow is the
    # key's own caption (a right arrow on the next-page key, a left arrow on the previous-page key).
    put(321, 'maintenance page arrow keys', file('freccia pagina.png', 92, 58, 'page-key', 'grey'))
    # The theme's own arrows of the scrolling product lists (pages 60 and 72): the layout names
    # them, the front end does not.
    put(322, 'theme: list arrow left', file('freccia sinistra.png', 92, 58, 'arrow-left', 'dark'))
    put(323, 'theme: list arrow up', file('freccia su.png', 120, 75, 'arrow-up', 'dark'))
    put(324, 'theme: list arrow down', file('freccia giu.png', 120, 75, 'arrow-down', 'dark'))
    put(326, 'ingredients popup background', file('popup ingredienti v2.png', 900, 1100, 'popup', 'cream', 'INGREDIENTS'))
    put(328, 'keypad bar, no snack', file('barra nosnack.png', 574, 104, 'key', 'brown', ''))
    put(329, 'snack keypad background', file('tastiera snack.png', 675, 104, 'key', 'grey', 'KEYPAD'))
    put(331, 'product info key', file('tastino info.png', 60, 60, 'icon', 'blue', 'I'))
    for i in range(5):
        put(334 + i, 'dispensing progress cup %d of 5' % (i + 1),
            file('erogazione_%d.png' % i, 300, 300, 'progress%d' % i, 'brown'), 'Erogazione %d' % i)
    put(339, 'default snack and product picture', file('erogazione_s.png', 300, 300, 'snack', 'orange', 'SNACK'),
        'Erogazione Snack (non spostare)')

    snack_logo = file('logo snack.png', 120, 120, 'logo', 'orange', 'SNACK')
    for sb in list(range(1, 100)) + [100]:
        for k in range(1, 7):
            n = linked_picture(sb, k)
            who = sb if sb < 100 else '100 and above'
            put(n, 'linked snack %d of product key %s' % (k, who), SNACK_FILES[k - 1], 'Snack %d tasto %s' % (k, who))
            put(n - 1, 'linked snack %d logo of product key %s' % (k, who), snack_logo)

    for b in TOPPING_KEYS:
        base = topping_picture_base(b)
        for o in range(6):
            cup = file(TOPPING_CUPS[o], 200, 200, 'topping%d' % o, None, *TOPPING_CUP_CAPTIONS[o])
            logo = file(TOPPING_LOGOS[o], 120, 120, 'logo', 'choco' if o < 4 else 'orange', OPTION_TAGS[o][1])
            where = ('Famiglia %d Tasto %d' % ((b - 1) // 6 + 1, (b - 1) % 6 + 1)) if b <= 30 else ('Tasto %d' % b)
            put(base + 2 * o + 1, 'option %d cup of product key %d' % (o + 1, b), cup,
                'Tazza Tasto %s %s' % (OPTION_TAGS[o][0], where))
            put(base + 2 * o, 'option %d logo of product key %d' % (o + 1, b), logo,
                'Logo Tasto %s %s' % (OPTION_TAGS[o][0], where))

    put(1080, 'touch error popup picture', 'pouperroretouch.png')
    popups = [('TAKE THE', 'SUGGESTED CUP'), ('CUP POSITION', 'ERROR'), ('CUP', 'ERROR'), ('CUP BIGGER', 'THAN NEEDED'),
              ('MOVE THE CUP', 'PRESS TICK')]
    for i, lines in enumerate(popups):
        put(1081 + i, 'dispensing-area popup %d picture' % (i + 1),
            file('popup bicchiere %d.png' % (i + 1), 700, 500, 'popup', 'blue', *lines))

    # Table 3
    pay = [('WeChatAliPay.png', 'green', ('WECHAT', 'ALIPAY')), ('WeChatAliPay_Dis.png', 'blue', ('WECHAT', 'ALIPAY')),
           ('WeChatAliPayQR.png', 'green', ('QR CODE',)), ('WeChatAliPayQR_dis.png', 'blue', ('QR CODE',)),
           ('wait-01.png', 'grey', ('WAIT',)), ('wait-02.png', 'dark', ('WAIT',)), ('error-01.png', 'red', ('ERROR',))]
    roles = ['QR payment choice background', 'QR payment choice background, accessible', 'QR code popup background',
             'QR code popup background, accessible', 'QR payment wait picture 1', 'QR payment wait picture 2',
             'QR payment error picture']
    # The popups are drawn keeping their shape into their page's rows (choice 800 x 700, QR code
    # 800 x 1000, payment-system wait 800 x 800): each picture has its row's shape, so that the
    # row's texts stay on the card, and no more pixels than it is drawn with.
    for i, (name, colour, lines) in enumerate(pay):
        big = i < 4
        put(1087 + i, roles[i], file(name, 800 if big else 300, (700 if i < 2 else 1000) if big else 300,
                                     'popup' if big else 'icon', colour, *lines))
    drufane = [('Drufane.png', 'green', ('CASH', 'CONTACTLESS')), ('Drufane_Dis.png', 'blue', ('CASH', 'CONTACTLESS')),
               ('Drufane_wait_cashless.png', 'teal', ('CONTACTLESS',)), ('Drufane_wait_cash.png', 'orange', ('CASH',))]
    roles = ['payment-system choice background', 'payment-system choice background, accessible',
             'payment-system contactless picture', 'payment-system cash picture']
    for i, (name, colour, lines) in enumerate(drufane):
        put(1095 + i, roles[i], file(name, 800, 700 if i < 2 else 800, 'popup', colour, *lines))
    put(1121, 'direct-selection page background (page 59)',
        file('fondo dirette.jpg', 1080, 1920, 'background', 'cream', 'DIRECT', 'SELECTION'))
    put(1133, 'direct-selection page background, accessible (page 60)',
        file('fondo dirette disabili.jpg', 1080, 1920, 'background', 'blue', 'DIRECT', 'ACCESSIBLE'))
    for level, size in enumerate('SML'):
        bar = file('BarraPersonalizza%s.png' % size, 400, 100, 'dose%d' % level, 'brown')
        for kind in range(3):
            put(3015 + 3 * kind + level, 'customisation kind %d, level %d' % (kind + 1, level + 1), bar)
    put(3026, 'disabled-element overlay', 'disable.png', '')
    put(3052, 'water-module popup animation', 'gif442.gif')
    put(3053, 'water-module popup video', 'video101.avi')
    put(3055, 'settings: water-module menu keys', file('tasto menu.png', 470, 110, 'key', 'blue', ''))
    put(3056, 'settings: water-module menu background', file('sfondo menu acqua.png', 1080, 1920, 'background',
                                                             'teal', 'WATER', 'MODULE'))
    put(3057, 'settings: water-module parameter pages background',
        file('sfondo2.png', 1080, 1920, 'background', 'grey', 'PARAMETERS'))
    put(3058, 'settings: water module on', file('modulo on.png', 160, 80, 'key', 'green', 'ON'))
    put(3059, 'settings: water module off', file('modulo off.png', 160, 80, 'key', 'red', 'OFF'))
    put(3060, 'settings: reset key', file('bottone.png', 100, 50, 'key', 'blue', 'RESET'))
    put(3061, 'settings: minus key', file('meno.png', 50, 50, 'key', 'blue', '-'))
    put(3062, 'settings: plus key', file('piu.png', 50, 50, 'key', 'blue', '+'))
    put(3063, 'settings: cancel key', file('annulla.png', 100, 100, 'key', 'red', 'X'))
    put(3064, 'settings: confirm key', file('conferma.png', 100, 100, 'tick', 'green'))
    put(3066, 'settings: back key of the water-module pages', file('indietro.png', 100, 100, 'key', 'blue', 'RETURN'))
    put(3068, 'settings: counters page background',
        file('sfondo contatori.png', 1080, 1920, 'background', 'grey', 'COUNTERS'))
    # The shade covers a whole sub-family key of pages 63 and 64; the key's picture is its icon.
    put(3080, 'sub-family key shade', file('ombra sottofamiglia.png', 500, 140, 'shade', None))
    for f in range(1, 7):
        for s in range(1, 4):
            put(3078 + 3 * f + (s - 1), 'sub-family %d key of family %d' % (s, f),
                file('sottofamiglia %d.png' % s, 120, 120, 'icon', SUBFAMILY_COLOURS[s - 1], T.SUBFAMILIES[s - 1][1]))

    # Named beyond the built-in tables (a live theme supplies them).
    beyond = [(n, 'machine-state popup picture') for n in range(3370, 3392)]
    beyond += [(3392, 'dispensing-area popup 6 picture'), (3393, 'dispensing-area popup 7 picture')]
    for f in range(1, 7):
        for a in range(1, 4):
            for k in range(6):
                n = 3102 + 36 * (f - 1) + 12 * (a - 1) + 2 * k
                beyond.append((n, 'structured family %d sub-family %d product %d picture' % (f, a, k + 1)))
    for o in range(6):
        beyond += [(3322 + 2 * o, 'option %d cup of product keys from 100 (mask bit 7 clear)' % (o + 1)),
                   (3337 + 2 * o, 'option %d cup of product keys from 100 (mask bit 7 set)' % (o + 1))]
    for n, role in beyond:
        assert n > TABLE3[1]
        if n not in p:
            p[n] = Picture(n, role, '')
            p[n].beyond = True
    return p


# ---------------------------------------------------------------------------------------------
# Text styles. Colours: -16777216 black, -16777215 near black, -1 white, 0 none.

BLACK, NEAR_BLACK, WHITE = '-16777216', '-16777215', '-1'

# The topping pages (15, 24) style their texts by the chosen key's family, adding an offset to
# the layout's styles (ToppingLayout::pageLook): 24 a family for families 1 to 5, 1062 for the
# sixth, 1093 (1273 accessible) for the product keys from 100, 1333 (1513 accessible) for the
# direct selections. The layout gives those pages' texts the styles below; each offset style
# takes the look of its layout style. The sugar caption has a style of its own per family
# (959 + family, 1030, 1001/1013, 1011/1023), all with the look of family 2's, 961.
TOPPING_PAGE_STYLES = (1, 8, 9, 2594)
TOPPING_STYLE_OFFSETS = (24, 48, 72, 96, 1062, 1093, 1273, 1333, 1513)
SUGAR_CAPTION_STYLE = 961
SUGAR_CAPTION_STYLES = (960, 962, 963, 964, 1001, 1011, 1013, 1023, 1030)


def topping_page_styles(s):
    """The styles the topping pages reach by family, as copies of the look they stand for; a
    number the table already uses for another text (1334 and 2690, names of the structured
    family pages) keeps its own look. Those past the built-in table are for a live theme."""
    copies = [(base + offset, base) for base in TOPPING_PAGE_STYLES for offset in TOPPING_STYLE_OFFSETS]
    copies += [(n, SUGAR_CAPTION_STYLE) for n in SUGAR_CAPTION_STYLES]
    for n, look in copies:
        if n in s:
            continue
        role = ('sugar caption of the topping pages, by family' if look == SUGAR_CAPTION_STYLE
                else 'topping page texts of a family, look of style %d' % look)
        s[n] = Style(n, role, '%d;%s' % (n, s[look].row.split(';', 1)[1]))
        s[n].beyond = n >= STYLE_ROWS


def styles():
    s = {}

    def put(n, role, size=None, colour=BLACK, align='MiddleCenter', message=0, family='Source Sans Pro', weight=0, row=None):
        assert n not in s, ('style named twice', n, role)
        if row is None:
            # The last field names a message of the style's use; the table keeps it in 0 to 292.
            row = '%d;%s,%d,%d;%s;%s;%d' % (n, family, size, weight, colour, align, message if message <= 292 else 0)
        s[n] = Style(n, role, row)

    put(0, 'empty style', row=';;;;')
    put(1, 'large centred text', row='1;Source Sans Pro,30,0;-16777216;MiddleCenter;1')
    put(2, 'no style', row='2;;0;;0')
    put(8, 'keypad bar slogan', 26, WHITE, message=116)
    put(9, 'family key name', 24, NEAR_BLACK, message=1)
    put(354, 'technician forms: display and texts (fontMan)',
        row='354;Courier New,30,1;-16777216;MiddleLeft;1')
    put(356, 'maintenance form texts (fontSet)', row='356;Source Sans Pro,15,0;-16777215;MiddleLeft;27')
    put(961, 'sugar caption of the topping pages, family 2', 24, NEAR_BLACK, message=126)
    groups = [486, 510, 534, 558, 582, 1549]
    for g, n in enumerate(groups):
        put(n, 'option captions of key group %d' % g, 22, NEAR_BLACK, message=670)
    for g, n in enumerate([606, 630, 654, 678, 702, 1849]):
        put(n, 'option captions of key group %d, accessible' % g, 26, NEAR_BLACK, message=670)
    put(1579, 'option captions of product keys from 100', 22, NEAR_BLACK, message=2531)
    put(1879, 'option captions of product keys from 100, accessible', 26, NEAR_BLACK, message=2531)
    put(1819, 'option captions of direct-selection keys 85 to 99', 22, NEAR_BLACK, message=2194)
    put(2119, 'option captions of direct-selection keys 85 to 99, accessible', 26, NEAR_BLACK, message=2194)
    for f, base in enumerate([2594, 2624, 2654, 2684, 2714, 2744]):
        for k in range(6):
            put(base + 2 * k, 'structured family %d product %d name (pages 63, 64)' % (f + 1, k + 1), 22, NEAR_BLACK)
            put(base + 2 * k + 1, 'structured family %d product %d price (pages 63, 64)' % (f + 1, k + 1), 22, WHITE)
        put(2593 + 30 * f, 'structured family %d sugar label' % (f + 1), 22, NEAR_BLACK, message=126)
    # The accessible pages (65, 66) give their keys the labels of pages 63 and 64 (304 x 70: two
    # lines of a name at 22 points), so their names and prices take the same size.
    for f, base in enumerate([209, 226, 243, 260, 277, 1324]):
        for k in range(6):
            put(base + 2 * k, 'structured family %d product %d name, accessible' % (f + 1, k + 1), 22, NEAR_BLACK)
            put(base + 2 * k + 1, 'structured family %d product %d price, accessible' % (f + 1, k + 1), 22, WHITE)
    put(2780, 'customisation title', 24, NEAR_BLACK, message=139)
    put(2812, 'dispensing-area popup text', 30, NEAR_BLACK, message=131)
    put(2813, 'touch error popup text', 30, NEAR_BLACK, message=136)
    put(2820, 'QR payment: cancelled order wait text', 28, NEAR_BLACK, message=151)
    put(2821, 'QR payment: error title', 28, NEAR_BLACK, message=152)
    put(2833, 'payment system: title', 32, NEAR_BLACK, message=162)
    put(2834, 'payment system: instructions', 24, NEAR_BLACK, align='TopCenter', message=163)
    put(2835, 'payment system: cash title', 32, NEAR_BLACK, message=164)
    put(2838, 'payment system: cancel key', 26, WHITE, message=167)
    put(2849, 'maintenance: selected group key (fontGrpSEL)', row='2849;;0;;0')
    put(2850, 'maintenance: group key not selected (fontGrpNS)', row='2850;;0;;0')
    put(2851, 'water-module popup text', row='2851;Source Sans Pro,28,0;-16777215;MiddleCenter;0')
    topping_page_styles(s)

    beyond = [(2952, 'dispensing-area popup 7 text')]
    beyond += [(n, 'machine-state popup texts') for n in range(2930, 2952)]
    for f, t in enumerate([2855, 2861, 2867, 2873, 2879, 2885]):
        for i in range(6):
            beyond.append((t + i, 'structured family %d sub-family key style' % (f + 1)))
    for n, role in beyond:
        if n not in s:
            s[n] = Style(n, role, '%d;;0;;0' % n)
            s[n].beyond = True
    return s
