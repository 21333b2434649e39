/*
 * Joins one widget set to the form engine and the board jobs: the button slots mainly pass a
 * single call on to m_engine or m_boardJobs, while showing, closing, the restart popup and the
 * touch test are handled here. build() must have run before a slot fires, as the slots use the
 * objects it sets up without a null check. Showing the form starts a one-second clock refresh and
 * hiding it stops that. closeMe() and the close button both let a board write finish before the
 * form goes.
 */
#include "updatepcform.h"

#include "boardjobengine.h"
#include "commandrunner.h"
#include "launcherglobals.h"
#include "launcherwait.h"
#include "neighbourcalls.h"
#include "signalfile.h"
#include "themearchive.h"
#include "touchtest.h"
#include "updateboardjobs.h"
#include "updateformengine.h"
#include "updatejqv7104ui.h"

#include <QGraphicsView>
#include <QTimer>

namespace {
const char kSpinStyle[] = "QSpinBox::up-button{width: 70px;height:70px} QSpinBox::down-button{width: 70px;height:70px}";
} // namespace

UpdatePcForm::UpdatePcForm() = default;

// This body runs before the base class is torn down, so the touch test ends while the form's
// window is still there. Both pointers are null if build() never ran, and deleting null does
// nothing.
UpdatePcForm::~UpdatePcForm()
{
    delete m_touch;
    m_touch = nullptr;
    delete m_ui;
}

void UpdatePcForm::build(QWidget *parent, Ui_UpdateJQV7104 *ui, const BoardJobProfile &boardJobs)
{
    m_ui = ui;
    ui->pushButton_21->hide();
    // m_ui has to be set and attach() done before the lines below: hideAll() works through m_ui,
    // and m_engine is used right after it.
    attach(parent, ui->formWidgets(this));
    hideAll();
    m_engine->readVersionText();

    // Created but not started: setVisible() starts and stops it, and treats a null timer as a form
    // that is not built yet.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &UpdatePcForm::readDataOra);

    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 40px;} "));
    for (QSpinBox *spin : {ui->spinBox, ui->spinBox_2, ui->spinBox_3, ui->spinBox_4, ui->spinBox_5, ui->spinBox_6})
        spin->setStyleSheet(QLatin1String(kSpinStyle));
    ui->pushButton_24->hide();
    // Nothing is chosen before the first scan: no Update button acts yet.
    for (QPushButton *b : {ui->pushButton_2, ui->pushButton_4, ui->pushButton_7, ui->pushButton_8,
                           ui->pushButton_11, ui->pushButton_12})
        b->setEnabled(false);
    ui->pushButton_26->hide();
    ui->pushButton_28->hide();

    // The two refer to each other: the jobs take the engine in their constructor, so the engine
    // can be told of them only afterwards.
    m_boardJobs = new UpdateBoardJobs(boardJobs, m_engine, st, ui->boardJobButtons(this), this);
    m_engine->setBoardJobs(m_boardJobs);

    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdatePcForm::itemClick);
    m_engine->chainVideoCopy(this);
    m_touch = new TouchTest(this);
}

// Sets the starting look: the list, the clock panel (widget_2) and the restart popup (widget_3)
// are hidden and label is shown.
void UpdatePcForm::hideAll()
{
    m_ui->label_2->hide();
    m_ui->listWidget->hide();
    m_ui->widget->hide();
    m_ui->widget_3->hide();
    m_ui->label->show();
    m_ui->pushButton_13->hide();
    m_ui->pushButton_31->hide();
    // These two pointers may be null, unlike the other widgets here, which are used unchecked.
    for (QPushButton *b : {m_ui->pushButton_34, m_ui->pushButton_35})
        if (b)
            b->hide();
    m_ui->widget_2->hide();
}

void UpdatePcForm::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Qt can call this before build() has finished; then only the base call above takes effect.
    if (!view || !m_engine || !m_clockTimer)
        return;
    if (visible) {
        // The view is placed and raised only when it was hidden, so showing an already visible
        // form just refreshes the clock.
        if (!view->isVisible()) {
            view->show();
            view->raise();
            view->setGeometry(0, 0, m_profile.size.width(), m_profile.size.height());
        }
        // The timer's first tick comes a second after its start, so without this call the form
        // would open with an old time.
        readDataOra();
        m_clockTimer->start();
    } else {
        view->hide();
        m_clockTimer->stop();
    }
}

void UpdatePcForm::checkUP() { m_engine->checkUP(); }
void UpdatePcForm::writeLog(QString text) { m_engine->writeLog(text); }

void UpdatePcForm::backUpQMZExt()
{
    ThemeArchive::backUpQMZExt(m_profile.theme.folders, [this]() { closeMe(); });
}

void UpdatePcForm::copyFileQMZExt()
{
    NeighbourCalls::note(m_profile.formName + QStringLiteral("::copyFileQMZExt"));
    ThemeArchive::copyFileQMZExt(m_profile.theme.folders, [this]() { closeMe(); });
}

