#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The maintenance form's widgets: 389 in all (222 labels, 165 push buttons, 2 containers),
// made in one pass at the design size of 1080 x 1920. The numbered families (function
// buttons and captions, group buttons and captions, map cells, S buttons, help thumbnails)
// are built from tables in loops and kept in arrays indexed by their own number; the form's
// code finds them by object name as well ("pushButton_15", "label_18", "bGruppo_3", ...).
class Ui_ManutenzioneForm
{
public:
    static constexpr int FunctionCount = 120;
    static constexpr int GroupCount = 12;
    static constexpr int BoxCount = 6;
    static constexpr int CellsPerBox = 9;
    static constexpr int DirectCells = 15;
    static constexpr int HelpThumbnails = 9;

    // Background, display lines and function captions: label, label_2 ... label_123.
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *captions[FunctionCount + 1] = {};      // captions[n] is label_<n+3>, n = 1..120
    QPushButton *functions[FunctionCount + 1] = {}; // functions[n] is pushButton_<n>
    QPushButton *bDx = nullptr;
    QPushButton *bSx = nullptr;
    QWidget *popupMap = nullptr;
    QPushButton *buttMap = nullptr;
    QWidget *wMan2 = nullptr;
    QPushButton *bPic = nullptr;
    QPushButton *groupButtons[GroupCount + 1] = {}; // bGruppo_<g>
    QLabel *groupCaptions[GroupCount + 1] = {};     // lGruppo_<g>

    // Children of popupMap.
    QLabel *num_famiglie = nullptr;
    QLabel *frames[BoxCount + 1] = {};               // sf<k>
    QLabel *boxNames[BoxCount + 1] = {};             // nomeF<k>
    QLabel *cells[BoxCount + 1][CellsPerBox + 1] = {}; // bev<n> (box 1), bev<k>_<n>
    QLabel *sfDir = nullptr;
    QLabel *nomeDir = nullptr;
    QLabel *directCells[DirectCells + 1] = {};       // dir<n>
    QPushButton *subButtons[4][BoxCount + 1] = {};   // s<j>f<k>, j = 1..3

    // Children of wMan2.
    QLabel *back_M2 = nullptr;
    QPushButton *bRet = nullptr;
    QPushButton *thumbnails[HelpThumbnails + 1] = {}; // bFunz_<n>
    QLabel *label_DM1 = nullptr;
    QLabel *label_DM2 = nullptr;
    QPushButton *bImg = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    // Object names of the numbered families, as the form looks them up.
    static QString cellName(int box, int cell);       // "bev3" or "bev2_3"
    static QString subButtonName(int page, int box);  // "s2f5"
    // Where cell n (1..9) stands inside its box: column and row 0..2.
    static int cellColumn(int cell);
    static int cellRow(int cell);

    // The background style sheet of label and the group captions.
    static QString backgroundStyle();

    // The keys no theme gives a picture of their own (the map key, the help key and the help
    // panel's return key) show a plain face with a mark, so they can be seen on any page.
    void showKeyFaces();
    // The map key's mark: the map's grid while the map is closed, a close mark while it is open.
    void showMapKey(bool mapOpen);
    // The page arrows show the theme's key picture (path, picture 321) under their arrow
    // captions; a theme without it gives them a plain face of their own.
    void showArrows(const QString &picturePath);

private:
    void makeFunctionRange(QWidget *form, int first, int last);
    void makeCaptionRange(QWidget *form, int first, int last);
    void makeGroupRange(QWidget *form, int first, int last);
    void makeMap(QWidget *form);
    void makeHelpPanel(QWidget *form);
};
