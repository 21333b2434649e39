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
    // The line break comes first, so the entry starts on a line of its own whatever the log ends
    // with.
    startup.startLog += QStringLiteral("\nFile ") + path + QStringLiteral(" non trovato, uso risorsa interna");
}

void MainWindow::getConf()
{
    // The settings start out with the window's present values, so a field that the reader leaves
    // untouched comes back unchanged. A new setting needs a line both here and in the copy back
    // below, or its value is lost.
    ConfigIni::Settings s;
    s.homeTimeout = config.homeTimeout;
    s.confirmPageOn = config.confirmPageOn;
    s.confFlagHome = config.confFlagHome;
    s.productKeysOn = config.productKeysOn;
    s.accessibleDefault = config.accessibleDefault;
    s.popupTime = config.popupTime;
    s.popupTime2 = config.popupTime2;
    s.directSelMode = sale.directSelMode;
    s.directSelection = config.directSelection;
    s.creditPopupOn = config.creditPopupOn;
    s.themeVexo = config.themeVexo;
    s.fixedFamilies = config.fixedFamilies;
    s.familyNumber = config.familyNumber;
    for (int i = 0; i < 6; ++i)
        s.familyOn[i] = config.familyOn[i];
    s.qrPayEnabled = config.qrPayEnabled;
    s.payPopupEnabled = config.payPopupEnabled;
    s.confFlagSel = config.confFlagSel;
    s.machineOptions = config.machineOptions;
    s.confFlagAcc = config.confFlagAcc;
    s.languageKeyIds = *config.languageKeyIds;
    s.directSelections = *config.directSelections;
    s.directPageSelections = *config.directPageSelections;
    s.familyEnables = *config.familyEnables;
    s.subFamilyEnables = *config.subFamilyEnables;

    // The reader works on the local copy, and its return value is text for the start-up log.
    startup.startLog += ConfigIni::read(s, board.languageCount);

    config.homeTimeout = s.homeTimeout;
    config.confirmPageOn = s.confirmPageOn;
    config.confFlagHome = s.confFlagHome;
    config.productKeysOn = s.productKeysOn;
    config.accessibleDefault = s.accessibleDefault;
    config.popupTime = s.popupTime;
    config.popupTime2 = s.popupTime2;
    // This one setting lives in the sale state rather than in config, so it is copied to and from
    // there.
    sale.directSelMode = s.directSelMode;
    config.directSelection = s.directSelection;
    config.creditPopupOn = s.creditPopupOn;
    config.themeVexo = s.themeVexo;
    config.fixedFamilies = s.fixedFamilies;
    config.familyNumber = s.familyNumber;
    for (int i = 0; i < 6; ++i)
        config.familyOn[i] = s.familyOn[i];
    config.qrPayEnabled = s.qrPayEnabled;
    config.payPopupEnabled = s.payPopupEnabled;
    config.confFlagSel = s.confFlagSel;
    config.machineOptions = s.machineOptions;
    config.confFlagAcc = s.confFlagAcc;
    *config.languageKeyIds = s.languageKeyIds;
    *config.directSelections = s.directSelections;
    *config.directPageSelections = s.directPageSelections;
    *config.familyEnables = s.familyEnables;
    *config.subFamilyEnables = s.subFamilyEnables;
}

void MainWindow::writeVZK()
{
    ConfigIni::writeVZK(board.languageCount);
}

void MainWindow::getMessage(int column)
{
    // The whole message list is replaced by that of the requested column; nothing of the previous
    // one is merged in.
    LanguageTable::Result r = LanguageTable::read(column);
    *config.messages = r.messages;
    startup.startLog += r.startupText;
}

void MainWindow::getFont()
{
    TextStyleTable::Result r = TextStyleTable::read();
    *config.textStyles = r.textStyles;
    startup.startLog += r.startupText;
    // Fonts are taken over only when the table supplied them. Otherwise the present ones stay, and
    // the form fonts and group fonts are decided separately.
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
    // This has to run before getProd, which resolves the product pictures through the paths stored
    // here.
    ImageTable::Result r = ImageTable::read();
    *config.imagePaths = r.imagePaths;
    startup.startLog += r.startupText;
}

void MainWindow::getProd()
{
    // The products keep finished picture paths, so a later change of imagePaths reaches them only
    // when getProd runs again.
    ProductsTable::Result r = ProductsTable::read(*config.imagePaths);
    *config.products = r.products;
    startup.startLog += r.startupText;
}

void MainWindow::getCharDisplay()
{
    *config.lcdChars = LcdCharMap::load();
}

void MainWindow::setImgTopping()
{
    config.toppingImageIds = ToppingTables::toppingImageIds();
}

// The payment side of the customer pages; the credit captions are shown or hidden by page
// building once the pages exist.
void MainWindow::getKey()
{
    // All three values are taken over even when the file could not be read; they are then the
    // built-in defaults or, for the retry address, what its own file gave. The fileRead mark is
    // not passed on.
    const PaymentSettings::Result r = PaymentSettings::read();
    config.machineSn = r.machineSn;
    config.serverUrl = r.serverUrl;
    config.payRetryBaseUrl = r.retryBaseUrl;
}

int MainWindow::getRotazione()
{
    // The file is read again on each call and nothing is cached; 0 also stands for an unreadable
    // file.
    return MachineType::read();
}
