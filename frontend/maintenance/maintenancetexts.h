#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The maintenance form's text rules: language columns of the caption and message tables,
// colours from text-style rows, the form's Config.ini flags and the help-picture list. The
// settings form reads its messages and its text colour by the same rules.
class MaintenanceTexts
{
public:
    // funcTexts is filled up to this many entries: through function 120, the last the board
    // can enable, so every function button has a caption whatever the caption table holds.
    static constexpr int FunctionTexts = 121;
    static constexpr int MessageTexts = 148;  // messTexts likewise
    static constexpr int GroupCaptionBase = 2690; // group g is captioned by message 2690 + g

    // One language column of a language table (the header line gives entry 0): comment lines
    // ("/" or "*") and lines with fewer than two fields are skipped; a line too short for the
    // column shows the column the previous line used (1 before any line); U+0015 becomes
    // "<br>"; the list is filled up with "Message <n>" to fillTo entries.
    static QStringList languageColumn(const QStringList &lines, int column, int fillTo);
    // Bounds-checked entry: the empty text outside the list.
    static QString text(const QStringList &texts, int index);

    // The RGB bytes of a signed ARGB value as six upper-case hex digits.
    static QString colourHex(qint64 argb);
    // The colour of a style row ("index;family,size,weight;colour;..."): false when its font
    // field is empty or has fewer than three "," parts.
    static bool styleColour(const QString &row, qint64 *argb);
    // The colour field of a style row read as a number; false when the row has no such field.
    static bool colourField(const QString &row, qint64 *argb);

    struct FormFlags
    {
        bool picButtonOn = false;  // line 23
        bool groupsOn = false;     // line 26, field 0
        QList<int> groupNumbers;   // line 26, groups 1-12 marked "true"
    };
    static FormFlags formFlags(const QStringList &configLines);
    // "true" ignoring case and nothing else: blanks and other characters do not match.
    static bool isTrue(const QString &text);

    // The help-picture list of immMan.csv: each taken line (field 0 not starting with "/", at
    // least two fields, field 1 not empty) becomes imageDir + the folder's own spelling of
    // field 1, or "NULL" when the folder holds no such picture.
    static QStringList helpPictures(const QStringList &lines, const QStringList &folderNames, const QString &imageDir);
};
