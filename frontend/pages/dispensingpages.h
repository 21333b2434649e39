#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The numbers behind the dispensing pages 30 "Erogazione", 31 "Erogazione con Snack" and
// 36 "Erogazione Snack": which picture and which message each item shows for the product key
// of the sale, the cup that follows the board's progress counter, how a scheduled entry takes
// the video area, and which linked products page 31 offers. The window draws; this class
// only counts.
//
// Product key numbers (selectedButton) come in three ranges with their own tables: 1-30 the
// family keys, 31-99 the further keys, 100 and above the structured families.
class DispensingPages
{
public:
    // Progress cup: 334 empty, 335 a quarter, 336 half, 337 three quarters, 338 full.
    static constexpr int EmptyCup = 334;
    static constexpr int FullCup = 338;
    static constexpr int DefaultSnack = 339;   // "erogazione_s.png"
    static constexpr int FirstLinkedSnack = 342; // codeEntry from here names a linked product

    // The cup for the board's counter: it falls from its largest value (progressMax) to 0 as
    // the drink is made, and the cup fills in quarters of that largest value.
    static int cupPicture(int progressMax, int progress);

    static int drinkPicture(int key);
    // Linked product k (1-6) of the key: its picture and its logo (the picture before it).
    static int linkedPicture(int key, int k);
    static int linkedLogo(int key, int k) { return linkedPicture(key, k) - 1; }
    static int linkedName(int key, int k);

    // The name of the sale's selection on item 719/743: the message that the item's own text
    // (text1, the first drink name) counts from, or -1 when it lies past the loaded table of
    // messageCount entries (the label then keeps its text).
    static int selectionName(int key, int text1, int messageCount);

    // A menu s (201-206): its two product pictures (left, right) and its name.
    static int menuPictureLeft(int menu) { return 3 * menu - 517; }
    static int menuPictureRight(int menu) { return 3 * menu - 516; }
    static int menuName(int menu) { return menu - 152; }

    // Page 36 for a snack bought by key (codeEntry): its picture and its name.
    static int snackPicture(int codeEntry);
    static int snackName(int codeEntry, int key);

    // Page 36 for a typed code: the first product of the products table with that code and a
    // picture gives its picture and its name in `language`; any other code shows the default
    // picture (empty path) and the code itself. The title is text, never markup: it comes from
    // a table a technician writes, so it is escaped for the rich-text label.
    struct TypedSnack
    {
        QString picturePath;
        QString title;
    };
    static TypedSnack typedSnack(const QStringList &products, const QString &code, int language);

    // Which overlays of the drink picture show a combined syrup and topping state (11 and
    // above): topping only, syrup only, or both.
    enum class OverlayGroup { Topping, Syrup, Both };
    static OverlayGroup overlayGroup(int toppingState);
    // The topping area of the drink pages by state: hidden, the single topping or syrup
    // (1-9), or the combined overlays (11 and above).
    enum class ToppingArea { Hidden, Single, Combined };
    static ToppingArea toppingArea(int toppingState);
    // A drink picture whose pixel near the top middle is white or black has a plain top: the
    // overlays lie on the picture itself; any other colour puts the topping on item 879/878.
    static bool plainTop(const QString &colourName);

    // The selection slot's entry of the advert schedule ("...;V;file" or "...;I;file").
    struct Scheduled
    {
        enum class Kind { Advert, Video, Picture, Nothing };
        Kind kind = Kind::Advert;
        QString file;
    };
    static Scheduled scheduled(const QString &entry);

    // Page 31: linked product number v (1-142) sells when the board's bit lists say so; any
    // other number is disabled. Entries beyond a list count as allowing.
    static bool linkedAvailable(int product, const QList<int> &bitListA, const QList<int> &bitListB,
                                const QList<int> &bitListC, const QList<int> &bitListD);
};
