/*
 * Polls the window and the board script until the maintenance form can be pictured, then saves it
 * and writes the result to the given stream. A form that never came up and a picture that could
 * not be written both return false.
 */
#include "maintenancewatch.h"

#include "eventwait.h"
#include "mainwindow.h"
#include "manutenzioneform.h"
#include "manutenzioneformui.h"
#include "panelshot.h"
#include "simmachine.h"

#include <QLabel>
#include <QTextStream>

bool MaintenanceWatch::shoot(MainWindow &window, const SimMachine &machine, const QString &file, int waitMs,
                             QTextStream &out)
{
    // The form is up once its first page is drawn and the board's display lines reached it.
    auto ready = [&] {
        // Fetched again on each poll, as the form may not exist when the wait begins. The null
        // test must stay ahead of the calls through the pointer.
        ManutenzioneForm *form = window.manutenzioneForm;
        return machine.scriptDone() && form && !form->released() && !form->ui->label_2->text().isEmpty();
    };
    if (!waitFor(ready, waitMs)) {
        out << "maintenance: the form did not come up (does the board script say \"mode 1\"?)" << Qt::endl;
        return false;
    }
    ManutenzioneForm *form = window.manutenzioneForm;
    if (!PanelShot::save(window, form, file)) {
        out << "cannot write " << file << Qt::endl;
        return false;
    }
    out << "screen: " << file << Qt::endl;
    out << "maintenance: " << form->enabledFuncs.size() << " functions enabled by the board" << Qt::endl;
    return true;
}
