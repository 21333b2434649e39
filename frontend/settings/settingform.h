#pragma once

#include "keyjobreport.h"
#include "settingdialogue.h"
#include "settingtables.h"
#include "screenview.h"
#include "themearchiveprofile.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class BackgroundStep;
class QListWidgetItem;
class QSlider;
class QTimer;
class Ui_SettingForm;
class VideoCopy;

// The technician settings form: a remote of the board's programming menu. While it is open it
// owns the screen and the board dialogue (isSetMan): it mirrors the board's two display lines,
// passes the keypad to the board, reads and writes the water module's parameters, shows and
// resets its counters and keeps the wash logs. Buttons never talk to the board: they set a
// pending request that the reply parser sends in place of the next poll.
class SettingForm : public QWidget
{
    Q_OBJECT
public:
    explicit SettingForm(QWidget *parent = nullptr);
    ~SettingForm() override;

    // Operations the main window calls.
    void showMe();
    void hideMe();
    void chgStato();
    void closeMe();

    void sendCmd(const QString &request, int mode);
    void setCostanti();
    void clearForm();
    void setBackGround();
    void showProg();
    void getColor();
    void getConf();
    void getMessage(int column);
    void changeLingua(int language);
    void getImage();
    void getCharDisplay();
    void saveLog(QStringList sanitising, QStringList washing);
    void setParametri();
    void setDecontatori();
    void resetPul();
    void showPar();
    void clearModifica();
    void getSanificazione();
    void getLavaggi();

    // The USB key: the scan by the Update key, the theme install and its steps (each a thin
    // call of the theme operations the launcher shares), the choice of an archive, the export.
    void scanKey();
    void extractQMZ();
    bool checkQMZ() const;
    bool backUpQMZ();
    bool copyFileQMZ();
    // An install, an export or a video copy is under way: the key controls wait for it.
    bool keyJobRunning() const;
    // After the launcher gave the screen back: the key may have come or gone meanwhile.
    void refreshKey();
    // 100 - 100 value / limit, 0 when the limit is 0 or the value above it.
    static int counterBar(int value, int limit);
    // A parameter value as its label shows it: an integer, or hundredths for 16, 17, 20, 21.
    static QString valueText(int index, int value);
    void parserRx(const QString &reply);

    // Timer intervals (1000 ms after a factory reset, 3000 ms after a counter reset); tests
    // shorten them.
    void setTimerIntervals(int readParMs, int readDecMs);

    Ui_SettingForm *ui = nullptr;
    ScreenView *view = nullptr;
    SettingDialogueState dlg;
    QTimer *timerReadPar = nullptr;
    QTimer *timerReadDec = nullptr;

    // Paths set by setCostanti (machine paths: opened through the locations root).
    QString basePath, imageDir, immFile, backFile, back2File, mountPath;
    QString qmzTempPath, qmzBackupPath, qmzPath, videoPath;
    QString textColour;
    SettingTables::ModuleFlags flags;
    QStringList messages;
    QStringList imagePaths;
    QList<int> lcdChars;
    int formLanguage = 0;
    int archiveCount = 0;
    int keyVideoCount = 0;
    QStringList archiveList;
    QString keyDir;
    // The archive to install, and its name with every blank made "_".
    QString archivePath, archiveName;
    bool archiveChosen = false;
    QStringList keyVideoList;
    int copyIndex = 0;
    // "ZBQ8147" and the shared suffix setting; never logged or shown.
    QString archivePassword;
    int parBank = 0;
    bool parLoading = false;

    QString message(int n) const { return SettingTables::at(messages, n); }
    QString image(int n) const { return SettingTables::at(imagePaths, n); }
    // The identity file and the version label text built from it.
    static QString identityPath();
    QString versionText() const;

signals:
    void endCopy();
    void endSingleFile();

public slots:
    void responceSerialS(QString text);
    void readPar();
    void readDec();
    void itemClick(QListWidgetItem *item);
    void slotCopyFile();
    void stopCopy();
    void openUsb();

