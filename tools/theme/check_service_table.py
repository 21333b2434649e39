"""The built-in service-function caption table ServZBQ8147.csv, checked against what the maintenance
form expects of it: UTF-16LE with a byte-order mark, CR LF line ends, the header and rows 1 to 120
(121 lines: a caption for every function the board can enable), the Italian and English captions
of rows 1 to 66, the free rows 67 to 80, the numbered rows 81 to 120, the model word of row 17 in
German and French and the two Kavrel rows in every column.
"""

BR = '\x15'

# The service-function captions the built-in table must carry, Italian and English (BR is the
# table's line-break character U+0015).
SERVICE_CAPTIONS = {
    1: ('Scorrimento allarmi', 'Alarm scroll'),
    2: ('Reset allarmi', 'Alarm Reset'),
    3: ('Prova completa', 'Full Drink Test'),
    4: ('Prova solo acqua', 'Only Water Test'),
    5: ('Prova caffè macinato' + BR + '( solo macinatura e reset gruppo )', 'Grinder Test' + BR + '( And brewer Rotation )'),
    6: ('Prova mixer', 'Mixer Test'),
    7: ('Rotazione gruppo caffè', 'Brewer Rotation Test'),
    8: ('Battute totali', 'Total Selection Counter' + BR + '( Hot, Cold, Tot.)'),
    9: ('Rotazione colonna bicchieri 1', 'Cup Turret 1 Rotation'),
    10: ('Sgancio bicchiere 1', 'Cup 1 Test'),
    11: ('Prova senza zucchero e paletta', 'Drink Test w/o sugar and stirrer'),
    12: ('Sgancio paletta', 'Stirrer test'),
    13: ('Prova motoriduttori', 'Powder Motors Test'),
    14: ('Riempimento tubi MDB', 'Fill MDB Tube'),
    15: ('Scorri tubi MDB', 'Scroll MDB Tube'),
    16: ('Svuota tubi MDB', 'Empty MDB Tube'),
    17: ('Prova traslatore o ' + BR + 'Movimento step giostra Orvo2Cups', 'Translator test  /' + BR + 'Drum Rotation Steps Orvo2Cups'),
    18: ('Ricarica decontatori', 'Reset counter'),
    19: ('Sportello SU/ GIU', 'Cup Door UP/DOWN'),
    20: ('Attivazione magnete zucchero', 'Sugar Magnet Activation'),
    21: ('Attivazione magnete sportello', 'Cup Door Magnet Activation'),
    22: ('Carico caldaia espresso', 'Espresso Boiler Charge'),
    23: ('Attivazione EV ingresso acqua per 2 secondi', 'Open Inlet Water EV for 2 Sec.'),
    24: ('Storico allarmi', 'Alarms historian'),
    25: ('Motoriduttore macinatura automatica 1', 'Grinder Auto-Calibration Motor Test'),
    26: ('Seleziona tubo topping 1-4', 'Select Topping Pipe 1-4'),
    27: ('Prova Topping', 'Topping Test'),
    28: ('Sgancio bicchiere 2', 'Cup 2 Test'),
    29: ('Rotazione colonna bicchieri 2', 'Cup Turret 2 Rotation'),
    30: ('Test ingressi', 'Input Test / Scroll MDB Tube'),
    31: ('Sgancia tappo', 'Lid test'),
    32: ('Lavaggio Bib 1', 'Bib 1 Cleaning'),
    33: ('Lavaggio Bib 2', 'Bib 2 Cleaning'),
    34: ('Innesco Bib 1', 'Bib 1 Activation'),
    35: ('Innesco Bib 2', 'Bib 2 Activation'),
    36: ('Scarico tappo', 'Lid unloading'),
    37: ('Sportello modulo', 'Door module'),
    38: ('Prova colonna 1 Kavrel', 'Test column 1 Kavrel'),
    39: ('Prova colonna 2 Kavrel', 'Test column 2 Kavrel'),
    40: ('Visualizza ultime 48 temperature A', 'View latest 48 temperatures A'),
    41: ('Visualizza ultime 48 temperature B', 'View latest 48 temperatures B'),
    42: ('Manutenzione lift UP', 'Lift UP maintenance'),
    43: ('Manutenzione lift DOWN', 'Lift DOWN maintenance'),
    44: ('Ricarica contatore fondi caffè', 'Recharge coffee grounds counter'),
    45: ('Rotazione carico caffè', 'Load rotation coffee'),
    46: ('Lavaggio Bib 3', 'Bib 3 Cleaning'),
    47: ('Lavaggio Bib 4', 'Bib 4 Cleaning'),
    48: ('Innesco Bib 3', 'Bib 3 Activation'),
    49: ('Innesco Bib 4', 'Bib 4 Activation'),
    50: ('Movimentazione lift bicchiere 1', 'Moving lift cup 1'),
    51: ('Movimentazione lift bicchiere 2', 'Moving lift cup 2'),
    52: ('Movimentazione lift bicchiere 3', 'Moving lift cup 3'),
    53: ('Test macinadosatore motorizzato', 'Grinder-doser test'),
    54: ('Ricarica topping 1', 'Topping 1 refill'),
    55: ('Ricarica topping 2', 'Topping 2 refill'),
    56: ('Ricarica topping 3', 'Topping 3 refill'),
    57: ('Ricarica topping 4', 'Topping 4 refill'),
    58: ('Mostra Sensore bicchiere', 'Show sensor cup'),
    59: ('Ricarica latte 1', 'Milk refill 1'),
    60: ('Ricarica latte 2', 'Milk refill 2'),
    61: ('Ricarica BIB 1', 'Refill BIB 1'),
    62: ('Ricarica BIB 2', 'Refill BIB 2'),
    63: ('Ricarica BIB 3', 'Refill BIB 3'),
    64: ('Ricarica BIB 4', 'Refill BIB 4'),
    65: ('Lavaggio latte 1', 'Wash milk 1'),
    66: ('Lavaggio latte 2', 'Wash milk 2'),
}
HEADER = '0;Italiano;English;Deutsch;Français;Español;Português'
FREE_SLOT = 'Vuoto;Empty;Frei;Vide;Vacio;Vazio'


