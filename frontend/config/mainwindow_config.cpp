// The main window's readers of the configuration set: thin wrappers that copy what the table
// readers return into the window's members and append their start-up lines.
#include "mainwindow.h"

#include "configini.h"
#include "frontendglobals.h"
#include "imagetable.h"
#include "languagetable.h"
#include "lcdcharmap.h"
#include "machinetype.h"
#include "paymentsettings.h"
#include "productstable.h"
#include "textstyletable.h"
#include "toppingtables.h"

void MainWindow::noteMissingFile(const QString &path)
{
    startLog += QStringLiteral("\nFile ") + path + QStringLiteral(" non trovato, uso risorsa interna");
}

void MainWindow::getConf()
{
    ConfigIni::Settings s;
    s.homeTimeout = homeTimeout;
    s.confirmPageOn = confirmPageOn;
    s.confFlagHome = confFlagHome;
    s.productKeysOn = productKeysOn;
    s.accessibleDefault = accessibleDefault;
    s.popupTime = popupTime;
    s.popupTime2 = popupTime2;
    s.directSelMode = directSelMode;
    s.directSelection = directSelection;
    s.creditPopupOn = creditPopupOn;
    s.themeVexo = themeVexo;
    s.fixedFamilies = fixedFamilies;
    s.familyNumber = familyNumber;
    for (int i = 0; i < 6; ++i)
        s.familyOn[i] = familyOn[i];
    s.qrPayEnabled = qrPayEnabled;
    s.payPopupEnabled = payPopupEnabled;
    s.confFlagSel = confFlagSel;
    s.machineOptions = machineOptions;
    s.confFlagAcc = confFlagAcc;
    s.languageKeyIds = *languageKeyIds;
    s.directSelections = *directSelections;
    s.directPageSelections = *directPageSelections;
    s.familyEnables = *familyEnables;
    s.subFamilyEnables = *subFamilyEnables;

    startLog += ConfigIni::read(s, languageCount);

    homeTimeout = s.homeTimeout;
    confirmPageOn = s.confirmPageOn;
    confFlagHome = s.confFlagHome;
    productKeysOn = s.productKeysOn;
    accessibleDefault = s.accessibleDefault;
    popupTime = s.popupTime;
    popupTime2 = s.popupTime2;
    directSelMode = s.directSelMode;
    directSelection = s.directSelection;
    creditPopupOn = s.creditPopupOn;
    themeVexo = s.themeVexo;
    fixedFamilies = s.fixedFamilies;
    familyNumber = s.familyNumber;
    for (int i = 0; i < 6; ++i)
        familyOn[i] = s.familyOn[i];
    qrPayEnabled = s.qrPayEnabled;
    payPopupEnabled = s.payPopupEnabled;
    confFlagSel = s.confFlagSel;
    machineOptions = s.machineOptions;
    confFlagAcc = s.confFlagAcc;
    *languageKeyIds = s.languageKeyIds;
    *directSelections = s.directSelections;
    *directPageSelections = s.directPageSelections;
    *familyEnables = s.familyEnables;
    *subFamilyEnables = s.subFamilyEnables;
}

void MainWindow::writeVZK()
{
    ConfigIni::writeVZK(languageCount);
}

void MainWindow::getMessage(int column)
{
    LanguageTable::Result r = LanguageTable::read(column);
    *messages = r.messages;
    startLog += r.startupText;
}

void MainWindow::getFont()
{
    TextStyleTable::Result r = TextStyleTable::read();
    *textStyles = r.textStyles;
    startLog += r.startupText;
    if (r.hasFormFonts) {
        fontMan = r.fontMan;
        fontSet = r.fontSet;
    }
    if (r.hasGroupFonts) {
        fontGrpSEL = r.fontGrpSEL;
        fontGrpNS = r.fontGrpNS;
    }
}

void MainWindow::getImage()
{
    ImageTable::Result r = ImageTable::read();
    *imagePaths = r.imagePaths;
    startLog += r.startupText;
}

void MainWindow::getProd()
{
    ProductsTable::Result r = ProductsTable::read(*imagePaths);
    *products = r.products;
    startLog += r.startupText;
}

void MainWindow::getCharDisplay()
{
    *lcdChars = LcdCharMap::load();
}

void MainWindow::setImgTopping()
{
    toppingImageIds = ToppingTables::toppingImageIds();
}

// The payment side of the customer pages; the credit captions are shown or hidden by page
// building once the pages exist.
void MainWindow::getKey()
{
    const PaymentSettings::Result r = PaymentSettings::read();
    machineSn = r.machineSn;
    serverUrl = r.serverUrl;
    payRetryBaseUrl = r.retryBaseUrl;
}

int MainWindow::getRotazione()
{
    return MachineType::read();
}
