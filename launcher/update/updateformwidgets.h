#pragma once

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;

// The widgets of an update form that the form engine drives, taken from the form's own
// widget set. A widget a form does not have stays nullptr and is passed over.
struct UpdateFormWidgets
{
    struct Row
    {
        QLabel *label = nullptr;
        QPushButton *arrow = nullptr;  // lists the row's files
        QPushButton *update = nullptr; // acts on the chosen file
        const char *found = "";
        const char *notFound = "";
    };
    enum RowIndex { Theme = 1, Software = 2, Firmware = 3, Prm = 4, Ums = 5, RowCount = 6 };

    QWidget *form = nullptr;
    QLabel *message = nullptr;     // `label`
    QLabel *listCaption = nullptr; // `label_2`
    QListWidget *list = nullptr;   // `listWidget`
    QWidget *progressPanel = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *progressText = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *clockDisplay = nullptr;
    QWidget *clockPanel = nullptr;
    QSpinBox *hour = nullptr, *minute = nullptr, *second = nullptr, *day = nullptr, *month = nullptr,
             *year = nullptr;
    Row rows[RowCount];            // indexed by RowIndex (0 unused)
    QLabel *videoLabel = nullptr;
    QPushButton *videoButton = nullptr;
    QPushButton *themeExport = nullptr;
    QPushButton *bluetooth = nullptr;
    QPushButton *logExport = nullptr;
    QPushButton *waterLogs = nullptr;
    QPushButton *touchTest = nullptr;
};