    // Named after the controls; connected by name when the form is built.
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_11_clicked();
    void on_pushButton_12_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_14_clicked();
    void on_pushButton_15_clicked();
    void on_pushButton_16_clicked();
    void on_pushButton_17_clicked();
    void on_pushButton_18_clicked();
    void on_pushButton_19_clicked();
    void on_pushButton_20_clicked();
    void on_pushButton_21_clicked();
    void on_pushButton_22_clicked();
    void on_pushButton_23_clicked();
    void on_pushButton_24_clicked();
    void on_pushButton_25_clicked();
    void on_pushButton_26_clicked();
    void on_pushButton_27_clicked();
    void on_pushButton_28_clicked();
    void on_pushButton_29_clicked();
    void on_pushButton_30_clicked();
    void on_pushButton_31_clicked();
    void on_pushButton_32_clicked();
    void on_pushButton_33_clicked();
    void on_pushButton_34_clicked();
    void on_pushButton_35_clicked();
    void on_pushButton_36_clicked();
    void on_pushButton_37_clicked();
    void on_pushButton_38_clicked();
    void on_pushButton_39_clicked();
    void on_pushButton_40_clicked();
    void on_pushButton_41_clicked();
    void on_pushButton_42_clicked();
    void on_pushButton_43_clicked();
    void on_pushButton_44_clicked();
    void on_pushButton_45_clicked();
    void on_pushButton_46_clicked();
    void on_pushButton_47_clicked();
    void on_pushButton_48_clicked();
    void on_pushButton_49_clicked();
    void on_pushButton_50_clicked();
    void on_pushButton_51_clicked();
    void on_pushButton_52_clicked();
    void on_pushButton_53_clicked();
    void on_pushButton_54_clicked();
    void on_pushButton_55_clicked();
    void on_pushButton_56_clicked();
    void on_pushButton_57_clicked();
    void on_pushButton_58_clicked();
    void on_pushButton_59_clicked();
    void on_pushButton_60_clicked();
    void on_pushButton_61_clicked();
    void on_pushButton_62_clicked();
    void on_pushButton_63_clicked();
    void on_pushButton_64_clicked();
    void on_pushButton_65_clicked();
    void on_pushButton_66_clicked();
    void on_pushButton_67_clicked();
    void on_pushButton_68_clicked();
    void on_pushButton_69_clicked();
    void on_pushButton_70_clicked();
    void on_pushButton_71_clicked();
    void on_pushButton_72_clicked();
    void on_pushButton_73_clicked();
    void on_pushButton_74_clicked();
    void on_pushButton_75_clicked();
    void on_pushButton_76_clicked();
    void on_pushButton_77_clicked();
    void on_pushButton_78_clicked();
    void on_pushButton_79_clicked();
    void on_pushButton_80_clicked();
    void on_pushButton_81_clicked();
    void on_pushButton_82_clicked();
    void on_pushButton_83_clicked();
    void on_pushButton_84_clicked();
    void on_pushButton_85_clicked();
    void on_pushButton_86_clicked();
    void on_pushButton_87_clicked();
    void on_pushButton_88_clicked();
    void on_pushButton_89_clicked();
    void on_pushButton_90_clicked();
    void on_pushButton_91_clicked();
    void on_pushButton_92_clicked();
    void on_pushButton_93_clicked();
    void on_pushButton_94_clicked();
    void on_pushButton_95_clicked();
    void on_pushButton_96_clicked();
    void on_pushButton_97_clicked();
    void on_pushButton_98_clicked();
    void on_pushButton_99_clicked();
    void on_pushButton_100_clicked();
    void on_pushButton_101_clicked();
    void on_pushButton_102_clicked();
    void on_pushButton_103_clicked();
    void on_pushButton_104_clicked();
    void on_pushButton_105_clicked();
    void on_pushButton_106_clicked();
    void on_pushButton_107_clicked();
    void on_pushButton_108_clicked();
    void on_pushButton_109_clicked();
    void on_pushButton_110_clicked();
    void on_pushButton_111_clicked();
    void on_pushButton_112_clicked();
    void on_pushButton_113_clicked();
    void on_pushButton_114_clicked();
    void on_pushButton_115_clicked();
    void on_pushButton_116_clicked();
    void on_pushButton_117_clicked();
    void on_pushButton_118_clicked();
    void on_pushButton_119_clicked();
    void on_pushButton_120_clicked();
    void on_pushButton_121_clicked();
    void on_pushButton_122_clicked();
    void on_pushButton_123_clicked();
    void on_pushButton_124_clicked();
    void on_pushButton_125_clicked();
    void on_pushButton_126_clicked();
    void on_pushButton_127_clicked();
    void on_pushButton_128_clicked();
    void on_pushButton_129_clicked();
    void on_pushButton_130_clicked();
    void on_pushButton_131_clicked();
    void on_pushButton_132_clicked();
    void on_pushButton_133_clicked();
    void on_pushButton_134_clicked();
    void on_pushButton_135_clicked();
    void on_pushButton_136_clicked();
    void on_pushButton_137_clicked();
    void on_pushButton_138_clicked();
    void on_pushButton_139_clicked();
    void on_pushButton_140_clicked();
    void on_pushButton_141_clicked();
    void on_pushButton_142_clicked();
    void on_pushButton_143_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_horizontalSlider_2_valueChanged(int value);
    void on_horizontalSlider_3_valueChanged(int value);
    void on_horizontalSlider_4_valueChanged(int value);
    void on_horizontalSlider_5_valueChanged(int value);
    void on_horizontalSlider_6_valueChanged(int value);
    void on_horizontalSlider_7_valueChanged(int value);
    void on_horizontalSlider_8_valueChanged(int value);
    void on_horizontalSlider_9_valueChanged(int value);
    void on_horizontalSlider_10_valueChanged(int value);
    void on_horizontalSlider_11_valueChanged(int value);
    void on_horizontalSlider_12_valueChanged(int value);
    void on_horizontalSlider_13_valueChanged(int value);
    void on_horizontalSlider_14_valueChanged(int value);
    void on_horizontalSlider_15_valueChanged(int value);
    void on_horizontalSlider_16_valueChanged(int value);
    void on_horizontalSlider_17_valueChanged(int value);
    void on_horizontalSlider_18_valueChanged(int value);
    void on_horizontalSlider_19_valueChanged(int value);
    void on_horizontalSlider_20_valueChanged(int value);
    void on_horizontalSlider_21_valueChanged(int value);
    void on_horizontalSlider_22_valueChanged(int value);
    void on_horizontalSlider_23_valueChanged(int value);
    void on_horizontalSlider_24_valueChanged(int value);
    void on_horizontalSlider_25_valueChanged(int value);
    void on_horizontalSlider_26_valueChanged(int value);
    void on_horizontalSlider_27_valueChanged(int value);
    void on_horizontalSlider_28_valueChanged(int value);
    void on_horizontalSlider_29_valueChanged(int value);
    void on_horizontalSlider_30_valueChanged(int value);
    void on_horizontalSlider_31_valueChanged(int value);
    void on_horizontalSlider_32_valueChanged(int value);
    void on_horizontalSlider_33_valueChanged(int value);
    void on_horizontalSlider_34_valueChanged(int value);
    void on_horizontalSlider_35_valueChanged(int value);
    void on_horizontalSlider_36_valueChanged(int value);
    void on_horizontalSlider_37_valueChanged(int value);
    void on_horizontalSlider_38_valueChanged(int value);
    void on_horizontalSlider_39_valueChanged(int value);
    void on_horizontalSlider_40_valueChanged(int value);
    void on_horizontalSlider_41_valueChanged(int value);

protected:
    bool event(QEvent *e) override;

private:
    void buttonClicked(int n);
    void sliderChanged(int n, int value);
    void keypad(int code);
    static bool keypadCode(int button, int *code);
    void stepParameter(int row, bool plus, bool pageB);
    void setPicture(QWidget *w, int imageNumber);
    void startTransfer(int index, bool &flag);
    void openMenu();
    // The menu keys' captions in the form's language, each fitting its key.
    void captionMenu();
    // Back to the keypad page: the menu's back key and a press outside the menu's keys.
    void closeMenu();
    // The keypad page's lines, keys and water key, without touching the pages over it.
    void drawKeypadPage();
    // The first language the board reports: like changeLingua, but the pages stay open.
    void takeBoardLanguage(int language);
    // Hides the menu and every parameter and counters page, and clears their open flags.
    void closeWaterPages();
    void loadSlider(QSlider *slider, QWidget *minus, QWidget *plus, int k);
    QString parameterText(int k) const;
    void openPageA(bool complete);
    void openPageB(int bank);
    void openCounters();
    void showSkipped();
    void applyDecision(const SettingDecision &d);
    void showVersions(const SettingDecision &d);
    void releaseLink();
    // Leaves the board dialogue: no more replies reach the form, and the status poll that goes
    // out brings the next answer to the main window.
    void handBack();
    void send(const QString &request);
    QString pictureStyle(const char *widget, int imageNumber) const;
    ThemeArchiveProfile themeProfile() const;
    KeyJobReport statusReport();
    void showStatus(const QString &text);
    void setKeyControlsEnabled(bool enabled);
    void showKeyPanel();
    void dressKeyButtons();
    void failCopy();

    bool m_linked = false;
    BackgroundStep *m_keyStep = nullptr;
    bool m_keyPresent = false; // the last scan found a key folder
    bool m_copying = false;
    bool m_unsavedShown = false; // the status line names parameters a save skipped
    std::unique_ptr<VideoCopy> m_videoCopy; // the video copy under way
};
