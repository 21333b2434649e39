// Readers of the configuration set. Until the table readers are wired in, each one does the
// least the start-up needs: it notes a missing file in the start-up text, keeps the
// built-in Config.ini values and gives the tables their minimum sizes.
#include "mainwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
void padTo(QStringList *list, int size)
{
    while (list->size() < size)
        list->append(QString());
}
}

void MainWindow::noteMissingFile(const QString &path)
{
    startLog += QStringLiteral("\nFile ") + path + QStringLiteral(" non trovato, uso risorsa interna");
}

void MainWindow::getConf()
{
    for (bool &on : familyOn)
        on = false;
    fixedFamilies = false;
    directSelMode = false;
    confFlagSel = false;
    confFlagAcc = false;
    machineOptions = 0;

    const QString path = basePath + configPath;
    if (!QFileInfo::exists(path))
        noteMissingFile(path);

    // Built-in values.
    homeTimeout = 30000;
    popupTime = 30000;
    popupTime2 = 5000;
    languageKeyIds->clear();
    for (int i = 0; i < languageCount && i < 6; ++i)
        languageKeyIds->append(313 + i);
    directSelections->clear();
    for (int i = 1; i <= 30; ++i)
        directSelections->append(i);
    while (directSelections->size() < 100)
        directSelections->append(255);
    directPageSelections->clear();
    for (int i = 84; i <= 98; ++i)
        directPageSelections->append(directSelections->at(i));
    familyEnables->clear();
    while (familyEnables->size() < 6)
        familyEnables->append(0);
}

void MainWindow::writeVZK() {}

void MainWindow::getMessage(int column)
{
    Q_UNUSED(column);
    const QString path = basePath + messPath;
    if (!QFileInfo::exists(path))
        noteMissingFile(path);
    padTo(messages, 3000);
}

void MainWindow::getFont()
{
    const QString path = basePath + textSetPath;
    if (!QFileInfo::exists(path))
        noteMissingFile(path);
    padTo(textStyles, 3000);
}

void MainWindow::getImage()
{
    const QString path = basePath + immPath;
    if (!QFileInfo::exists(path))
        noteMissingFile(path);
    padTo(imagePaths, 3500);
}

void MainWindow::getProd()
{
    const QString path = basePath + prodPath;
    if (!QFileInfo::exists(path))
        noteMissingFile(path);
}

void MainWindow::getCharDisplay() {}

void MainWindow::setImgTopping() {}

void MainWindow::getKey() {}

int MainWindow::getRotazione()
{
    QFile file(basePath + QStringLiteral("/rotazione.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QTextStream in(&file);
    const QString first = in.readLine(64);
    bool ok = false;
    const int type = first.trimmed().toInt(&ok, 10);
    return ok ? type : 0;
}