// Closes without writing a signal code, unlike the close button. When closeWhenDone() returns true
// it has taken over the callback and hideAfterClose() runs later; otherwise it runs at once.
void UpdatePcForm::closeMe()
{
    NeighbourCalls::note(m_profile.formName + QStringLiteral("::closeMe"));
    onFtp = false;
    // A firmware run or a parameter write already on the board is never cut half way: the
    // form closes once it has ended.
    if (m_boardJobs->closeWhenDone([this] { hideAfterClose(); }))
        return;
    hideAfterClose();
}

void UpdatePcForm::hideAfterClose()
{
    m_boardJobs->closeLink();
    LauncherWait::pause(1000);
    // The form is hidden, not deleted, so a form left disabled would still be dead to touch at its
    // next showing.
    setEnabled(true);
    // Ends the on-screen keyboard, which is a process of its own and would otherwise stay on the
    // screen. The call does not wait for killall.
    CommandRunner::instance()->startDetached(QStringLiteral("killall"), {QStringLiteral("onboard")});
    // While a touch test is open its scene is connected to this signal, so its timer stops when
    // the form closes under it.
    emit stopTimerQml();
    if (view)
        view->hide();
    hide();
}

// ---- close and hand-over ----

void UpdatePcForm::on_pushButton_clicked()
{
    // A run writing to the board ends first; a search still running ends with the form.
    if (m_boardJobs->closeWhenDone([this] { on_pushButton_clicked(); }))
        return;
    // After a wait the callback reruns this slot from the top, so the link is closed and the close
    // code written only once the board run has ended.
    m_boardJobs->closeLink();
    SignalFile::write(m_profile.closeCode);
    upJqvKey = false;
    usbOpen = false;
    onFtp = false;
    emit stopTimerQml();
    if (view)
        view->hide();
    hide();
}

void UpdatePcForm::on_pushButton_32_clicked()
{
    // A form that does not stay behind the remote form hides itself first.
    if (m_profile.handOverHidesForm) {
        if (view)
            view->hide();
        hide();
    }
    // Written after any hiding, so a reader that reacts to the code at once does not find this
    // form still in front.
    SignalFile::write(m_profile.handOverCode);
    upJqvKey = false;
    usbOpen = false;
    onFtp = false;
}

// ---- file rows and list ----

void UpdatePcForm::on_pushButton_23_clicked() { m_engine->listRow(1); }
void UpdatePcForm::on_pushButton_25_clicked() { m_engine->listRow(2); }
void UpdatePcForm::on_pushButton_27_clicked() { m_engine->listRow(3); }
// Row numbers do not follow button numbers: pushButton_27 is row 3 and pushButton_26 row 4.
// build() starts with the buttons of rows 4 and 5 hidden.
void UpdatePcForm::on_pushButton_26_clicked() { m_engine->listRow(4); }
void UpdatePcForm::on_pushButton_28_clicked() { m_engine->listRow(5); }

void UpdatePcForm::on_pushButton_24_clicked()
{
    // The same buttons that build() disables, except pushButton_7, whose video copy keeps its
    // state.
    for (QPushButton *b : {m_ui->pushButton_2, m_ui->pushButton_4, m_ui->pushButton_8, m_ui->pushButton_11,
                           m_ui->pushButton_12})
        b->setEnabled(false);
}

void UpdatePcForm::itemClick(QListWidgetItem *item) { m_engine->itemClick(item); }

void UpdatePcForm::on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    m_engine->currentItemChanged(current);
}

void UpdatePcForm::on_pushButton_21_clicked()
{
    // Cleared before checkUP(), so the new check does not start from an old count.
    st.themeCount = 0;
    // The rule is appended to keep the rest of each button's look; against an earlier rule of
    // equal weight the later colour wins.
    for (QPushButton *b : {m_ui->pushButton_7, m_ui->pushButton_8, m_ui->pushButton_2, m_ui->pushButton_20})
        b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton { color:black }"));
    checkUP();
}

// ---- installs ----

void UpdatePcForm::on_pushButton_2_clicked() { m_engine->installThemeButton(); }
void UpdatePcForm::extractQMZ() { m_engine->extractQMZ(); }
void UpdatePcForm::on_pushButton_20_clicked() { m_engine->exportTheme(); }
void UpdatePcForm::on_pushButton_8_clicked() { m_engine->installSoftwareButton(); }
void UpdatePcForm::upDateJQV() { m_engine->upDateJQV(); }
void UpdatePcForm::updateAll(QString path) { m_engine->updateAll(path); }

// ---- board jobs ----