def check_service_table(data, check):
    """data: the table's bytes; check(condition, what) records one result."""
    check(data.startswith(b'\xff\xfe'), 'service table: UTF-16LE byte-order mark')
    text = data[2:].decode('utf-16-le')
    check(text.endswith('\r\n'), 'service table: last line ends with CR LF')
    check(text.count('\n') == text.count('\r\n'), 'service table: CR LF line ends only')
    rows = text[:-2].split('\r\n')
    check(len(rows) == 121, 'service table: 121 lines')
    if len(rows) != 121:
        return
    check(rows[0] == HEADER, 'service table: header verbatim')
    for n, (italian, english) in sorted(SERVICE_CAPTIONS.items()):
        fields = rows[n].split(';')
        check(len(fields) == 7 and fields[0] == str(n), 'service row %d: index and seven fields' % n)
        check(fields[1:3] == [italian, english], 'service row %d: Italian and English captions' % n)
        check(all(f for f in fields[3:]), 'service row %d: every language filled' % n)
    for n in range(67, 81):
        check(rows[n] == '%d;%s' % (n, FREE_SLOT), 'service row %d verbatim' % n)
    for n in range(81, 121):
        check(rows[n] == '%d;Funzione %d;Function %d;Funktion %d;Fonction %d;Función %d;Função %d' % ((n,) * 7),
              'service row %d names its function' % n)
    row17 = rows[17].split(';')
    check('Orvo2cups' in row17[3], 'service row 17: German spelling Orvo2cups')
    check('ORvo2Cup' in row17[4] and 'ORvo2Cups' not in row17[4], 'service row 17: French spelling ORvo2Cup')
    for n, word in ((38, '1 Kavrel'), (39, '2 Kavrel')):
        check(all(f.endswith(word) for f in rows[n].split(';')[1:]), 'service row %d ends with %s' % (n, word))
