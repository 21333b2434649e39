#pragma once

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

// The one design of both remote forms (FTP and SFTP): a 1080 x 1920 portrait page with the
// remote-management settings panel, the session-log view and the payment-service panel.
// Widgets are plain children placed at fixed positions; setupUi connects the form's
// on_<name>_<signal> slots by name.
class Ui_RemoteForm
{
public:
    QLabel *label_14 = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_13 = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *pushButton_6 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_10 = nullptr;
    QLabel *label_8 = nullptr;
    QLabel *label_5 = nullptr;
    QPushButton *pushButton_5 = nullptr;
    QLabel *label_15 = nullptr;
    QLabel *label_9 = nullptr;
    QListWidget *listWidget_3 = nullptr;
    QLabel *label_12 = nullptr;
    QLabel *label_11 = nullptr;
    QPushButton *pushButton_4 = nullptr;
    QLabel *label_16 = nullptr;
    QLabel *label_7 = nullptr;
    QPushButton *exit = nullptr;
    QPushButton *pushButton_7 = nullptr;
    QPushButton *pushButton_8 = nullptr;
    QScrollArea *scrollArea_2 = nullptr;
    QWidget *scrollAreaWidgetContents_2 = nullptr;
    QLabel *label_17 = nullptr;
    QLabel *label_18 = nullptr;
    QLabel *label_19 = nullptr;
    QPushButton *pushButton_9 = nullptr;
    QTextEdit *textEdit = nullptr;
    QTextEdit *textEdit_2 = nullptr;
    QPushButton *pushButton_10 = nullptr;
    QPushButton *pushButton_11 = nullptr;
    QLabel *label_20 = nullptr;
    QLabel *label_21 = nullptr;
    QLabel *label_22 = nullptr;
    QLabel *label_23 = nullptr;
    QTextEdit *textEdit_3 = nullptr;
    QLabel *label_3 = nullptr;
    QPushButton *pushButton_12 = nullptr;
    QPushButton *pushButton_13 = nullptr;
    QPushButton *pushButton_14 = nullptr;

    // labelBeforeMachineField: the SFTP form creates the clock label before the Machine field.
    void setupUi(QWidget *form, bool labelBeforeMachineField = false);
    void retranslateUi(QWidget *form);
};

namespace Ui {
class sFtpForm : public Ui_RemoteForm
{
};
class FtpForm2_0 : public Ui_RemoteForm
{
};
} // namespace Ui