void UpdatePcForm::on_pushButton_12_clicked() { m_boardJobs->programFirmware(); }
void UpdatePcForm::on_pushButton_11_clicked() { m_boardJobs->writeParameters(); }
void UpdatePcForm::on_pushButton_4_clicked() { m_boardJobs->writeUserSettings(); }
void UpdatePcForm::on_pushButton_29_clicked() { m_boardJobs->exportParameters(); }
void UpdatePcForm::on_pushButton_30_clicked() { m_boardJobs->exportAudit(); }
void UpdatePcForm::on_pushButton_31_clicked() { m_boardJobs->resetAudit(); }
void UpdatePcForm::on_pushButton_13_clicked() { m_boardJobs->resendWrite(); }
void UpdatePcForm::newConn() { m_boardJobs->engine()->newConn(); }
void UpdatePcForm::responceSerial(QString text) { m_boardJobs->engine()->responceSerial(text); }

// ---- videos ----

void UpdatePcForm::on_pushButton_7_clicked()
{
    // The zero timer starts the copy from the event loop, after this click handler has returned.
    // With the form as context, the call is dropped if the form is destroyed first.
    if (m_engine->videoButton())
        QTimer::singleShot(0, this, &UpdatePcForm::slotCopyFile);
}

void UpdatePcForm::slotCopyFile() { m_engine->copyNextVideo(); }
void UpdatePcForm::stopCopy() { m_engine->endVideoCopy(); }

// ---- clock ----

void UpdatePcForm::readDataOra() { m_engine->readDataOra(); }
// QSpinBox emits valueChanged for setValue() as well as for a tap, so code that fills these boxes
// also ends up here unless it blocks their signals.
void UpdatePcForm::on_spinBox_valueChanged(int) { m_engine->writeDataOra(); }
void UpdatePcForm::on_spinBox_2_valueChanged(int) { m_engine->writeDataOra(); }
void UpdatePcForm::on_spinBox_3_valueChanged(int) { m_engine->writeDataOra(); }
void UpdatePcForm::on_spinBox_4_valueChanged(int) { m_engine->writeDataOra(); }
void UpdatePcForm::on_spinBox_5_valueChanged(int) { m_engine->writeDataOra(); }
void UpdatePcForm::on_spinBox_6_valueChanged(int) { m_engine->writeDataOra(); }

void UpdatePcForm::on_pushButton_22_clicked()
{
    m_ui->widget_2->show();
    m_ui->widget_2->raise();
}

void UpdatePcForm::on_pushButton_3_clicked() { m_engine->writeHardwareClock(); }

// ---- logs ----

void UpdatePcForm::on_pushButton_9_clicked() { m_engine->exportLogs(); }

// ---- restart popup ----

void UpdatePcForm::on_pushButton_10_pressed()
{
    m_ui->label_3->setText(QStringLiteral("RESTART SYSTEM ?"));
    // Covers the profile's full size and is raised, so the buttons beneath cannot be pressed while
    // the question is open.
    m_ui->widget_3->setGeometry(0, 0, m_profile.size.width(), m_profile.size.height());
    m_ui->widget_3->show();
    m_ui->widget_3->raise();
}

// The restart popup opens on the press; releasing the button leaves it open.
void UpdatePcForm::on_pushButton_10_released() {}
void UpdatePcForm::on_pushButton_5_clicked() { m_ui->widget_3->hide(); }
void UpdatePcForm::on_pushButton_6_clicked() { reboot(); }

void UpdatePcForm::reboot()
{
    // Logged first, because the reboot is started detached and the system may go down at any
    // moment after it. sudo must allow this command without a password, as nobody can type one
    // here.
    writeLog(QStringLiteral("Reboot"));
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
}

// ---- touch test ----

void UpdatePcForm::on_pushButton_33_clicked()
{
    if (m_profile.touchTestHoldsButton)
        m_ui->pushButton_33->setEnabled(false);
    m_touch->start(view, QRect(QPoint(0, 0), m_profile.size));
    // The scene's signals and slots are known only at run time, hence the connections by text. Its
    // closeMe() leads to closeView(), which ends the test and not the form.
    if (QObject *scene = m_touch->root()) {
        connect(scene, SIGNAL(closeMe()), this, SLOT(closeView()));
        connect(this, SIGNAL(stopTimerQml()), scene, SLOT(stopTimer()));
        connect(this, SIGNAL(startTimerQml()), scene, SLOT(startTimer()));
    }
    // Emitted after the connections, or the scene would miss it and its timer would not start.
    emit startTimerQml();
}

void UpdatePcForm::closeView()
{
    if (m_profile.touchTestHoldsButton)
        m_ui->pushButton_33->setEnabled(true);
    // Undoes the connections of on_pushButton_33_clicked(); if the same scene were started again
    // with them in place, each slot would run twice.
    if (QObject *scene = m_touch->root()) {
        disconnect(scene, SIGNAL(closeMe()), this, SLOT(closeView()));
        disconnect(this, SIGNAL(stopTimerQml()), scene, SLOT(stopTimer()));
        disconnect(this, SIGNAL(startTimerQml()), scene, SLOT(startTimer()));
    }
    // Comes last, as root() is needed above. This can run inside the scene's own closeMe() signal,
    // so close() must not destroy the scene on the spot.
    m_touch->close();
}
