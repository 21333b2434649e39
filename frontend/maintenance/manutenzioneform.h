#pragma once

#include "maintenancedialogue.h"
#include "maintenancegroups.h"
#include "maintenancemap.h"
#include "screenview.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class Ui_ManutenzioneForm;

// The maintenance form: a mirror of the board's maintenance menu. It takes the board's dialogue
// when the main window creates it (the board entered its maintenance menu), asks once for the
// enabled service functions, then polls status and display in turn and sends the functions the
// technician presses. It hands the dialogue back (0A00, isSetMan cleared) when the board leaves
// the menu, asks for the screen (status bit 0x0800), the link fails, or the launcher takes the
// screen. A closed form deletes itself; a hidden one waits for the main window to replace it.
//
// The form keeps its 1080 x 1920 design size and is shown on a full-screen view of its own.
class ManutenzioneForm : public QWidget
{
    Q_OBJECT
public:
    explicit ManutenzioneForm(QWidget *parent = nullptr);
    ~ManutenzioneForm() override;

    Ui_ManutenzioneForm *ui = nullptr;
    // The full-screen view that shows the form; it goes with the form.
    ScreenView *view = nullptr;

    // ---- dialogue -------------------------------------------------------------------------
    void parserRx(const QString &reply);
    void closeMe();
    void sendCmd(const QString &request, int mode);
    void sendSignalEroga(bool on);
    // True once the form has let go of the board (closed, or hidden on the board's request).
    bool released() const { return m_released; }

    MaintenanceDialogue dialogue; // step, funcPending, funcNumber, machineMode, statusWord, boardLanguage

    // ---- readers ----------------------------------------------------------------------------
    void setCostanti();
    void getConf();
    void getMessage(int column);
    void getMessageMan(int column);
    void changeLingua(int language);
    void getImage();
    static QStringList getListFileImg(const QString &path, bool keepParent);
    void getCharDisplay();
    void getGrpMan();
    void getColor();

    // ---- functions, groups and display lines -----------------------------------------------
    void setBackGround();
    void drawItemM(int page);
    void clearLabel();
    bool funEn(int n) const;
    bool grpEn(int g) const;
    void setGrpCorrente();
    void checkGrp();

    // ---- help pictures and selection map ---------------------------------------------------
    void openMan2();
    void getMappa();
    void setLabel();
    void showLabel(bool visible);

    // Paths (machine paths; files are opened through the locations root).
    QString basePath, servFile, messFile, imageDir, immFile, immManFile, backFile, configFile, grpManFile;

    int language = 0;
    QList<int> enabledFuncs;
    QList<int> lcdChars;
    QStringList funcTexts;
    QStringList messTexts;
    QStringList images;
    QStringList helpPictures;
    bool picButtonOn = false;
    bool groupsOn = true;
    QList<int> groupNumbers;
    MaintenanceGroups::Lists groupFuncs;
    QList<int> shownFuncs;
    int currentGroup = 0;
    int page = 0;
    QString textColour, captionColour, grpColourNS, grpColourSEL;

    bool mapOpen = false;
    MaintenanceMap::Settings map; // mapDirectMode, mapFamilies, mapSlots, mapSubCounts, mapSubSlots

public slots:
    void responceSerialM(QString reply);
    void buttonClick();
    void openMap();
    void changeP1();
    void changeP2();

    void on_bPic_clicked();
    void on_bRet_clicked();
    void on_bImg_clicked();
    void on_bFunz_1_clicked() { showPicture(1); }
    void on_bFunz_2_clicked() { showPicture(2); }
    void on_bFunz_3_clicked() { showPicture(3); }
    void on_bFunz_4_clicked() { showPicture(4); }
    void on_bFunz_5_clicked() { showPicture(5); }
    void on_bFunz_6_clicked() { showPicture(6); }
    void on_bFunz_7_clicked() { showPicture(7); }
    void on_bFunz_8_clicked() { showPicture(8); }
    void on_bFunz_9_clicked() { showPicture(9); }
    void on_bGruppo_1_clicked() { chooseGroup(1); }
    void on_bGruppo_2_clicked() { chooseGroup(2); }
    void on_bGruppo_3_clicked() { chooseGroup(3); }
    void on_bGruppo_4_clicked() { chooseGroup(4); }
    void on_bGruppo_5_clicked() { chooseGroup(5); }
    void on_bGruppo_6_clicked() { chooseGroup(6); }
    void on_bGruppo_7_clicked() { chooseGroup(7); }
    void on_bGruppo_8_clicked() { chooseGroup(8); }
    void on_bGruppo_9_clicked() { chooseGroup(9); }
    void on_bGruppo_10_clicked() { chooseGroup(10); }
    void on_bGruppo_11_clicked() { chooseGroup(11); }
    void on_bGruppo_12_clicked() { chooseGroup(12); }
    void on_s1f1_clicked() { showSubPage(1, 1); }
    void on_s2f1_clicked() { showSubPage(1, 2); }
    void on_s3f1_clicked() { showSubPage(1, 3); }
    void on_s1f2_clicked() { showSubPage(2, 1); }
    void on_s2f2_clicked() { showSubPage(2, 2); }
    void on_s3f2_clicked() { showSubPage(2, 3); }
    void on_s1f3_clicked() { showSubPage(3, 1); }
    void on_s2f3_clicked() { showSubPage(3, 2); }
    void on_s3f3_clicked() { showSubPage(3, 3); }
    void on_s1f4_clicked() { showSubPage(4, 1); }
    void on_s2f4_clicked() { showSubPage(4, 2); }
    void on_s3f4_clicked() { showSubPage(4, 3); }
    void on_s1f5_clicked() { showSubPage(5, 1); }
    void on_s2f5_clicked() { showSubPage(5, 2); }
    void on_s3f5_clicked() { showSubPage(5, 3); }
    void on_s1f6_clicked() { showSubPage(6, 1); }
    void on_s2f6_clicked() { showSubPage(6, 2); }
    void on_s3f6_clicked() { showSubPage(6, 3); }

private:
    QStringList readConfigLines(bool *read) const;
    void drawFunction(int n, int k, bool inGroup);
    void drawGroup(int g, int k);
    void placeDisplayLines(QLabel *line1, QLabel *line2);
    void hideDrawnItems();
    void raiseOverlays();
    void changePage(bool forward);
    void chooseGroup(int g);
    void showPicture(int n);
    void showSubPage(int box, int page);
    void applyLooks(int box, const MaintenanceMap::Looks &looks);
    void fillBoxCells(int box);
    void fillSubPage(int box, int page);
    void handBack();
    QPixmap loadPicture(const QString &path) const;

    bool m_awaiting = false;  // a request of the form waits for its answer
    bool m_closing = false;   // closeMe came while a request was out: hand back at its answer
    bool m_released = false;
};
